#include "Kestrune/ToolkitTranslations.hpp"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

// What a file dialog and a message box's button say, as Qt looks them up.
QString cancelButton() {
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}
QString lookIn() {
    return QCoreApplication::translate("QFileDialog", "Look in:");
}

TEST(ToolkitTranslations, QtsDialogsSpeakTheLanguageInForceAndEnglishIsQtsOwn) {
    ToolkitTranslations translations;
    ASSERT_TRUE(translations.follow(AppLanguage::portuguese)) << "Qt's translations are not installed";
    EXPECT_EQ(cancelButton(), "Cancelar");
    EXPECT_NE(lookIn(), "Look in:");
    ASSERT_TRUE(translations.follow(AppLanguage::spanish));
    EXPECT_EQ(cancelButton(), "Cancelar");
    const QString spanishLookIn = lookIn();
    EXPECT_NE(spanishLookIn, "Look in:");
    ASSERT_TRUE(translations.follow(AppLanguage::english));
    EXPECT_EQ(cancelButton(), "Cancel");
    EXPECT_EQ(lookIn(), "Look in:");
    {
        ToolkitTranslations gone;
        ASSERT_TRUE(gone.follow(AppLanguage::spanish));
        EXPECT_EQ(lookIn(), spanishLookIn);
    }
    EXPECT_EQ(lookIn(), "Look in:") << "a translation outlived its owner";
}

} // namespace
} // namespace kestrune

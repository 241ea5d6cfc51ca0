#include "Kestrune/ToolkitTranslations.hpp"

#include <QAbstractFileIconProvider>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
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
// The kind the file dialog's detail view gives a folder, as Qt's own icon provider names it.
QString folderKind() {
    return QAbstractFileIconProvider().type(QFileInfo(QDir::tempPath()));
}

// Qt's catalogues leave a folder's kind in English: it is ours, and it goes with the catalogue.
TEST(ToolkitTranslations, TheFileDialogNamesAFoldersKindInTheLanguageInForce) {
    ToolkitTranslations translations;
    const struct {
        AppLanguage language;
        QString kind;
    } cases[] = {{AppLanguage::spanish, "Carpeta"},
                 {AppLanguage::portuguese, "Pasta"},
                 {AppLanguage::english, "Folder"}};
    for (const auto& test : cases) {
        ASSERT_TRUE(translations.follow(test.language));
        EXPECT_EQ(folderKind(), test.kind);
        EXPECT_EQ(lookIn() == "Look in:", test.language == AppLanguage::english);
    }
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
    EXPECT_EQ(folderKind(), "Folder");
    {
        ToolkitTranslations gone;
        ASSERT_TRUE(gone.follow(AppLanguage::spanish));
        EXPECT_EQ(lookIn(), spanishLookIn);
    }
    EXPECT_EQ(lookIn(), "Look in:") << "a translation outlived its owner";
}

} // namespace
} // namespace kestrune

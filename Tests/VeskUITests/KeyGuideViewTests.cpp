/*
 * Checks that a guide view, once built, follows the runtime without being rebuilt. The test
 * changes the app in front and then the configuration, and after each change reads the view's
 * header, note, spoken keys and widths.
 */
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "VeskRules/Catalog/ActionCatalog.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Floating/Views/KeyGuideTiles.hpp"
#include "VeskUI/Floating/Views/KeyGuideView.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QApplication>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

class KeyGuideViewTest : public AppStoreTest {
protected:
    void SetUp() override {
        UIStrings::bootstrap();
        Animations::setInstant(true);
    }
    void TearDown() override { Animations::setInstant(false); }

    // Tiles come first and the column's rows after them, and the indexes used below rest on that
    // order: front() is F1 and [13] is PgUp.
    std::vector<QString> spokenKeys(const KeyGuideView& view) const {
        std::vector<QString> labels;
        for (const auto* tile : view.findChildren<KeyGuideKeyTile*>()) {
            labels.push_back(tile->accessibleName());
        }
        for (const auto* row : view.findChildren<KeyGuideColumnRow*>()) {
            labels.push_back(row->accessibleName());
        }
        return labels;
    }
};

TEST_F(KeyGuideViewTest, FollowsTheAppInFrontWhileShownWithTheNoteAndTheColumnWidth) {
    // The factory profile sets none of the sixteen keys; the editor's turns F1 off.
    KeyGuideView view(KeyGuideLiveState(runtime()), services);
    EXPECT_TRUE(view.showsNoKeysNote());
    EXPECT_EQ(view.navigationColumnWidth(), 62);
    EXPECT_EQ(view.headerTexts().front(), "Nenhum app em primeiro plano");
    EXPECT_EQ(view.accessibleName(), "Guia de teclas");

    runtime().frontmostApp.set(editorApp);
    EXPECT_EQ(view.headerTexts().mid(0, 2), (QStringList{"Editor", "Perfil Editor"}));
    EXPECT_TRUE(view.showsNoKeysNote()) << "a key turned off is no key set up";
    EXPECT_EQ(spokenKeys(view).front().toStdString(), "F1: " + title(Action::disabled()));

    // A navigation key with a title widens the column, and the guide asks for more room.
    const int narrow = view.sizeHint().width();
    // Position 1 is the editor's profile, the one in front by now. Changing it through modify()
    // lets the view hear of it.
    runtime().configuration().observed().modify([&](Configuration& configuration) {
        configuration.profiles.at(1).keys[KeyControl::pageUp] = Action::openURL("https://www.example.com");
    });
    EXPECT_EQ(view.navigationColumnWidth(), 206);
    EXPECT_FALSE(view.showsNoKeysNote());
    // All of the extra width is the column's: 206 - 62 = 144 more than the hint read before the
    // change.
    EXPECT_EQ(view.sizeHint().width(), narrow + 206 - 62);
    EXPECT_EQ(spokenKeys(view)[13], "PgUp: example.com");
}

} // namespace
} // namespace kestrune

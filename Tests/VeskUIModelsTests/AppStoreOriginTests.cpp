/*
 * Checks moving a function between the global profile and an app's own profile, and taking that
 * move back in one step. A move leaves a record in functionOriginUndo, while canUndoFunctionOrigin
 * also asks whether the configuration is still the one the move left, so a record can exist
 * without an offer. Customising works on the app in front and returning works on the selected
 * profile, so the tests set those values before the call. The last two tests check the badge that
 * names where a function comes from, also in other languages.
 */
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <tuple>

namespace kestrune {
namespace {

// Starts each test with f2 set only in the global profile, so that the editor inherits it, and
// remembers how many saves this took.
class AppStoreOriginTest : public AppStoreTest {
protected:
    AppStoreOriginTest() {
        // The global profile gives f2 a function that the editor inherits.
        store->apply([](const Configuration& current) {
            return settingAction(current, Action::disabled(), KeyControl::f2, current.globalProfile().id);
        });
        // The setup goes through the store and may save by itself. Tests compare with this number,
        // so that only their own saves count.
        saves = services.saved.size();
    }

    std::size_t saves = 0;
};

TEST_F(AppStoreOriginTest, CustomisingForTheFrontAppAndBackToAllAppsUndoInOneStep) {
    const Configuration start = configuration();

    // Nothing is known in front: nothing happens.
    store->profiles().customizeKeyForFrontApp(KeyControl::f2);
    EXPECT_EQ(configuration(), start);
    EXPECT_EQ(store->profiles().functionOriginUndo.value(), std::nullopt);

    store->frontmostApp.set(browserApp);
    store->profiles().customizeKeyForFrontApp(KeyControl::f2);
    // Points into a profile of the current configuration, so it is read only before the undo below
    // replaces that configuration.
    const Profile* browser = configuration().profile(std::optional<std::string>(browserApp.bundleID));
    ASSERT_NE(browser, nullptr);
    // The move copies the inherited action into the browser's own profile, so the key acts as
    // before but no longer depends on the global one.
    EXPECT_EQ(browser->keys.at(KeyControl::f2), Action::disabled());
    EXPECT_TRUE(store->profiles().canUndoFunctionOrigin());
    EXPECT_EQ(services.saved.size(), saves + 1);

    store->profiles().undoFunctionOrigin();
    EXPECT_EQ(configuration(), start);
    EXPECT_EQ(store->profiles().functionOriginUndo.value(), std::nullopt);
    EXPECT_FALSE(store->profiles().canUndoFunctionOrigin());

    // The editor sets f1 itself: returning it to all apps removes that, and undo brings it back.
    store->selectedProfileID.set(editorID);
    // Works on the selected profile, not on the app in front, which is still the browser here.
    store->profiles().returnKeyToGlobal(KeyControl::f1);
    EXPECT_FALSE(configuration().profile(editorID)->keys.contains(KeyControl::f1));
    store->profiles().undoFunctionOrigin();
    EXPECT_EQ(configuration().profile(editorID)->keys.at(KeyControl::f1), Action::disabled());
}

TEST_F(AppStoreOriginTest, AMoveThatChangesNothingKeepsAStillValidUndo) {
    store->selectedProfileID.set(editorID);
    store->frontmostApp.set(editorApp);
    store->profiles().customizeKeyForFrontApp(KeyControl::f2);
    const std::optional<FunctionOriginUndo> record = store->profiles().functionOriginUndo.value();
    ASSERT_TRUE(record.has_value());

    // The editor now sets f2 itself; f3 has nothing of its own to return.
    store->profiles().customizeKeyForFrontApp(KeyControl::f2);
    store->profiles().returnKeyToGlobal(KeyControl::f3);
    // Compares the record itself and not just the offer, because a new record made by an empty
    // move could be undoable too and would hide the loss of the real one.
    EXPECT_EQ(store->profiles().functionOriginUndo.value(), record);
    EXPECT_TRUE(store->profiles().canUndoFunctionOrigin());
}

TEST_F(AppStoreOriginTest, AnyOtherEditEndsTheOfferWithoutClearingTheRecord) {
    store->frontmostApp.set(editorApp);
    store->selectedProfileID.set(editorID);
    store->profiles().returnKnobToGlobal(); // the editor has no rotation of its own
    EXPECT_EQ(store->profiles().functionOriginUndo.value(), std::nullopt);

    store->profiles().customizeKnobForFrontApp();
    ASSERT_TRUE(configuration().profile(editorID)->knobRotation.has_value());
    // The exact configuration the record belongs to; the end of the test comes back to it.
    const Configuration after = configuration();

    store->profiles().setProfileTitle("Renamed", editorID);
    EXPECT_FALSE(store->profiles().canUndoFunctionOrigin());
    // Undo has to do nothing while it is not offered. Going back to the state before the move
    // would also throw away the new title.
    store->profiles().undoFunctionOrigin();
    EXPECT_EQ(configuration().profile(editorID)->title, "Renamed");
    EXPECT_TRUE(store->profiles().functionOriginUndo.value().has_value());

    // Back to exactly the configuration the move left: offered again.
    store->profiles().setProfileTitle(std::nullopt, editorID);
    // Passing nullopt removes the title altogether, which makes the two configurations equal. The
    // offer follows from that equality, not from a flag that an edit would switch off for good.
    EXPECT_EQ(configuration(), after);
    EXPECT_TRUE(store->profiles().canUndoFunctionOrigin());
}

TEST(OriginBadgeTests, AppAndPinnedProfilesAreAccentedAllAppsIsNot) {
    // The last field says whether the badge is accented: true for an app or a pinned profile,
    // false for all apps.
    EXPECT_EQ(originBadge(FunctionOriginChip::app("Editor")), (OriginBadge{"Editor", "macwindow", true}));
    EXPECT_EQ(originBadge(FunctionOriginChip::pinned("Focus")),
              (OriginBadge{"Fixado: Focus", "pin.fill", true}));
    EXPECT_EQ(originBadge(FunctionOriginChip::global()), (OriginBadge{"Todos", "globe", false}));
}

TEST(OriginBadgeTests, TheBadgeTextsAreTranslated) {
    UIStrings::bootstrap();
    const std::vector<std::tuple<AppLanguage, std::string, std::string>> cases = {
        {AppLanguage::portuguese, "Fixado: Focus", "Todos"},
        {AppLanguage::english, "Pinned: Focus", "All"},
        {AppLanguage::spanish, "Fijado: Focus", "Todos"},
    };
    for (const auto& [language, pinned, global] : cases) {
        // Lives for one round of the loop, so each language ends before the next one begins.
        const L10n::LanguageScope scope(language, {});
        EXPECT_EQ(originBadge(FunctionOriginChip::pinned("Focus")).text, pinned);
        EXPECT_EQ(originBadge(FunctionOriginChip::global()).text, global);
    }
}

} // namespace
} // namespace kestrune

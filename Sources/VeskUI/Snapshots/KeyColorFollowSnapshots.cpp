/*
 * Turns a table of follower states into screens of the main window or the menu. screens() goes
 * through the rows and passes KeyColorWindowSnapshots a function that makes the configuration, the
 * state to show and a step that picks F5's light. The configuration is made when a screen is
 * built, since it needs the id generator of that moment.
 */
#include "VeskUI/Snapshots/KeyColorFollowSnapshots.hpp"

#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskUI/MenuBar/Views/MenuBarContentView.hpp"
#include "VeskUI/Snapshots/KeyColorSnapshots.hpp"
#include "VeskUI/Snapshots/KeyColorWindowSnapshots.hpp"
#include "VeskUI/Snapshots/LightsSnapshots.hpp"
#include "VeskUI/Snapshots/PreviewServices.hpp"
#include "VeskUI/Snapshots/SecondaryFixtures.hpp"
#include "VeskUI/Store/AppStore.hpp"

#include <array>

namespace kestrune {

namespace {

constexpr QSize followWindowSize{1120, 1000};
constexpr QSize followMinimumWindowSize{1040, 800};
// The menu bar's content is as wide as it always is.
constexpr QSize followMenuSize{MenuBarContentView::width, 420};

// F5's light picked as a click would, which opens the custom tab.
void selectFollowedKey(AppStore& store) {
    LightsSnapshots::select(std::array{KeyControl::f5}, {}, store);
}

// One row of the table in screens(). The defaults describe a main window of the usual size, so a
// row names its size or isMenu just where it differs.
struct FollowScreen {
    std::string_view name;
    bool follows;
    OtherKeysLight others;
    KeyColorFollowState state;
    QSize size = followWindowSize;
    bool isMenu = false;
};

} // namespace

// Starts from the coloured configuration, where F5 already has a colour on the all-apps profile,
// so F5 ends up with one there and another on the app's profile. Without a profile for the app,
// the two key colours are left out and the last two settings still apply.
Configuration KeyColorFollowSnapshots::configuration(bool follows, OtherKeysLight others,
                                                     UuidGenerator& ids) {
    Configuration configuration = KeyColorSnapshots::colouredConfiguration(ids);
    if (const Profile* figma = configuration.profile(SampleApps::inkscape().bundleID)) {
        // Copied before configuration is assigned anew, because figma points to a profile of the
        // value being replaced.
        const Uuid figmaID = figma->id;
        configuration = settingKeyColor(configuration, KeyColor::fromHex("#E53935"), KeyControl::f5, figmaID);
        configuration = settingKeyColor(configuration, KeyColor::fromHex("#1E88E5"), KeyControl::f6, figmaID);
    }
    configuration.keyColorsFollowApp = follows;
    return settingOtherKeysLight(configuration, others);
}

std::vector<SnapshotScreen> KeyColorFollowSnapshots::screens() {
    using enum OtherKeysLight;
    using State = KeyColorFollowState;
    // Used by three rows. Its sentence is put into the language being drawn later, when
    // KeyColorWindowSnapshots::store() seeds the follower.
    const State limited = State::limited(std::string(SecondaryFixtures::writeLimit));
    const FollowScreen rows[] = {
        {"main-cores-por-app-desligado", false, keep, State::off()},
        {"main-cores-por-app-seguindo", true, keep, State::following("Figma")},
        {"main-cores-por-app-gravando", true, keep, State::applying("Figma")},
        {"main-cores-por-app-aplicado", true, keep, State::applied("Figma")},
        {"main-cores-por-app-digitando", true, keep, State::deferredByTyping()},
        {"main-cores-por-app-limitado", true, keep, limited},
        {"main-cores-por-app-adormecido", true, keep, State::asleep()},
        {"main-cores-por-app-parado", true, keep, State::notReady()},
        {"main-cores-por-app-erro", true, keep, State::failed(std::string(SecondaryFixtures::writeFailure))},
        {"main-cores-por-app-apagar", true, off, State::applied("Figma")},
        {"main-cores-por-app-tamanho-minimo", true, keep, limited, followMinimumWindowSize},
        {"secundaria-menu-cores-por-app", true, keep, State::applied("Figma"), followMenuSize, true},
        {"secundaria-menu-cores-por-app-limitado", true, keep, limited, followMenuSize, true},
    };
    std::vector<SnapshotScreen> screens;
    for (const FollowScreen& row : rows) {
        // Copies the two fields instead of referring to the row: the table is gone once screens()
        // returns, and the builder calls this afterwards.
        const auto configuration = [follows = row.follows, others = row.others](UuidGenerator& ids) {
            return KeyColorFollowSnapshots::configuration(follows, others, ids);
        };
        // Window and menu take the same three arguments, so a row with isMenu set shows the same
        // state through the other view.
        screens.push_back(
            {std::string(row.name), row.size,
             row.isMenu ? KeyColorWindowSnapshots::menu(configuration, row.state, selectFollowedKey)
                        : KeyColorWindowSnapshots::window(configuration, row.state, selectFollowedKey)});
    }
    return screens;
}

} // namespace kestrune

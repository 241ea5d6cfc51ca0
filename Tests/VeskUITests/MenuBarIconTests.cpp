/*
 * Checks which symbol and which spoken label the menu bar icon gets, first from bare values and
 * then from a live store. The table tests call the static functions of MenuBarIcon directly, while
 * the fixture sets status and battery in the store and asks through MenuBarLiveState. The last
 * test lets MenuBarIconWatch report each new look and moves the fixture's clock forward, so an
 * alert grows old without real waiting. Labels are expected in Portuguese unless an English
 * LanguageScope is alive.
 */
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/MenuBar/Views/MenuBarIcon.hpp"
#include "VeskUI/MenuBar/Views/MenuBarIconWatch.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using Summary = AppStatus::Summary;
using enum BatteryAlertLevel;
using enum MenuBarIconState;

// The rows fix the order of urgency: missing permissions, a lasting failure, a battery alert, then
// pause or a missing device, and the active state last. The first row sets a failure and a
// critical battery as well, and the permission triangle still wins.
TEST(MenuBarIconTests, TheMostUrgentConditionChoosesTheSymbol) {
    struct Case {
        Summary summary;
        bool hasLastingFailure;
        std::optional<BatteryAlertLevel> alert;
        // Reaches the result in the active state alone. The deviceMissing row without an alert
        // carries "speaker.wave.2" and still gives "keyboard", which is also the active state's
        // fallback when there is no knob symbol.
        std::optional<std::string_view> knobSymbol;
        MenuBarIconState state;
        const char* symbol;
    };
    const Case cases[] = {
        {Summary::missingPermissions, true, critical, "speaker.wave.2", missingPermissions,
         "exclamationmark.triangle"},
        {Summary::paused, true, critical, std::nullopt, failure, "exclamationmark.circle.fill"},
        {Summary::active, true, std::nullopt, "speaker.wave.2", failure, "exclamationmark.circle.fill"},
        {Summary::paused, false, low, std::nullopt, batteryLow, "battery.25"},
        {Summary::deviceMissing, false, critical, std::nullopt, batteryCritical, "battery.0"},
        {Summary::active, false, low, "speaker.wave.2", batteryLow, "battery.25"},
        {Summary::paused, false, std::nullopt, "speaker.wave.2", paused, "pause.circle"},
        {Summary::deviceMissing, false, std::nullopt, "speaker.wave.2", deviceMissing, "keyboard"},
        {Summary::active, false, std::nullopt, "arrow.up.and.down", active, "arrow.up.and.down"},
        {Summary::active, false, std::nullopt, std::nullopt, active, "keyboard"},
    };
    for (const Case& c : cases) {
        // The row's symbol is printed when the states differ, to help find the row.
        EXPECT_EQ(MenuBarIcon::state(c.summary, c.hasLastingFailure, c.alert), c.state) << c.symbol;
        EXPECT_EQ(MenuBarIcon::symbolName(c.summary, c.knobSymbol, c.hasLastingFailure, c.alert), c.symbol);
    }
    EXPECT_TRUE(isBatteryAlert(batteryCritical) && isBatteryAlert(batteryLow));
    EXPECT_FALSE(isBatteryAlert(failure) || isBatteryAlert(paused));
}

TEST(MenuBarIconTests, LabelSaysTheStatusAndABatteryAlert) {
    UIStrings::bootstrap();
    struct Case {
        Summary summary;
        std::optional<BatteryAlertLevel> alert;
        // Spoken just when there is an alert too: 80 without an alert adds nothing, and a low
        // alert without a percentage also leaves the battery out.
        std::optional<std::int64_t> percent;
        const char* portuguese;
        const char* english;
    };
    const Case cases[] = {
        {Summary::active, std::nullopt, 80, "Kestrune, Ativo", "Kestrune, Active"},
        {Summary::missingPermissions, low, 15, "Kestrune, Faltam permissões, Bateria do teclado: 15%, fraca",
         "Kestrune, Permissions missing, Keyboard battery: 15%, low"},
        {Summary::paused, critical, 8, "Kestrune, Pausado, Bateria do teclado: 8%, quase no fim",
         "Kestrune, Paused, Keyboard battery: 8%, almost empty"},
        {Summary::deviceMissing, low, std::nullopt, "Kestrune, Teclado desconectado",
         "Kestrune, Keyboard disconnected"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MenuBarIcon::accessibilityLabel(c.summary, c.alert, c.percent), c.portuguese);
        // Lives until the end of this pass of the loop, so the next row's first check is in
        // Portuguese again.
        const L10n::LanguageScope english(AppLanguage::english, {});
        EXPECT_EQ(MenuBarIcon::accessibilityLabel(c.summary, c.alert, c.percent), c.english);
    }
}

class MenuBarIconStoreTest : public AppStoreTest {
protected:
    // Starts with nothing wrong, so each condition a test adds is the sole cause of the change it
    // sees.
    MenuBarIconStoreTest() {
        UIStrings::bootstrap();
        AppStatus status;
        status.accessibility = PermissionStatus::granted;
        status.inputMonitoring = PermissionStatus::granted;
        status.isDeviceConnected = true;
        store->status.set(status);
    }

    // The watch test hands this same clock to the watch, so the age of a reading and the time
    // advanced agree.
    Instant now() const { return mainLoop.clock().wallNow(); }
    // Backdates the reading by ago, because its age decides whether it may still raise an alert.
    void read(std::int64_t percent, std::optional<bool> isCharging, std::chrono::seconds ago) {
        store->battery.set(KeyboardBatteryStatus::reading({percent, isCharging, now() - ago}));
    }
    // The tray reads the running application, which the store's fields show.
    std::string symbol() { return MenuBarIcon::symbolName(MenuBarLiveState(runtime()), now()); }
    std::string label() { return MenuBarIcon::accessibilityLabel(MenuBarLiveState(runtime()), now()); }
};

TEST_F(MenuBarIconStoreTest, ReadsTheStoreAsItStandsNow) {
    // The factory knob starts on its first mode.
    const std::optional<KnobMode> mode = runtime().currentKnobMode();
    // Must stop the test here, since the next line dereferences the mode.
    ASSERT_TRUE(mode);
    EXPECT_EQ(symbol(), mode->function.symbolName());

    AppStatus paused = store->status.value();
    paused.isPaused = true;
    store->status.set(paused);
    // The bounds are inclusive: 20 is still low and 10 is already critical, while 21 raises no
    // alert and lets the pause show.
    read(20, false, std::chrono::seconds(60));
    EXPECT_EQ(symbol(), "battery.25");
    EXPECT_EQ(label(), "Kestrune, Pausado, Bateria do teclado: 20%, fraca");
    read(10, false, std::chrono::seconds(60));
    EXPECT_EQ(symbol(), "battery.0");
    read(21, false, std::chrono::seconds(60));
    EXPECT_EQ(symbol(), "pause.circle");
    // Charging silences the alert even at 5 percent.
    read(5, true, std::chrono::seconds(0));
    EXPECT_EQ(symbol(), "pause.circle");
    // One second past 1500 the reading is too old to alert, so both the symbol and the label drop
    // it.
    read(5, false, std::chrono::seconds(1501));
    EXPECT_EQ(symbol(), "pause.circle");
    EXPECT_EQ(label(), "Kestrune, Pausado");

    // A passing notice changes nothing; a lasting one or an unreadable file does, and is not spoken.
    store->runtime().setFailureMessage("Algo falhou.");
    EXPECT_EQ(symbol(), "pause.circle");
    store->runtime().reportLastingFailure("Algo falhou.");
    EXPECT_EQ(symbol(), "exclamationmark.circle.fill");
    EXPECT_EQ(label(), "Kestrune, Pausado");
    // Cleared first, so the failure symbol below can come from the configuration problem alone.
    store->runtime().dismissFailure();
    store->configurationProblem.set(ConfigurationLoadProblem::Unreadable{"broken"});
    EXPECT_EQ(symbol(), "exclamationmark.circle.fill");
}

TEST_F(MenuBarIconStoreTest, TheWatchShowsChangesAndTheAlertLapsingByItself) {
    std::vector<MenuBarIconLook> shown;
    MenuBarIconWatch watch(MenuBarLiveState(runtime()), mainLoop, mainLoop.clock(),
                           [&](const MenuBarIconLook& look) { shown.push_back(look); });
    // The watch reports one look while it is being built, and back() below needs it.
    ASSERT_EQ(shown.size(), 1u);
    const std::string knobSymbol = shown.back().symbolName;

    read(15, false, std::chrono::seconds(0));
    EXPECT_EQ(shown.back(),
              (MenuBarIconLook{"battery.25", "Kestrune, Ativo, Bateria do teclado: 15%, fraca"}));
    // Nothing the store says: the reading only grows old.
    mainLoop.advance(std::chrono::seconds(1500));
    // At exactly 1500 seconds the alert still stands; one more second ends it.
    EXPECT_EQ(shown.back().symbolName, "battery.25");
    mainLoop.advance(std::chrono::seconds(1));
    EXPECT_EQ(shown.back(), (MenuBarIconLook{knobSymbol, "Kestrune, Ativo"}));
    const std::size_t count = shown.size();
    // A change that leaves the look as it was shows nothing new.
    store->frontmostApp.set(browserApp);
    EXPECT_EQ(shown.size(), count);

    // A fresh low reading waits for its own lapse, not the old one's.
    read(9, false, std::chrono::seconds(0));
    mainLoop.advance(std::chrono::seconds(1000));
    read(8, false, std::chrono::seconds(0));
    mainLoop.advance(std::chrono::seconds(1000));
    // The 9 percent reading is now 2000 seconds old and would have lapsed, but the 8 percent one
    // is 1000 seconds old and keeps the alert up.
    EXPECT_EQ(shown.back().symbolName, "battery.0");
    // Brings the second reading to 1501 seconds, just past its own limit.
    mainLoop.advance(std::chrono::seconds(501));
    EXPECT_EQ(shown.back().symbolName, knobSymbol);
}

} // namespace
} // namespace kestrune

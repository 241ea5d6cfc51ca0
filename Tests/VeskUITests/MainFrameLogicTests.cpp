/*
 * Checks the values behind the main window (the pause control, the nickname editor, the device
 * list) and the timer that clears failure notices. Most tests build a value from plain input and
 * compare the result with a table, so they need no store. The timer tests share a store and a
 * hand-driven main loop through their fixture, and time moves there when a test advances the loop.
 */
#include "Platform/Text/Text.hpp"
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "VeskRules/Configuration/ConfigurationRoutines.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Device/DeviceListing.hpp"
#include "VeskUI/Device/DeviceNameEditor.hpp"
#include "VeskUI/Store/UIStrings.hpp"
#include "VeskUI/Window/FailureToastTimer.hpp"
#include "VeskUI/Window/PauseControl.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using enum PermissionStatus;
using Summary = AppStatus::Summary;

TEST(PauseControlTests, EveryStatusSaysItsStateAndWhatAClickDoes) {
    // The first expectations are in Portuguese because no LanguageScope is open until the end of
    // the test.
    UIStrings::bootstrap();
    struct Case {
        AppStatus status;
        Summary summary;
        const char* phrase;
        const char* help;
        const char* symbol;
    };
    // The first two fields are permissions, the third tells whether the device is there and the
    // last is the pause. In the final row neither denied nor unknown counts as granted, hence two
    // missing permissions, while help and symbol still follow the pause flag.
    const Case cases[] = {
        {{granted, granted, true, false}, Summary::active, "Ativo", "Pausar o Kestrune", "pause.fill"},
        {{granted, granted, true, true}, Summary::paused, "Pausado", "Retomar o Kestrune", "play.fill"},
        {{granted, granted, false, false},
         Summary::deviceMissing,
         "Teclado desconectado",
         "Pausar o Kestrune",
         "pause.fill"},
        {{denied, granted, true, false},
         Summary::missingPermissions,
         "Falta Permissão do receptor",
         "Pausar o Kestrune",
         "pause.fill"},
        // A missing permission outranks the pause.
        {{denied, unknown, true, true},
         Summary::missingPermissions,
         "Faltam 2 permissões",
         "Retomar o Kestrune",
         "play.fill"},
    };
    for (const Case& c : cases) {
        const PauseControl control(c.status);
        EXPECT_EQ(control.summary, c.summary) << c.phrase;
        EXPECT_EQ(control.isPaused, c.status.isPaused);
        EXPECT_EQ(control.phrase, c.phrase);
        EXPECT_EQ(control.help, c.help);
        EXPECT_EQ(control.actionSymbolName, c.symbol);
        // The whole status is compared, so the opposite status may differ in the pause flag and
        // nothing else.
        AppStatus other = c.status;
        other.isPaused = !other.isPaused;
        EXPECT_EQ(control.otherStatus, other);
    }
    const L10n::LanguageScope english(AppLanguage::english, {});
    const PauseControl missing(AppStatus{denied, granted, true, false});
    EXPECT_EQ(missing.phrase, "Receiver permission missing");
    EXPECT_EQ(PauseControl(AppStatus{granted, granted, true, true}).help, "Resume Kestrune");
}

TEST(DeviceNameEditorTests, ConfirmingDecidesWhatHappensToTheNickname) {
    const std::string defaultName(defaultDeviceName);
    struct Case {
        std::optional<std::string> draft;
        std::optional<std::string> nickname;
        DeviceNameEdit edit;
    };
    // The draft is trimmed first, then judged against the stored nickname. A blank draft or the
    // default name clears a stored nickname, but is unchanged when none is stored. "  Mesa\t"
    // trims to the nickname already there, so nothing changes, and 40 letters are cut to 32.
    const Case cases[] = {
        {std::nullopt, "Mesa", DeviceNameEdit::unchanged()},
        {defaultName, std::nullopt, DeviceNameEdit::unchanged()},
        {"", "Mesa", DeviceNameEdit::clear()},
        {"  \n ", "Mesa", DeviceNameEdit::clear()},
        {defaultName, "Mesa", DeviceNameEdit::clear()},
        {"  Mesa\t", "Mesa", DeviceNameEdit::unchanged()},
        {" Escritório ", "Mesa", DeviceNameEdit::rename("Escritório")},
        {"   ", std::nullopt, DeviceNameEdit::unchanged()},
        // Letter case counts: only the default name itself is never stored.
        {"vesk r38", std::nullopt, DeviceNameEdit::rename("vesk r38")},
        {std::string(40, 'x'), std::nullopt, DeviceNameEdit::rename(std::string(32, 'x'))},
    };
    for (const Case& c : cases) {
        const auto [editor, edit] = DeviceNameEditor(c.draft).confirming(c.nickname, defaultDeviceName);
        EXPECT_EQ(edit, c.edit) << c.draft.value_or("(none)");
        EXPECT_FALSE(editor.isEditing());
    }
}

TEST(DeviceNameEditorTests, EditsAreCutToTheNicknameLengthInCharacters) {
    // Three emoji held together by two joiners: five code points that count as one character. A
    // cut at 32 code points would leave six whole families and part of a seventh, so the count
    // below would be 7.
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    std::string long_;
    for (int i = 0; i < 40; ++i) {
        long_ += family;
    }
    const DeviceNameEditor edited = DeviceNameEditor(std::string()).editing(long_);
    ASSERT_TRUE(edited.draft());
    EXPECT_EQ(text::characterCount(*edited.draft()), maxDeviceNicknameLength);
    EXPECT_EQ(edited.draft()->substr(0, family.size()), family);
    // Typing into an editor that has no draft does not open it.
    EXPECT_FALSE(DeviceNameEditor().editing("Mesa").isEditing());
}

DeviceSummary deviceOf(std::int64_t vendor, std::int64_t product, std::string name,
                       std::string manufacturer = {}, std::string transport = {}) {
    return {vendor, product, std::move(name), std::move(manufacturer), std::move(transport), true, false};
}

TEST(DeviceListingTests, DetailJoinsTheFilledPartsAndTheHexadecimalIDs) {
    struct Case {
        DeviceSummary device;
        const char* detail;
    };
    // Manufacturer and transport are trimmed and dropped when blank, so no stray separator is
    // left. IDs are padded to four hexadecimal digits, as 0x12 gives 0012, whereas id() joins them
    // in decimal.
    const Case cases[] = {
        {deviceOf(0x3554, 0xFA09, "R38", " Vesk ", "USB"), "Vesk · USB · 3554:FA09"},
        {deviceOf(0x3554, 0xFA09, "R38", "\tVesk\n", ""), "Vesk · 3554:FA09"},
        {deviceOf(0x3554, 0xFA09, "R38", "", " Bluetooth"), "Bluetooth · 3554:FA09"},
        {deviceOf(0x12, 0x3, "Other", " ", "\n"), "0012:0003"},
        {deviceOf(0, 1, "Other"), "0000:0001"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeviceListing::detail(c.device), c.detail);
    }
    EXPECT_EQ(deviceOf(0x3554, 0xFA09, "R38").id(), "13652:64009");
}

TEST(DeviceListingTests, LookUpsFindTheFirstListedDeviceWithTheSameIDs) {
    // Two receivers share their IDs and differ in name, which shows that the first one wins. The
    // names in the look-up keys match no device and must not matter.
    const std::vector devices{deviceOf(1, 2, "Mouse"), deviceOf(0x3554, 0xFA09, "First receiver"),
                              deviceOf(0x3554, 0xFA09, "Second receiver")};
    const ActiveDevice active{0x3554, 0xFA09, "Another name"};
    const DeviceIdentity identity{0x3554, 0xFA09, "Configured"};
    EXPECT_EQ(DeviceListing::detectedDevice(active, devices), devices[1]);
    EXPECT_EQ(DeviceListing::chosenDevice(devices, identity), devices[1]);
    EXPECT_EQ(DeviceListing::detectedDevice(std::nullopt, devices), std::nullopt);
    EXPECT_EQ(DeviceListing::chosenDevice(devices, std::nullopt), std::nullopt);
    EXPECT_EQ(DeviceListing::detectedDevice(active, {}), std::nullopt);
    EXPECT_EQ(DeviceListing::chosenDevice({}, identity), std::nullopt);
    EXPECT_EQ(DeviceListing::chosenDevice(devices, DeviceIdentity{9, 9, "Unplugged"}), std::nullopt);
}

TEST(DeviceListingTests, DetectionIsWantedOnlyWhenAllThreeConditionsHold) {
    // One assignment is enough to want detection, so the other two conditions start out true. The
    // loop then turns off each of the three in a fresh copy.
    DeviceDetectionConditions conditions;
    EXPECT_FALSE(conditions.isDetectionWanted());
    conditions.isStepOnScreen = true;
    EXPECT_TRUE(conditions.isDetectionWanted());
    for (bool DeviceDetectionConditions::* condition :
         {&DeviceDetectionConditions::isStepOnScreen, &DeviceDetectionConditions::isWindowShowing,
          &DeviceDetectionConditions::isAppActive}) {
        DeviceDetectionConditions without = conditions;
        without.*condition = false;
        EXPECT_FALSE(without.isDetectionWanted());
    }
}

class FailureToastTimerTests : public AppStoreTest {
protected:
    // Built after the base fixture, whose runtime and loop it uses, so advancing mainLoop also
    // moves this timer.
    FailureToastTimer timer{runtime(), mainLoop};
};

TEST_F(FailureToastTimerTests, APassingNoticeGoesAfterEightSecondsFromItsOwnStart) {
    store->runtime().setFailureMessage("Primeira falha");
    // The second notice arrives at 5 s and is still there at 12 s, past the first one's end at 8
    // s. It goes at 13 s, eight seconds after its own start.
    mainLoop.advance(5s);
    store->runtime().setFailureMessage("Segunda falha");
    mainLoop.advance(7s);
    EXPECT_EQ(store->runtime().failureMessage(), "Segunda falha");
    // Storing the same notice again does not start the wait over.
    store->runtime().setFailureMessage("Segunda falha");
    mainLoop.advance(1s);
    EXPECT_EQ(store->runtime().failureMessage(), std::nullopt);
}

TEST_F(FailureToastTimerTests, ALastingNoticeStays) {
    store->runtime().reportLastingFailure("Falha que fica");
    mainLoop.advance(1h);
    EXPECT_EQ(store->runtime().failureMessage(), "Falha que fica");

    // The notice turns lasting 3 s into its wait. If that wait kept running, the message would be
    // gone well before the minute is over.
    store->runtime().setFailureMessage("Passa");
    mainLoop.advance(3s);
    // The same message turning lasting stays.
    store->runtime().reportLastingFailure("Passa");
    mainLoop.advance(1min);
    EXPECT_EQ(store->runtime().failureMessage(), "Passa");
}

} // namespace
} // namespace kestrune

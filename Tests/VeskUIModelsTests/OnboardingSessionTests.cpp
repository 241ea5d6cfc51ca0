/*
 * Checks the state an onboarding session keeps between events: the current step, the sorted device
 * listing and the keyboard that detection found. Events arrive as calls that move the step,
 * replace the listing, follow the permission status or report detection, and several of them
 * return whether anything changed. The central rule is how long a detected keyboard is remembered,
 * so one test replays short sequences of events from a common start and compares what is offered
 * at the end.
 */
#include "VeskUI/Onboarding/OnboardingSession.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

const DeviceSummary sessionReceiver{0x3554, 0xFA09, "2.4G Wireless Receiver", "Vesk", "USB", true, true};
const DeviceSummary sessionOtherKeyboard{0x046D, 0xC52B, "Office Keyboard", "Maker", "USB", true, false};
const DeviceSummary sessionMouse{0x1234, 0x0001, "Office Mouse", "Maker", "USB", false, false};
const ActiveDevice sessionReceiverPressed{0x3554, 0xFA09, "2.4G Wireless Receiver"};
const ActiveDevice sessionOtherPressed{0x046D, 0xC52B, "Office Keyboard"};

// Accessibility is granted throughout, so input monitoring is the one permission that varies
// between events.
AppStatus sessionStatus(PermissionStatus inputMonitoring) {
    return {.inputMonitoring = inputMonitoring, .accessibility = PermissionStatus::granted};
}

TEST(OnboardingSessionTests, MovesAlongTheStepsAndStaysAtEitherEnd) {
    OnboardingSession session(OnboardingStep::welcome());
    // A move that fails at the first step has to leave the step as it was, which is why the step
    // is read again afterwards.
    EXPECT_FALSE(session.moveBack());
    EXPECT_EQ(session.step(), OnboardingStep::welcome());
    std::vector<OnboardingStep> walked{session.step()};
    while (session.moveForward()) {
        walked.push_back(session.step());
    }
    EXPECT_EQ(walked,
              (std::vector<OnboardingStep>(OnboardingFlow::steps().begin(), OnboardingFlow::steps().end())));
    EXPECT_EQ(session.step(), OnboardingStep::done());
    EXPECT_TRUE(session.moveBack());
    EXPECT_EQ(session.step(), OnboardingStep::device());
}

// What happens after detection found the receiver on the keyboard's step, with a mouse and the
// receiver listed and nothing configured.
enum class SessionEvent {
    back,
    forward,
    detectionStops,
    listenDenied,
    listenUnknown,
    listenGranted,
    receiverUnplugged,
    listedAgainReordered,
    otherKeyboardPlugged,
    otherKeyboardPressed,
};

// Turns one event of a case into session calls. What the calls return is ignored, since the cases
// judge the final state alone.
void apply(OnboardingSession& session, SessionEvent event) {
    using enum SessionEvent;
    switch (event) {
    case back:
        session.moveBack();
        break;
    case forward:
        session.moveForward();
        break;
    case detectionStops:
        session.detectionStopped();
        break;
    case listenDenied:
        session.followStatus(sessionStatus(PermissionStatus::denied));
        break;
    case listenUnknown:
        session.followStatus(sessionStatus(PermissionStatus::unknown));
        break;
    case listenGranted:
        session.followStatus(sessionStatus(PermissionStatus::granted));
        break;
    case receiverUnplugged:
        session.list({sessionMouse});
        break;
    case listedAgainReordered:
        session.list({sessionReceiver, sessionMouse});
        break;
    case otherKeyboardPlugged:
        session.list({sessionMouse, sessionOtherKeyboard, sessionReceiver});
        break;
    case otherKeyboardPressed:
        // The new listing goes in before the key press, so the pressed keyboard is already among
        // the devices when detection names it.
        session.list({sessionMouse, sessionOtherKeyboard, sessionReceiver});
        session.noteDetection(sessionOtherPressed);
        break;
    }
}

TEST(OnboardingSessionTests, WhatDetectionFoundStaysUntilWhatDetectionNeedsChanges) {
    using enum SessionEvent;
    struct Case {
        std::string_view name;
        std::vector<SessionEvent> events;
        std::optional<DeviceSummary> offered;
    };
    // Detection that stops after the user has left the keyboard's step keeps the find, because
    // leaving is what stopped it; stopping on the step itself forgets it. So back, stop, forward
    // still offers the receiver, and one more stop clears it. Losing the listen permission, or a
    // listing without the receiver, forgets it on whatever step the session is. Getting the
    // permission or the device back does not restore it: a key has to be pressed again. Another
    // order or an extra keyboard changes nothing.
    const Case cases[] = {
        {"found", {}, sessionReceiver},
        {"back, detection stops as the step goes, on again",
         {back, detectionStops, forward},
         sessionReceiver},
        {"on to the recap and back", {forward, detectionStops, back}, sessionReceiver},
        {"back twice and on twice", {back, detectionStops, back, forward, forward}, sessionReceiver},
        {"detection stops on the step itself", {detectionStops}, std::nullopt},
        {"back and on, then the window closes",
         {back, detectionStops, forward, detectionStops},
         std::nullopt},
        {"the listen permission still granted", {listenGranted}, sessionReceiver},
        {"the listen permission denied", {listenDenied}, std::nullopt},
        {"the listen permission lost while away",
         {back, listenUnknown, forward, listenGranted},
         std::nullopt},
        {"listed again in another order", {listedAgainReordered}, sessionReceiver},
        {"another keyboard plugged in", {otherKeyboardPlugged}, sessionReceiver},
        {"unplugged, and plugged in again", {receiverUnplugged, listedAgainReordered}, std::nullopt},
        {"unplugged while away", {back, detectionStops, receiverUnplugged, forward}, std::nullopt},
        {"a key pressed on another keyboard", {otherKeyboardPressed}, sessionOtherKeyboard},
    };
    for (const Case& example : cases) {
        OnboardingSession session(OnboardingStep::device());
        session.list({sessionMouse, sessionReceiver});
        // Without this first find, the cases that expect nothing to be offered would pass for the
        // wrong reason.
        ASSERT_TRUE(session.noteDetection(sessionReceiverPressed));
        for (SessionEvent event : example.events) {
            apply(session, event);
        }
        EXPECT_EQ(session.detectedDevice(), example.offered) << example.name;
        // Nothing is configured, so the choice can come from detection alone: proceed with a find,
        // skip without one.
        const OnboardingDeviceChoice choice = session.deviceChoice(std::nullopt);
        EXPECT_EQ(choice.deviceToConfirm, example.offered) << example.name;
        EXPECT_EQ(choice.advance(), example.offered ? OnboardingAdvance::proceed : OnboardingAdvance::skip)
            << example.name;
    }
}

TEST(OnboardingSessionTests, KeepsTheListingSortedAndSaysOnlyWhatChanges) {
    OnboardingSession session(OnboardingStep::device());
    EXPECT_TRUE(session.devices().empty());
    EXPECT_TRUE(session.list({sessionMouse, sessionReceiver}));
    EXPECT_EQ(session.devices(), (std::vector{sessionReceiver, sessionMouse}));
    // The comparison is made after sorting, so the same devices in another order count as no
    // change.
    EXPECT_FALSE(session.list({sessionReceiver, sessionMouse})) << "the same devices, as sorted";

    EXPECT_TRUE(session.noteDetection(sessionReceiverPressed));
    EXPECT_FALSE(session.noteDetection(sessionReceiverPressed));
    // A status that still grants listening takes nothing away, so it reports no change and the
    // find stays for the next check.
    EXPECT_FALSE(session.followStatus(sessionStatus(PermissionStatus::granted)));
    EXPECT_TRUE(session.detectionStopped());
    EXPECT_FALSE(session.detectionStopped()) << "nothing left to forget";
}

} // namespace
} // namespace kestrune

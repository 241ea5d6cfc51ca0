/*
 * Plays key events to the shortcut recorder through a fake event tap and follows a recording from
 * its start to capture, cancellation, stop or destruction. Installing the fake tap stores the
 * recorder's handler, and destroying the tap object clears it. Whether an event is swallowed
 * therefore also shows whether the recorder is still listening.
 */
#include "VeskUI/Design/ShortcutRecording.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

const Modifiers fn = Modifiers::function();
const Modifiers command = Modifiers::command();

struct FakeTaps final : KeyEventTaps {
    struct FakeTap final : Tap {
        // The tap refers back to its owner, so FakeTaps has to outlive it. The tests declare
        // `taps` before `recording`, which is therefore destroyed first.
        FakeTaps& owner;
        explicit FakeTap(FakeTaps& owner)
            : owner(owner) {}
        // Clears whichever handler is installed at that moment. On a restart the recorder must
        // release its old tap before asking for a new one, or this would wipe out the new handler.
        ~FakeTap() override { owner.handler = nullptr; }
    };
    Handler handler;
    // Counts installations and is not lowered when a tap goes away.
    int installed = 0;
    std::unique_ptr<Tap> tap(Handler newHandler) override {
        handler = std::move(newHandler);
        ++installed;
        return std::make_unique<FakeTap>(*this);
    }
    // What the application does with the event: true when the recorder swallowed it.
    bool send(RecordedKeyEvent event) { return handler && handler(event); }
};

// `base` is the key's own character; the recorder shows it in upper case, so "k" with command
// reads "⌘K".
RecordedKeyEvent keyDown(std::uint16_t keyCode, Modifiers modifiers, std::optional<std::string> base = {}) {
    return {RecordedKeyEvent::Kind::keyDown, keyCode, modifiers, std::move(base)};
}

RecordedKeyEvent modifiersChanged(Modifiers modifiers) {
    return {RecordedKeyEvent::Kind::modifiersChanged, 0, modifiers, std::nullopt};
}

TEST(ShortcutRecordingTests, RecordsOneCombinationThenStops) {
    struct Case {
        RecordedKeyEvent event;
        KeyCombo expected;
    };
    // Function is dropped from key 96, giving plain "F5", but kept with key 36 as "fn ↩". Key 53
    // together with command is recorded, although alone it cancels. A base that is a control
    // character cannot be shown, so the label falls back to the key code, "#93".
    const Case cases[] = {
        {keyDown(40, command, "k"), {40, command, "⌘K"}}, {keyDown(96, {fn}), {96, {}, "F5"}},
        {keyDown(36, {fn}), {36, {fn}, "fn ↩"}},          {keyDown(53, command), {53, command, "⌘⎋"}},
        {keyDown(93, {}, "\x01"), {93, {}, "#93"}},
    };
    for (const Case& c : cases) {
        FakeTaps taps;
        ShortcutRecording recording(taps);
        std::vector<KeyCombo> captured;
        recording.start([&](KeyCombo combo) {
            // The recording has already ended when the owner hears of it.
            EXPECT_FALSE(recording.isActive());
            captured.push_back(std::move(combo));
        });
        EXPECT_TRUE(recording.isActive());
        EXPECT_TRUE(taps.send(c.event));
        EXPECT_EQ(captured, std::vector{c.expected});
        EXPECT_EQ(taps.handler, nullptr);
        EXPECT_FALSE(taps.send(keyDown(0, {}))); // nothing listens any more
    }
}

TEST(ShortcutRecordingTests, EscapeAloneCancelsAndModifierChangesPassOn) {
    FakeTaps taps;
    ShortcutRecording recording(taps);
    int notifications = 0;
    recording.observe([&] { ++notifications; });
    bool captured = false;
    recording.start([&](KeyCombo) { captured = true; });
    // Starting a recording notifies the observers once.
    EXPECT_EQ(notifications, 1);

    // Modifier changes are not swallowed, so the application still sees them. Function is left out
    // of heldModifiers(), which is why the next event, without it, leaves the held set the same.
    EXPECT_FALSE(taps.send(modifiersChanged({Modifiers::control(), Modifiers::option(), fn})));
    EXPECT_EQ(recording.heldModifiers(), (Modifiers{Modifiers::control(), Modifiers::option()}));
    EXPECT_FALSE(taps.send(modifiersChanged({Modifiers::control(), Modifiers::option()})));
    EXPECT_EQ(notifications, 2); // the same held set again tells nobody
    EXPECT_FALSE(taps.send(modifiersChanged({})));
    EXPECT_TRUE(recording.heldModifiers().isEmpty());

    // Function does not count as a companion here: escape with it still cancels. The key is
    // swallowed, so it does not also reach the application.
    EXPECT_TRUE(taps.send(keyDown(53, {fn})));
    EXPECT_FALSE(captured);
    EXPECT_FALSE(recording.isActive());
}

TEST(ShortcutRecordingTests, StartingAgainReplacesTheRecordingAndStopForgetsIt) {
    FakeTaps taps;
    std::vector<std::string> heard;
    {
        ShortcutRecording recording(taps);
        recording.start([&](KeyCombo) { heard.push_back("first"); });
        // Starting without stopping first installs a second tap and drops the first callback,
        // which never hears of the key.
        recording.start([&](KeyCombo) { heard.push_back("second"); });
        EXPECT_EQ(taps.installed, 2);
        EXPECT_TRUE(taps.send(keyDown(0, {}, "a")));
        EXPECT_EQ(heard, std::vector<std::string>{"second"});

        recording.start([&](KeyCombo) { heard.push_back("third"); });
        // After stop() the event passes through to the application and "third" is never called.
        recording.stop();
        EXPECT_FALSE(recording.isActive());
        EXPECT_FALSE(taps.send(keyDown(0, {}, "a")));

        // Left running on purpose, so that the end of the block destroys a recorder that is still
        // active.
        recording.start([&](KeyCombo) { heard.push_back("fourth"); });
    }
    // A recorder that is gone takes its tap with it.
    EXPECT_FALSE(taps.send(keyDown(0, {}, "a")));
    EXPECT_EQ(heard, std::vector<std::string>{"second"});
}

} // namespace
} // namespace kestrune

/*
 * Follows posted keys, media keys, scrolls and text from EventPoster down to the sink, and checks
 * the exact order of what arrives there. EventPoster turns virtual key codes into evdev ones and
 * text into pieces, while KeyCombinationPoster presses and releases the modifiers around a key.
 * The state that matters is which combinations are still held: a down edge stays open until its up
 * edge, and later posts depend on it. Most tests use a recording sink; one goes through a uinput
 * device to see the kernel events themselves.
 */
#include "Platform/Input/KeyCombinationPoster.hpp"
#include "Platform/Input/RecordingInputSink.hpp"
#include "Platform/Input/UinputInputSink.hpp"
#include "Support/RecordingUinput.hpp"
#include "VeskEngine/EventPoster.hpp"
#include "VeskEngine/LinuxKeyTable.hpp"
#include "VeskEngine/TextPieces.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(TypedPieceTest, RunsOfAtMostTwentyUnitsAndKeysForBreaksAndTabs) {
    using P = TypedPiece;
    struct Case {
        std::string text;
        std::vector<TypedPiece> pieces;
    };
    // Key 36 is Enter and 48 is Tab. A carriage return with its line feed is one break, so it
    // gives one Enter, and U+2028 and U+0085 count as breaks too. A piece is not cut inside a
    // visible character: in UTF-16 units 19 letters and an emoji of two make 21, so the emoji
    // moves whole to the next piece. Each family emoji is 11 units, and two would make 22, so they
    // are split between them.
    const Case cases[] = {
        {"a\nb", {P::text("a"), P::key(36), P::text("b")}},
        {"\n\n", {P::key(36), P::key(36)}},
        {"x\t", {P::text("x"), P::key(48)}},
        {"a\r\nb", {P::text("a"), P::key(36), P::text("b")}},
        {"\u2028\u0085", {P::key(36), P::key(36)}},
        {"", {}},
        {std::string(20, 'a'), {P::text(std::string(20, 'a'))}},
        {std::string(21, 'a'), {P::text(std::string(20, 'a')), P::text("a")}},
        {std::string(19, 'a') + "😀", {P::text(std::string(19, 'a')), P::text("😀")}},
        {"👨‍👩‍👧‍👦👨‍👩‍👧‍👦",
         {P::text("👨‍👩‍👧‍👦"), P::text("👨‍👩‍👧‍👦")}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TypedPiece::pieces(c.text), c.pieces) << c.text;
    }
}

class EventPosterTest : public ::testing::Test {
protected:
    // Members are built in the order declared, and each one below is given the one above it, so
    // this order must stay.
    RecordingInputSink sink;
    bool terminal = false;
    KeyCombinationPoster combinations{sink};
    // The check reads the flag when it is called, so a test can change what is in front between
    // two posts.
    EventPoster poster{combinations, [this] { return terminal; }};
};

TEST_F(EventPosterTest, ACombinationCarriesExactlyItsOwnModifiers) {
    // Command becomes left Ctrl on this desktop. The function modifier has no key of its own and
    // leaves no trace in the lines below.
    ASSERT_TRUE(poster.postKey(8, Modifiers{Modifiers::command(), Modifiers::function()}, true));
    ASSERT_TRUE(poster.postKey(8, Modifiers{Modifiers::command(), Modifiers::function()}, false));
    EXPECT_THAT(sink.lines(), ElementsAre(RecordingInputSink::keyLine(KEY_LEFTCTRL, true),
                                          RecordingInputSink::keyLine(KEY_C, true),
                                          RecordingInputSink::keyLine(KEY_C, false),
                                          RecordingInputSink::keyLine(KEY_LEFTCTRL, false)));

    sink.clear();
    // The user holds right Alt and right Ctrl. Alt is not part of the combination, so it is lifted
    // first and pressed again at the end; otherwise the app would see Ctrl, Alt, Shift and Enter.
    // Right Ctrl is left as it is, since Control is wanted, and left Ctrl is still pressed and
    // released as the combination's own.
    sink.heldModifiers = {KEY_RIGHTALT, KEY_RIGHTCTRL};
    ASSERT_TRUE(poster.postKey(36, Modifiers{Modifiers::control(), Modifiers::shift()}, true));
    ASSERT_TRUE(poster.postKey(36, Modifiers{Modifiers::control(), Modifiers::shift()}, false));
    EXPECT_THAT(sink.lines(), ElementsAre(RecordingInputSink::keyLine(KEY_RIGHTALT, false),
                                          RecordingInputSink::keyLine(KEY_LEFTCTRL, true),
                                          RecordingInputSink::keyLine(KEY_LEFTSHIFT, true),
                                          RecordingInputSink::keyLine(KEY_ENTER, true),
                                          RecordingInputSink::keyLine(KEY_ENTER, false),
                                          RecordingInputSink::keyLine(KEY_LEFTSHIFT, false),
                                          RecordingInputSink::keyLine(KEY_LEFTCTRL, false),
                                          RecordingInputSink::keyLine(KEY_RIGHTALT, true)));

    sink.clear();
    sink.heldModifiers = {};
    // In a terminal Ctrl and C would interrupt the program, so Command and a letter also take
    // Shift.
    terminal = true;
    ASSERT_TRUE(poster.postKey(8, Modifiers::command(), true));
    terminal = false; // the up edge releases what the down edge pressed, whatever is in front now
    ASSERT_TRUE(poster.postKey(8, Modifiers::command(), false));
    // Set again so that the missing Shift in the next combination is due to its key and not to the
    // flag.
    terminal = true;
    ASSERT_TRUE(poster.postKey(123, Modifiers::command(), true)); // not a letter: no Shift
    EXPECT_THAT(sink.lines(), ElementsAre(RecordingInputSink::keyLine(KEY_LEFTCTRL, true),
                                          RecordingInputSink::keyLine(KEY_LEFTSHIFT, true),
                                          RecordingInputSink::keyLine(KEY_C, true),
                                          RecordingInputSink::keyLine(KEY_C, false),
                                          RecordingInputSink::keyLine(KEY_LEFTSHIFT, false),
                                          RecordingInputSink::keyLine(KEY_LEFTCTRL, false),
                                          RecordingInputSink::keyLine(KEY_LEFTCTRL, true),
                                          RecordingInputSink::keyLine(KEY_LEFT, true)));
}

// A held combination keeps its modifiers down exactly while its key is: the desktop's auto-repeat
// then repeats the whole combination. Two held together share a modifier until the last one
// goes up; a second down edge of one key ends its first combination; a stray up edge releases the
// key alone.
TEST_F(EventPosterTest, AHeldCombinationHoldsItsModifiersUntilItsKeyGoesUp) {
    const Modifiers controlShift{Modifiers::control(), Modifiers::shift()};
    ASSERT_TRUE(poster.postKey(40, controlShift, true)); // K
    EXPECT_THAT(sink.lines(), ElementsAre(RecordingInputSink::keyLine(KEY_LEFTCTRL, true),
                                          RecordingInputSink::keyLine(KEY_LEFTSHIFT, true),
                                          RecordingInputSink::keyLine(KEY_K, true)));
    sink.heldModifiers = {KEY_LEFTCTRL, KEY_LEFTSHIFT};         // as the desktop now reports them
    // Shift is down but not part of this combination, and yet it is not lifted as the user's Alt
    // was above: the poster pressed it itself, for K. Ctrl is down already and is not pressed a
    // second time, so this post adds only the C line.
    ASSERT_TRUE(poster.postKey(8, Modifiers::control(), true)); // C, while K is held
    // Releases K and then Shift, which no other combination needs. Ctrl stays down because C still
    // uses it, and goes up only with C.
    ASSERT_TRUE(poster.postKey(40, controlShift, false));
    sink.heldModifiers = {KEY_LEFTCTRL};
    ASSERT_TRUE(poster.postKey(8, Modifiers::control(), false));
    EXPECT_THAT(
        sink.lines(),
        ElementsAre(
            RecordingInputSink::keyLine(KEY_LEFTCTRL, true), RecordingInputSink::keyLine(KEY_LEFTSHIFT, true),
            RecordingInputSink::keyLine(KEY_K, true), RecordingInputSink::keyLine(KEY_C, true),
            RecordingInputSink::keyLine(KEY_K, false), RecordingInputSink::keyLine(KEY_LEFTSHIFT, false),
            RecordingInputSink::keyLine(KEY_C, false), RecordingInputSink::keyLine(KEY_LEFTCTRL, false)));

    sink.clear();
    sink.heldModifiers = {};
    ASSERT_TRUE(poster.postKey(8, Modifiers::option(), true));
    // The same key goes down again without an up edge between. The poster first releases C and
    // Alt, then presses Ctrl and C, so the two sets of modifiers do not mix.
    ASSERT_TRUE(poster.postKey(8, Modifiers::control(), true));
    ASSERT_TRUE(poster.postKey(8, Modifiers::control(), false));
    // The stray up edge: no combination is open for the key, so C alone is released and Ctrl is
    // not touched.
    ASSERT_TRUE(poster.postKey(8, Modifiers::control(), false));
    EXPECT_THAT(
        sink.lines(),
        ElementsAre(
            RecordingInputSink::keyLine(KEY_LEFTALT, true), RecordingInputSink::keyLine(KEY_C, true),
            RecordingInputSink::keyLine(KEY_C, false), RecordingInputSink::keyLine(KEY_LEFTALT, false),
            RecordingInputSink::keyLine(KEY_LEFTCTRL, true), RecordingInputSink::keyLine(KEY_C, true),
            RecordingInputSink::keyLine(KEY_C, false), RecordingInputSink::keyLine(KEY_LEFTCTRL, false),
            RecordingInputSink::keyLine(KEY_C, false)));

    // Shift held alone as a key stays down while a combination that carries it comes and goes.
    sink.clear();
    // Key 56 is Shift itself and key 0 is A. The sink reports no held modifiers here, so the
    // poster has to know from its own presses that Shift is down. It neither presses it again for
    // A nor releases it afterwards.
    ASSERT_TRUE(poster.postKey(56, Modifiers(), true));
    ASSERT_TRUE(poster.postKey(0, Modifiers::shift(), true));
    ASSERT_TRUE(poster.postKey(0, Modifiers::shift(), false));
    EXPECT_THAT(sink.lines(), ElementsAre(RecordingInputSink::keyLine(KEY_LEFTSHIFT, true),
                                          RecordingInputSink::keyLine(KEY_A, true),
                                          RecordingInputSink::keyLine(KEY_A, false)));
}

// On the uinput device as on XTest: the kernel sees Ctrl and Shift down around all of K's hold.
TEST(UinputPostingTest, AHeldCombinationKeepsItsModifiersDownWhileItsKeyIsHeld) {
    testing::RecordingUinput port;
    auto sink = UinputInputSink::create(port);
    // create returns a pointer that may be null, and the sink is dereferenced just below.
    ASSERT_TRUE(sink);
    KeyCombinationPoster combinations(*sink);
    EventPoster poster(combinations);
    // Drops what creating the device may have written, so that only the posted keys are compared.
    port.clearWritten();
    const Modifiers controlShift{Modifiers::control(), Modifiers::shift()};
    using E = testing::WrittenEvent;
    // Each key change is followed by its own report, so the kernel sees the modifiers go down
    // before the key and up after it, not all at once.
    const E sync{EV_SYN, SYN_REPORT, 0};
    ASSERT_TRUE(poster.postKey(40, controlShift, true));
    EXPECT_THAT(port.written(), ElementsAre(E{EV_KEY, KEY_LEFTCTRL, 1}, sync, E{EV_KEY, KEY_LEFTSHIFT, 1},
                                            sync, E{EV_KEY, KEY_K, 1}, sync));
    port.clearWritten();
    ASSERT_TRUE(poster.postKey(40, controlShift, false));
    EXPECT_THAT(port.written(), ElementsAre(E{EV_KEY, KEY_K, 0}, sync, E{EV_KEY, KEY_LEFTSHIFT, 0}, sync,
                                            E{EV_KEY, KEY_LEFTCTRL, 0}, sync));
}

// The overview's Super alone: once pressed, the desktop reports it held, and it is the poster's own.
TEST_F(EventPosterTest, APostedModifierIsReleasedAsItWasPressed) {
    ASSERT_TRUE(poster.postKey(55, Modifiers(), true));
    sink.heldModifiers = {KEY_LEFTMETA};
    // Super is in the held list now, but it must not be lifted and then pressed back like a
    // modifier of the user's: one up line is all that may follow.
    ASSERT_TRUE(poster.postKey(55, Modifiers(), false));
    sink.heldModifiers = {};
    // A plain key afterwards shows that nothing of Super was left over to release or restore.
    ASSERT_TRUE(poster.postKey(0, Modifiers(), true));
    EXPECT_THAT(sink.lines(), ElementsAre(RecordingInputSink::keyLine(KEY_LEFTMETA, true),
                                          RecordingInputSink::keyLine(KEY_LEFTMETA, false),
                                          RecordingInputSink::keyLine(KEY_A, true)));
}

TEST_F(EventPosterTest, MediaKeysScrollsAndText) {
    ASSERT_TRUE(poster.postMediaKey(MediaKey::mute, true));
    // A media key is posted one edge at a time: an up edge gives one up line even with no down
    // edge before it.
    ASSERT_TRUE(poster.postMediaKey(MediaKey::playPause, false));
    ASSERT_TRUE(poster.postScroll(40, 0));
    // The tab splits the text in three: "a" typed as text, Tab pressed and released as a key, then
    // "b" as text.
    ASSERT_TRUE(poster.postText("a\tb"));
    EXPECT_THAT(sink.lines(),
                ElementsAre(RecordingInputSink::keyLine(KEY_MUTE, true),
                            RecordingInputSink::keyLine(KEY_PLAYPAUSE, false), R"({"scroll":[40,0]})",
                            R"({"text":"a"})", RecordingInputSink::keyLine(KEY_TAB, true),
                            RecordingInputSink::keyLine(KEY_TAB, false), R"({"text":"b"})"));
}

TEST_F(EventPosterTest, Failures) {
    // The code has no evdev key, so the post fails before the sink is used, and the error names
    // the virtual code.
    const ActionResult unknown = poster.postKey(200, Modifiers(), true);
    ASSERT_FALSE(unknown);
    EXPECT_EQ(unknown.error(), ActionError(EventPostingError{"key 200"}));

    sink.failing = true;
    EXPECT_EQ(poster.postMediaKey(MediaKey::soundUp, true).error(),
              ActionError(EventPostingError{"media key soundUp"}));
    EXPECT_EQ(poster.postScroll(1, 1).error(), ActionError(EventPostingError{"scroll"}));
    EXPECT_EQ(poster.postText("ab").error(), ActionError(EventPostingError{"text"}));
    // A line break is typed as Enter, so its failure is reported as that of key 36 and not as one
    // of text.
    EXPECT_EQ(poster.postText("\n").error(), ActionError(EventPostingError{"key 36"}));

    sink.failing = false;
    sink.untypableCharacters = U"😀";
    // The whole text is checked before its first piece is typed. The failing character comes after
    // "ok" and a break, which could both have been typed, and the error names just that character.
    const ActionResult untypable = poster.postText("ok\nno 😀 here");
    ASSERT_FALSE(untypable);
    EXPECT_EQ(untypable.error(), ActionError(ActionFailure::cannotType("😀")));
    EXPECT_EQ(untypable.error().description(), "O layout de teclado atual não tem o caractere “😀”.");
    // The sink has not been cleared since the test began, so this covers the failed posts above as
    // well.
    EXPECT_THAT(sink.lines(), IsEmpty()); // not even the part before it

    sink.permitted = false;
    // Empty text has no pieces and so nothing to post: it succeeds even without permission.
    EXPECT_TRUE(poster.postText(""));
    // Without permission all four kinds of post give this same error, in place of one that names
    // the event as above.
    const ActionError denied = ActionFailure::accessibilityDenied();
    EXPECT_EQ(poster.postText("a").error(), denied);
    EXPECT_EQ(poster.postKey(8, Modifiers(), true).error(), denied);
    EXPECT_EQ(poster.postMediaKey(MediaKey::mute, true).error(), denied);
    EXPECT_EQ(poster.postScroll(1, 0).error(), denied);
    EXPECT_THAT(sink.lines(), IsEmpty());
}

TEST(LinuxKeyTableTest, FunctionKeysAndLetters) {
    // The virtual codes do not follow the order of the keys: F1 is 122, F2 is 120 and F3 is 99.
    // They have to be looked up one by one and cannot be worked out from a base code.
    const std::pair<std::uint16_t, std::uint16_t> fKeys[] = {
        {122, KEY_F1},  {120, KEY_F2},   {99, KEY_F3},      {118, KEY_F4},     {96, KEY_F5},
        {97, KEY_F6},   {98, KEY_F7},    {100, KEY_F8},     {101, KEY_F9},     {109, KEY_F10},
        {103, KEY_F11}, {111, KEY_F12},  {117, KEY_DELETE}, {116, KEY_PAGEUP}, {121, KEY_PAGEDOWN},
        {119, KEY_END}, {50, KEY_GRAVE}, {27, KEY_MINUS}};
    for (const auto& [virtualCode, linuxCode] : fKeys) {
        EXPECT_EQ(LinuxKeyTable::keyCode(virtualCode), linuxCode) << virtualCode;
    }
    // Code 0 is the letter A, so zero is a real key here and cannot stand for no key.
    EXPECT_TRUE(LinuxKeyTable::isLetter(0));
    EXPECT_FALSE(LinuxKeyTable::isLetter(18));
    EXPECT_EQ(LinuxKeyTable::keyCode(63), std::nullopt); // fn posts nothing of its own
}

} // namespace
} // namespace kestrune

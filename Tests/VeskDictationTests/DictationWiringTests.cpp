/*
 * Runs dictation through its real parts, with doubles only at the ends: recorded speech stands in
 * for the microphone, permissions are granted at once, and a recording sink receives what would be
 * typed. The key adapter drives the controller, the recogniser turns the audio into text, and the
 * inserter posts that text through the engine's poster to the sink. Results reach the controller's
 * state only as the manual loop is run, so the tests poll with eventuallyOn. The second test
 * drives the inserter alone, to see how refused typing is reported.
 */
#include "Platform/Input/KeyCombinationPoster.hpp"
#include "Platform/Input/RecordingInputSink.hpp"
#include "Platform/Time/Clock.hpp"
#include "PulseAudioDaemon.hpp"
#include "RecordedAudio.hpp"
#include "SpeechTestSupport.hpp"
#include "VeskDictation/DictationController.hpp"
#include "VeskDictation/DictationKeyAdapter.hpp"
#include "VeskDictation/PostedTextInserter.hpp"
#include "VeskDictation/SphinxSpeechRecognizer.hpp"
#include "VeskEngine/EventPoster.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using namespace testing;

struct GrantedPermissions final : DictationPermissions {
    DictationPermissionStatus status() override { return DictationPermissionStatus::granted(); }
    void request(std::function<void(DictationPermissionOutcome)> completion) override {
        // Answers before request() returns, so a take never waits on permission here.
        completion(DictationPermissionOutcome::granted());
    }
};

TEST(DictationWiringTest, AHeldKeyTypesWhatWasSaidThroughTheEnginesTyping) {
    TemporaryFolder folder;
    ManualExecutor loop;
    SystemClock clock;
    RecordingInputSink sink;
    KeyCombinationPoster combinations(sink);
    // Sink, combinations and poster are declared in this order so that each is destroyed before
    // the one it was given.
    EventPoster poster(combinations);
    // The room stays quiet after the sentence, as it does until the key is let go.
    auto audio =
        std::make_shared<RecordedAudio>(samplesOf(speak("open the door", folder / "spoken.wav")), true);
    auto controller = DictationController::create(
        {SphinxSpeechRecognizer::create(SpeechModelLocator(folder / "speech", packagedEnglishModel), audio,
                                        linkedSpeech(), loop, clock, {.grammar = commandGrammar()}),
         std::make_shared<GrantedPermissions>(), std::make_shared<PostedTextInserter>(poster)},
        [] { return DictationSettings{DictationLanguage::english, false, true}; }, loop,
        DictationController::Timing{.finalizeTimeout = std::chrono::minutes(1)},
        [](const DictationState&) {});
    DictationKeyAdapter adapter(controller);
    DictationControlling& keys = adapter;

    keys.beginHold();
    // Checked without running the loop: beginHold() alone must put the controller in the listening
    // state.
    ASSERT_TRUE(controller->state().isListening());
    // The key is let go once the whole sentence is heard: let go during its last word, the take
    // ends on part of it, which the recogniser may hear as another.
    ASSERT_TRUE(eventuallyOn(loop, [&] {
        // Both halves are needed: the partial text shows that the words were recognised, and
        // playedThrough that no recorded sample is left unread.
        return controller->state().partialText == "open the door" && audio->counts->playedThrough;
    }));
    keys.endHold();
    ASSERT_TRUE(eventuallyOn(loop, [&] { return !controller->state().isVisible(); }));
    // The grammar yields "open the door"; the typed line starts with a capital, and one line in
    // the sink means that the take was inserted once.
    EXPECT_EQ(sink.lines(), std::vector<std::string>{R"({"text":"Open the door"})"});
    EXPECT_EQ(audio->counts->closed, 1);

    // A tap starts a take, a second one ends it.
    keys.toggle();
    EXPECT_TRUE(controller->state().isListening());
    keys.toggle();
    EXPECT_EQ(controller->state().phase.kind(), DictationPhase::Kind::finalizing);
    // Ends the second take here instead of waiting for its final words or the one-minute finalize
    // timeout.
    controller->cancel();
}

TEST(DictationWiringTest, TypingThatIsRefusedReadsAsCouldNotType) {
    RecordingInputSink sink;
    KeyCombinationPoster combinations(sink);
    EventPoster poster(combinations);
    PostedTextInserter inserter(poster);
    EXPECT_TRUE(inserter.insert("Olá, mundo"));
    EXPECT_EQ(sink.lines(), std::vector<std::string>{R"({"text":"Olá, mundo"})"});

    // Two different refusals: the first pass has permission withheld and no failure set, the
    // second has permission given but a failing sink. Both must come out as cannotType.
    for (bool permitted : {false, true}) {
        sink.permitted = permitted;
        sink.failing = permitted;
        const auto typed = inserter.insert("texto");
        ASSERT_FALSE(typed);
        EXPECT_EQ(typed.error().failure, DictationFailure::cannotType()) << permitted;
    }
}

} // namespace
} // namespace kestrune

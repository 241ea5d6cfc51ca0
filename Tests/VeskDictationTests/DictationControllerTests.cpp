/*
 * Drives the dictation controller through whole takes with scripted services and a clock that
 * moves only when a test advances it. A take begins with beginHold or toggle, the test plays the
 * recognizer by calling the handler the controller passed to start(), and the result shows up in
 * the controller's state and in the inserter's list. Timeouts, permission answers and late results
 * can therefore be placed at exact points of a take.
 */
#include "Platform/Executors/ManualExecutor.hpp"
#include "VeskDictation/DictationController.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

// Keeps the handler of the latest start() and does not clear it on stop() or cancel(), so a test
// can send events at a moment when a real recognizer would be silent. By default start() succeeds.
struct ScriptedRecognizer final : SpeechRecognizing {
    DictationServiceResult start(const RecognitionRequest& request, EventHandler onEvent) override {
        requests.push_back(request);
        handler = std::move(onEvent);
        return startResult;
    }
    void stop() override { ++stops; }
    void cancel() override { ++cancels; }

    DictationServiceResult startResult;
    std::vector<RecognitionRequest> requests;
    EventHandler handler;
    int stops = 0;
    int cancels = 0;
};

// Holds each request until the test calls its completion. Answering does not change current, so
// after a granted answer status() still says whatever the test last set.
struct ScriptedPermissions final : DictationPermissions {
    DictationPermissionStatus status() override { return current; }
    void request(std::function<void(DictationPermissionOutcome)> completion) override {
        pending.push_back(std::move(completion));
    }

    DictationPermissionStatus current = DictationPermissionStatus::granted();
    std::vector<std::function<void(DictationPermissionOutcome)>> pending;
};

// Records the text even when result is a failure, so typed lists attempts rather than successes.
struct RecordingInserter final : TextInserting {
    DictationServiceResult insert(std::string_view text) override {
        typed.emplace_back(text);
        return result;
    }
    DictationServiceResult result;
    std::vector<std::string> typed;
};

// Member order matters: the controller's initializer uses the loop and the three services, and its
// callback writes to changes, so all of these must be declared before it.
struct DictationControllerTest : ::testing::Test {
    ManualExecutor loop;
    std::shared_ptr<ScriptedRecognizer> recognizer = std::make_shared<ScriptedRecognizer>();
    std::shared_ptr<ScriptedPermissions> permissions = std::make_shared<ScriptedPermissions>();
    std::shared_ptr<RecordingInserter> inserter = std::make_shared<RecordingInserter>();
    std::vector<DictationState> changes;
    std::shared_ptr<DictationController> controller = DictationController::create(
        {recognizer, permissions, inserter},
        [] { return DictationSettings{DictationLanguage::english, false, true}; }, loop,
        DictationController::Timing::standard(),
        [this](const DictationState& state) { changes.push_back(state); });

    DictationPhase::Kind phase() const { return controller->state().phase.kind(); }
};

TEST_F(DictationControllerTest, HoldTakeTypesTheFormattedFinalTranscriptOnce) {
    controller->beginHold();
    ASSERT_EQ(phase(), DictationPhase::Kind::listening);
    ASSERT_EQ(recognizer->requests.size(), 1u);
    controller->beginHold(); // a second press changes nothing
    EXPECT_EQ(recognizer->requests.size(), 1u);

    recognizer->handler(RecognitionEvent::partial("hello"));
    const std::size_t before = changes.size();
    recognizer->handler(RecognitionEvent::partial("hello"));
    EXPECT_EQ(changes.size(), before); // unchanged state is not reported
    // Letting go only asks the recognizer to stop; nothing is typed until the final transcript
    // arrives.
    controller->endHold();
    EXPECT_EQ(phase(), DictationPhase::Kind::finalizing);
    EXPECT_EQ(recognizer->stops, 1);
    // The formatter joins the double space, drops the space before the full stop and capitalises
    // the first letter.
    recognizer->handler(RecognitionEvent::final("hello  world ."));
    EXPECT_EQ(inserter->typed, std::vector<std::string>{"Hello world."});
    EXPECT_EQ(phase(), DictationPhase::Kind::idle);

    // 120 s is past both the 60 s listening limit and the 4 s finalize timeout, so a timer left
    // running would show here.
    loop.advance(120s); // the cancelled timers of the take never fire
    EXPECT_EQ(phase(), DictationPhase::Kind::idle);
}

TEST_F(DictationControllerTest, FinalizeTimeoutTypesThePartialTranscript) {
    controller->toggle();
    recognizer->handler(RecognitionEvent::partial("so far"));
    controller->toggle();
    // No final event comes, so after 4 s the last partial is taken in its place and formatted the
    // same way.
    loop.advance(4s);
    EXPECT_EQ(inserter->typed, std::vector<std::string>{"So far"});
}

// Time adds up over one take: listening ends at 60 s, the wait for a final result at 64 s, and the
// notice goes away at 68 s.
TEST_F(DictationControllerTest, TimeLimitEndsListeningAndNoticesAreDismissed) {
    controller->toggle();
    loop.advance(60s);
    EXPECT_EQ(phase(), DictationPhase::Kind::finalizing);
    EXPECT_TRUE(controller->state().hitTimeLimit);
    loop.advance(4s); // nothing heard
    EXPECT_EQ(controller->state().phase, DictationPhase::failed(DictationFailure::noSpeechHeard()));
    loop.advance(4s);
    EXPECT_EQ(phase(), DictationPhase::Kind::idle);
}

TEST_F(DictationControllerTest, FailuresOfServicesReachTheDisplay) {
    // The error carries no failure of its own, so the controller picks one by service:
    // recognitionFailed for the recognizer here, cannotType for the inserter below.
    recognizer->startResult = std::unexpected(DictationServiceError{std::nullopt});
    controller->beginHold();
    EXPECT_EQ(controller->state().phase, DictationPhase::failed(DictationFailure::recognitionFailed()));

    recognizer->startResult = {};
    inserter->result = std::unexpected(DictationServiceError{std::nullopt});
    controller->toggle(); // starts over the notice at once
    recognizer->handler(RecognitionEvent::final("text"));
    EXPECT_EQ(controller->state().phase, DictationPhase::failed(DictationFailure::cannotType()));

    permissions->current = DictationPermissionStatus::denied(DictationPermission::microphone);
    // A denied permission ends the take at once, without a request or an explanation first.
    controller->toggle();
    EXPECT_EQ(controller->state().phase,
              DictationPhase::failed(DictationFailure::permissionDenied(DictationPermission::microphone)));
}

TEST_F(DictationControllerTest, PermissionRequestAfterTheExplanation) {
    permissions->current = DictationPermissionStatus::notDetermined();
    controller->beginHold();
    EXPECT_EQ(phase(), DictationPhase::Kind::requestingPermission);
    controller->endHold(); // does not cancel the explanation
    // The request is held back while the explanation is on display; 1600 ms is enough for it to go
    // out.
    loop.advance(1600ms);
    ASSERT_EQ(permissions->pending.size(), 1u);
    permissions->pending[0](DictationPermissionOutcome::granted());
    // Granting ends in a notice and does not start listening, so the user has to press again. The
    // title is Portuguese because no language scope is set here.
    EXPECT_EQ(controller->state().title(), "Tudo pronto");
    EXPECT_TRUE(recognizer->requests.empty());

    // A stopped toggle take never asks, and a late answer of an old take is dropped.
    permissions->pending.clear();
    // The second toggle comes before the delay is over and withdraws the request. The status is
    // still notDetermined, so each new take goes through the explanation again.
    controller->toggle();
    controller->toggle();
    loop.advance(2s);
    EXPECT_TRUE(permissions->pending.empty());
    controller->toggle();
    loop.advance(2s);
    ASSERT_EQ(permissions->pending.size(), 1u);
    controller->cancel();
    controller->toggle();
    // The new take has not asked yet, so pending[0] is the cancelled take's. Were its answer
    // accepted, the phase would change to the notice.
    permissions->pending[0](DictationPermissionOutcome::granted());
    EXPECT_EQ(phase(), DictationPhase::Kind::requestingPermission);
}

TEST_F(DictationControllerTest, ResultsOfACancelledTakeAreDropped) {
    controller->beginHold();
    // Copied because the next start() replaces the recognizer's handler.
    auto oldHandler = recognizer->handler;
    controller->cancel();
    EXPECT_EQ(recognizer->cancels, 1);
    controller->beginHold();
    oldHandler(RecognitionEvent::partial("stale"));
    EXPECT_EQ(controller->state().partialText, "");
    // Levels are limited to 1.0 at the top, so 1.7 is stored as 1.0.
    recognizer->handler(RecognitionEvent::level(1.7));
    EXPECT_EQ(controller->state().level, 1.0);
    recognizer->handler(RecognitionEvent::failed(DictationFailure::noSpeechHeard()));
    EXPECT_EQ(controller->state().phase, DictationPhase::failed(DictationFailure::noSpeechHeard()));
}

} // namespace
} // namespace kestrune

/*
 * Carries out a routine's steps in order on the main loop. `start` stores the run and posts the
 * first `advance`, which begins steps in a loop for as long as each gives its result at once. A
 * wait, command or Shortcut gives none; its completion comes back through `finishStep`, which
 * records it and calls `advance` again. The token, the step number and the weak reference to
 * `alive_` travel with these callbacks, so that one from an earlier run, a finished step or a
 * destroyed runner has no effect. `endRun` clears the state and then reports.
 */
#include "VeskEngine/RoutineRunner.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskEngine/EventPosting.hpp"
#include "VeskEngine/SystemOpening.hpp"
#include "VeskRules/Routines/RoutineLimits.hpp"
#include "VeskRules/Routines/RoutineStepPresentation.hpp"
#include "VeskRules/Routines/RoutineText.hpp"
#include "VeskRules/Safety/URLSafety.hpp"

#include <cmath>

namespace kestrune {

namespace {

// The title is read when the step has ended, in the language of that moment.
RoutineStepOutcome outcome(const RoutineStep& step, RoutineStepStatus status,
                           std::optional<std::string> detail = std::nullopt,
                           std::optional<std::string> output = std::nullopt) {
    return RoutineStepOutcome{RoutineStepPresentation::kindTitle(step), status, std::move(detail),
                              std::move(output)};
}

} // namespace

// How one step ended, before `record` turns it into an outcome with a title. A cancellation
// carries neither detail nor output, while a failure may carry both.
struct RoutineRunner::StepResult {
    enum class Kind { success, failure, cancellation };
    Kind kind = Kind::success;
    std::optional<std::string> detail;
    std::optional<std::string> output;

    static StepResult success() { return {}; }
    static StepResult success(std::optional<std::string> output) {
        StepResult result;
        result.output = std::move(output);
        return result;
    }
    static StepResult failure(std::string detail, std::optional<std::string> output = {}) {
        StepResult result;
        result.kind = Kind::failure;
        result.detail = std::move(detail);
        result.output = std::move(output);
        return result;
    }
    static StepResult cancellation() {
        StepResult result;
        result.kind = Kind::cancellation;
        return result;
    }
};

struct RoutineRunner::Run {
    std::uint64_t token = 0;
    // A copy, so the run does not depend on the caller's routine staying alive or unchanged.
    Routine routine;
    // Index of the first step without an outcome; every step passed over also adds one, so between
    // steps this equals `outcomes.size()`.
    std::size_t next = 0;
    std::vector<RoutineStepOutcome> outcomes;
    bool cancelled = false;       // the report's flag
    // A request alone does not mark the report: if the last step still succeeds after it, nothing
    // is skipped and the run is reported as not cancelled.
    bool cancelRequested = false; // asked by `cancel()`
    // The step in flight: its number, so that a late completion of an earlier one is ignored, and
    // how to interrupt it.
    std::uint64_t stepSerial = 0;
    bool stepInFlight = false;
    TimerHandle wait;
    CommandRunning::Cancel stopCommand;
    // `stopCommand` serves both commands and Shortcuts; this flag tells `cancel` which of them it
    // is stopping.
    bool waitsForShortcut = false;
};

RoutineRunner::RoutineRunner(EventPosting& poster, SystemOpening& opener, CommandRunning& commands,
                             Executor& mainLoop)
    : poster_(poster)
    , opener_(opener)
    , commands_(commands)
    , mainLoop_(mainLoop) {}

// Stops the step in flight. `alive_` is the last member and so the first to be destroyed, which
// makes later completions see an expired reference before `run_` goes away.
RoutineRunner::~RoutineRunner() {
    if (run_) {
        run_->wait.cancel();
        if (run_->stopCommand) {
            run_->stopCommand();
        }
    }
}

RoutineRunner::StartResult RoutineRunner::start(const Routine& routine) {
    // The name, the identifier and `run_` are set together here and cleared together in `endRun`,
    // so any of them tells whether a run exists.
    if (runningName_) {
        return StartResult::busy(*runningName_);
    }
    const std::uint64_t token = nextToken_++;
    runningRoutineID_ = routine.id;
    runningName_ = routine.displayName();
    run_ = std::make_unique<Run>();
    run_->token = token;
    run_->routine = routine;
    if (onRunningChange_) {
        onRunningChange_(routine.id);
    }
    // Posted rather than called, so the caller has its `StartResult` before the first step acts. A
    // `cancel` in between, even from the callback above, makes `advance` skip every step.
    mainLoop_.post([this, alive = std::weak_ptr<bool>(alive_), token] {
        if (!alive.expired()) {
            advance(token);
        }
    });
    return StartResult::started();
}

ActionResult RoutineRunner::start(const Uuid& routineID) {
    // The lookup comes before the busy test, so an unknown identifier gives `routineNotFound` even
    // while another routine runs.
    const std::optional<Routine> routine = lookup_ ? lookup_(routineID) : std::nullopt;
    if (!routine) {
        return std::unexpected(ActionError(ActionFailure::routineNotFound()));
    }
    const StartResult result = start(*routine);
    if (!result.isStarted()) {
        return std::unexpected(ActionError(ActionFailure::routineBusy(*result.runningName())));
    }
    return {};
}

void RoutineRunner::cancel() {
    if (!run_) {
        return;
    }
    run_->cancelRequested = true;
    // With no step waiting for a completion, the request is enough: `advance` reads it before it
    // begins the next step.
    if (!run_->stepInFlight) {
        return;
    }
    // The result of a command comes only from its own completion, so none is posted here.
    if (run_->stopCommand && !run_->waitsForShortcut) {
        run_->stopCommand(); // the command ends as cancelled by itself
        return;
    }
    if (run_->wait.isActive() || run_->waitsForShortcut) {
        // A wait stops at once; a Shortcut is ended, and its later completion is ignored.
        run_->wait.cancel();
        if (run_->stopCommand) {
            run_->stopCommand();
        }
        // The cancellation result is supplied here rather than awaited from the timer or the
        // Shortcut. It goes through the loop, so `cancel` returns before the run moves on. If
        // `cancel` is called twice for a Shortcut, two results are posted, and `finishStep` drops
        // the second because the step is no longer in flight.
        mainLoop_.post(
            [this, alive = std::weak_ptr<bool>(alive_), token = run_->token, step = run_->stepSerial] {
                if (!alive.expired()) {
                    finishStep(token, step, StepResult::cancellation());
                }
            });
    }
}

void RoutineRunner::advance(std::uint64_t token) {
    if (!run_ || run_->token != token) {
        return;
    }
    // Steps that finish at once are handled by this loop rather than by recursion. A routine
    // without steps goes straight to `endRun` and reports no outcomes.
    while (run_->next < run_->routine.steps.size()) {
        const RoutineStep& step = run_->routine.steps[run_->next];
        if (run_->cancelled || run_->cancelRequested) {
            run_->outcomes.push_back(outcome(step, RoutineStepStatus::skipped));
            // Set only once a step is really skipped, which is what makes a late request visible
            // in the report.
            run_->cancelled = true;
            ++run_->next;
            continue;
        }
        std::optional<StepResult> result = beginStep(step);
        if (!result) {
            return; // finishes through finishStep
        }
        record(*result);
    }
    endRun(token);
}

void RoutineRunner::finishStep(std::uint64_t token, std::uint64_t step, StepResult result) {
    // All four tests are needed. If run 7 was cancelled and run 8 has started, a late completion
    // of run 7 fails on the token; within one run, the step number and the flag reject repeated or
    // outdated completions.
    if (!run_ || run_->token != token || run_->stepSerial != step || !run_->stepInFlight) {
        return;
    }
    // Cleared before `advance`, which may begin another waiting step and fill these same fields;
    // clearing afterwards would wipe the new step's timer or stop function.
    run_->stepInFlight = false;
    run_->wait = {};
    run_->stopCommand = nullptr;
    run_->waitsForShortcut = false;
    record(result);
    advance(token);
}

void RoutineRunner::record(const StepResult& result) {
    Run& run = *run_;
    // The index moves on before the outcome is stored, so the skipping below starts at the step
    // after this one.
    const RoutineStep& step = run.routine.steps[run.next++];
    switch (result.kind) {
    case StepResult::Kind::success:
        run.outcomes.push_back(outcome(step, RoutineStepStatus::succeeded, std::nullopt, result.output));
        return;
    case StepResult::Kind::cancellation:
        run.outcomes.push_back(outcome(step, RoutineStepStatus::cancelled));
        // Makes `advance` skip the remaining steps.
        run.cancelled = true;
        return;
    case StepResult::Kind::failure:
        run.outcomes.push_back(outcome(step, RoutineStepStatus::failed, result.detail, result.output));
        break;
    }
    // With four steps and a failure at index 1, `next` is already 2; indexes 2 and 3 are recorded
    // as skipped, `next` becomes 4 and the loop in `advance` ends. The run does not count as
    // cancelled. Under another policy the next step simply runs.
    if (run.routine.failurePolicy == RoutineFailurePolicy::stop) {
        for (; run.next < run.routine.steps.size(); ++run.next) {
            run.outcomes.push_back(outcome(run.routine.steps[run.next], RoutineStepStatus::skipped));
        }
    }
}

std::optional<RoutineRunner::StepResult> RoutineRunner::beginStep(const RoutineStep& step) {
    Run& run = *run_;
    // Steps that finish at once use up a number too, so no two begun steps of a run share one.
    const std::uint64_t serial = ++run.stepSerial;
    // Holds the identifiers by value, because the run may be gone when the completion arrives.
    auto later = [this, alive = std::weak_ptr<bool>(alive_), token = run.token, serial](StepResult result) {
        if (!alive.expired()) {
            finishStep(token, serial, std::move(result));
        }
    };

    if (const auto* open = step.as<RoutineStep::OpenApp>()) {
        const std::optional<std::string> location = opener_.applicationLocation(open->app.bundleID);
        if (!location || !opener_.launchApp(*location, {})) {
            return StepResult::failure(RoutineText::appNotFound(open->app.name));
        }
        return StepResult::success();
    }
    if (const auto* open = step.as<RoutineStep::OpenURLs>()) {
        std::vector<std::string> addresses;
        // All addresses are checked before any is opened: if the second of three is refused, the
        // first is not opened either.
        for (const std::string& written : open->urls) {
            const auto resolved = URLSafety::resolve(written);
            if (!resolved) {
                // A forbidden scheme keeps its own explanation; other refusals quote the address
                // as it was written.
                return StepResult::failure(resolved.error().kind() == AddressRefusal::Kind::forbiddenScheme
                                               ? resolved.error().message()
                                               : RoutineText::invalidAddress(written));
            }
            addresses.push_back(resolved->text());
        }
        if (open->browser) {
            if (!opener_.openURLs(addresses, open->browser->bundleID)) {
                return StepResult::failure(RoutineText::browserNotFound(open->browser->name));
            }
            return StepResult::success();
        }
        bool allOpened = true;
        for (const std::string& address : addresses) {
            // The call stands left of `&&` so that every address is tried; the other way round,
            // the first failure would keep the rest from being opened.
            allOpened = opener_.openURL(address) && allOpened;
        }
        return allOpened ? StepResult::success() : StepResult::failure(RoutineText::couldNotOpenAddresses());
    }
    if (const auto* shortcut = step.as<RoutineStep::RunShortcut>()) {
        // Trimming serves only this test; the Shortcut is requested under its name as written.
        if (text::trimmed(shortcut->name).empty()) {
            return StepResult::failure(RoutineText::shortcutFailed(shortcut->name));
        }
        run.stepInFlight = true;
        run.waitsForShortcut = true;
        run.stopCommand = opener_.runShortcut(shortcut->name, [later, name = shortcut->name](
                                                                  bool succeeded) mutable {
            later(succeeded ? StepResult::success() : StepResult::failure(RoutineText::shortcutFailed(name)));
        });
        return std::nullopt;
    }
    if (const auto* typing = step.as<RoutineStep::TypeText>()) {
        // Empty text counts as typed and nothing is posted.
        if (typing->text.empty() || poster_.postText(typing->text)) {
            return StepResult::success();
        }
        return StepResult::failure(RoutineText::typingFailed());
    }
    if (const auto* wait = step.as<RoutineStep::Wait>()) {
        // Written as a negation so that NaN, for which every comparison is false, also ends the
        // step at once, like zero or a negative wait.
        if (!(wait->seconds > 0)) {
            return StepResult::success();
        }
        const std::chrono::duration<double> seconds(RoutineLimits::clampedWait(wait->seconds));
        run.stepInFlight = true;
        run.wait = mainLoop_.postAfter(std::chrono::duration_cast<std::chrono::nanoseconds>(seconds),
                                       [later]() mutable { later(StepResult::success()); });
        return std::nullopt;
    }
    // The branches above have returned for the other step kinds, so the step is taken to be a
    // command without a test. A new kind needs its own branch before this line.
    const auto& command = *step.as<RoutineStep::RunCommand>();
    if (text::trimmed(command.script).empty()) {
        return StepResult::failure(RoutineText::commandEmpty());
    }
    // The clamped limit is used for both the run and the timeout message, so the message names the
    // time actually allowed.
    const std::int64_t limit = RoutineLimits::clampedTimeout(command.timeoutSeconds);
    run.stepInFlight = true;
    run.stopCommand = commands_.run(
        command.script, std::chrono::seconds(limit), [later, limit](CommandResult result) mutable {
            std::optional<std::string> output;
            if (!result.outputTail.empty()) {
                output = result.outputTail;
            }
            switch (result.ending.kind()) {
            case CommandResult::Ending::Kind::exited:
                // Only exit code 0 is a success. Code 2, for instance, becomes a failure that
                // names 2 and still carries the output tail, as a timeout does.
                if (result.ending.exitCode() == 0) {
                    return later(StepResult::success(output));
                }
                return later(
                    StepResult::failure(RoutineText::commandExit(*result.ending.exitCode()), output));
            case CommandResult::Ending::Kind::timedOut:
                return later(StepResult::failure(RoutineText::commandTimeout(limit), output));
            case CommandResult::Ending::Kind::couldNotStart:
                return later(StepResult::failure(RoutineText::commandCouldNotStart()));
            // Where a `cancel` during a command arrives: the result marks the run as cancelled in
            // `record`, and the rest is skipped.
            case CommandResult::Ending::Kind::cancelled:
                return later(StepResult::cancellation());
            }
        });
    return std::nullopt;
}

void RoutineRunner::endRun(std::uint64_t token) {
    if (!run_ || run_->token != token) {
        return;
    }
    // Built before the reset because it takes its contents from the run.
    RoutineReport report{run_->routine.id, run_->routine.displayName(), std::move(run_->outcomes),
                         run_->cancelled};
    run_.reset();
    runningRoutineID_.reset();
    runningName_.reset();
    // The state is already cleared, so a callback may start another routine at once. `report` is a
    // local value and still describes the finished run when `onFinish_` receives it.
    if (onRunningChange_) {
        onRunningChange_(std::nullopt);
    }
    if (onFinish_) {
        onFinish_(report);
    }
}

} // namespace kestrune

#pragma once

#include "Platform/Executors/Executor.hpp"
#include "VeskEngine/ActionError.hpp"
#include "VeskEngine/CommandRunning.hpp"
#include "VeskRules/Routines/Routine.hpp"
#include "VeskRules/Routines/RoutineReport.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kestrune {

class EventPosting;
class SystemOpening;

// Runs one routine at a time on the main loop, step after step, with its failure policy and
// cancellation, and reports the run. A step never fails the run: its failure is a failed outcome.
class RoutineRunner {
public:
    class StartResult {
    public:
        static StartResult started() { return StartResult(std::nullopt); }
        static StartResult busy(std::string runningName) { return StartResult(std::move(runningName)); }

        bool isStarted() const { return !runningName_; }
        // The display name of the routine that is running, for `busy`.
        const std::optional<std::string>& runningName() const { return runningName_; }

        bool operator==(const StartResult&) const = default;

    private:
        explicit StartResult(std::optional<std::string> runningName)
            : runningName_(std::move(runningName)) {}
        std::optional<std::string> runningName_;
    };

    RoutineRunner(EventPosting& poster, SystemOpening& opener, CommandRunning& commands, Executor& mainLoop);
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // By default every identifier is unknown.
    void setRoutineLookup(std::function<std::optional<Routine>(const Uuid&)> lookup) {
        lookup_ = std::move(lookup);
    }
    void setOnFinish(std::function<void(const RoutineReport&)> callback) { onFinish_ = std::move(callback); }
    // The identifier when a run starts, none when it ends.
    void setOnRunningChange(std::function<void(const std::optional<Uuid>&)> callback) {
        onRunningChange_ = std::move(callback);
    }

    const std::optional<Uuid>& runningRoutineID() const { return runningRoutineID_; }
    bool isRunning() const { return runningRoutineID_.has_value(); }

    // The steps start once the main loop runs again.
    StartResult start(const Routine& routine);
    // For `runRoutine` actions: `routineNotFound`, or `routineBusy` with the running one's name.
    ActionResult start(const Uuid& routineID);
    // The running step is interrupted where it can be and the rest skipped; the run then ends as
    // usual. Nothing when idle.
    void cancel();

private:
    struct StepResult;
    struct Run;

    void advance(std::uint64_t token);
    // A result now, or none when the step finishes later through `finishStep`.
    std::optional<StepResult> beginStep(const RoutineStep& step);
    void finishStep(std::uint64_t token, std::uint64_t step, StepResult result);
    void record(const StepResult& result);
    void endRun(std::uint64_t token);

    EventPosting& poster_;
    SystemOpening& opener_;
    CommandRunning& commands_;
    Executor& mainLoop_;
    std::function<std::optional<Routine>(const Uuid&)> lookup_;
    std::function<void(const RoutineReport&)> onFinish_;
    std::function<void(const std::optional<Uuid>&)> onRunningChange_;
    std::optional<Uuid> runningRoutineID_;
    std::optional<std::string> runningName_;
    std::unique_ptr<Run> run_;
    std::uint64_t nextToken_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace kestrune

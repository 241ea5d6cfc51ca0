#pragma once

// What asking the services to run a routine gave: started, or busy with the running one's name.

#include <optional>
#include <string>
#include <utility>

namespace kestrune {

class RoutineStartOutcome {
public:
    static RoutineStartOutcome started() { return RoutineStartOutcome(std::nullopt); }
    static RoutineStartOutcome busy(std::string runningName) {
        return RoutineStartOutcome(std::move(runningName));
    }

    bool isStarted() const { return !runningName_; }
    // The display name of the routine already running, for `busy`.
    const std::optional<std::string>& runningName() const { return runningName_; }

    bool operator==(const RoutineStartOutcome&) const = default;

private:
    explicit RoutineStartOutcome(std::optional<std::string> runningName)
        : runningName_(std::move(runningName)) {}

    std::optional<std::string> runningName_;
};

} // namespace kestrune

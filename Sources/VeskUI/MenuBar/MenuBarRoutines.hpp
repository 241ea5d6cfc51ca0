#pragma once

// Which routines the tray panel lists and what each row says of its run: the first five of the
// configuration, how many more wait in the window, and per routine its step count, that it runs,
// or how its last run ended.

#include "Platform/Values/Uuid.hpp"
#include "VeskRules/Routines/Routine.hpp"
#include "VeskRules/Routines/RoutineReport.hpp"
#include "VeskUI/Design/Tone.hpp"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kestrune {

struct MenuBarRoutinesLogic {
    static constexpr std::size_t shownCount = 5;

    struct Listing {
        std::vector<Routine> routines; // in configuration order
        int hiddenCount = 0;

        bool operator==(const Listing&) const = default;
    };

    // A routine's state as its row tells it.
    class Status {
    public:
        enum class Kind { idle, running, succeeded, failed, cancelled };

        // Not running, with no result of its own to show.
        static Status idle(int steps) { return Status(Kind::idle, steps); }
        static Status running() { return Status(Kind::running, 0); }
        static Status succeeded() { return Status(Kind::succeeded, 0); }
        static Status failed() { return Status(Kind::failed, 0); }
        static Status cancelled() { return Status(Kind::cancelled, 0); }

        Kind kind() const { return kind_; }
        // The routine's number of steps while idle; 0 otherwise.
        int steps() const { return steps_; }
        // "3 passos", "Rodando…", "Concluída"… in the language in force.
        std::string detail() const;
        ToneSource tint() const;

        bool operator==(const Status&) const = default;

    private:
        Status(Kind kind, int steps)
            : kind_(kind)
            , steps_(steps) {}

        Kind kind_;
        int steps_;
    };

    static Listing listing(std::span<const Routine> routines);
    // While any routine runs the others show their step counts; the last report shows on its own
    // routine's row once nothing runs.
    static Status status(const Routine& routine, const std::optional<Uuid>& runningID,
                         const std::optional<RoutineReport>& lastReport);
};

} // namespace kestrune

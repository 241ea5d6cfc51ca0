#pragma once

#include "Platform/Values/TaggedValue.hpp"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace kestrune {

// How a shell script ended, with the cleaned end of its output.
struct CommandResult {
    class Ending {
    public:
        enum class Kind { exited, timedOut, couldNotStart, cancelled };

        struct Exited {
            // The exit code, or 128 plus the signal that ended the shell.
            int code;
            bool operator==(const Exited&) const = default;
        };

        static Ending exited(int code) { return Ending(Exited{code}); }
        static Ending timedOut() { return Ending(TimedOut{}); }
        static Ending couldNotStart() { return Ending(CouldNotStart{}); }
        static Ending cancelled() { return Ending(Cancelled{}); }

        Kind kind() const { return Cases::kindOf(value_); }
        // The code of an `exited` ending.
        std::optional<int> exitCode() const;

        bool operator==(const Ending&) const = default;

    private:
        struct TimedOut {
            bool operator==(const TimedOut&) const = default;
        };
        struct CouldNotStart {
            bool operator==(const CouldNotStart&) const = default;
        };
        struct Cancelled {
            bool operator==(const Cancelled&) const = default;
        };
        using Cases = TaggedCases<TaggedCase<Kind::exited, Exited>, TaggedCase<Kind::timedOut, TimedOut>,
                                  TaggedCase<Kind::couldNotStart, CouldNotStart>,
                                  TaggedCase<Kind::cancelled, Cancelled>>;
        template <class Case>
        explicit Ending(Case value)
            : value_(value) {}

        Cases::Variant value_;
    };

    Ending ending = Ending::couldNotStart();
    std::string outputTail;

    bool operator==(const CommandResult&) const = default;
};

// Runs shell scripts for routines.
class CommandRunning {
public:
    using Completion = std::move_only_function<void(CommandResult)>;
    // Cancels the run: its process group is asked to end, and the result is `cancelled`. Doing
    // nothing once the result was delivered.
    using Cancel = std::function<void()>;

    virtual ~CommandRunning() = default;

    // Runs `script` exactly as written within `timeout`; `done` is called once, on the main loop.
    virtual Cancel run(std::string script, std::chrono::duration<double> timeout, Completion done) = 0;
};

} // namespace kestrune

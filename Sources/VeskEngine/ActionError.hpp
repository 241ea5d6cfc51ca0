#pragma once

#include "Platform/Values/TaggedValue.hpp"
#include "VeskEngine/ActionFailure.hpp"

#include <expected>
#include <string>
#include <variant>

namespace kestrune {

// The system could not create a synthetic event. `what` names it: "key 36", "media key soundUp",
// "scroll" or "text". Not shown to the user as it is: the engine logs it, and inside a command it
// becomes a `commandFailed` with its description.
struct EventPostingError {
    std::string what;

    std::string description() const { return "could not create the event: " + what; }

    bool operator==(const EventPostingError&) const = default;
};

// How an operation of the action engine fails: a failure for the user, an unexpected error that is
// only logged, or the cancellation of the work (which reports nothing).
class ActionError {
public:
    enum class Kind { failure, posting, cancelled };

    ActionError(ActionFailure failure)
        : value_(std::move(failure)) {}
    ActionError(EventPostingError error)
        : value_(std::move(error)) {}
    static ActionError cancelled() { return ActionError(Cancelled{}); }

    Kind kind() const { return Cases::kindOf(value_); }
    const ActionFailure* failure() const { return std::get_if<ActionFailure>(&value_); }
    const EventPostingError* postingError() const { return std::get_if<EventPostingError>(&value_); }
    bool isCancellation() const { return kind() == Kind::cancelled; }

    // For the log and for `commandFailed`: the sentence of a failure, the technical text otherwise.
    std::string description() const;

    bool operator==(const ActionError&) const = default;

private:
    struct Cancelled {
        bool operator==(const Cancelled&) const = default;
    };
    explicit ActionError(Cancelled cancelled)
        : value_(cancelled) {}

    using Cases =
        TaggedCases<TaggedCase<Kind::failure, ActionFailure>, TaggedCase<Kind::posting, EventPostingError>,
                    TaggedCase<Kind::cancelled, Cancelled>>;

    Cases::Variant value_;
};

// The outcome of an engine operation without a value.
using ActionResult = std::expected<void, ActionError>;

} // namespace kestrune

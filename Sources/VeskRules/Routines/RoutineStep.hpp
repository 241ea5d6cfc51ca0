#pragma once

#include "Platform/Json/Json.hpp"
#include "Platform/Values/EnumTable.hpp"
#include "Platform/Values/TaggedValue.hpp"
#include "VeskRules/AppReference.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace kestrune {

class JsonReader;

// The kinds of routine step, stored as the step's "type".
KESTRUNE_ENUM(RoutineStepKind, openApp, openURLs, runShortcut, typeText, wait, runCommand);

// One step of a routine.
class RoutineStep {
public:
    struct OpenApp {
        AppReference app;
        bool operator==(const OpenApp&) const = default;
    };
    struct OpenURLs {
        std::vector<std::string> urls;
        std::optional<AppReference> browser; // none: the system's default browser
        bool operator==(const OpenURLs&) const = default;
    };
    struct RunShortcut {
        std::string name;
        bool operator==(const RunShortcut&) const = default;
    };
    struct TypeText {
        std::string text;
        bool operator==(const TypeText&) const = default;
    };
    struct Wait {
        double seconds = 0.0;
        bool operator==(const Wait&) const = default;
    };
    struct RunCommand {
        std::string script;
        std::int64_t timeoutSeconds = 0;
        bool operator==(const RunCommand&) const = default;
    };

    using Cases =
        TaggedCases<TaggedCase<RoutineStepKind::openApp, OpenApp>,
                    TaggedCase<RoutineStepKind::openURLs, OpenURLs>,
                    TaggedCase<RoutineStepKind::runShortcut, RunShortcut>,
                    TaggedCase<RoutineStepKind::typeText, TypeText>, TaggedCase<RoutineStepKind::wait, Wait>,
                    TaggedCase<RoutineStepKind::runCommand, RunCommand>>;
    using Value = Cases::Variant;

    // From one case: `RoutineStep step = RoutineStep::Wait{2.5};`.
    template <class Case>
        requires std::is_constructible_v<Value, Case&&>
    RoutineStep(Case&& step)
        : value_(std::forward<Case>(step)) {}

    // A shell command with the default time limit.
    static RoutineStep command(std::string script);

    RoutineStepKind kind() const { return Cases::kindOf(value_); }
    const Value& value() const { return value_; }
    // The payload of one kind, or null when the step is of another kind.
    template <class Case> const Case* as() const { return std::get_if<Case>(&value_); }

    bool isCommand() const { return kind() == RoutineStepKind::runCommand; }

    bool operator==(const RoutineStep&) const = default;

private:
    Value value_;
};

// The step a newly added step of a kind starts with: nothing chosen or typed yet, a wait of 2 s, a
// command with the default time limit.
RoutineStep blankStep(RoutineStepKind kind);

Json encode(const RoutineStep& step);
// An unknown "type" throws UnknownValueError (owner "RoutineStep"); any other damage throws
// JsonDecodeError. Addresses beyond 20, the wait and the time limit are bounded silently.
RoutineStep decodeRoutineStep(const JsonReader& reader);

} // namespace kestrune

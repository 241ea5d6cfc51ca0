#pragma once

#include "Platform/Values/TaggedValue.hpp"
#include "VeskRules/Catalog/ActionCategory.hpp"
#include "VeskRules/Catalog/SystemCommand.hpp"
#include "VeskRules/Catalog/WindowCommand.hpp"

#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace kestrune {

class Action;

// A window or a system command: what a window or system action runs, and the key of its row in
// the command registry.
class Command {
public:
    enum class Kind { window, system };

    static Command window(WindowCommand command) { return Command(command); }
    static Command system(SystemCommand command) { return Command(command); }
    // The command a window or system action runs; none for every other kind of action.
    static std::optional<Command> from(const Action& action);

    Kind kind() const { return Cases::kindOf(value_); }
    std::optional<WindowCommand> windowCommand() const;
    std::optional<SystemCommand> systemCommand() const;

    // "window." or "system." and the command's stored name, such as "window.leftHalf". Identifies
    // the command in lists; nothing reads it back.
    std::string id() const;
    // `window` or `system`: the picker category that lists the command.
    ActionCategory category() const;
    // The window or system action that runs this command.
    Action action() const;

    bool operator==(const Command&) const = default;

private:
    using Cases =
        TaggedCases<TaggedCase<Kind::window, WindowCommand>, TaggedCase<Kind::system, SystemCommand>>;

    explicit Command(Cases::Variant value)
        : value_(value) {}

    Cases::Variant value_;
};

} // namespace kestrune

template <> struct std::hash<kestrune::Command> {
    std::size_t operator()(const kestrune::Command& command) const noexcept;
};

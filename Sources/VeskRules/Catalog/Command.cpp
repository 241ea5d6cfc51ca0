#include "VeskRules/Catalog/Command.hpp"

#include "VeskRules/Actions/Action.hpp"
#include "VeskRules/Hashing.hpp"

#include <string_view>

namespace kestrune {

namespace {

std::string_view innerName(const Command& command) {
    if (const auto window = command.windowCommand()) {
        return rawValue(*window);
    }
    return rawValue(*command.systemCommand());
}

} // namespace

std::optional<Command> Command::from(const Action& action) {
    if (const auto* window = action.as<Action::Window>()) {
        return Command::window(window->command);
    }
    if (const auto* system = action.as<Action::System>()) {
        return Command::system(system->command);
    }
    return std::nullopt;
}

std::optional<WindowCommand> Command::windowCommand() const {
    if (const auto* command = std::get_if<WindowCommand>(&value_)) {
        return *command;
    }
    return std::nullopt;
}

std::optional<SystemCommand> Command::systemCommand() const {
    if (const auto* command = std::get_if<SystemCommand>(&value_)) {
        return *command;
    }
    return std::nullopt;
}

std::string Command::id() const {
    const std::string_view family = kind() == Kind::window ? "window." : "system.";
    return std::string(family).append(innerName(*this));
}

ActionCategory Command::category() const {
    return kind() == Kind::window ? ActionCategory::window : ActionCategory::system;
}

Action Command::action() const {
    if (const auto window = windowCommand()) {
        return Action::window(*window);
    }
    return Action::system(*systemCommand());
}

} // namespace kestrune

std::size_t std::hash<kestrune::Command>::operator()(const kestrune::Command& command) const noexcept {
    std::size_t seed = static_cast<std::size_t>(command.kind());
    kestrune::hashCombine(seed, std::hash<std::string_view>{}(kestrune::innerName(command)));
    return seed;
}

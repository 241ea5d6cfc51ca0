/*
 * Keeps the copying, comparison and two readers of the state value compiled in one place, where
 * each reader visits the case held and picks its field by shape, not by kind.
 */
#include "VeskRuntime/KeyLights/KeyColorFollowState.hpp"

namespace kestrune {

KeyColorFollowState::KeyColorFollowState(const KeyColorFollowState& other) = default;
KeyColorFollowState::KeyColorFollowState(KeyColorFollowState&& other) noexcept = default;
KeyColorFollowState& KeyColorFollowState::operator=(const KeyColorFollowState& other) = default;
KeyColorFollowState& KeyColorFollowState::operator=(KeyColorFollowState&& other) noexcept = default;
KeyColorFollowState::~KeyColorFollowState() = default;
bool KeyColorFollowState::operator==(const KeyColorFollowState& other) const = default;

std::optional<std::string> KeyColorFollowState::appName() const {
    return std::visit(
        [](const auto& state) -> std::optional<std::string> {
            // Tested at compile time for each case type, so renaming the field in `Named` would
            // still compile and silently yield none.
            if constexpr (requires { state.appName; }) {
                return state.appName;
            } else {
                return std::nullopt;
            }
        },
        value_);
}

std::string KeyColorFollowState::message() const {
    return std::visit(
        [](const auto& state) -> std::string {
            if constexpr (requires { state.message; }) {
                return state.message;
            } else {
                // A `Bare` or `Named` case lands here: `applied("Mail")` gives an empty string.
                return {};
            }
        },
        value_);
}

} // namespace kestrune

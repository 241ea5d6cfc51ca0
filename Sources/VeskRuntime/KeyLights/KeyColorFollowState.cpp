/*
 * Reads the name or the sentence out of whichever case the state holds, without a list of kinds to
 * keep up to date.
 */
#include "VeskRuntime/KeyLights/KeyColorFollowState.hpp"

namespace kestrune {

std::optional<std::string> KeyColorFollowState::appName() const {
    return std::visit(
        [](const auto& state) -> std::optional<std::string> {
            // Decided at compile time for each case type: a case with an `appName` member is
            // picked up here by itself.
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
                return {};
            }
        },
        value_);
}

} // namespace kestrune

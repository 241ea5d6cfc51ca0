/*
 * One mutex guards the theme, so a reader on another thread gets a whole theme, never one half
 * replaced.
 */
#include "VeskUI/Design/ThemeState.hpp"

namespace kestrune {

ThemeState& ThemeState::shared() {
    static ThemeState state;
    return state;
}

ThemeState::ThemeState()
    : value_(ResolvedTheme::fallback()) {}

void ThemeState::publish(const ResolvedTheme& theme) {
    std::lock_guard lock(mutex_);
    value_ = theme;
}

ResolvedTheme ThemeState::value() const {
    std::lock_guard lock(mutex_);
    return value_;
}

} // namespace kestrune

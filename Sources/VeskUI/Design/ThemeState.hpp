#pragma once

#include "VeskUI/Design/ThemeTones.hpp"

#include <mutex>

namespace kestrune {

// The last published theme, for code that reads colours off the main thread.
class ThemeState {
public:
    // Holds the fallback theme until the first publication.
    static ThemeState& shared();

    ThemeState();
    void publish(const ResolvedTheme& theme);
    ResolvedTheme value() const;
    // Copies out only what the reader needs while the lock is held.
    template <typename Read> auto read(Read&& reader) const {
        std::lock_guard lock(mutex_);
        return reader(value_);
    }

private:
    mutable std::mutex mutex_;
    ResolvedTheme value_;
};

} // namespace kestrune

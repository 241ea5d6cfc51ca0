#pragma once

// The version the about section and the feedback details show.

#include <optional>
#include <string>

namespace kestrune {

struct AppVersion {
    std::string shortVersion = "0.0"; // dotted numbers, never empty
    std::string build = "1";          // never empty

    // Each part is trimmed of white space and line breaks; an absent or then empty version becomes
    // "0.0", an absent or then empty build "1".
    static AppVersion make(const std::optional<std::string>& shortVersion,
                           const std::optional<std::string>& build);
    // The version this program was built as.
    static AppVersion current();

    bool operator==(const AppVersion&) const = default;
};

} // namespace kestrune

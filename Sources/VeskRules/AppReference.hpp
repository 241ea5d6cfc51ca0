#pragma once

#include "VeskRules/Hashing.hpp"

#include <functional>
#include <optional>
#include <string>

namespace kestrune {

// One app, by bundle identifier and display name. Its identity is the bundle identifier alone,
// while equality compares both.
struct AppReference {
    std::string bundleID;
    std::string name;

    const std::string& id() const { return bundleID; }

    bool operator==(const AppReference&) const = default;
};

// The bundle identifier of an app that may be missing (none in front, say).
inline std::optional<std::string> bundleIDOf(const std::optional<AppReference>& app) {
    return app ? std::optional(app->bundleID) : std::nullopt;
}

} // namespace kestrune

template <> struct std::hash<kestrune::AppReference> {
    std::size_t operator()(const kestrune::AppReference& value) const noexcept {
        std::size_t seed = std::hash<std::string>{}(value.bundleID);
        kestrune::hashCombine(seed, std::hash<std::string>{}(value.name));
        return seed;
    }
};

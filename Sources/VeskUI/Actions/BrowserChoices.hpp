#pragma once

// The web browsers a routine's address step can be sent to: the browsers of this system that are
// installed, under their installed names, and the step's present choice when it can open here.

#include "VeskRules/AppReference.hpp"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace kestrune {

struct BrowserChoices {
    // A browser as Linux installs it: its desktop-entry IDs from the distribution's package, Flatpak
    // and Snap.
    struct Browser {
        std::string_view name;
        std::span<const std::string_view> desktopIDs;
    };
    static std::span<const Browser> known();

    // The installed apps that are known browsers, in the order of `known()`, then `current` unless it
    // is one of them or an app that has no Linux build (a routine imported from a Mac may name one).
    static std::vector<AppReference> options(const std::vector<AppReference>& installed,
                                             const std::optional<AppReference>& current);
};

} // namespace kestrune

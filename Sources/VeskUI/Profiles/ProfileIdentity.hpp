#pragma once

// How a profile presents itself in words: the one emoji kept from what the user types or pastes
// into its emoji field, and its heading, the panel title led by the emoji.

#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

struct Profile;

struct ProfileIdentity {
    // The last character of the text that is an emoji, alone; empty when there is none. A
    // character counts when its first scalar shows as an emoji by default, or has the emoji
    // property and comes with more scalars (a variation selector, a keycap): a bare digit, "#",
    // "*" or text-style symbol does not.
    static std::string emoji(std::string_view text);
    // The title as stored, led by the emoji and a space for an app or custom profile that has
    // one; none without a title.
    static std::optional<std::string> heading(const Profile& profile);
};

} // namespace kestrune

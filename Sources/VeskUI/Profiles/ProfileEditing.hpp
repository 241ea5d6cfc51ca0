#pragma once

// The rules of the profile editor's fields and look choices. The store's operations trim what
// they store; these say what the fields keep and which style a choice leaves.

#include "VeskRules/Appearance/RGBColor.hpp"
#include "VeskRules/ProfileStyle.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

struct Profile;

struct ProfileFieldRules {
    static constexpr std::size_t nameLength = 24;
    static constexpr std::size_t titleLength = 40;

    // One line of at most `length` characters: every line break (a pasted CR LF counts once)
    // becomes a space, then the rest is cut.
    static std::string oneLine(std::string_view text, std::size_t length);
    // What the empty name field shows: the app's name, "Novo perfil" for a group (translated), or
    // the profile's name.
    static std::string namePlaceholder(const Profile& profile);
};

struct ProfileLookRules {
    // The accent swatches, in their order.
    static constexpr std::array<RGBColor, 6> accentSwatches{
        RGBColor(0xA960FA), RGBColor(0x3F8CFF), RGBColor(0x21B8C7),
        RGBColor(0x34B36B), RGBColor(0xE5A823), RGBColor(0xF2762E),
    };

    static bool isSelected(RGBColor swatch, const std::optional<ProfileStyle>& style);
    // Tapping the selected swatch clears the accent; any other sets it. The design stays.
    static ProfileStyle tapping(RGBColor swatch, const std::optional<ProfileStyle>& style);
    // A colour from the well becomes the accent; the design stays.
    static ProfileStyle picking(RGBColor colour, const std::optional<ProfileStyle>& style);
    // The accent stays.
    static ProfileStyle choosing(ProfileTypeDesign design, const std::optional<ProfileStyle>& style);
    // The well shows the accent, else the desktop's.
    static RGBColor wellColour(const std::optional<ProfileStyle>& style, RGBColor desktopAccent);
    // The reset has something to do while the title field holds text or a style is stored; it
    // judges the field, which may differ from the stored, trimmed title.
    static bool canReset(std::string_view titleField, const std::optional<ProfileStyle>& style);
};

} // namespace kestrune

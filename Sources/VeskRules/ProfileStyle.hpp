#pragma once

#include "Platform/Values/EnumTable.hpp"
#include "VeskRules/Appearance/RGBColor.hpp"

#include <optional>

namespace kestrune {

// The font design of a profile's texts.
KESTRUNE_ENUM(ProfileTypeDesign, standard, rounded, serif, monospaced);

// A profile's own look; stored only when it differs from the default look.
struct ProfileStyle {
    std::optional<RGBColor> accent;
    ProfileTypeDesign typeDesign = ProfileTypeDesign::standard;

    bool isDefault() const { return !accent && typeDesign == ProfileTypeDesign::standard; }

    bool operator==(const ProfileStyle&) const = default;
};

Json encode(const ProfileStyle& style);
// "accent" optional but must be a colour when present; "typeDesign" optional, and a text that
// names no design reads as `standard`.
ProfileStyle decodeProfileStyle(const JsonReader& reader);

// A type design on its own: exactly one of the four names.
ProfileTypeDesign decodeProfileTypeDesign(const JsonReader& reader);

} // namespace kestrune

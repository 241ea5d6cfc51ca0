/*
 * Reads and writes a profile's look as JSON, forgiving an unknown type design inside a style but
 * refusing one that stands alone.
 */
#include "VeskRules/ProfileStyle.hpp"

#include "Platform/Json/JsonReader.hpp"

#include <nlohmann/json.hpp>

namespace kestrune {

ProfileStyle decodeProfileStyle(const JsonReader& reader) {
    ProfileStyle style;
    if (const auto accent = reader.optionalMember("accent")) {
        style.accent = decodeRGBColor(*accent);
    }
    if (const auto design = reader.optionalString("typeDesign")) {
        // An absent design keeps the default of the new style, and an unknown one ends up at the
        // same value.
        style.typeDesign = fromRaw<ProfileTypeDesign>(*design).value_or(ProfileTypeDesign::standard);
    }
    return style;
}

Json encode(const ProfileStyle& style) {
    Json object{{"typeDesign", rawValue(style.typeDesign)}};
    // The accent key is left out when unset, matching the optional read.
    if (style.accent) {
        object["accent"] = encode(*style.accent);
    }
    return object;
}

ProfileTypeDesign decodeProfileTypeDesign(const JsonReader& reader) {
    const std::string text = reader.string();
    const auto design = fromRaw<ProfileTypeDesign>(text);
    if (!design) {
        reader.fail("Unknown type design " + text);
    }
    return *design;
}

} // namespace kestrune

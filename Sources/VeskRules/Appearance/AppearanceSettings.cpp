/*
 * Holds the built-in keyboard looks and appearance presets, and converts appearance settings to
 * and from JSON. The look table is the base: the default look and the presets take their keyboards
 * from it by position. Decoding goes member by member through the reader and hands colours to
 * decodeRGBColor, while encoding leaves out colours that are not set.
 */
#include "VeskRules/Appearance/AppearanceSettings.hpp"

#include "Platform/Json/JsonReader.hpp"

#include <array>
#include <nlohmann/json.hpp>

namespace kestrune {

namespace {

// The order matters: graphite() and AppearancePreset::all() pick looks by index, so a look
// inserted before the end shifts what they get. The table is built on the first call and lives
// until the program ends, which keeps the returned references and spans valid.
const std::array<KeyboardLook::Preset, 6>& lookPresets() {
    static const std::array<KeyboardLook::Preset, 6> presets = {{
        {"graphite", "Grafite", {RGBColor(0x2B2D33), RGBColor(0x3A3D45), RGBColor(0xE9EAEE), std::nullopt}},
        {"violet",
         "Violeta neon",
         {RGBColor(0x1C1232), RGBColor(0x1A1128), RGBColor(0xCF9BFF), RGBColor(0xA960FA)}},
        {"white", "Branco", {RGBColor(0xE6E7EB), RGBColor(0xF7F7F9), RGBColor(0x3A3D45), std::nullopt}},
        {"black", "Preto", {RGBColor(0x111214), RGBColor(0x1B1C20), RGBColor(0xD8D9DE), std::nullopt}},
        {"cream",
         "Creme e cinza",
         {RGBColor(0xD9D4C7), RGBColor(0xEDE8DA), RGBColor(0x55524A), std::nullopt}},
        {"ocean",
         "Azul com luz",
         {RGBColor(0x14202E), RGBColor(0x1C2B3D), RGBColor(0xBFE3FF), RGBColor(0x3FA9FF)}},
    }};
    return presets;
}

// The index is not checked and must be 0 to 5.
const KeyboardLook& look(std::size_t index) {
    return lookPresets()[index].look;
}

// Only an absent member gives none; one that is present but is no colour fails in decodeRGBColor.
std::optional<RGBColor> optionalColor(const JsonReader& reader, std::string_view key) {
    if (const auto member = reader.optionalMember(key)) {
        return decodeRGBColor(*member);
    }
    return std::nullopt;
}

AppearanceMode decodeMode(const JsonReader& reader) {
    const std::string text = reader.string();
    const auto mode = fromRaw<AppearanceMode>(text);
    // The dereference below relies on fail not returning.
    if (!mode) {
        reader.fail("Unknown appearance mode " + text);
    }
    return *mode;
}

} // namespace

const KeyboardLook& KeyboardLook::graphite() {
    return look(0);
}

std::span<const KeyboardLook::Preset> KeyboardLook::presets() {
    return lookPresets();
}

KeyboardLook decodeKeyboardLook(const JsonReader& reader) {
    return {decodeRGBColor(reader.member("caseColor")), decodeRGBColor(reader.member("keycapColor")),
            decodeRGBColor(reader.member("legendColor")), optionalColor(reader, "backlight")};
}

Json encode(const KeyboardLook& look) {
    Json object{{"caseColor", encode(look.caseColor)},
                {"keycapColor", encode(look.keycapColor)},
                {"legendColor", encode(look.legendColor)}};
    // Without a backlight the key is left out, which decodeKeyboardLook reads back as none.
    if (look.backlight) {
        object["backlight"] = encode(*look.backlight);
    }
    return object;
}

const AppearanceSettings& AppearanceSettings::defaults() {
    static const AppearanceSettings settings{};
    return settings;
}

AppearanceSettings decodeAppearanceSettings(const JsonReader& reader) {
    // Braced initialisers run from left to right, so the first faulty member is the one reported.
    // A document without keyboardFollowsLights reads as false.
    return {decodeMode(reader.member("mode")), optionalColor(reader, "accent"), reader.boolean("glow"),
            decodeKeyboardLook(reader.member("keyboard")),
            reader.optionalBoolean("keyboardFollowsLights").value_or(false)};
}

Json encode(const AppearanceSettings& settings) {
    Json object{{"mode", rawValue(settings.mode)},
                {"glow", settings.glow},
                {"keyboard", encode(settings.keyboard)},
                {"keyboardFollowsLights", settings.keyboardFollowsLights}};
    if (settings.accent) {
        object["accent"] = encode(*settings.accent);
    }
    return object;
}

std::span<const AppearancePreset> AppearancePreset::all() {
    // The indexes mean violet (1), white (2) and ocean (5). The accents of neon and midnight
    // repeat the backlight of their look, 0xA960FA and 0x3FA9FF, so a change to one calls for the
    // same change to the other.
    static const std::array<AppearancePreset, 4> presets = {{
        {"system", "Igual ao do sistema", AppearanceSettings::defaults()},
        {"neon", "Neon roxo", {AppearanceMode::dark, RGBColor(0xA960FA), true, look(1), false}},
        {"light", "Claro", {AppearanceMode::light, std::nullopt, false, look(2), false}},
        {"midnight", "Meia-noite", {AppearanceMode::dark, RGBColor(0x3FA9FF), true, look(5), false}},
    }};
    return presets;
}

} // namespace kestrune

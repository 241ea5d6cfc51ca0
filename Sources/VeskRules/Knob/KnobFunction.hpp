#pragma once

#include "Platform/Values/EnumTable.hpp"
#include "VeskRules/KeyCombo.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace kestrune {

// Which pair of key combinations switches tabs.
KESTRUNE_ENUM(TabSwitchStyle, brackets, control);

// The step of the text cursor and text selection functions.
KESTRUNE_ENUM(TextUnit, character, word);

KESTRUNE_ENUM(KnobFunctionKind, volume, brightness, scrollVertical, scrollHorizontal, zoom, undoRedo,
              switchTabs, lightBrightness, spaces, appWindows, textCursor, selectText, history, mediaTrack,
              listItems, frameStep, brushSize, page, customPair);

// The user's own pair of key combinations: the first for a counter-clockwise detent, the second for
// a clockwise one.
struct KnobKeyPair {
    KeyCombo counterClockwise;
    KeyCombo clockwise;

    bool operator==(const KnobKeyPair&) const = default;
};

// What one detent of the knob does. Three kinds carry a parameter (`switchTabs`, `textCursor` and
// `selectText` an option, `customPair` two key combinations); the factories keep kind and
// parameter consistent.
class KnobFunction {
public:
    // A function without a parameter; the kinds that take one get their first option
    // (`switchTabs` brackets, `textCursor`/`selectText` character) or an empty pair.
    static KnobFunction of(KnobFunctionKind kind);
    static KnobFunction switchTabs(TabSwitchStyle style) { return {KnobFunctionKind::switchTabs, style}; }
    static KnobFunction textCursor(TextUnit unit) { return {KnobFunctionKind::textCursor, unit}; }
    static KnobFunction selectText(TextUnit unit) { return {KnobFunctionKind::selectText, unit}; }
    static KnobFunction customPair(KeyCombo counterClockwise, KeyCombo clockwise) {
        return {KnobFunctionKind::customPair, KnobKeyPair{std::move(counterClockwise), std::move(clockwise)}};
    }

    KnobFunctionKind kind() const { return kind_; }
    std::optional<TabSwitchStyle> tabSwitchStyle() const;
    std::optional<TextUnit> textUnit() const;
    const KnobKeyPair* keyPair() const { return std::get_if<KnobKeyPair>(&parameter_); }

    // The Portuguese title, also its translation key ("Trocar de aba"); by kind only.
    std::string_view sourceTitle() const;
    // The title in the language in force.
    std::string title() const;
    // The symbol image name ("speaker.wave.2"); by kind only.
    std::string_view symbolName() const;

    bool operator==(const KnobFunction&) const = default;

private:
    using Parameter = std::variant<std::monostate, TabSwitchStyle, TextUnit, KnobKeyPair>;
    KnobFunction(KnobFunctionKind kind, Parameter parameter)
        : kind_(kind)
        , parameter_(std::move(parameter)) {}

    KnobFunctionKind kind_;
    Parameter parameter_;
};

} // namespace kestrune

template <> struct std::hash<kestrune::KnobFunction> {
    std::size_t operator()(const kestrune::KnobFunction& function) const noexcept;
};

#pragma once

// What each control looks like in each state: pure rules from the state and the theme to tones,
// sizes and opacities. The views only paint what these say.

#include "Platform/Values/Rect.hpp"
#include "VeskRules/Catalog/ScreenRegion.hpp"
#include "VeskRules/Catalog/WindowCommandRegion.hpp"
#include "VeskUI/Design/FlowArrangement.hpp"
#include "VeskUI/Design/ThemeMetrics.hpp"
#include "VeskUI/Design/ThemeTones.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrune {

// The tone with its opacity multiplied.
Tone faded(const Tone& tone, double opacity);

// Two shadows without offset: a tight one and a wide one.
struct Glow {
    Tone tight{0, 0, 0, 0}, wide{0, 0, 0, 0}; // colour and opacity of each
    double tightRadius = 0, wideRadius = 0;
    bool operator==(const Glow&) const = default;
};
// The neon glow of a colour: opacities strength × intensity × 0.55 and × 0.32, radii 0.3 × radius
// and radius.
Glow neonGlow(const Tone& colour, double radius, double intensity, double strength);

struct SwitchLook {
    ItemSize track;
    double knobDiameter = 0;
    bool knobAtTrailingEnd = false;
    Tone fillTop, fillBottom; // a vertical gradient; equal when the track is plain
    Glow glow;
    Tone border;
    Tone knob;
    double opacity = 1;
};
SwitchLook switchLook(bool isOn, bool isEnabled, bool isSmall, const ResolvedTheme& theme);

// A colour swatch stands apart from the card at this contrast by its colour alone.
inline constexpr double swatchContrast = 3.0;
// The outline of a colour swatch: the scheme's quiet stroke, or the control edge when the colour
// itself is too close to the card's to show the swatch.
Tone swatchEdge(const Tone& swatch, const ResolvedTheme& theme);

struct SegmentLook {
    std::optional<Tone> fill, border;
    Tone title;
    Theme::FontWeight titleWeight = Theme::FontWeight::regular;
    Tone mark;
};
// One segment of the choice bar.
SegmentLook choiceSegmentLook(bool isSelected, const ResolvedTheme& theme);

struct IconProminence {
    enum class Kind { tinted, quiet, accent };
    Kind kind = Kind::quiet;
    Tone tint;
    static IconProminence tinted(Tone tint) { return {Kind::tinted, tint}; }
    static IconProminence quiet() { return {Kind::quiet, {}}; }
    static IconProminence accent() { return {Kind::accent, {}}; }
    bool operator==(const IconProminence&) const = default;
};

struct PlateLook {
    Tone foreground;
    Tone fillTop, fillBottom;
    std::optional<Tone> border;
    Glow glow;
};
// The round plate of the icon buttons and discs; an accent plate looks the same active or not.
PlateLook plateLook(const IconProminence& prominence, bool isActive, const ResolvedTheme& theme);

// The main window's round button: a tint, or the prominent, quiet or neutral look.
PlateLook mainIconLook(std::optional<Tone> tint, bool isProminent, bool isQuiet, bool isHovered,
                       const ResolvedTheme& theme);

// The plate of a panel tile: tinted when selected, else filled while hovered, else clear.
Tone panelTilePlate(bool isSelected, bool isHovered, const ResolvedTheme& theme);

struct FieldBorder {
    Tone tone;
    double width = 1;
    bool operator==(const FieldBorder&) const = default;
};
// The border of a field surface: danger when invalid, accent when lit (twice as wide), else stroke.
FieldBorder fieldBorder(bool isInvalid, bool isLit, const ResolvedTheme& theme);

// What a window command's diagram shows: the region the window takes and the side it is thrown to.
struct WindowDiagramSpec {
    ScreenRegion region;
    std::optional<HorizontalSide> arrow;
    bool operator==(const WindowDiagramSpec&) const = default;
};
inline constexpr ItemSize windowDiagramSize{26, 18};
// The region inside the diagram's 22 × 14 screen, which starts 2 from the left and the top.
Rect windowDiagramRegion(const ScreenRegion& region);
struct WindowDiagramColours {
    Tone outline, region, arrow;
};
WindowDiagramColours windowDiagramColours(bool isActive, const ResolvedTheme& theme);

KESTRUNE_ENUM(ControlSize, mini, small, regular, large, extraLarge);

struct PillMetrics {
    Theme::TextStyle font;
    double horizontalPadding = 0, verticalPadding = 0;
};
PillMetrics pillMetrics(ControlSize size);

struct PillLook {
    Tone foreground;
    Tone fillTop, fillBottom;
    Glow glow;
    std::optional<std::pair<Tone, Tone>> border; // top and bottom of a vertical gradient
    double brightness = 0;                       // added to the pill while it is pressed
    double opacity = 1;
};
// A destructive button without a tint of its own takes the danger tone.
std::optional<Tone> pillTint(std::optional<Tone> tint, bool isDestructive, const ResolvedTheme& theme);
PillLook pillLook(bool isProminent, std::optional<Tone> effectiveTint, bool isPressed, bool isEnabled,
                  const ResolvedTheme& theme);

// The items whose search text holds the query, letter case, accents and surrounding blanks aside,
// in their order; an empty query keeps them all.
std::vector<std::size_t> pickerMatches(std::string_view query, const std::vector<std::string>& searchTexts);

} // namespace kestrune

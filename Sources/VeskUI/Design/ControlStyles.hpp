#pragma once

// What each control looks like in each state: pure rules from the state and the theme to tones,
// sizes and opacities. The views only paint what these say.

#include "VeskUI/Design/FlowArrangement.hpp"
#include "VeskUI/Design/ThemeMetrics.hpp"
#include "VeskUI/Design/ThemeTones.hpp"

#include <optional>

namespace kestrune {

// The tone with its opacity multiplied.
Tone faded(const Tone& tone, double opacity);

// Two shadows without offset: a tight one and a wide one.
struct Glow {
    Tone tight, wide; // colour and opacity of each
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

} // namespace kestrune

/*
 * Answers each colour request from the theme that ThemeState holds at that moment. The token
 * functions and scheme copy a single value out of the read, while theme, backdrop and the
 * glowStrength without arguments copy the whole theme first. Separate calls are separate reads, so
 * two of them can fall on either side of a theme change. Code that needs several values to agree
 * should take one theme() and read them all from it.
 */
#include "VeskUI/Design/Palette.hpp"

#include "VeskUI/Design/ThemeState.hpp"

namespace kestrune::Palette {

namespace {

// Copies only the one tone under the lock.
template <typename Pick> Tone token(Pick pick) {
    // The result is returned by value, so no reference into the shared theme outlives the read.
    return ThemeState::shared().read([&](const ResolvedTheme& theme) { return pick(theme); });
}

} // namespace

// The path is pasted after "theme." as written, which is why it can name a nested member.
#define KESTRUNE_TOKEN(name, path)                                                                           \
    Tone name() {                                                                                            \
        return token([](const ResolvedTheme& theme) { return theme.path; });                                 \
    }

KESTRUNE_TOKEN(abyss, surfaces.abyss)
KESTRUNE_TOKEN(base, surfaces.base)
KESTRUNE_TOKEN(raised, surfaces.raised)
KESTRUNE_TOKEN(surface, surfaces.surface)
KESTRUNE_TOKEN(surfaceHigh, surfaces.surfaceHigh)
KESTRUNE_TOKEN(textPrimary, text.primary)
KESTRUNE_TOKEN(textSecondary, text.secondary)
KESTRUNE_TOKEN(textTertiary, text.tertiary)
KESTRUNE_TOKEN(neutral, text.tertiary)
KESTRUNE_TOKEN(ink, text.ink)
KESTRUNE_TOKEN(positive, status.positive)
KESTRUNE_TOKEN(warning, status.warning)
KESTRUNE_TOKEN(danger, status.danger)
KESTRUNE_TOKEN(caution, status.caution)
KESTRUNE_TOKEN(fill, overlays.fill)
KESTRUNE_TOKEN(fillHover, overlays.fillHover)
KESTRUNE_TOKEN(fillPressed, overlays.fillPressed)
KESTRUNE_TOKEN(hairline, overlays.hairline)
KESTRUNE_TOKEN(stroke, overlays.stroke)
KESTRUNE_TOKEN(shadow, overlays.shadow)
KESTRUNE_TOKEN(accent, accent.accent)
KESTRUNE_TOKEN(accentBright, accent.bright)
KESTRUNE_TOKEN(accentFill, accent.fill)
KESTRUNE_TOKEN(accentDeep, accent.deep)
KESTRUNE_TOKEN(glow, accent.glow)
KESTRUNE_TOKEN(hot, accent.hot)
KESTRUNE_TOKEN(onAccent, accent.onAccent)
KESTRUNE_TOKEN(windowBackground, surfaces.base)

#undef KESTRUNE_TOKEN

ThemeScheme scheme() {
    return ThemeState::shared().read([](const ResolvedTheme& theme) { return theme.scheme; });
}

double glowStrength() {
    return glowStrength(theme());
}

// The parameter hides the function theme() in here, so the strength belongs to the theme passed in
// and not to the published one.
double glowStrength(const ResolvedTheme& theme) {
    if (!theme.glows) {
        return 0;
    }
    return theme.scheme == ThemeScheme::dark ? 1.0 : 0.8;
}

// The caller gets a list of its own, which a later theme change leaves as it was.
std::vector<Tone> backdrop() {
    return theme().surfaces.backdrop;
}

ResolvedTheme theme() {
    return ThemeState::shared().value();
}

} // namespace kestrune::Palette

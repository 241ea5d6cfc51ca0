#include "VeskUI/Design/ThemeResolver.hpp"

#include "VeskUI/Design/BaseTones.hpp"

#include <algorithm>

namespace kestrune {

namespace {

const Tone white{1, 1, 1, 1};

ThemeScheme schemeOf(AppearanceMode mode, ThemeScheme systemScheme) {
    switch (mode) {
    case AppearanceMode::light:
        return ThemeScheme::light;
    case AppearanceMode::dark:
        return ThemeScheme::dark;
    case AppearanceMode::system:
        break;
    }
    return systemScheme;
}

Tone withAlphaScaled(const Tone& tone, double factor) {
    auto unit = [](double value) { return std::clamp(value, 0.0, 1.0); };
    return {unit(tone.red), unit(tone.green), unit(tone.blue), unit(tone.alpha * factor)};
}

} // namespace

ResolvedTheme ThemeResolver::resolve(const AppearanceSettings& settings, ThemeScheme systemScheme,
                                     RGBColor systemAccent) {
    ThemeScheme scheme = schemeOf(settings.mode, systemScheme);
    bool dark = scheme == ThemeScheme::dark;
    Tone raw = Tone::of(settings.accent.value_or(systemAccent));
    BaseTones base = !dark           ? BaseTones::light()
                     : settings.glow ? BaseTones::tintedDark(raw)
                                     : BaseTones::dark();

    AccentTones tones;
    tones.accent = dark ? raw.ensuringContrast(3.0, base.surfaces.surfaceHigh)
                        : raw.ensuringContrast(2.0, base.surfaces.base);
    Tone fillSource = dark ? tones.accent : raw.ensuringContrast(1.4, base.surfaces.surface);
    if (contrastRatio(white, fillSource) >= 3.0) {
        tones.fill = accent_rules::deepened(fillSource, 0.9, 0).ensuringContrast(4.6, white);
        tones.deep = accent_rules::deepened(tones.fill, 0.85, 0.08);
        tones.onAccent = white;
    } else {
        auto fills = accent_rules::fillsUnderDarkText(fillSource);
        tones.fill = fills.top;
        tones.deep = fills.bottom;
        tones.onAccent = fills.text;
    }
    tones.bright = accent_rules::text(tones.accent, scheme, base.surfaces);
    if (settings.glow) {
        Tone saturated = tones.accent.with(std::min(tones.accent.saturation() * 1.1, 1.0), std::nullopt);
        tones.glow = saturated.with(std::nullopt, saturated.lightness() + 0.03);
    } else {
        tones.glow = clearTone;
    }
    tones.hot = accent_rules::hot(tones.accent, scheme);
    Tone haze = !settings.glow ? clearTone
                : dark         ? withAlphaScaled(tones.deep, 0.2)
                               : withAlphaScaled(tones.accent, 0.07);

    return {.scheme = scheme,
            .glows = settings.glow,
            .surfaces = std::move(base.surfaces),
            .text = base.text,
            .status = base.status,
            .overlays = base.overlays,
            .accent = tones,
            .haze = haze,
            .keyboard = settings.keyboard};
}

const ResolvedTheme& ResolvedTheme::fallback() {
    static const ResolvedTheme theme =
        ThemeResolver::resolve(AppearanceSettings::defaults(), ThemeScheme::light, fallbackAccent);
    return theme;
}

} // namespace kestrune

/*
 * Turns what the profile editor's fields and look controls receive into the text or style to keep.
 * The functions hold no state: the look rules take the current style by reference and return a
 * changed copy, so a missing style starts from a default one and the caller has to store the
 * result. The test that marks a swatch as selected also decides whether a tap sets or clears the
 * accent, so the two cannot disagree.
 */
#include "VeskUI/Profiles/ProfileEditing.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskRules/Configuration/Profile.hpp"
#include "VeskRules/L10n.hpp"

namespace kestrune {

std::string ProfileFieldRules::oneLine(std::string_view text, std::size_t length) {
    std::string line;
    // Enough room for the result, since a break of one or more bytes becomes a single space and
    // other scalars are copied unchanged.
    line.reserve(text.size());
    bool afterCarriageReturn = false;
    for (auto scalar = text::codePoints(text).begin(); scalar != std::default_sentinel; ++scalar) {
        const bool joinsCarriageReturn = afterCarriageReturn && *scalar == U'\n';
        // Updated before the skip below, so only a line feed directly after a carriage return is
        // dropped: "a\r\n\nb" becomes "a", two spaces and "b".
        afterCarriageReturn = *scalar == U'\r';
        if (joinsCarriageReturn) {
            continue;
        }
        if (text::isLineBreak(*scalar)) {
            line += ' ';
        } else {
            line.append(text.substr(scalar.offset(), scalar.endOffset() - scalar.offset()));
        }
    }
    // Cutting comes last, so a pasted CR LF uses up one character of the limit, not two.
    return text::characterPrefix(line, length);
}

std::string ProfileFieldRules::namePlaceholder(const Profile& profile) {
    if (const AppReference* app = profile.app()) {
        return app->name;
    }
    return profile.isCustom() ? L10n::tr("Novo perfil") : profile.displayName();
}

bool ProfileLookRules::isSelected(RGBColor swatch, const std::optional<ProfileStyle>& style) {
    return style && style->accent == swatch;
}

ProfileStyle ProfileLookRules::tapping(RGBColor swatch, const std::optional<ProfileStyle>& style) {
    ProfileStyle tapped = style.value_or(ProfileStyle{});
    // With accent 0x3F8CFF stored, tapping 0x3F8CFF leaves no accent and tapping 0x34B36B replaces
    // it.
    tapped.accent = isSelected(swatch, style) ? std::nullopt : std::optional(swatch);
    return tapped;
}

ProfileStyle ProfileLookRules::picking(RGBColor colour, const std::optional<ProfileStyle>& style) {
    ProfileStyle picked = style.value_or(ProfileStyle{});
    picked.accent = colour;
    return picked;
}

ProfileStyle ProfileLookRules::choosing(ProfileTypeDesign design, const std::optional<ProfileStyle>& style) {
    ProfileStyle chosen = style.value_or(ProfileStyle{});
    chosen.typeDesign = design;
    return chosen;
}

RGBColor ProfileLookRules::wellColour(const std::optional<ProfileStyle>& style, RGBColor desktopAccent) {
    return style && style->accent ? *style->accent : desktopAccent;
}

bool ProfileLookRules::canReset(std::string_view titleField, const std::optional<ProfileStyle>& style) {
    return !titleField.empty() || style.has_value();
}

} // namespace kestrune

/*
 * Finds the emoji to keep by walking whole graphemes, and builds the heading from the stored title
 * and emoji.
 */
#include "VeskUI/Profiles/ProfileIdentity.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskRules/Configuration/Profile.hpp"

#include <ranges>

namespace kestrune {

namespace {

bool isEmojiCharacter(std::string_view character) {
    // Needs a non-empty character, because the first scalar is read without a check.
    const text::CodePoints scalars = text::codePoints(character);
    const char32_t first = *scalars.begin();
    return text::isEmojiPresentation(first) || (text::isEmoji(first) && text::codePointCount(character) > 1);
}

} // namespace

std::string ProfileIdentity::emoji(std::string_view text) {
    // Walks backwards so that the newest emoji at the end wins: "🎨📸" gives "📸".
    for (const std::string_view character : text::graphemes(text) | std::views::reverse) {
        if (isEmojiCharacter(character)) {
            return std::string(character);
        }
    }
    return {};
}

std::optional<std::string> ProfileIdentity::heading(const Profile& profile) {
    if (!profile.title) {
        return std::nullopt;
    }
    // The global profile keeps its title bare even when an emoji is stored.
    if (profile.isGlobal() || !profile.emoji || profile.emoji->empty()) {
        return profile.title;
    }
    return *profile.emoji + " " + *profile.title;
}

} // namespace kestrune

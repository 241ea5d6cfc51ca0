/*
 * Fills a draft from a profile or a preset document and measures its texts against the preset
 * limits. The two factories give the starting values. The checks change nothing and recount on
 * each call, so they follow the texts as they are edited.
 */
#include "VeskUI/Presets/PresetDraft.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskRules/Configuration/Profile.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetDocument.hpp"
#include "VeskRules/Presets/PresetLimits.hpp"

namespace kestrune {

PresetDraft PresetDraft::forProfile(const Profile& profile) {
    return {.name = profile.displayName()};
}

PresetDraft PresetDraft::of(const PresetDocument& document) {
    const AppLanguage language = L10n::language();
    return {.name = document.nameIn(language),
            .emoji = document.emoji,
            .category = document.category,
            .description = document.descriptionIn(language),
            .author = document.author.value_or("")};
}

bool PresetDraft::isNameTooLong() const {
    return text::characterCount(name) > PresetLimits::maxNameLength;
}

bool PresetDraft::isDescriptionTooLong() const {
    return text::characterCount(description) > PresetLimits::maxDescriptionLength;
}

bool PresetDraft::isAuthorTooLong() const {
    return text::characterCount(author) > PresetLimits::maxAuthorLength;
}

bool PresetDraft::isReady() const {
    // Only the name is trimmed before counting. A name that passes the limit through outer spaces
    // alone is marked by isNameTooLong, yet does not keep the draft from being ready.
    const std::string_view trimmedName = text::trimmedView(name);
    return !trimmedName.empty() && text::characterCount(trimmedName) <= PresetLimits::maxNameLength &&
           !isDescriptionTooLong() && !isAuthorTooLong();
}

} // namespace kestrune

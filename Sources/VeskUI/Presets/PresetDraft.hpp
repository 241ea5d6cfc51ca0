#pragma once

// A preset's editable identity (name, emoji, category, short description, author) as one value, for
// the sheet that saves a profile as a preset and for editing an own preset. Texts are kept as typed:
// a text over its limit is only marked and keeps the draft from being saved, never cut.

#include "VeskRules/Presets/PresetCategory.hpp"

#include <string>

namespace kestrune {

struct PresetDocument;
struct Profile;

struct PresetDraft {
    std::string name{};
    std::string emoji{};
    PresetCategory category = PresetCategory::other;
    std::string description{};
    std::string author{}; // empty: no author

    // What the save sheet starts from: the profile's shown name and nothing else.
    static PresetDraft forProfile(const Profile& profile);
    // The preset's texts in the language in force. Its emoji comes along, so that editing the
    // other texts keeps it: no field edits the emoji.
    static PresetDraft of(const PresetDocument& document);

    // Counted as typed, characters as the user sees them.
    bool isNameTooLong() const;
    bool isDescriptionTooLong() const;
    bool isAuthorTooLong() const;
    // A name that is not blank and, trimmed, within its limit, and the other texts within theirs;
    // the author counts even where no field shows it.
    bool isReady() const;

    bool operator==(const PresetDraft&) const = default;
};

} // namespace kestrune

#pragma once

// A safety review waiting for the user: an imported file about to join the own presets, or an own
// preset about to be added to the configuration. Every review made is a new one, even for the same
// preset, so a sheet bound to it by its identity is shown anew.

#include "Platform/Values/TaggedValue.hpp"
#include "Platform/Values/Uuid.hpp"
#include "VeskRules/Presets/PresetEntry.hpp"
#include "VeskRules/Presets/PresetLibrary.hpp"
#include "VeskRules/Presets/PresetReview.hpp"
#include "VeskRules/Presets/PresetRisk.hpp"

#include <optional>
#include <span>
#include <string>

namespace kestrune {

class PendingPresetReviewPurpose {
public:
    enum class Kind { keeping, adding };

    static PendingPresetReviewPurpose keeping(PresetImportPreview preview) {
        return PendingPresetReviewPurpose(std::move(preview));
    }
    static PendingPresetReviewPurpose adding(PresetEntry entry) {
        return PendingPresetReviewPurpose(std::move(entry));
    }

    Kind kind() const { return Cases::kindOf(value_); }
    // The file of a `keeping` review.
    const PresetImportPreview* preview() const { return std::get_if<PresetImportPreview>(&value_); }
    // The library entry of an `adding` review.
    const PresetEntry* entry() const { return std::get_if<PresetEntry>(&value_); }

    bool operator==(const PendingPresetReviewPurpose&) const = default;

private:
    using Cases =
        TaggedCases<TaggedCase<Kind::keeping, PresetImportPreview>, TaggedCase<Kind::adding, PresetEntry>>;

    template <class C>
    explicit PendingPresetReviewPurpose(C purpose)
        : value_(std::move(purpose)) {}

    Cases::Variant value_;
};

struct PendingPresetReview {
    using Purpose = PendingPresetReviewPurpose;

    // With a fresh identifier.
    PendingPresetReview(Purpose purpose, PresetReviewContent content);

    Uuid id;
    Purpose purpose;
    PresetReviewContent content;

    const PresetDocument& document() const;
    // The file's unrecognised items; none for an own preset.
    std::span<const std::string> ignoredItems() const;
    std::optional<std::string> fileName() const;
    // Worked out from the document again, whichever way it came.
    PresetRiskSummary risk() const;
    // Whether the user has to look before the preset goes anywhere; a review that does not need a
    // look is never shown.
    bool needsLook() const;

    bool operator==(const PendingPresetReview&) const = default;
};

} // namespace kestrune

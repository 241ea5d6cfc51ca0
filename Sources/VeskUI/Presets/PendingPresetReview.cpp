/*
 * Answers questions about a pending review from whichever of the two purposes it holds: each
 * getter tries the imported file first, then falls back to the library entry or to nothing.
 */
#include "VeskUI/Presets/PendingPresetReview.hpp"

namespace kestrune {

PendingPresetReview::PendingPresetReview(Purpose purpose, PresetReviewContent content)
    : id(Uuid::random())
    , purpose(std::move(purpose))
    , content(std::move(content)) {}

// The reference points into purpose, so it must not outlive this review.
const PresetDocument& PendingPresetReview::document() const {
    if (const auto* preview = purpose.preview()) {
        return preview->document;
    }
    return purpose.entry()->document;
}

std::span<const std::string> PendingPresetReview::ignoredItems() const {
    if (const auto* preview = purpose.preview()) {
        return preview->ignoredItems;
    }
    return {};
}

std::optional<std::string> PendingPresetReview::fileName() const {
    if (const auto* preview = purpose.preview()) {
        return preview->fileName;
    }
    return std::nullopt;
}

PresetRiskSummary PendingPresetReview::risk() const {
    return PresetRiskSummary::of(document());
}

// Any single reason is enough, and the risk is worked out anew on each call.
bool PendingPresetReview::needsLook() const {
    return !risk().isEmpty() || !ignoredItems().empty() || content.typesIntoTerminal ||
           content.hasNameMismatch();
}

} // namespace kestrune

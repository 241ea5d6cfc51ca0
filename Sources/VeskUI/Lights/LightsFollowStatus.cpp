/*
 * Joins the words from KeyColorFollowWords with a mark looked up by the state's kind. The words
 * decide whether there is a line at all: without them no mark is looked up.
 */
#include "VeskUI/Lights/LightsFollowStatus.hpp"

#include "VeskUI/Lights/KeyColorFollowWords.hpp"

#include <array>

namespace kestrune {

namespace {

using Kind = KeyColorFollowStateKind;

struct MarkRow {
    Kind kind;
    const char* symbolName; // null: the small spinner
    bool isCaution;
};

// One row for each kind listed. A kind without a row would keep the defaults, no symbol and no
// caution, and so look the same as a running write.
constexpr std::array<MarkRow, 9> markRows{{
    {Kind::following, "paintpalette", false},
    {Kind::waiting, "paintpalette", false},
    {Kind::applying, nullptr, false},
    {Kind::applied, "checkmark.circle.fill", false},
    {Kind::limited, "exclamationmark.triangle.fill", true},
    {Kind::failed, "exclamationmark.triangle.fill", true},
    {Kind::deferredByTyping, "keyboard", false},
    {Kind::asleep, "moon.zzz", false},
    {Kind::notReady, "pause.circle", false},
}};

} // namespace

std::optional<LightsFollowStatus> LightsFollowStatus::of(const KeyColorFollowState& state,
                                                         bool schedulingOn) {
    std::optional<std::string> label = KeyColorFollowWords::shortLabel(state, schedulingOn);
    if (!label) {
        return std::nullopt;
    }
    LightsFollowStatus status{std::nullopt, std::move(*label), false, std::nullopt};
    for (const MarkRow& row : markRows) {
        if (row.kind == state.kind()) {
            if (row.symbolName != nullptr) {
                status.symbolName = row.symbolName;
            }
            status.isCaution = row.isCaution;
        }
    }
    // The message is passed on for this kind alone; a failed state shows its caution mark without
    // an info sentence.
    if (state.kind() == Kind::limited) {
        status.info = state.message();
    }
    return status;
}

} // namespace kestrune

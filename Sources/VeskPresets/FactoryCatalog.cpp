/*
 * Flattens the groups into one list of documents and decides admission for each of them in the
 * constructor, so that reading only picks a finished list. The refusals wait in rejected_ until
 * all() is first called, which passes them to the report callback as formatted lines.
 */
#include "VeskPresets/FactoryCatalog.hpp"

#include "VeskRules/Presets/PresetDocument.hpp"

namespace kestrune {

FactoryCatalog::FactoryCatalog(std::span<const Group> groups, Report report)
    : report_(std::move(report)) {
    std::size_t count = 0;
    for (const FactoryList& group : groups) {
        count += group.size();
    }
    unfiltered_.reserve(count);
    // Runs parallel to unfiltered_, one flag per document, so the second pass selects by index and
    // not by id.
    std::vector<bool> refused;
    for (const FactoryList& group : groups) {
        for (const FactoryPreset& preset : group) {
            unfiltered_.push_back(preset.document);
            buildIssues_.insert(buildIssues_.end(), preset.issues.begin(), preset.issues.end());
            std::vector<std::string> reasons =
                PresetFactoryPolicy::refusalReasons(preset.document, preset.problems);
            refused.push_back(!reasons.empty());
            if (!reasons.empty()) {
                rejected_.push_back({preset.document.id, std::move(reasons)});
            }
        }
    }
    // accepted_ is empty both when nothing is refused and when everything is, so all() tests
    // rejected_ to choose its list.
    if (!rejected_.empty()) {
        for (std::size_t index = 0; index < unfiltered_.size(); ++index) {
            if (!refused[index]) {
                accepted_.push_back(unfiltered_[index]);
            }
        }
    }
}

const std::vector<PresetDocument>& FactoryCatalog::all() const {
    // Simultaneous first readers wait here until the report is done. The callback must not call
    // all() on the same catalog, as it would wait for itself; if it throws, the next read reports
    // again from the first refusal.
    std::call_once(reported_, [this] {
        for (const RejectedPreset& refused : rejected_) {
            report_(refusalLine(refused));
        }
    });
    return rejected_.empty() ? unfiltered_ : accepted_;
}

std::string FactoryCatalog::refusalLine(const RejectedPreset& refused) {
    std::string line = "Preset de fábrica descartado: " + refused.id + ": ";
    for (std::size_t index = 0; index < refused.reasons.size(); ++index) {
        if (index > 0) {
            line += "; ";
        }
        line += refused.reasons[index];
    }
    return line;
}

} // namespace kestrune

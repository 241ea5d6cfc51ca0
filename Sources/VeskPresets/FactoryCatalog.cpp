#include "VeskPresets/FactoryCatalog.hpp"

#include "VeskRules/Presets/PresetDocument.hpp"

namespace kestrune {

FactoryCatalog::FactoryCatalog(std::span<const std::span<const FactoryPreset>> groups, Report report)
    : report_(std::move(report)) {
    for (const std::span<const FactoryPreset> group : groups) {
        for (const FactoryPreset& preset : group) {
            unfiltered_.push_back(preset.document);
            buildIssues_.insert(buildIssues_.end(), preset.issues.begin(), preset.issues.end());
        }
    }
    admission_ = PresetFactoryPolicy::admission(unfiltered_);
}

const std::vector<PresetDocument>& FactoryCatalog::all() const {
    std::call_once(reported_, [this] {
        for (const RejectedPreset& refused : admission_.rejected) {
            report_(refusalLine(refused));
        }
    });
    return admission_.accepted;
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

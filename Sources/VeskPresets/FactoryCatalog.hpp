#pragma once

// Group lists joined into one catalog and run through the built-in admission policy. The refusals
// are reported once, on the first read of the admitted list; declaration issues are only collected
// and take no part in admission. Admission reads the validator's problems that declaring found, so
// no preset is validated twice, and the admitted list is the declared one unless something is
// refused, so the documents are copied once.

#include "VeskPresets/Preset.hpp"
#include "VeskRules/Presets/PresetFactoryPolicy.hpp"

#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace kestrune {

class FactoryCatalog {
public:
    // Receives one line per refused preset.
    using Report = std::function<void(const std::string& line)>;

    using Group = std::reference_wrapper<const FactoryList>;

    // The groups in catalog order, each in its own order.
    FactoryCatalog(std::span<const Group> groups, Report report);

    // The admitted documents, in catalog order; the first read reports the refusals.
    const std::vector<PresetDocument>& all() const;
    // Every declared document, admitted or not.
    const std::vector<PresetDocument>& unfiltered() const { return unfiltered_; }
    const std::vector<RejectedPreset>& rejected() const { return rejected_; }
    const std::vector<std::string>& buildIssues() const { return buildIssues_; }

    // "Preset de fábrica descartado: <id>: <reason>; <reason>".
    static std::string refusalLine(const RejectedPreset& refused);

private:
    std::vector<PresetDocument> unfiltered_;
    std::vector<std::string> buildIssues_;
    std::vector<RejectedPreset> rejected_;
    std::vector<PresetDocument> accepted_; // filled only when something is refused
    Report report_;
    mutable std::once_flag reported_;
};

} // namespace kestrune

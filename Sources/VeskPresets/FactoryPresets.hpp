#pragma once

// The built-in presets the application offers: the twelve group lists joined in their fixed order,
// admitted one by one by the built-in policy. Everything is built once, on first use; each refused
// preset is logged once, on the first read of `all`.

#include "VeskRules/Presets/PresetDocument.hpp"
#include "VeskRules/Presets/PresetFactoryPolicy.hpp"

#include <memory>
#include <string>
#include <vector>

namespace kestrune {

struct FactoryPresets {
    // The admitted presets.
    static const std::vector<PresetDocument>& all();
    // The same list, for holders that share it with lists of their own making.
    static std::shared_ptr<const std::vector<PresetDocument>> shared();
    // Every declared preset, admitted or not.
    static const std::vector<PresetDocument>& unfiltered();
    // Each refused preset's id with its reasons; reading it logs nothing.
    static const std::vector<RejectedPreset>& rejected();
    // Every issue found while declaring, in catalog order.
    static const std::vector<std::string>& buildIssues();
};

} // namespace kestrune

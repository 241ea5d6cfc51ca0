#pragma once

#include "Platform/Hid/HidManager.hpp"
#include "VeskDevice/HIDMonitor.hpp"

#include <vector>

namespace kestrune::HIDMatching {

// The matching dictionaries a monitor of that scope gives its manager.
std::vector<HidMatchingCriteria> criteria(const HIDMonitor::Scope& scope);

} // namespace kestrune::HIDMatching

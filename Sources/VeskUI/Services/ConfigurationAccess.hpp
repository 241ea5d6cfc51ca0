#pragma once

// What an area's façade is given of the configuration: the configuration to read and observe, and
// the one way to change it, which the store composing the façade provides (it stores the result,
// keeps the selection valid, saves it and tells the application). A change equal to the current
// configuration is neither stored, saved nor announced.

#include "Platform/Values/Observable.hpp"
#include "VeskRules/Configuration/Configuration.hpp"

#include <functional>

namespace kestrune {

struct ConfigurationAccess {
    using Change = std::function<Configuration(const Configuration&)>;

    const Observable<Configuration>& configuration;
    std::function<void(const Change&)> apply;
};

} // namespace kestrune

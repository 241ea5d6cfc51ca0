#pragma once

// The configuration the application runs on, and the one way it changes: `apply` stores a changed
// configuration, saves it through the services (saving reports its own failures) and lets its
// observers hear of it; a result equal to the current one is neither stored, saved nor announced.
// Main loop only.

#include "Platform/Values/Observable.hpp"
#include "VeskRules/Configuration/Configuration.hpp"

#include <functional>

namespace kestrune {

class RuntimeServices;

class LiveConfiguration {
public:
    using Change = std::function<Configuration(const Configuration&)>;

    LiveConfiguration(Configuration initial, RuntimeServices& services);
    LiveConfiguration(const LiveConfiguration&) = delete;
    LiveConfiguration& operator=(const LiveConfiguration&) = delete;

    const Configuration& current() const { return observed_.value(); }
    // Assigning it directly (the design fixtures do) notifies its observers but saves nothing.
    Observable<Configuration>& observed() { return observed_; }
    const Observable<Configuration>& observed() const { return observed_; }

    // `change` gets the current configuration; whether its result differed, and so was stored and
    // saved.
    bool apply(const Change& change);
    // The same with a whole configuration in place of the current one.
    bool replace(const Configuration& replacement);
    // An imported configuration the user accepted: stored like a replacement, and installed through
    // the services even when it equals the current one (the file on disk may be one that saving
    // was refusing to overwrite). Whether it differed.
    bool installImport(const Configuration& imported);

private:
    Observable<Configuration> observed_;
    RuntimeServices& services_;
};

} // namespace kestrune

/*
 * Changes the configuration through the observable's `set`, whose answer decides in `apply`
 * whether the services save; an import reaches them either way.
 */
#include "VeskRuntime/LiveConfiguration.hpp"

#include "VeskRuntime/RuntimeServices.hpp"

namespace kestrune {

LiveConfiguration::LiveConfiguration(Configuration initial, RuntimeServices& services)
    : observed_(std::move(initial))
    , services_(services) {}

bool LiveConfiguration::apply(const Change& change) {
    if (!observed_.set(change(observed_.value()))) {
        return false;
    }
    // Saves the stored value instead of calling `change` a second time, which could give another
    // result.
    services_.save(observed_.value());
    return true;
}

bool LiveConfiguration::replace(const Configuration& replacement) {
    return apply([&](const Configuration&) { return replacement; });
}

bool LiveConfiguration::installImport(const Configuration& imported) {
    const bool changed = observed_.set(imported);
    services_.installImportedConfiguration(imported);
    return changed;
}

} // namespace kestrune

/*
 * Forwards a battery refresh to the services and returns their optional duration unchanged.
 */
#include "VeskUI/Services/AppServices.hpp"
#include "VeskUI/Store/AppStore.hpp"

namespace kestrune {

std::optional<std::chrono::nanoseconds> AppStore::refreshBattery() {
    return services_.refreshBattery();
}

} // namespace kestrune

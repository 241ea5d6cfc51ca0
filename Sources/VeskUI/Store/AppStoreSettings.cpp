#include "VeskUI/Services/AppServices.hpp"
#include "VeskUI/Store/AppStore.hpp"

namespace kestrune {

void AppStore::togglePaused() {
    status.modify([](AppStatus& current) { current.isPaused = !current.isPaused; });
    services_.setPaused(status.value().isPaused);
}

std::optional<std::chrono::nanoseconds> AppStore::refreshBattery() {
    return services_.refreshBattery();
}

} // namespace kestrune

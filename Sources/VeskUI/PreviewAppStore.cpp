#include "VeskUI/PreviewAppStore.hpp"

namespace kestrune {

PreviewAppStore PreviewAppStore::make(Configuration configuration, Executor& mainLoop, UuidGenerator& ids,
                                      AppStatus status, std::shared_ptr<PreviewServices> services) {
    if (!services) {
        services = std::make_shared<PreviewServices>(mainLoop);
    }
    auto store =
        std::make_unique<AppStore>(std::move(configuration), status, KnobModeState{}, *services, ids);
    store->frontmostApp.set(SampleApps::finder());
    return {std::move(services), std::move(store)};
}

} // namespace kestrune

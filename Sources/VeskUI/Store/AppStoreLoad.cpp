#include "VeskRuntime/AppRuntime.hpp"
#include "VeskUI/Services/AppServices.hpp"
#include "VeskUI/Store/AppStore.hpp"

namespace kestrune {

void AppStore::restoreConfigurationFromBackup() {
    AppServices::Result<Configuration> restored = services_.restoreConfigurationFromBackup();
    if (!restored) {
        setFailureMessage(sentenceOf(restored.error(), "Não consegui restaurar a cópia da configuração."));
        // The offer follows what is left on disk.
        runtime_.refreshRestorableBackup();
        return;
    }
    replaceConfiguration(*restored);
}

void AppStore::startConfigurationFromScratch() {
    AppServices::Result<Configuration> fresh = services_.startConfigurationFromScratch();
    if (!fresh) {
        setFailureMessage(sentenceOf(fresh.error(), "Não consegui começar do zero."));
        return;
    }
    replaceConfiguration(*fresh);
}

} // namespace kestrune

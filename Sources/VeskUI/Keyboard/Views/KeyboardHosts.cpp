#include "VeskUI/Keyboard/Views/KeyboardHosts.hpp"

#include "VeskUI/KeySchemes/Views/MyStylePanel.hpp"
#include "VeskUI/Keyboard/Views/KeyColorButton.hpp"
#include "VeskUI/Lights/Views/LightsPanel.hpp"
#include "VeskUI/Profiles/Views/ProfileBar.hpp"
#include "VeskUI/Store/AppStore.hpp"

namespace kestrune {

KeyboardHosts KeyboardHosts::shipped() {
    // Each view takes its place here once it exists.
    return {
        .profileBar = [](AppStore& store, MainModel& model, QWidget* parent) -> QWidget* {
            return new ProfileBar(store, model, parent);
        },
        .lightsPanel = [](AppStore& store, QWidget* parent) -> QWidget* {
            return new LightsPanel(
                store.keyLights(),
                [](KeyLightsStore& keyLights, QWidget* section) -> QWidget* {
                    return new MyStylePanel(keyLights, MyStyleHosts::shipped(), section);
                },
                parent);
        },
        .keyColorButton = [](AppStore& store, const KeyPresentation& presentation, QWidget* parent)
            -> QWidget* { return new KeyColorButton(store.keyLights(), presentation, parent); },
    };
}

} // namespace kestrune

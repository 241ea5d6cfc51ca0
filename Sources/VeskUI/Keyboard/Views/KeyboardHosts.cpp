/*
 * Builds the factories with which the keyboard tab makes its profile bar, lights panel and
 * key-colour button. No view exists until its closure is called with a parent. The closures hold
 * references to the stores, the model and the main loop, but a copy of the navigation.
 */
#include "VeskUI/Keyboard/Views/KeyboardHosts.hpp"

#include "VeskUI/KeySchemes/Views/MyStylePanel.hpp"
#include "VeskUI/Keyboard/Views/KeyColorButton.hpp"
#include "VeskUI/Lights/Views/LightsPanel.hpp"
#include "VeskUI/Profiles/Views/ProfileBar.hpp"

namespace kestrune {

KeyboardHosts KeyboardHosts::shipped(ProfilesStore& profiles, KeyLightsStore& keyLights, MainModel& model,
                                     Executor& mainLoop, WindowNavigation navigation) {
    // Each view takes its place here once it exists.
    return {
        .profileBar = [&profiles, &model, &mainLoop, navigation](QWidget* parent) -> QWidget* {
            return new ProfileBar(profiles, model, mainLoop, navigation, parent);
        },
        .lightsPanel = [&keyLights](QWidget* parent) -> QWidget* {
            return new LightsPanel(
                keyLights,
                [](KeyLightsStore& lights, QWidget* section) -> QWidget* {
                    // This inner factory captures nothing: it works on the store and section it is
                    // handed when called.
                    return new MyStylePanel(lights, MyStyleHosts::shipped(), section);
                },
                parent);
        },
        .keyColorButton = [&keyLights](const KeyPresentation& presentation, QWidget* parent) -> QWidget* {
            return new KeyColorButton(keyLights, presentation, parent);
        },
    };
}

} // namespace kestrune

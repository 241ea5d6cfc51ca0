#include "VeskUI/Keyboard/KeyboardHosts.hpp"

#include "VeskUI/Profiles/ProfileBar.hpp"

namespace kestrune {

KeyboardHosts KeyboardHosts::shipped() {
    // Each view takes its place here once it exists.
    return {
        .profileBar = [](AppStore& store, MainModel& model, QWidget* parent) -> QWidget* {
            return new ProfileBar(store, model, parent);
        },
        .lightsPanel = {},
        .keyColorButton = {},
    };
}

} // namespace kestrune

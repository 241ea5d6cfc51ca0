#pragma once

// The views of other parts of the interface that the keyboard tab places: the profile bar above
// the drawing, the lights panel, and the key-colour button of the key panel and of the knob press's
// panel. Each is made on demand; one that is not there leaves its place empty.

#include "VeskUI/Services/WindowNavigation.hpp"

#include <functional>

class QWidget;

namespace kestrune {

class Executor;
class KeyLightsStore;
class MainModel;
class ProfilesStore;
struct KeyPresentation;

struct KeyboardHosts {
    // Each view is made inside its parent, whose font design it takes.
    using View = std::function<QWidget*(QWidget* parent)>;
    using KeyButton = std::function<QWidget*(const KeyPresentation& presentation, QWidget* parent)>;

    View profileBar;
    View lightsPanel;
    KeyButton keyColorButton;

    // The views the application ships, over the façades and the window's places given, which
    // outlive them.
    static KeyboardHosts shipped(ProfilesStore& profiles, KeyLightsStore& keyLights, MainModel& model,
                                 Executor& mainLoop, WindowNavigation navigation);
};

} // namespace kestrune

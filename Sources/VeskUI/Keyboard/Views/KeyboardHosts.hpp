#pragma once

// The views of other parts of the interface that the keyboard tab places: the profile bar above
// the drawing, the lights panel, and the key-colour button of the key panel and of the knob press's
// panel. Each is made on demand; one that is not there leaves its place empty.

#include <functional>

class QWidget;

namespace kestrune {

class AppStore;
class MainModel;
struct KeyPresentation;

struct KeyboardHosts {
    // Each view is made inside its parent, whose font design it takes.
    using AreaView = std::function<QWidget*(AppStore& store, MainModel& model, QWidget* parent)>;
    using StoreView = std::function<QWidget*(AppStore& store, QWidget* parent)>;
    using KeyButton =
        std::function<QWidget*(AppStore& store, const KeyPresentation& presentation, QWidget* parent)>;

    AreaView profileBar;
    StoreView lightsPanel;
    KeyButton keyColorButton;

    // The views the application ships.
    static KeyboardHosts shipped();
};

} // namespace kestrune

#pragma once

// The views of other parts of the interface that the keyboard tab places: the profile bar above
// the drawing, the lights panel, the panel of a selected key, and the pieces of a key's panel that
// the knob's press page shares (its colour and reset buttons, the warning about an action that
// cannot run, the action picker). Each is made on demand; one that is not there leaves its place
// empty.

#include "VeskRules/KeyControl.hpp"

#include <QString>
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
    using KeyView =
        std::function<QWidget*(AppStore& store, MainModel& model, KeyControl key, QWidget* parent)>;
    using KeyButton =
        std::function<QWidget*(AppStore& store, const KeyPresentation& presentation, QWidget* parent)>;
    using Notice = std::function<QWidget*(const QString& text, QWidget* parent)>;

    AreaView profileBar;
    StoreView lightsPanel;
    KeyView keyPanel;
    KeyView actionPicker;
    KeyButton keyColorButton;
    KeyButton keyResetButtons;
    Notice problemNotice;

    // The views the application ships.
    static KeyboardHosts shipped();
};

} // namespace kestrune

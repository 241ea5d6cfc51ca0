#include "VeskUI/Keyboard/KeyboardHosts.hpp"

#include "VeskUI/Actions/ActionPicker.hpp"

namespace kestrune {

KeyboardHosts KeyboardHosts::shipped() {
    // Each view takes its place here once it exists.
    KeyboardHosts hosts;
    hosts.actionPicker = [](AppStore& store, MainModel& model, KeyControl key, QWidget* parent) {
        return new ActionPicker(store, model, key, parent);
    };
    return hosts;
}

} // namespace kestrune

#include "VeskUI/Main/MainWindowAreas.hpp"

#include "VeskUI/Keyboard/KeyboardArea.hpp"

namespace kestrune {

MainWindowAreas MainWindowAreas::shipped() {
    // Each area takes its place here once its view exists.
    MainWindowAreas areas;
    areas.keyboard = [](AppStore& store, MainModel& model) {
        return new KeyboardArea(store, model, KeyboardHosts::shipped());
    };
    return areas;
}

} // namespace kestrune

#pragma once

// The views that the main window's root hosts but that other parts of the interface build: the
// first-run onboarding, the configuration-problem banner, the three areas and the help sheet.
// Each is made on demand; a view that is not there yet leaves its place empty.

#include <QWidget>
#include <functional>

namespace kestrune {

class AppStore;
class MainModel;

struct MainWindowAreas {
    // Makes the view for the store and the window's model; the root takes ownership.
    using View = std::function<QWidget*(AppStore& store, MainModel& model)>;

    View onboarding;
    View configurationBanner;
    View keyboard;
    View presets;
    View settings;
    // The help sheet, shown while the store asks for it.
    View help;

    // The views the application ships.
    static MainWindowAreas shipped();
};

} // namespace kestrune

#include "Kestrune/TrayPresence.hpp"

#include "Kestrune/TrayIcon.hpp"
#include "VeskRuntime/AppRuntime.hpp"

namespace kestrune {

TrayPresence::TrayPresence(TrayIcon& tray, AppRuntime& runtime, Executor& mainLoop, const Clock& clock,
                           std::function<MenuBarStore&()> content)
    : tray_(tray)
    , panel_(std::move(content))
    , watch_(MenuBarLiveState(runtime), mainLoop, clock,
             [&tray](const MenuBarIconLook& look) { tray.showLook(look); }) {
    tray_.retranslate();
    // The language is set from the configuration before this hears of it.
    languageChanges_ =
        runtime.configuration().observed().observe([this](const Configuration&) { tray_.retranslate(); });
    clicks_ = QObject::connect(&tray_, &TrayIcon::panelRequested,
                               [this](const QRect& iconGeometry) { panel_.openBeside(iconGeometry); });
}

TrayPresence::~TrayPresence() {
    QObject::disconnect(clicks_);
}

} // namespace kestrune

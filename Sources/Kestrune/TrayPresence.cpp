#include "Kestrune/TrayPresence.hpp"

#include "Kestrune/TrayIcon.hpp"
#include "VeskUI/Store/AppStore.hpp"

namespace kestrune {

TrayPresence::TrayPresence(TrayIcon& tray, AppStore& store)
    : tray_(tray)
    , panel_(store)
    , watch_(store, [&tray](const MenuBarIconLook& look) { tray.showLook(look); }) {
    tray_.retranslate();
    // The language is set from the configuration before this hears of it.
    languageChanges_ = store.configuration.observe([this](const Configuration&) { tray_.retranslate(); });
    clicks_ = QObject::connect(&tray_, &TrayIcon::panelRequested,
                               [this](const QRect& iconGeometry) { panel_.openBeside(iconGeometry); });
}

TrayPresence::~TrayPresence() {
    QObject::disconnect(clicks_);
}

} // namespace kestrune

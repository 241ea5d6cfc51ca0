#include "Kestrune/TrayPresence.hpp"

#include "Kestrune/TrayIcon.hpp"
#include "VeskRuntime/AppRuntime.hpp"

namespace kestrune {

TrayPresence::TrayPresence(TrayIcon& tray, AppRuntime& runtime, Executor& mainLoop, const Clock& clock,
                           std::function<MenuBarStore&()> content, std::optional<StandIn> standIn)
    : tray_(tray)
    , panel_(std::move(content))
    , standIn_(standIn ? std::make_unique<ShellIndicator>(std::move(standIn->bridge), tray, runtime, mainLoop,
                                                          std::move(standIn->shown))
                       : nullptr)
    , watch_(MenuBarLiveState(runtime), mainLoop, clock, [this](const MenuBarIconLook& look) {
        tray_.showLook(look);
        if (standIn_) {
            standIn_->refresh();
        }
    }) {
    retranslate();
    // The language is set from the configuration before this hears of it.
    languageChanges_ =
        runtime.configuration().observed().observe([this](const Configuration&) { retranslate(); });
    clicks_ = QObject::connect(&tray_, &TrayIcon::panelRequested,
                               [this](const QRect& iconGeometry) { panel_.openBeside(iconGeometry); });
}

void TrayPresence::retranslate() {
    tray_.retranslate();
    if (standIn_) {
        standIn_->refresh();
    }
}

TrayPresence::~TrayPresence() {
    // The tray outlives this object and the connected lambda has no receiver to end it, so a later
    // click would reach a destroyed panel.
    QObject::disconnect(clicks_);
}

} // namespace kestrune

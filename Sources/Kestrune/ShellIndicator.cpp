#include "Kestrune/ShellIndicator.hpp"

#include "Kestrune/ShellStrings.hpp"
#include "Kestrune/TrayIcon.hpp"
#include "Platform/DBus/DesktopBridge.hpp"
#include "VeskRules/L10n.hpp"

namespace kestrune {

namespace {

constexpr const char* openWindowItem = "open-window";
constexpr const char* pauseItem = "pause";
constexpr const char* quitItem = "quit";
// The panel's icons are 16 pixels; twice that for a high-density screen.
constexpr int indicatorSymbolSide = 32;

} // namespace

ShellIndicator::ShellIndicator(std::shared_ptr<DesktopBridge> bridge, TrayIcon& tray, AppRuntime& runtime,
                               Executor& mainLoop, std::function<void(bool shown)> shown)
    : bridge_(std::move(bridge))
    , tray_(tray)
    , live_(runtime) {
    bridge_->observeIndicator(mainLoop,
                              {[this](const std::string& item) { choose(item); }, std::move(shown)});
    // The pause item follows the pause even where the symbol shows something more urgent.
    status_ = live_.status().observe([this](const AppStatus&) { refresh(); });
    refresh();
}

ShellIndicator::~ShellIndicator() {
    bridge_->stopObservingIndicator();
    bridge_->hideIndicator();
}

void ShellIndicator::refresh() {
    // The tray panel's own words for its pause button.
    const bool paused = live_.status().value().isPaused;
    const std::string pause =
        L10n::tr(paused ? "Retomar o Kestrune" : "Pausar: o teclado volta às funções originais");
    bridge_->showIndicator(tray_.symbolPng(indicatorSymbolSide), tray_.toolTip().toStdString(),
                           {{openWindowItem, L10n::tr(ShellStrings::openWindow)},
                            {pauseItem, pause},
                            {quitItem, L10n::tr(ShellStrings::quit)}});
}

void ShellIndicator::choose(const std::string& item) {
    if (item == openWindowItem) {
        emit tray_.showWindowRequested();
    } else if (item == pauseItem) {
        live_.togglePaused();
    } else if (item == quitItem) {
        emit tray_.quitRequested();
    }
}

} // namespace kestrune

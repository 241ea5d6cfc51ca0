#pragma once

// Frontmost apps on Plasma and GNOME under Wayland: the active window our compositor add-on
// reports over the desktop bridge. Its desktop-entry ID names the app when the compositor knows
// one; otherwise the window's class is matched to desktop entries as on X11. Until the add-on
// runs (not installed, or GNOME not yet restarted) no frontmost app is known and profiles stay.

#include "Platform/Executors/Executor.hpp"
#include "VeskContext/AppActivations.hpp"
#include "VeskContext/WindowClassApps.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace kestrune {

class DesktopBridge;
struct BridgeWindow;

class BridgeAppActivations : public AppActivations {
public:
    // Reports arrive on `mainLoop`.
    BridgeAppActivations(Executor& mainLoop, std::vector<std::filesystem::path> entryFolders,
                         std::shared_ptr<DesktopBridge> bridge);
    ~BridgeAppActivations() override;

    std::optional<ActivatedApp> frontmost() override;
    void observe(Observer observer) override;
    void stopObserving() override;

private:
    DesktopBridge& bridge();
    ActivatedApp app(const BridgeWindow& window);

    Executor& mainLoop_;
    WindowClassApps apps_;
    std::shared_ptr<DesktopBridge> bridge_;
};

} // namespace kestrune

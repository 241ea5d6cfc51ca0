#pragma once

// Frontmost apps on a wlroots compositor (sway and kin): the activated toplevel of the
// foreign-toplevel protocol and the desktop entry its app_id belongs to, matched as a WM_CLASS is.
// The protocol names no process: an app is known by its app_id alone, which for the
// application's own windows is its own desktop-entry ID.

#include "Platform/Executors/Executor.hpp"
#include "VeskContext/AppActivations.hpp"
#include "VeskContext/WindowClassApps.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {

class WaylandToplevels;
struct WaylandToplevel;

class WlrootsAppActivations : public AppActivations {
public:
    // `display` as in $WAYLAND_DISPLAY, empty for $WAYLAND_DISPLAY itself. Reports arrive on `mainLoop`.
    WlrootsAppActivations(Executor& mainLoop, std::vector<std::filesystem::path> entryFolders,
                          std::string display = {});
    ~WlrootsAppActivations() override;

    std::optional<ActivatedApp> frontmost() override;
    void observe(Observer observer) override;
    void stopObserving() override;

private:
    WaylandToplevels* toplevels();
    ActivatedApp app(const WaylandToplevel& toplevel);

    Executor& mainLoop_;
    WindowClassApps apps_;
    std::string display_;
    std::unique_ptr<WaylandToplevels> toplevels_;
    bool failed_ = false;
};

} // namespace kestrune

#pragma once

// Frontmost apps on an X11 desktop: the active window, its owner's process and the desktop entry
// its WM_CLASS belongs to.

#include "Platform/Executors/Executor.hpp"
#include "VeskContext/AppActivations.hpp"
#include "VeskContext/WindowClassApps.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {

class X11Display;
class X11ActiveWindowWatcher;
struct X11WindowOwner;

class X11AppActivations : public AppActivations {
public:
    // `displayName` as in $DISPLAY, empty for $DISPLAY itself. Reports arrive on `mainLoop`.
    X11AppActivations(Executor& mainLoop, std::vector<std::filesystem::path> entryFolders,
                      std::string displayName = {});
    ~X11AppActivations() override;

    std::optional<ActivatedApp> frontmost() override;
    void observe(Observer observer) override;
    void stopObserving() override;

    // The app that owns a window.
    std::optional<ActivatedApp> app(const std::optional<X11WindowOwner>& owner);

private:
    X11Display* display();

    Executor& mainLoop_;
    WindowClassApps apps_;
    std::string displayName_;
    std::unique_ptr<X11Display> display_;
    bool displayFailed_ = false;
    std::unique_ptr<X11ActiveWindowWatcher> watcher_;
};

} // namespace kestrune

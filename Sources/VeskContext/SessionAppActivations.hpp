#pragma once

// The frontmost-app backend for the desktop the application runs on. Plasma and GNOME on Wayland
// show other apps' windows only to their own add-ons: there it is the desktop bridge to ours
// (`DesktopBridge::forSession`). Sessions without any display report no frontmost app, so
// profiles stay as they are.

#include "Platform/DBus/DesktopBridge.hpp"
#include "Platform/Executors/Executor.hpp"
#include "Platform/Session/DesktopSession.hpp"
#include "VeskContext/AppActivations.hpp"

#include <filesystem>
#include <memory>
#include <vector>

namespace kestrune {

std::shared_ptr<AppActivations> sessionAppActivations(const DesktopSession& session, Executor& mainLoop,
                                                      std::vector<std::filesystem::path> entryFolders,
                                                      std::shared_ptr<DesktopBridge> bridge);

} // namespace kestrune

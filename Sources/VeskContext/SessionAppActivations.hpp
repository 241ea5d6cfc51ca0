#pragma once

// The frontmost-app backend for the desktop the application runs on. Desktops without one of
// ours yet (Plasma and GNOME on Wayland, which show other apps' windows only to their own add-ons)
// and sessions without any display report no frontmost app, so profiles stay as they are.

#include "Platform/DesktopSession.hpp"
#include "Platform/Executor.hpp"
#include "VeskContext/AppActivations.hpp"

#include <filesystem>
#include <memory>
#include <vector>

namespace kestrune {

std::shared_ptr<AppActivations> sessionAppActivations(const DesktopSession& session, Executor& mainLoop,
                                                      std::vector<std::filesystem::path> entryFolders);

} // namespace kestrune

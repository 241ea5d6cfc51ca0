#pragma once

// The installed app a window belongs to, by the names the window gives itself: the two halves of
// an X11 WM_CLASS, or a Wayland app_id for both. A window that no desktop entry claims is named by
// its class, so profiles can still follow an app that was installed without one. The entries are
// read again when an applications folder changes.

#include "VeskContext/DesktopEntryIndex.hpp"
#include "VeskContext/FrontmostResolver.hpp"

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace kestrune {

class WindowClassApps {
public:
    explicit WindowClassApps(std::vector<std::filesystem::path> entryFolders);

    ActivatedApp app(std::int32_t pid, std::string_view instance, std::string_view className);

private:
    std::vector<std::filesystem::path> entryFolders_;
    std::optional<DesktopEntryIndex> index_;
};

} // namespace kestrune

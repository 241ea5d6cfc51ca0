#pragma once

#include "Platform/Input/DesktopInputSources.hpp"
#include "Platform/Input/XkbLayoutDescriptions.hpp"
#include "Platform/Wayland/SwayIpc.hpp"

#include <mutex>

namespace kestrune {

// sway's keyboard layouts, through its IPC: the layouts of its first keyboard, and switching every
// keyboard at once (the uinput device that types too). sway names its layouts by their
// descriptions; their XKB names are the lists it was started with (XKB_DEFAULT_LAYOUT and
// XKB_DEFAULT_VARIANT), when those hold one name for each.
class SwayInputSources final : public DesktopInputSources {
public:
    SwayInputSources(SwayIpc ipc, std::optional<std::string> layoutList,
                     std::optional<std::string> variantList,
                     std::filesystem::path rules = XkbLayoutDescriptions::systemRules);

    std::expected<DesktopInputSourceList, std::string> list() const override;
    std::expected<void, std::string> select(std::size_t index) override;

private:
    SwayIpc ipc_;
    std::vector<std::string> layouts_;
    std::vector<std::string> variants_;
    std::filesystem::path rules_;
    // Read when first needed: most sessions never type or switch a layout.
    mutable std::once_flag descriptionsRead_;
    mutable XkbLayoutDescriptions descriptions_;
};

} // namespace kestrune

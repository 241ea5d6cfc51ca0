#pragma once

#include "Platform/Input/DesktopInputSources.hpp"
#include "VeskEngine/System/SystemServices.hpp"

#include <memory>

namespace kestrune {

// A Wayland desktop's own input sources as the layouts to switch between: switching changes the
// source the desktop has in force, for every keyboard, as its own switcher does.
class DesktopInputSourceSwitching final : public InputSourceSwitching {
public:
    explicit DesktopInputSourceSwitching(std::shared_ptr<DesktopInputSources> sources);

    // Fail with `systemRefused` when the desktop does not answer.
    SystemResult<std::vector<std::string>> selectableSourceIDs() override;
    std::optional<std::string> currentSourceID() override;
    SystemResult<void> select(const std::string& sourceID) override;

private:
    std::shared_ptr<DesktopInputSources> sources_;
};

} // namespace kestrune

#pragma once

#include "VeskEngine/System/SystemServices.hpp"

#include <memory>

namespace kestrune {

class X11KeyboardGroups;

// The keyboard layouts of the X11 session as input sources, named as XKB names its groups.
// Without an X11 display there are none to switch, and switching is unsupported.
class X11InputSources final : public InputSourceSwitching {
public:
    explicit X11InputSources(std::unique_ptr<X11KeyboardGroups> groups);
    ~X11InputSources() override;

    SystemResult<std::vector<std::string>> selectableSourceIDs() override;
    std::optional<std::string> currentSourceID() override;
    SystemResult<void> select(const std::string& sourceID) override;

private:
    std::unique_ptr<X11KeyboardGroups> groups_;
};

} // namespace kestrune

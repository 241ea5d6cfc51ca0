#pragma once

#include "Platform/Input/DesktopInputSources.hpp"

#include <memory>

namespace kestrune {

class DesktopBridge;

// GNOME Shell's input sources, through our extension in the Shell: its input source manager's
// list, the source in force and activating another, as the Shell's own switcher does. An XKB
// source's id is its layout and variant ("de+nodeadkeys"); other kinds (input methods) have no
// layout to type with.
class ShellInputSources final : public DesktopInputSources {
public:
    explicit ShellInputSources(std::shared_ptr<DesktopBridge> bridge);

    std::expected<DesktopInputSourceList, std::string> list() const override;
    std::expected<void, std::string> select(std::size_t index) override;

private:
    std::shared_ptr<DesktopBridge> bridge_;
};

} // namespace kestrune

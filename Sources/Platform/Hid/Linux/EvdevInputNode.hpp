#pragma once

// The machine's event nodes, read through libevdev. Kept thin: everything above the read is tested
// against recorded streams, since test machines have no input devices.

#include "Platform/Hid/Linux/InputNode.hpp"

namespace kestrune {

class EvdevNodeOpener final : public InputNodeOpener {
public:
    std::expected<std::unique_ptr<InputNode>, int> open(const std::filesystem::path& node) override;
};

} // namespace kestrune

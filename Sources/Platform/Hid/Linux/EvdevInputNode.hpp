#pragma once

// The machine's event nodes, opened through libevdev and read straight, a batch a call. Kept thin:
// what the batches become is `EvdevEventStream`'s, everything above the read is tested against
// recorded streams, and the node itself in the kernel suite.

#include "Platform/Hid/Linux/InputNode.hpp"

namespace kestrune {

class EvdevNodeOpener final : public InputNodeOpener {
public:
    std::expected<std::unique_ptr<InputNode>, int> open(const std::filesystem::path& node) override;
};

} // namespace kestrune

#pragma once

// The keyboard layouts a Wayland desktop switches between, as the desktop itself keeps them: its
// list, the one in force, and switching to another. Asked each time, so a switch the user made
// meanwhile is seen.

#include "Platform/Input/LayoutKeys.hpp"

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {

struct DesktopInputSource {
    // How the desktop names it, which is also how it is chosen.
    std::string id;
    // Its XKB layout, when the desktop tells it.
    std::optional<XkbLayout> layout;

    bool operator==(const DesktopInputSource&) const = default;
};

struct DesktopInputSourceList {
    std::vector<DesktopInputSource> sources;
    // The place in `sources` of the one in force; none when the desktop does not say.
    std::optional<std::size_t> current;

    bool operator==(const DesktopInputSourceList&) const = default;
};

class DesktopInputSources {
public:
    virtual ~DesktopInputSources() = default;

    // Fails with a sentence for the log when the desktop does not answer.
    virtual std::expected<DesktopInputSourceList, std::string> list() const = 0;
    // Switches to the source at that place of the list.
    virtual std::expected<void, std::string> select(std::size_t index) = 0;
};

} // namespace kestrune

#pragma once

// The descriptions XKB gives its layouts and variants ("German (no dead keys)"), which is how
// sway names a keyboard's layouts, mapped back to the layout and variant they describe, as the
// system's XKB rules list them.

#include "Platform/Input/LayoutKeys.hpp"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

class XkbLayoutDescriptions {
public:
    static constexpr const char* systemRules = "/usr/share/X11/xkb/rules/evdev.xml";

    // Empty when the file cannot be read.
    static XkbLayoutDescriptions read(const std::filesystem::path& rules = systemRules);

    std::optional<XkbLayout> find(std::string_view description) const;

private:
    std::map<std::string, XkbLayout, std::less<>> layouts_;
};

} // namespace kestrune

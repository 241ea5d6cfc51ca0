#pragma once

// What the grant button and the state badge of a permission show, worked out from the status the
// host read from the store. Both are recomputed at every change of that status.

#include "VeskRuntime/AppStatus.hpp"
#include "VeskUI/Design/Tone.hpp"

#include <string>
#include <string_view>

namespace kestrune {

// The grant button: its title (tooltip and spoken name, translated) and whether it can be pressed.
// While another permission must come first the button names that one and stays disabled.
struct PermissionGrantPresentation {
    std::string title;
    bool isEnabled = true;

    PermissionGrantPresentation(AppPermission permission, const AppStatus& status);
    bool operator==(const PermissionGrantPresentation&) const = default;
};

// The colour a permission's state is drawn in, in the theme in force: positive once granted, a
// warning otherwise.
Tone tint(PermissionStatus status);

// The state badge: the state's text (translated), its symbol and, through `tint`, its colour.
struct PermissionBadgePresentation {
    PermissionStatus status;
    std::string text;
    std::string_view symbolName;

    explicit PermissionBadgePresentation(PermissionStatus status);
    bool operator==(const PermissionBadgePresentation&) const = default;
};

} // namespace kestrune

/*
 * Reports reduced motion only when the animation flag is present and reads false.
 */
#include "VeskUI/Design/MotionPreference.hpp"

namespace kestrune {

bool DesktopMotionPreference::reducesMotion() const {
    const auto animates = settings_.flag("org.gnome.desktop.interface", "enable-animations");
    return animates.has_value() && !*animates;
}

} // namespace kestrune

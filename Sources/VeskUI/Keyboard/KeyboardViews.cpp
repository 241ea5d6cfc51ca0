/*
 * Lists the keyboard tab's views in a fixed order: functions always come first, lights follow only
 * where supported.
 */
#include "VeskUI/Keyboard/KeyboardViews.hpp"

#include "VeskUI/Services/AppServices.hpp"

namespace kestrune {

std::vector<KeyboardView> availableKeyboardViews(const AppServices& services) {
    if (services.supportsLights()) {
        return {KeyboardView::functions, KeyboardView::lights};
    }
    return {KeyboardView::functions};
}

} // namespace kestrune

#include "VeskUI/Keyboard/KeyboardHosts.hpp"

namespace kestrune {

KeyboardHosts KeyboardHosts::shipped() {
    // Each view takes its place here once it exists.
    return {};
}

} // namespace kestrune

/*
 * Gives the application's version as the build sets it in KESTRUNE_VERSION.
 */
#include "Kestrune/Version.hpp"

namespace kestrune {

std::string_view applicationVersion() {
    return KESTRUNE_VERSION;
}

} // namespace kestrune

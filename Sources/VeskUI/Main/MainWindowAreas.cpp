#include "VeskUI/Main/MainWindowAreas.hpp"

namespace kestrune {

MainWindowAreas MainWindowAreas::shipped() {
    // Each area takes its place here once its view exists.
    return {};
}

} // namespace kestrune

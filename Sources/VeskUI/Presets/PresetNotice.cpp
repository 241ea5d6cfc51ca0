/*
 * Reads the name from whichever kind of notice is held, without copying.
 */
#include "VeskUI/Presets/PresetNotice.hpp"

namespace kestrune {

const std::string& PresetNotice::name() const {
    return std::visit([](const auto& notice) -> const std::string& { return notice.name; }, case_);
}

} // namespace kestrune

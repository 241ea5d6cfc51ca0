#pragma once

#include "Platform/Values/EnumTable.hpp"

namespace kestrune {

// Push to talk (`hold`) or one press on, the next off (`toggle`); stored by case name.
KESTRUNE_ENUM(DictationMode, hold, toggle);

} // namespace kestrune

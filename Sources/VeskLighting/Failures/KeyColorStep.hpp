#pragma once

#include "Platform/Values/EnumTable.hpp"

namespace kestrune {

// The step a two-step per-key operation did complete.
KESTRUNE_ENUM(KeyColorStep, tableWritten, effectRestored);

} // namespace kestrune

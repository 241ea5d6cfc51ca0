#pragma once

#include "Platform/Values/EnumTable.hpp"

namespace kestrune {

// The state of a system permission as the application reports it.
KESTRUNE_ENUM(PermissionStatus, granted, denied, unknown);

} // namespace kestrune

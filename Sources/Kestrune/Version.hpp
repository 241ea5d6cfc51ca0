/*
 * Declares the application's version, returned as a view that owns nothing.
 */
#pragma once

#include <string_view>

namespace kestrune {

std::string_view applicationVersion();

} // namespace kestrune

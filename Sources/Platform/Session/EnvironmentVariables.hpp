#pragma once

#include <functional>
#include <map>
#include <string>

namespace kestrune {

// The process environment, name to value.
using EnvironmentVariables = std::map<std::string, std::string, std::less<>>;

} // namespace kestrune

#include "VeskRuntime/AppRuntime.hpp"

namespace kestrune {

AppRuntime::AppRuntime(Configuration configuration, RuntimeServices& services)
    : configuration_(std::move(configuration), services) {}

} // namespace kestrune

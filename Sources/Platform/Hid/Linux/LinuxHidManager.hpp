#pragma once

#include "Platform/Hid/HidManager.hpp"
#include "Platform/Hid/Linux/LinuxHidSystemCore.hpp"

#include <memory>

namespace kestrune {

// A manager of the system's devices that reports what matches it as the core finds it.
std::unique_ptr<HidManager> makeLinuxHidManager(std::shared_ptr<LinuxHidSystem::Core> core,
                                                std::shared_ptr<LinuxHidSystem::Core::ManagerState> state);

} // namespace kestrune

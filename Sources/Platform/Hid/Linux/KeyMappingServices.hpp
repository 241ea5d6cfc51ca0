#pragma once

#include "Platform/Executors/Executor.hpp"
#include "Platform/Hid/HidEventServices.hpp"
#include "Platform/Hid/Linux/LinuxHidSystemCore.hpp"

#include <chrono>
#include <functional>
#include <memory>

namespace kestrune {

// The core's interfaces with event nodes as services whose key mapping silences keys
// (`LinuxHidSystem::keyMappingServices` says how), guarded against a main loop that stops answering.
std::unique_ptr<HidEventServices> makeKeyMappingServices(std::shared_ptr<LinuxHidSystem::Core> core,
                                                         Executor& mainLoop,
                                                         std::chrono::milliseconds stallLimit,
                                                         std::function<void()> onKeysChangedHands,
                                                         std::function<void()> onStall);

} // namespace kestrune

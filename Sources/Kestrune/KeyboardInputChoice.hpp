#pragma once

// Which keyboard input the application runs on, decided once at start: the machine's HID system when
// the Vesk R38 receiver is plugged in, else the simulated keyboard, which then works in a support
// folder of its own ("Kestrune-simulated"), so that nothing it does touches the real configuration.

#include "DeviceSimulator/SimulatedVeskKeyboard.hpp"
#include "Platform/Hid/HidSystem.hpp"
#include "Platform/Hid/Linux/SysfsHidTree.hpp"

#include <filesystem>
#include <memory>

namespace kestrune {

class KeyboardInputChoice {
public:
    // `configFolder` is the user's configuration folder, where both support folders live.
    static KeyboardInputChoice choose(const std::filesystem::path& configFolder, SysfsLayout layout = {});

    HidSystem& system() const { return *system_; }
    bool isSimulated() const { return keyboard_ != nullptr; }
    const std::filesystem::path& supportFolder() const { return supportFolder_; }
    // One sentence for the log.
    std::string description() const;

private:
    KeyboardInputChoice() = default;

    std::unique_ptr<HidSystem> system_;
    std::unique_ptr<SimulatedVeskKeyboard> keyboard_;
    std::filesystem::path supportFolder_;
};

} // namespace kestrune

#pragma once

// Which keyboard input the application runs on, decided once at start: the machine's HID system,
// which follows the Vesk R38 receiver as it is plugged in and out, unless the simulated keyboard was
// asked for. The simulated keyboard works in a support folder of its own ("Kestrune-simulated"), so
// that nothing it does touches the real configuration; it comes with its simulated receiver (the
// lighting channel) and its own key mapping, kept in that folder.

#include "DeviceSimulator/SimulatedReceiver.hpp"
#include "DeviceSimulator/SimulatedVeskKeyboard.hpp"
#include "Platform/Hid/HidEventServices.hpp"
#include "Platform/Hid/HidSystem.hpp"
#include "Platform/Hid/Linux/SysfsHidTree.hpp"
#include "Platform/Input/UinputDevice.hpp"

#include <filesystem>
#include <functional>
#include <memory>

namespace kestrune {

class Executor;
class DirectKeyTable;
class LinuxHidSystem;

class KeyboardInputChoice {
public:
    enum class Keyboard { machine, simulated };

    // `configFolder` is the user's configuration folder, where both support folders live; `layout`
    // is where the machine's devices are read; `uinput` makes every uinput device of the
    // application, the stand-ins and the posting sink's (the real calls when not given).
    static KeyboardInputChoice choose(Keyboard keyboard, const std::filesystem::path& configFolder,
                                      SysfsLayout layout = {}, std::shared_ptr<UinputPort> uinput = nullptr);
    // The support folder of a run on the keyboard: "Kestrune" in the configuration folder, or
    // "Kestrune-simulated" beside it.
    static std::filesystem::path supportFolderOf(Keyboard keyboard,
                                                 const std::filesystem::path& configFolder);

    HidSystem& system() const { return *system_; }
    bool isSimulated() const { return keyboard_ != nullptr; }
    const std::filesystem::path& supportFolder() const { return supportFolder_; }
    UinputPort& uinput() const { return *uinput_; }
    // One sentence for the log.
    std::string description() const;

    // The services whose key mapping silences taken keys: the receiver's event nodes, grabbed, with a
    // guard that gives them back when `mainLoop` stops answering, and `onKeysChangedHands` called on
    // it when the keys changed hands without a write saying so, and `onStall` on the guard's thread
    // once it gave them back (LinuxHidSystem); or the simulated keyboard's mapping in its support
    // folder. `mainLoop` must outlive them.
    std::unique_ptr<HidEventServices> keyMappingServices(Executor& mainLoop,
                                                         std::function<void()> onKeysChangedHands = {},
                                                         std::function<void()> onStall = {}) const;
    // The taken keys the receiver's input thread posts itself, without the main loop
    // (LinuxHidSystem); the simulated keyboard's keys all go through the main loop.
    void postTakenKeys(std::shared_ptr<const DirectKeyTable> table) const;

    // Null unless simulated.
    SimulatedVeskKeyboard* simulatedKeyboard() const { return keyboard_.get(); }
    SimulatedReceiver* simulatedReceiver() const { return receiver_.get(); }

private:
    KeyboardInputChoice() = default;

    std::shared_ptr<UinputPort> uinput_;
    std::unique_ptr<HidSystem> system_;
    LinuxHidSystem* machine_ = nullptr;
    std::unique_ptr<SimulatedVeskKeyboard> keyboard_;
    std::unique_ptr<SimulatedReceiver> receiver_;
    std::filesystem::path supportFolder_;
};

} // namespace kestrune

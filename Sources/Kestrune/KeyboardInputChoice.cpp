#include "Kestrune/KeyboardInputChoice.hpp"

#include "Platform/Hid/Linux/LinuxHidSystem.hpp"
#include "Platform/Hid/SimulatedHidSystem.hpp"
#include "VeskLighting/LightingReceiver.hpp"

#include <fmt/format.h>

namespace kestrune {

KeyboardInputChoice KeyboardInputChoice::choose(const std::filesystem::path& configFolder,
                                                SysfsLayout layout) {
    KeyboardInputChoice choice;
    auto machine = LinuxHidSystem::forMachine(LightingReceiver::vendorID, LightingReceiver::productID,
                                              std::move(layout));
    if (machine->isReceiverPresent()) {
        choice.system_ = std::move(machine);
        choice.supportFolder_ = configFolder / "Kestrune";
        return choice;
    }
    auto simulated = std::make_unique<SimulatedHidSystem>();
    choice.keyboard_ =
        std::make_unique<SimulatedVeskKeyboard>(*simulated, SimulatedVeskKeyboard::Link::receiver);
    choice.keyboard_->plugIn();
    choice.system_ = std::move(simulated);
    choice.supportFolder_ = configFolder / "Kestrune-simulated";
    return choice;
}

std::string KeyboardInputChoice::description() const {
    if (isSimulated()) {
        return fmt::format("No Vesk R38 receiver is plugged in: running on the simulated keyboard, in {}.",
                           supportFolder_.string());
    }
    return fmt::format("Reading the Vesk R38 receiver, in {}.", supportFolder_.string());
}

} // namespace kestrune

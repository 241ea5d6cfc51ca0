/*
 * Sets up the keyboard input on either the machine's HID system or a simulated one, and sends key
 * mapping calls to whichever was chosen. choose() sets exactly one of machine_ and keyboard_, and
 * the other members branch on which pointer is set. system_ owns the HID system in both cases,
 * while machine_ only points into it.
 */
#include "Kestrune/KeyboardInputChoice.hpp"

#include "DeviceSimulator/SimulatedKeyMappingStore.hpp"
#include "Platform/Hid/Linux/LinuxHidSystem.hpp"
#include "Platform/Hid/SimulatedHidSystem.hpp"
#include "VeskLighting/Channel/LightingReceiver.hpp"

#include <fmt/format.h>

namespace kestrune {

namespace {

// The simulated keyboard's key and media-key interfaces, as services of its key mapping.
constexpr std::uint64_t firstSimulatedService = 0x10;

} // namespace

KeyboardInputChoice KeyboardInputChoice::choose(Keyboard keyboard, const std::filesystem::path& configFolder,
                                                SysfsLayout layout, std::shared_ptr<UinputPort> uinput) {
    KeyboardInputChoice choice;
    // Filled in for both kinds of keyboard, so uinput() can dereference it without a check.
    choice.uinput_ = uinput ? std::move(uinput) : std::make_shared<LinuxUinputPort>();
    if (keyboard == Keyboard::machine) {
        auto machine = LinuxHidSystem::forMachine(LightingReceiver::vendorID, LightingReceiver::productID,
                                                  std::move(layout), choice.uinput_);
        // Taken before the move below empties `machine`; the object itself stays where it is, so
        // the pointer holds for as long as system_ owns it.
        choice.machine_ = machine.get();
        choice.system_ = std::move(machine);
        choice.supportFolder_ = supportFolderOf(keyboard, configFolder);
        return choice;
    }
    auto simulated = std::make_unique<SimulatedHidSystem>();
    choice.keyboard_ =
        std::make_unique<SimulatedVeskKeyboard>(*simulated, SimulatedVeskKeyboard::Link::receiver);
    choice.keyboard_->plugIn();
    // Moving the unique_ptr does not move the object, so the reference handed to the simulated
    // keyboard above still names it.
    choice.system_ = std::move(simulated);
    choice.receiver_ = std::make_unique<SimulatedReceiver>();
    choice.supportFolder_ = supportFolderOf(keyboard, configFolder);
    return choice;
}

std::filesystem::path KeyboardInputChoice::supportFolderOf(Keyboard keyboard,
                                                           const std::filesystem::path& configFolder) {
    return configFolder / (keyboard == Keyboard::machine ? std::string_view("Kestrune")
                                                         : SimulatedKeyMappingStore::supportFolderName);
}

// On the simulated keyboard the table is simply dropped.
void KeyboardInputChoice::postTakenKeys(std::shared_ptr<const DirectKeyTable> table) const {
    if (machine_ != nullptr) {
        machine_->postTakenKeys(std::move(table));
    }
}

std::unique_ptr<HidEventServices>
KeyboardInputChoice::keyMappingServices(Executor& mainLoop, std::function<void()> onKeysChangedHands,
                                        std::function<void()> onStall) const {
    if (machine_ != nullptr) {
        return machine_->keyMappingServices(mainLoop, std::move(onKeysChangedHands),
                                            LinuxHidSystem::defaultStallLimit, std::move(onStall));
    }
    // This branch uses neither `mainLoop` nor the two callbacks: with the simulated keyboard,
    // onKeysChangedHands and onStall are never called.
    auto mapping =
        std::make_unique<SimulatedKeyMappingStore>(SimulatedKeyMappingStore::folderIn(supportFolder_));
    const SimulatedVeskKeyboard::Identity& identity = keyboard_->identity();
    // Adds services 0x10 and 0x11, both under the simulated keyboard's own vendor and product
    // numbers.
    for (std::uint64_t service = 0; service < 2; ++service) {
        mapping->addService(identity.vendorID, identity.productID, firstSimulatedService + service);
    }
    return mapping;
}

std::string KeyboardInputChoice::description() const {
    if (isSimulated()) {
        return fmt::format("Running on the simulated keyboard, as asked, in {}.", supportFolder_.string());
    }
    // machine_ is set whenever isSimulated() is false. Presence is asked anew at each call, so the
    // sentence describes that moment, not the start.
    if (!machine_->isReceiverPresent()) {
        return fmt::format("No keyboard is connected: the Vesk R38 receiver is read once it is plugged in, "
                           "in {}.",
                           supportFolder_.string());
    }
    return fmt::format("Reading the Vesk R38 receiver, in {}.", supportFolder_.string());
}

} // namespace kestrune

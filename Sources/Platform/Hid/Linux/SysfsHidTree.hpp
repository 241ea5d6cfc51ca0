#pragma once

// The machine's HID interfaces as the kernel lists them in sysfs: one entry per device of the `hid`
// bus (one interface of a physical device), described with the same property keys as every HID
// service (`hid_key`), together with the event nodes the kernel made for it. Both roots can be
// moved, so that tests read a fixture tree.

#include "Platform/Hid/HidProperty.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace kestrune {

struct SysfsLayout {
    std::filesystem::path sysRoot = "/sys";
    std::filesystem::path devRoot = "/dev";
};

struct SysfsHidInterface {
    // The kernel's name for the interface ("0003:3554:FA09.0001"): new for every plug-in.
    std::string id;
    HidProperties properties;
    // Device nodes under the layout's `devRoot`, by name.
    std::vector<std::filesystem::path> eventNodes;
};

// Sorted by id; unreadable entries are left out, never an error.
std::vector<SysfsHidInterface> scanHidInterfaces(const SysfsLayout& layout);

} // namespace kestrune

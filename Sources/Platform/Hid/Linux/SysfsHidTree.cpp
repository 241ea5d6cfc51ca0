/*
 * Builds the list of HID interfaces from plain file reads in a sysfs tree. A scan resolves each
 * entry of the hid bus folder to its device folder, then takes ids from the uevent file, names
 * from the USB device above, usages from the report descriptor and event nodes from the input
 * folder. Of what is read, only the ids are required: without them the entry is dropped, while the
 * other parts fall back to empty values. No state is kept between scans.
 */
#include "Platform/Hid/Linux/SysfsHidTree.hpp"

#include "Platform/Hid/Linux/HidReportDescriptor.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

namespace kestrune {

namespace fs = std::filesystem;

namespace {

// Attribute files are small; a larger one is not what the kernel writes.
constexpr std::size_t attributeLimit = 8192;

// One byte more than the limit is asked for, so that a file of 8192 bytes passes and one of 8193
// is refused rather than cut short. An empty file gives an empty string, while one that cannot be
// opened gives nothing.
std::optional<std::string> readAttribute(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::string content(attributeLimit + 1, '\0');
    stream.read(content.data(), static_cast<std::streamsize>(content.size()));
    content.resize(static_cast<std::size_t>(stream.gcount()));
    if (content.size() > attributeLimit) {
        return std::nullopt;
    }
    return content;
}

std::string firstLine(std::string text) {
    if (const auto end = text.find('\n'); end != std::string::npos) {
        text.resize(end);
    }
    return text;
}

// The value of `key` in a `uevent` file ("KEY=value" lines).
std::optional<std::string> ueventValue(const std::string& uevent, std::string_view key) {
    std::string_view rest = uevent;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        // The equals sign must follow the key at once, so that HID_ID does not match a line such
        // as HID_IDX=1. The size check comes first because it keeps that index inside the line.
        if (line.size() > key.size() && line.starts_with(key) && line[key.size()] == '=') {
            return std::string(line.substr(key.size() + 1));
        }
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return std::nullopt;
}

// The whole text must be hexadecimal digits without a 0x prefix: "0000FA09" gives 64009, while an
// empty text, a trailing character or a value beyond 32 bits gives nothing.
std::optional<std::uint32_t> hexNumber(std::string_view text) {
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

struct HidId {
    std::uint32_t bus;
    std::uint32_t vendor;
    std::uint32_t product;
};

// "HID_ID=0003:00003554:0000FA09".
std::optional<HidId> parseHidId(std::string_view text) {
    const auto first = text.find(':');
    // In the example the colons sit at 4 and 13, so the vendor is the 13 - 4 - 1 = 8 characters
    // from 5, and the product starts at 14. A third colon would stay in the product's text and
    // make hexNumber refuse it.
    const auto second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos) {
        return std::nullopt;
    }
    const auto bus = hexNumber(text.substr(0, first));
    const auto vendor = hexNumber(text.substr(first + 1, second - first - 1));
    const auto product = hexNumber(text.substr(second + 1));
    if (!bus || !vendor || !product) {
        return std::nullopt;
    }
    return HidId{*bus, *vendor, *product};
}

std::string transportName(std::uint32_t bus) {
    switch (bus) {
    case 0x03:
        return "USB";
    case 0x05:
        return "Bluetooth";
    case 0x18:
        return "I2C";
    default:
        return "";
    }
}

// The USB device above an interface, whose attributes name the product and its maker.
std::optional<fs::path> usbParent(const fs::path& device, const fs::path& sysRoot) {
    std::error_code error;
    // Both paths must be canonical for the comparison with sysRoot to stop the climb. Should it
    // not match, the climb still ends at the filesystem's root, which has no relative part.
    for (fs::path at = device.parent_path();
         at != sysRoot && at.has_relative_path() && at != at.parent_path(); at = at.parent_path()) {
        if (fs::exists(at / "idVendor", error) && fs::exists(at / "idProduct", error)) {
            return at;
        }
    }
    return std::nullopt;
}

std::vector<fs::path> eventNodesOf(const fs::path& device, const fs::path& devRoot) {
    std::vector<fs::path> nodes;
    std::error_code error;
    for (const auto& input : fs::directory_iterator(device / "input", error)) {
        if (!input.path().filename().string().starts_with("input")) {
            continue;
        }
        for (const auto& child : fs::directory_iterator(input.path(), error)) {
            if (!child.path().filename().string().starts_with("event")) {
                continue;
            }
            const auto uevent = readAttribute(child.path() / "uevent");
            const auto name = uevent ? ueventValue(*uevent, "DEVNAME") : std::nullopt;
            // A node name never climbs out of the device folder.
            if (name && !name->empty() && name->find("..") == std::string::npos && !name->starts_with('/')) {
                // DEVNAME is relative to the device folder, such as input/event5; an absolute one
                // would replace devRoot in this join.
                nodes.push_back(devRoot / *name);
            }
        }
    }
    std::ranges::sort(nodes);
    return nodes;
}

HidProperty usagePairsProperty(const std::vector<HidCollectionUsage>& usages) {
    HidProperty::List pairs;
    for (const HidCollectionUsage& usage : usages) {
        pairs.emplace_back(HidProperty::Dictionary{{std::string(hid_key::deviceUsagePage), usage.page},
                                                   {std::string(hid_key::deviceUsage), usage.usage}});
    }
    return pairs;
}

std::optional<SysfsHidInterface> readInterface(const fs::path& entry, const SysfsLayout& layout) {
    std::error_code error;
    // The bus folder holds links into the device tree. usbParent climbs by path text alone, so it
    // needs the resolved path to reach the USB device.
    const fs::path device = fs::canonical(entry, error);
    if (error) {
        return std::nullopt;
    }
    const auto uevent = readAttribute(device / "uevent");
    const auto idText = uevent ? ueventValue(*uevent, "HID_ID") : std::nullopt;
    const auto id = idText ? parseHidId(*idText) : std::nullopt;
    if (!id) {
        return std::nullopt;
    }

    SysfsHidInterface interface{.id = entry.filename().string(), .properties = {}, .eventNodes = {}};
    HidProperties& properties = interface.properties;
    properties.emplace(hid_key::vendorID, id->vendor);
    properties.emplace(hid_key::productID, id->product);
    properties.emplace(hid_key::transport, transportName(id->bus));

    std::string product = ueventValue(*uevent, "HID_NAME").value_or("");
    std::string manufacturer;
    if (const auto usb = usbParent(device, fs::canonical(layout.sysRoot, error))) {
        // The USB product name wins over HID_NAME whenever its file can be read. Without a USB
        // parent, HID_NAME stays and the manufacturer is empty.
        if (auto name = readAttribute(*usb / "product")) {
            product = firstLine(std::move(*name));
        }
        manufacturer = firstLine(readAttribute(*usb / "manufacturer").value_or(""));
    }
    properties.emplace(hid_key::product, std::move(product));
    properties.emplace(hid_key::manufacturer, std::move(manufacturer));

    const std::string descriptor = readAttribute(device / "report_descriptor").value_or("");
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(descriptor.data());
    const auto usages = topLevelCollectionUsages({bytes, descriptor.size()});
    properties.emplace(hid_key::deviceUsagePairs, usagePairsProperty(usages));
    // The first collection counts as the primary one. Without any, the primary keys are absent,
    // while the pairs are still there as an empty list.
    if (!usages.empty()) {
        properties.emplace(hid_key::primaryUsagePage, usages.front().page);
        properties.emplace(hid_key::primaryUsage, usages.front().usage);
    }

    interface.eventNodes = eventNodesOf(device, layout.devRoot);
    return interface;
}

} // namespace

std::vector<SysfsHidInterface> scanHidInterfaces(const SysfsLayout& layout) {
    std::vector<SysfsHidInterface> interfaces;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(layout.sysRoot / "bus" / "hid" / "devices", error)) {
        if (auto interface = readInterface(entry.path(), layout)) {
            interfaces.push_back(std::move(*interface));
        }
    }
    std::ranges::sort(interfaces, {}, &SysfsHidInterface::id);
    return interfaces;
}

} // namespace kestrune

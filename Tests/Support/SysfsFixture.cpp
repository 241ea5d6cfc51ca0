/*
 * Builds a tree of plain files, folders and links under root_ that looks like sysfs and /dev to
 * code given layout(). addUsbDevice and addInterface decide where an interface's folder lies, and
 * both leave its contents to writeInterface, which also links the folder into the `hid` bus. The
 * links in that bus folder are what makes an interface present, so removal takes away only the
 * link.
 */
#include "SysfsFixture.hpp"

#include <fmt/format.h>
#include <fstream>

namespace kestrune::testing {

namespace fs = std::filesystem;

namespace {

// Creates the parent folders first, since a stream does not. Binary mode keeps descriptor bytes
// unchanged.
void writeFile(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

} // namespace

namespace descriptors {

std::vector<std::uint8_t> keyboard() {
    return {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x05, 0x07, 0x19, 0xE0, 0x29, 0xE7,
            0x15, 0x00, 0x25, 0x01, 0x75, 0x01, 0x95, 0x08, 0x81, 0x02, 0xC0};
}

std::vector<std::uint8_t> consumerAndSystem() {
    return {0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x01, 0x19, 0x00, 0x2A, 0x3C, 0x02, 0x75, 0x10,
            0x95, 0x01, 0x81, 0x00, 0xC0, 0x05, 0x01, 0x09, 0x80, 0xA1, 0x01, 0x85, 0x02, 0x19, 0x81,
            0x29, 0x83, 0x75, 0x01, 0x95, 0x03, 0x81, 0x02, 0x95, 0x05, 0x81, 0x01, 0xC0};
}

std::vector<std::uint8_t> vendorChannel() {
    return {0x06, 0x02, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x09, 0x02, 0x15, 0x00, 0x26, 0xFF,
            0x00, 0x75, 0x08, 0x95, 0x14, 0x81, 0x02, 0x09, 0x03, 0x91, 0x02, 0xC0};
}

std::vector<std::uint8_t> mouse() {
    return {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x09, 0x01, 0xA1, 0x00, 0x05, 0x09, 0x19, 0x01,
            0x29, 0x03, 0x15, 0x00, 0x25, 0x01, 0x95, 0x03, 0x75, 0x01, 0x81, 0x02, 0xC0, 0xC0};
}

std::vector<std::uint8_t> unclosed() {
    return {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x05, 0x07, 0x19, 0xE0};
}

} // namespace descriptors

std::vector<FixtureInterface> receiverInterfaces(int first) {
    // Ids count in hexadecimal and event nodes in decimal: with `first` 10 the ids end in 000A,
    // 000B and 000C, and the nodes are event10 and event11.
    const auto id = [&](int offset) { return fmt::format("0003:3554:FA09.{:04X}", first + offset); };
    return {{id(0), "Vesk Vesk R38 Receiver", descriptors::keyboard(), {fmt::format("event{}", first)}},
            {id(1),
             "Vesk Vesk R38 Receiver",
             descriptors::consumerAndSystem(),
             {fmt::format("event{}", first + 1)}},
            {id(2), "Vesk Vesk R38 Receiver", descriptors::vendorChannel(), {}}};
}

// Two receivers in one tree need `first` values at least three apart. Otherwise they share an id,
// and making the second link of that name throws.
void SysfsFixture::addReceiver(const std::string& usbPath, int first) {
    addUsbDevice(usbPath, 0x3554, 0xFA09, "Vesk R38 Receiver", "Vesk", receiverInterfaces(first));
}

SysfsFixture::SysfsFixture() {
    // Made in advance so that a tree without devices can still be listed, and because
    // writeInterface's link needs its parent folder to exist.
    fs::create_directories(root_ / "sys" / "bus" / "hid" / "devices");
    fs::create_directories(root_ / "dev" / "input");
}

void SysfsFixture::writeInterface(const fs::path& folder, const FixtureInterface& interface) {
    // Cuts the id at fixed columns: "0003:3554:FA09.0001" gives "0003", "3554" and "FA09". Ids
    // must keep these widths.
    const std::string bus = interface.id.substr(0, 4);
    const std::string vendor = interface.id.substr(5, 4);
    const std::string product = interface.id.substr(10, 4);
    // The vendor and product are padded to eight digits, as the kernel writes them:
    // HID_ID=0003:00003554:0000FA09.
    writeFile(folder / "uevent", fmt::format("DRIVER=hid-generic\nHID_ID={}:0000{}:0000{}\nHID_NAME={}\n"
                                             "MODALIAS=hid:b{}\n",
                                             bus, vendor, product, interface.hidName, bus));
    // Built from the range, so zero bytes in the descriptor do not cut it short.
    writeFile(folder / "report_descriptor",
              std::string(interface.descriptor.begin(), interface.descriptor.end()));
    int inputNumber = 0;
    for (const std::string& node : interface.eventNodes) {
        // Each node gets an input folder of its own, input10, input11 and so on. The count starts
        // again for each interface.
        const fs::path input = folder / "input" / fmt::format("input{}", 10 + inputNumber++);
        // The device numbers are the same for every node, so only DEVNAME tells nodes apart.
        writeFile(input / node / "uevent", fmt::format("MAJOR=13\nMINOR=70\nDEVNAME=input/{}\n", node));
        writeFile(root_ / "dev" / "input" / node, "");
    }
    // Linked last, so whoever reads the bus folder does not meet an interface whose files are
    // still missing.
    fs::create_directory_symlink(folder, root_ / "sys" / "bus" / "hid" / "devices" / interface.id);
}

void SysfsFixture::addUsbDevice(const std::string& usbPath, std::uint32_t vendor, std::uint32_t product,
                                const std::string& productName, const std::string& manufacturer,
                                const std::vector<FixtureInterface>& interfaces) {
    const fs::path usb = root_ / "sys" / "devices" / "pci0000:00" / "0000:00:14.0" / "usb1" / usbPath;
    // Lower-case digits as in sysfs, so 0xFA09 is written as "fa09", while the interface ids have
    // it in upper case.
    writeFile(usb / "idVendor", fmt::format("{:04x}\n", vendor));
    writeFile(usb / "idProduct", fmt::format("{:04x}\n", product));
    writeFile(usb / "product", productName + "\n");
    writeFile(usb / "manufacturer", manufacturer + "\n");
    int number = 0;
    for (const FixtureInterface& interface : interfaces) {
        // For the path "1-2" the interfaces go below "1-2:1.0", "1-2:1.1" and so on, in the order
        // given.
        writeInterface(usb / fmt::format("{}:1.{}", usbPath, number++) / interface.id, interface);
    }
}

void SysfsFixture::addInterface(const FixtureInterface& interface) {
    writeInterface(root_ / "sys" / "devices" / "virtual" / "misc" / "uhid" / interface.id, interface);
}

void SysfsFixture::removeInterface(const std::string& id) {
    // Removes the link itself and not the folder it points to; the event nodes under dev/input
    // stay too. An id that is not there is no error.
    fs::remove(root_ / "sys" / "bus" / "hid" / "devices" / id);
}

} // namespace kestrune::testing

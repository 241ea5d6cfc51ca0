/*
 * Reaches hidraw nodes through hidapi: it lists those of one device and opens one for reports. A
 * listing copies hidapi's linked list into entries, frees it and folds the entries by path; the
 * path of a listed interface is what opening takes. An open node is a handle that owns the hidapi
 * device until it is destroyed. Failures come back as errno values, with EIO standing in where
 * hidapi left none.
 */
#include "Platform/HidRaw/HidApiBus.hpp"

#include "Platform/Text/Text.hpp"

#include <algorithm>
#include <cerrno>
#include <hidapi.h>
#include <unistd.h>

namespace kestrune {

namespace {

// Takes each wchar_t as one whole code point, which fits the 32-bit wchar_t of Linux. A null
// pointer gives an empty string, so an entry without a product string is still listed.
std::string utf8(const wchar_t* wide) {
    std::string out;
    for (const wchar_t* c = wide; c != nullptr && *c != 0; ++c) {
        text::appendUtf8(out, static_cast<char32_t>(*c));
    }
    return out;
}

class HidApiHandle final : public HidRawHandle {
public:
    explicit HidApiHandle(hid_device* device)
        : device_(device) {}
    ~HidApiHandle() override { hid_close(device_); }

    // Copying is ruled out because two handles on one device would close it twice.
    HidApiHandle(const HidApiHandle&) = delete;
    HidApiHandle& operator=(const HidApiHandle&) = delete;

    int write(std::span<const std::uint8_t> report) override {
        // Cleared first, so that a value left by an earlier call is not taken for the reason of
        // this failure.
        errno = 0;
        const int written = hid_write(device_, report.data(), report.size());
        const int error = errno;
        // hidapi answers the number of bytes written; callers only get 0 for success.
        if (written >= 0) {
            return 0;
        }
        return error != 0 ? error : EIO;
    }

    int read(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) override {
        errno = 0;
        const int count =
            hid_read_timeout(device_, buffer.data(), buffer.size(), static_cast<int>(timeout.count()));
        const int error = errno;
        if (count >= 0) {
            return count;
        }
        // Negated so that errors and byte counts share one int: EIO, which is 5 on Linux, comes
        // back as -5, while 0 stays free for a timeout.
        return -(error != 0 ? error : EIO);
    }

private:
    hid_device* device_;
};

} // namespace

HidApiBus::HidApiBus() {
    hid_init();
}

HidApiBus& HidApiBus::shared() {
    static HidApiBus bus;
    return bus;
}

std::vector<HidRawInterfaceInfo> HidApiBus::enumerate(int vendorID, int productID) {
    std::vector<Entry> entries;
    hid_device_info* const list =
        hid_enumerate(static_cast<unsigned short>(vendorID), static_cast<unsigned short>(productID));
    for (const hid_device_info* info = list; info != nullptr; info = info->next) {
        // The strings are copied here because the list that holds them is freed after the loop.
        entries.push_back(Entry{.path = info->path != nullptr ? info->path : "",
                                .vendorID = info->vendor_id,
                                .productID = info->product_id,
                                .productName = utf8(info->product_string),
                                .interfaceNumber = info->interface_number,
                                .usage = {info->usage_page, info->usage}});
    }
    hid_free_enumeration(list);
    return groupByPath(entries);
}

std::expected<std::unique_ptr<HidRawHandle>, int> HidApiBus::open(const std::string& path) {
    // hidapi keeps no error number of a failed open; asking the node first tells a missing
    // permission apart from every other refusal.
    if (::access(path.c_str(), R_OK | W_OK) != 0) {
        return std::unexpected(errno);
    }
    errno = 0;
    hid_device* const device = hid_open_path(path.c_str());
    if (device == nullptr) {
        return std::unexpected(errno != 0 ? errno : EIO);
    }
    return std::make_unique<HidApiHandle>(device);
}

std::vector<HidRawInterfaceInfo> HidApiBus::groupByPath(const std::vector<Entry>& entries) {
    std::vector<HidRawInterfaceInfo> interfaces;
    for (const Entry& entry : entries) {
        // Interfaces are searched by path, so entries of one node need not follow each other. For
        // example, A with usage 1/6, B with 12/1, then A with 1/6 and 1/2 give A with two usages,
        // then B with one.
        auto found = std::ranges::find(interfaces, entry.path, &HidRawInterfaceInfo::path);
        if (found == interfaces.end()) {
            interfaces.push_back(HidRawInterfaceInfo{.path = entry.path,
                                                     .vendorID = entry.vendorID,
                                                     .productID = entry.productID,
                                                     .productName = entry.productName,
                                                     .interfaceNumber = entry.interfaceNumber,
                                                     .usages = {}});
            // Taken anew, as push_back may have moved the vector's storage and left the old
            // iterator invalid.
            found = std::prev(interfaces.end());
        }
        if (std::ranges::find(found->usages, entry.usage) == found->usages.end()) {
            found->usages.push_back(entry.usage);
        }
    }
    return interfaces;
}

} // namespace kestrune

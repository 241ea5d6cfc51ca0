#pragma once

// The machine's hidraw nodes through hidapi. hidapi lists one entry per top-level usage of each
// node; `groupByPath` folds them back into one interface per node.

#include "Platform/HidRaw/HidRawBus.hpp"

namespace kestrune {

class HidApiBus final : public HidRawBus {
public:
    // One entry of hidapi's enumeration: one usage of one node.
    struct Entry {
        std::string path;
        int vendorID = 0;
        int productID = 0;
        std::string productName;
        int interfaceNumber = -1;
        HidRawUsage usage;
    };

    // The process's one bus; hidapi is initialised once, on first use.
    static HidApiBus& shared();

    std::vector<HidRawInterfaceInfo> enumerate(int vendorID, int productID) override;
    std::expected<std::unique_ptr<HidRawHandle>, int> open(const std::string& path) override;

    // Entries of one path become one interface, at the place of its first entry, with the usages in
    // entry order (a usage listed twice is kept once).
    static std::vector<HidRawInterfaceInfo> groupByPath(const std::vector<Entry>& entries);

private:
    HidApiBus();
};

} // namespace kestrune

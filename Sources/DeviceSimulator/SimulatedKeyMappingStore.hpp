#pragma once

// The simulated keyboard's system key mapping: one record per simulated HID event-system service
// (vendor, product, registry ID and its mapping entries), each kept in a file of its own in a folder,
// written atomically, so that another process (the restore tool run by the crash watchdog) reads and
// writes the same mapping. Writes can be refused per service, as the system may refuse them.

#include "Platform/Files/LocalFileSystem.hpp"
#include "Platform/Hid/HidEventServices.hpp"
#include "Platform/Hid/HidReturn.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace kestrune {

class Environment;

struct SimulatedMappingEntry {
    std::uint64_t source = 0;
    std::uint64_t destination = 0;

    bool operator==(const SimulatedMappingEntry&) const = default;
};

struct SimulatedServiceRecord {
    std::int64_t vendorID = 0;
    std::int64_t productID = 0;
    std::uint64_t registryID = 0;
    std::vector<SimulatedMappingEntry> entries;

    bool operator==(const SimulatedServiceRecord&) const = default;
};

class SimulatedKeyMappingStore final : public HidEventServices {
public:
    explicit SimulatedKeyMappingStore(std::filesystem::path folder);

    // The simulated keyboard's support folder inside the user's configuration folder, and its key
    // mapping's folder inside that: the application and the restore tool must name the same one.
    static constexpr std::string_view supportFolderName = "Kestrune-simulated";
    static std::filesystem::path folderIn(const std::filesystem::path& supportFolder);

    // The folder the restore tool uses when it is told none: the one the application writes for this
    // user. None without a home folder.
    static std::optional<std::filesystem::path> defaultFolder(const Environment& environment);

    // A service with an empty mapping; an existing record of that registry ID is kept.
    void addService(std::int64_t vendorID, std::int64_t productID, std::uint64_t registryID);
    void removeService(std::uint64_t registryID);
    // From now on writes to that service are refused (or accepted again).
    void refuseWrites(std::uint64_t registryID, bool refuse = true);

    // Every record, by registry ID; unreadable files are left out.
    std::vector<SimulatedServiceRecord> records() const;
    std::optional<SimulatedServiceRecord> record(std::uint64_t registryID) const;
    // Replaces a record's entries: `error` when it is refused (or there is no such record),
    // `ioError` when its file cannot be written.
    HidReturn write(std::uint64_t registryID, std::vector<SimulatedMappingEntry> entries);

    std::vector<std::shared_ptr<HidEventService>> copyServices() override;

private:
    std::filesystem::path fileOf(std::uint64_t registryID) const;
    bool store(const SimulatedServiceRecord& record);

    std::filesystem::path folder_;
    LocalFileSystem files_;
    std::set<std::uint64_t> refusing_;
};

} // namespace kestrune

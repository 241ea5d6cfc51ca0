/*
 * Keeps key mappings as small JSON files and presents them through the HID event-service
 * interface. SimulatedKeyMappingStore reads and writes the files; copyServices() wraps the records
 * found in SimulatedEventService objects, which go back to the store whenever the mapping is read
 * or set. The files are the shared state: the mapping is not cached, so a change made by another
 * process shows at the next read. Refusals, in contrast, live in the memory of one store object. A
 * service refers to its store and must not outlive it.
 */
#include "DeviceSimulator/SimulatedKeyMappingStore.hpp"

#include "Platform/Files/UserFolders.hpp"
#include "Platform/Json/JsonReader.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace kestrune {

namespace {

// KeyMappingTool.cpp spells this key out for itself, so the two must change together.
constexpr std::string_view mappingKey = "UserKeyMapping";
constexpr std::string_view sourceKey = "HIDKeyboardModifierMappingSrc";
constexpr std::string_view destinationKey = "HIDKeyboardModifierMappingDst";
// A record holds a handful of mappings; anything larger is not one of ours.
constexpr std::size_t mostRecordBytes = 1 << 20;

// All or nothing: one missing number or malformed entry makes the whole record unreadable, so a
// damaged mapping is never taken over in part.
std::optional<SimulatedServiceRecord> decodeRecord(const std::string& text) {
    auto json = parseJson(text);
    if (!json || !json->is_object()) {
        return std::nullopt;
    }
    const auto number = [&](const char* key) -> std::optional<std::uint64_t> {
        const auto found = json->find(key);
        if (found == json->end() || !found->is_number_integer()) {
            return std::nullopt;
        }
        // A negative vendor or product passes through unsigned and is cast back below: -1 becomes
        // 18446744073709551615 and then -1 again.
        return found->get<std::uint64_t>();
    };
    const auto vendor = number("vendorID");
    const auto product = number("productID");
    const auto registry = number("registryID");
    const auto entries = json->find("entries");
    if (!vendor || !product || !registry || entries == json->end() || !entries->is_array()) {
        return std::nullopt;
    }
    SimulatedServiceRecord record{
        static_cast<std::int64_t>(*vendor), static_cast<std::int64_t>(*product), *registry, {}};
    for (const auto& entry : *entries) {
        // The order matters: the entry must be known to be an array of two before its elements are
        // indexed.
        if (!entry.is_array() || entry.size() != 2 || !entry[0].is_number_integer() ||
            !entry[1].is_number_integer()) {
            return std::nullopt;
        }
        record.entries.push_back({entry[0].get<std::uint64_t>(), entry[1].get<std::uint64_t>()});
    }
    return record;
}

std::string encodeRecord(const SimulatedServiceRecord& record) {
    // Starts as an array, not as the default null: a service without mappings must be written as
    // "[]", since decodeRecord refuses a record whose entries are no array.
    Json entries = Json::array();
    for (const auto& entry : record.entries) {
        // An entry is a pair, source first; decodeRecord relies on that order.
        entries.push_back(Json::array({entry.source, entry.destination}));
    }
    return Json{{"vendorID", record.vendorID},
                {"productID", record.productID},
                {"registryID", record.registryID},
                {"entries", std::move(entries)}}
        .dump(2);
}

// A service as copyServices() hands it out. Its own record supplies the identity, fixed when it
// was copied; the entries in that record are not consulted again, as the mapping is fetched from
// the store by registry ID.
class SimulatedEventService final : public HidEventService {
public:
    SimulatedEventService(SimulatedKeyMappingStore& store, SimulatedServiceRecord record)
        : store_(store)
        , record_(std::move(record)) {}

    std::uint64_t registryID() const override { return record_.registryID; }

    std::optional<HidProperty> property(std::string_view key) const override {
        if (key == hid_key::vendorID) {
            return HidProperty(record_.vendorID);
        }
        if (key == hid_key::productID) {
            return HidProperty(record_.productID);
        }
        if (key != mappingKey) {
            return std::nullopt;
        }
        // Read anew at each call. A service whose file has been removed since it was copied has no
        // mapping property, which differs from the empty list of a service that maps nothing.
        const auto current = store_.record(record_.registryID);
        if (!current) {
            return std::nullopt;
        }
        HidProperty::List list;
        for (const auto& entry : current->entries) {
            list.emplace_back(HidProperty::Dictionary{
                {std::string(sourceKey), static_cast<std::int64_t>(entry.source)},
                {std::string(destinationKey), static_cast<std::int64_t>(entry.destination)}});
        }
        return list;
    }

    // Replaces the whole mapping; an empty list clears it. The elements are all converted before
    // the store is called, so one bad element leaves the old mapping in place. Keys other than the
    // mapping's cannot be set.
    HidReturn setProperty(std::string_view key, const HidProperty& value) override {
        const HidProperty::List* list = value.list();
        if (key != mappingKey || list == nullptr) {
            return hid_return::error;
        }
        std::vector<SimulatedMappingEntry> entries;
        for (const HidProperty& element : *list) {
            const HidProperty* source = element.field(sourceKey);
            const HidProperty* destination = element.field(destinationKey);
            if (source == nullptr || destination == nullptr || !source->number() || !destination->number()) {
                return hid_return::error;
            }
            entries.push_back({static_cast<std::uint64_t>(*source->number()),
                               static_cast<std::uint64_t>(*destination->number())});
        }
        return store_.write(record_.registryID, std::move(entries));
    }

private:
    SimulatedKeyMappingStore& store_;
    SimulatedServiceRecord record_;
};

} // namespace

// A folder that cannot be created is not reported here: records() then finds nothing to list, and
// write() finds no record to change.
SimulatedKeyMappingStore::SimulatedKeyMappingStore(std::filesystem::path folder)
    : folder_(std::move(folder)) {
    (void)files_.createFolder(folder_);
}

std::filesystem::path SimulatedKeyMappingStore::folderIn(const std::filesystem::path& supportFolder) {
    return supportFolder / "SimulatedKeyMapping";
}

std::optional<std::filesystem::path> SimulatedKeyMappingStore::defaultFolder(const Environment& environment) {
    const std::optional<UserFolders> folders = UserFolders::of(environment);
    if (!folders) {
        return std::nullopt;
    }
    // For a configuration folder /home/u/.config this gives
    // /home/u/.config/Kestrune-simulated/SimulatedKeyMapping.
    return folderIn(folders->configHome / supportFolderName);
}

std::filesystem::path SimulatedKeyMappingStore::fileOf(std::uint64_t registryID) const {
    // The ID is in hexadecimal: 255 gives service-ff.json. records() finds the files by this
    // prefix and suffix, so the pattern must change in both places.
    return folder_ / fmt::format("service-{:x}.json", registryID);
}

bool SimulatedKeyMappingStore::store(const SimulatedServiceRecord& record) {
    return files_.writeFileAtomically(fileOf(record.registryID), encodeRecord(record)).has_value();
}

void SimulatedKeyMappingStore::addService(std::int64_t vendorID, std::int64_t productID,
                                          std::uint64_t registryID) {
    // A file that cannot be decoded counts as no record and is replaced by an empty mapping.
    if (!record(registryID)) {
        store({vendorID, productID, registryID, {}});
    }
}

// A refusal set for the ID outlasts the removal: a service added again under it still refuses
// writes until refuseWrites() lifts that.
void SimulatedKeyMappingStore::removeService(std::uint64_t registryID) {
    (void)files_.remove(fileOf(registryID));
}

void SimulatedKeyMappingStore::refuseWrites(std::uint64_t registryID, bool refuse) {
    if (refuse) {
        refusing_.insert(registryID);
    } else {
        refusing_.erase(registryID);
    }
}

std::optional<SimulatedServiceRecord> SimulatedKeyMappingStore::record(std::uint64_t registryID) const {
    const auto text = files_.readFile(fileOf(registryID), mostRecordBytes);
    return text ? decodeRecord(*text) : std::nullopt;
}

std::vector<SimulatedServiceRecord> SimulatedKeyMappingStore::records() const {
    std::vector<SimulatedServiceRecord> result;
    const auto names = files_.listFolder(folder_);
    for (const std::string& name : names.value_or(std::vector<std::string>{})) {
        if (!name.starts_with("service-") || !name.ends_with(".json")) {
            continue;
        }
        if (const auto text = files_.readFile(folder_ / name, mostRecordBytes)) {
            if (auto decoded = decodeRecord(*text)) {
                result.push_back(std::move(*decoded));
            }
        }
    }
    // Sorted by number, not by file name: service-10.json (16) comes after service-2.json (2),
    // though its name sorts first.
    std::ranges::sort(result, {}, &SimulatedServiceRecord::registryID);
    return result;
}

HidReturn SimulatedKeyMappingStore::write(std::uint64_t registryID,
                                          std::vector<SimulatedMappingEntry> entries) {
    // The record is read first to carry its vendor and product over; only the entries are
    // replaced.
    auto current = record(registryID);
    if (!current || refusing_.contains(registryID)) {
        return hid_return::error;
    }
    current->entries = std::move(entries);
    // The mapping lives in a file: a disk that takes no writes is no refusal of the keyboard's.
    return store(*current) ? hid_return::success : hid_return::ioError;
}

std::vector<std::shared_ptr<HidEventService>> SimulatedKeyMappingStore::copyServices() {
    std::vector<std::shared_ptr<HidEventService>> services;
    for (auto& record : records()) {
        // The services hold a reference to this store, not a share in it.
        services.push_back(std::make_shared<SimulatedEventService>(*this, std::move(record)));
    }
    return services;
}

} // namespace kestrune

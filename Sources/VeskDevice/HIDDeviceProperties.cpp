/*
 * Reads one interface's properties into a plain record. Each lookup may give null or a value of
 * another kind, and optionalInteger and text turn both into a missing value instead of
 * dereferencing null. Usages need more care than the other fields: both halves of a pair must be
 * present and in range before it is kept.
 */
#include "VeskDevice/HIDDeviceProperties.hpp"

#include <limits>

namespace kestrune::HIDDeviceProperties {

namespace {

std::optional<std::int64_t> optionalInteger(const HidProperty* property) {
    if (property == nullptr || property->number() == nullptr) {
        return std::nullopt;
    }
    return *property->number();
}

// Checks the range before the cast, as -1 would otherwise wrap to 4294967295 and pass for a usage.
std::optional<std::uint32_t> usageNumber(std::optional<std::int64_t> number) {
    if (!number || *number < 0 || *number > std::numeric_limits<std::uint32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(*number);
}

} // namespace

// A reported 0 and a missing number look the same to the caller; optionalInteger keeps them apart.
std::int64_t integer(const HidDevice& device, std::string_view key) {
    return optionalInteger(device.property(key)).value_or(0);
}

std::string text(const HidDevice& device, std::string_view key) {
    const HidProperty* property = device.property(key);
    return property != nullptr && property->text() != nullptr ? *property->text() : std::string();
}

// The primary values are passed on as optionals, not read with integer, because a missing one
// would become 0 and count as a valid half of a pair.
HIDInterfaceRecord record(const HidDevice& device) {
    return {
        .vendorID = integer(device, hid_key::vendorID),
        .productID = integer(device, hid_key::productID),
        .productName = text(device, hid_key::product),
        .manufacturer = text(device, hid_key::manufacturer),
        .transport = text(device, hid_key::transport),
        .usagePairs = usagePairs(device.property(hid_key::deviceUsagePairs),
                                 optionalInteger(device.property(hid_key::primaryUsagePage)),
                                 optionalInteger(device.property(hid_key::primaryUsage))),
    };
}

std::vector<HIDUsage> usagePairs(const HidProperty* property, std::optional<std::int64_t> primaryPage,
                                 std::optional<std::int64_t> primaryUsage) {
    std::vector<HIDUsage> pairs;
    if (const HidProperty::List* elements = property != nullptr ? property->list() : nullptr) {
        for (const HidProperty& element : *elements) {
            const auto page = usageNumber(optionalInteger(element.field(hid_key::deviceUsagePage)));
            const auto usage = usageNumber(optionalInteger(element.field(hid_key::deviceUsage)));
            // An element with only one usable half is skipped without affecting the others.
            if (page && usage) {
                pairs.push_back({*page, *usage});
            }
        }
    }
    // One good element is enough to leave the primary pair out, even if other elements were
    // dropped. The primary pair isn't added to a list that has usages.
    if (!pairs.empty()) {
        return pairs;
    }
    const auto page = usageNumber(primaryPage);
    const auto usage = usageNumber(primaryUsage);
    if (page && usage) {
        pairs.push_back({*page, *usage});
    }
    return pairs;
}

} // namespace kestrune::HIDDeviceProperties

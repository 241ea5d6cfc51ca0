#pragma once

// A device property as the HID service reports it: loosely typed, so that every reader decides for
// itself what a missing property or one of an unexpected kind means. Numbers are integers (the
// service reports every property we read as one); lists and dictionaries nest.

#include <concepts>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kestrune {

struct HidPropertyField;

class HidProperty {
public:
    using List = std::vector<HidProperty>;
    // Fields in the order the service gave them; keys are texts.
    using Dictionary = std::vector<HidPropertyField>;

    // Defined below the field type: a vector's members may be used only once its elements are complete.
    // Any integer type, so that a literal 0 is a number rather than a null text.
    template <std::integral Number>
        requires(!std::same_as<Number, bool>)
    HidProperty(Number number);
    HidProperty(std::string text);
    HidProperty(const char* text);
    HidProperty(List list);
    HidProperty(Dictionary dictionary);

    // Each gives the value when the property is of that kind, else null.
    const std::int64_t* number() const { return std::get_if<std::int64_t>(&value_); }
    const std::string* text() const { return std::get_if<std::string>(&value_); }
    const List* list() const { return std::get_if<List>(&value_); }
    const Dictionary* dictionary() const { return std::get_if<Dictionary>(&value_); }

    // The value of `key` when this is a dictionary that has it, else null.
    const HidProperty* field(std::string_view key) const;

    bool operator==(const HidProperty&) const;

private:
    std::variant<std::int64_t, std::string, List, Dictionary> value_;
};

struct HidPropertyField {
    std::string key;
    HidProperty value;

    bool operator==(const HidPropertyField&) const = default;
};

template <std::integral Number>
    requires(!std::same_as<Number, bool>)
HidProperty::HidProperty(Number number)
    : value_(static_cast<std::int64_t>(number)) {}

inline HidProperty::HidProperty(std::string text)
    : value_(std::move(text)) {}

inline HidProperty::HidProperty(const char* text)
    : value_(std::string(text)) {}

inline HidProperty::HidProperty(List list)
    : value_(std::move(list)) {}

inline HidProperty::HidProperty(Dictionary dictionary)
    : value_(std::move(dictionary)) {}

inline bool HidProperty::operator==(const HidProperty& other) const {
    return value_ == other.value_;
}

// All properties of one device, by key.
using HidProperties = std::map<std::string, HidProperty, std::less<>>;

// The property keys of the HID service that this program reads.
namespace hid_key {
inline constexpr std::string_view vendorID = "VendorID";
inline constexpr std::string_view productID = "ProductID";
inline constexpr std::string_view product = "Product";
inline constexpr std::string_view manufacturer = "Manufacturer";
inline constexpr std::string_view transport = "Transport";
inline constexpr std::string_view locationID = "LocationID";
inline constexpr std::string_view primaryUsagePage = "PrimaryUsagePage";
inline constexpr std::string_view primaryUsage = "PrimaryUsage";
inline constexpr std::string_view deviceUsagePairs = "DeviceUsagePairs";
// Keys inside each element of the usage pairs, and of usage matching criteria.
inline constexpr std::string_view deviceUsagePage = "DeviceUsagePage";
inline constexpr std::string_view deviceUsage = "DeviceUsage";
} // namespace hid_key

} // namespace kestrune

#pragma once

// The values a D-Bus message carries, as our own types. Replies read every D-Bus type: bytes and
// 16-bit numbers widen to the 32-bit ones, signatures read as texts, a variant reads as the value
// it holds, a dictionary with text keys as a `DBusDictionary` (other dictionaries as arrays of
// two-field structs). Sent, a `DBusDictionary` is the a{sv} of the desktop's option maps.

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace kestrune {

struct DBusValue;

struct DBusObjectPath {
    std::string path;

    bool operator==(const DBusObjectPath&) const = default;
};

// A descriptor in a reply: its place among the reply's descriptors.
struct DBusUnixFd {
    std::uint32_t index = 0;

    bool operator==(const DBusUnixFd&) const = default;
};

struct DBusArray {
    // The D-Bus type of every element ("s", "(ii)"), which an empty array needs too.
    std::string elementSignature;
    std::vector<DBusValue> elements;

    bool operator==(const DBusArray&) const;
};

struct DBusStruct {
    std::vector<DBusValue> fields;

    bool operator==(const DBusStruct&) const;
};

using DBusDictionary = std::map<std::string, DBusValue>;

using DBusValueBase =
    std::variant<bool, std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, double, std::string,
                 DBusObjectPath, DBusUnixFd, DBusArray, DBusStruct, DBusDictionary>;

struct DBusValue : DBusValueBase {
    using DBusValueBase::DBusValueBase;
    DBusValue() = default;
    // Out of line in DBusValue.cpp, as for every many-case value (CONTRIBUTING.md, "Code").
    DBusValue(const DBusValue& other);
    DBusValue(DBusValue&& other) noexcept;
    DBusValue& operator=(const DBusValue& other);
    DBusValue& operator=(DBusValue&& other) noexcept;
    ~DBusValue();

    // Its D-Bus type ("u", "a{sv}").
    std::string signature() const;

    bool operator==(const DBusValue& other) const;
};

inline bool DBusArray::operator==(const DBusArray&) const = default;
inline bool DBusStruct::operator==(const DBusStruct&) const = default;

} // namespace kestrune

#pragma once

// Strict, path-aware reading of parsed JSON.
//
// Decoders take a `JsonReader&` and return their value, throwing `JsonDecodeError` (or an error of
// their own) on damage; the reader that starts a run catches at the top and turns it into a result.
// Each reader knows the coding path of its value ("profiles.item 0.keys.f5") so that messages and
// errors can say where a problem is. A child reader refers to its parent: it must not outlive it,
// which is natural in recursive decoding, and it cannot be made from a temporary parent.

#include "Platform/Json/Json.hpp"

#include <concepts>
#include <cstdint>
#include <exception>
#include <expected>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

// What one decoding run carries besides the document: the place where tolerant readers record the
// items they left out, and the flags that change how commands are read.
struct DecodeContext {
    std::vector<std::string>* issueMessages = nullptr;
    bool skipUnknownCommands = false;
};

class JsonDecodeError : public std::exception {
public:
    enum class Kind { typeMismatch, valueNotFound, keyNotFound, dataCorrupted };

    JsonDecodeError(Kind kind, std::string path, std::string detail);

    Kind kind() const { return kind_; }
    const std::string& path() const { return path_; }
    const std::string& detail() const { return detail_; }
    // The detail with " (at <path>)" before its final full stop, or just the detail at the top of the
    // document.
    const char* what() const noexcept override { return message_.c_str(); }

private:
    Kind kind_;
    std::string path_;
    std::string detail_;
    std::string message_;
};

class JsonReader {
public:
    JsonReader(const Json& root, DecodeContext& context);

    const Json& json() const { return *value_; }
    DecodeContext& context() const { return *context_; }

    // The coding path: keys as themselves, list positions as "item N", joined with ".".
    std::string pathText() const;

    bool isNull() const;
    bool isObject() const;
    bool isArray() const;
    bool isString() const;

    // Objects. `contains` is true for a member that is present, null included.
    bool contains(std::string_view key) const;
    // The member, which must be present and not null (keyNotFound / valueNotFound otherwise).
    JsonReader member(std::string_view key) const&;
    // The member, or none when it is absent or null.
    std::optional<JsonReader> optionalMember(std::string_view key) const&;
    // A child refers to its parent, so none can be made from a temporary one: name the parent.
    JsonReader member(std::string_view key) const&& = delete;
    std::optional<JsonReader> optionalMember(std::string_view key) const&& = delete;
    // The keys of an object in the tree's order (sorted); typeMismatch for anything but an object.
    std::vector<std::string_view> keys() const;

    // Lists: typeMismatch for anything but a list.
    std::size_t size() const;
    JsonReader item(std::size_t index) const&;
    JsonReader item(std::size_t index) const&& = delete;

    // Scalars of exactly the named JSON type: `true` is not a number and 1 is not a boolean.
    bool boolean() const;
    std::string string() const;
    double number() const;
    // A whole number within the range of I; 3.0 reads as 3, 3.5 and 70000 (for std::uint16_t) fail.
    template <std::integral I> I integer() const;

    // Shorthands for the common member reads.
    std::string string(std::string_view key) const { return member(key).string(); }
    std::optional<std::string> optionalString(std::string_view key) const;
    bool boolean(std::string_view key) const { return member(key).boolean(); }
    std::optional<bool> optionalBoolean(std::string_view key) const;
    double number(std::string_view key) const { return member(key).number(); }
    std::optional<double> optionalNumber(std::string_view key) const;
    template <std::integral I> I integer(std::string_view key) const { return member(key).integer<I>(); }
    template <std::integral I> std::optional<I> optionalInteger(std::string_view key) const {
        if (auto value = optionalMember(key)) {
            return value->integer<I>();
        }
        return std::nullopt;
    }

    // Throws dataCorrupted at this reader's path.
    [[noreturn]] void fail(std::string detail) const;

private:
    JsonReader(const Json& value, const JsonReader& parent, std::string_view key);
    JsonReader(const Json& value, const JsonReader& parent, std::size_t index);

    // A whole number from `min` to `max`, returned as its value modulo 2^64 so that one signature
    // serves every integer type up to std::uint64_t (the caller's cast restores it exactly).
    std::int64_t wholeNumber(std::int64_t min, std::uint64_t max) const;
    [[noreturn]] void typeMismatch(std::string_view expected) const;
    void requireObject() const;

    const Json* value_;
    DecodeContext* context_;
    const JsonReader* parent_ = nullptr;
    std::string_view key_; // a view of the key held by the tree, so it lives as long as the value
    std::size_t index_ = 0;
    bool isListItem_ = false;
};

template <std::integral I> I JsonReader::integer() const {
    if constexpr (std::same_as<I, bool>) {
        return boolean();
    } else {
        const std::int64_t min =
            std::is_signed_v<I> ? static_cast<std::int64_t>(std::numeric_limits<I>::min()) : 0;
        const auto max = static_cast<std::uint64_t>(std::numeric_limits<I>::max());
        return static_cast<I>(wholeNumber(min, max));
    }
}

// Parsing refuses invalid UTF-8 anywhere in the text and nesting deeper than `maxDepth` (deep trees
// exhaust the stack when they are copied or dumped). Never throws. When an object repeats a key, the
// last value wins.
struct JsonParseError {
    std::string message;
};

inline constexpr int defaultJsonMaxDepth = 256;

[[nodiscard]] std::expected<Json, JsonParseError> parseJson(std::string_view text,
                                                            int maxDepth = defaultJsonMaxDepth);

// Writing refuses a tree that holds a non-finite number: it would be written as null and could not
// be read back, and a string that is not valid UTF-8. Keys come out sorted; neither form ends with a
// line break (callers that write a file add their own).
struct JsonWriteError {
    std::string message;
};

[[nodiscard]] std::expected<std::string, JsonWriteError> writeJsonPretty(const Json& tree);  // 2-space indent
[[nodiscard]] std::expected<std::string, JsonWriteError> writeJsonCompact(const Json& tree); // no spaces

} // namespace kestrune

/*
 * Gives typed, checked access to a JSON tree, and does the parsing and writing around it. Parsing
 * refuses bad encoding, excessive depth and NUL bytes before the library sees the text. A reader
 * only points into the tree, and child readers link to their parent, so the tree and the parents
 * must outlive them. The path is put together from those links when it is asked for, as when an
 * error is thrown. Reading reports damage by throwing JsonDecodeError, while parsing and writing
 * catch the library's exceptions and return a result.
 */
#include "Platform/Json/JsonReader.hpp"

#include "Platform/Text/Text.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

namespace kestrune {

namespace {

std::string describe(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "a list";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::binary:
    case Json::value_t::discarded:
        break;
    }
    return "an unsupported value";
}

// "Expected a string but found a number (at profiles.item 0.name)."
std::string composeMessage(const std::string& path, const std::string& detail) {
    if (path.empty()) {
        return detail;
    }
    // The full stop is taken off and put back after the path; a detail without one gets none.
    const bool endsSentence = detail.ends_with('.');
    return (endsSentence ? detail.substr(0, detail.size() - 1) : detail) + " (at " + path + ")" +
           (endsSentence ? "." : "");
}

// The library's messages start with an identifier in brackets that says nothing to a reader.
std::string withoutExceptionId(std::string_view message) {
    if (message.starts_with('[')) {
        // A message with no closing "] " is kept whole.
        if (const std::size_t close = message.find("] "); close != std::string_view::npos) {
            message.remove_prefix(close + 2);
        }
    }
    return std::string(message);
}

// Finds the first place where brackets outside strings nest deeper than `maxDepth`. A linear scan, so
// that hostile nesting is refused before any recursive code sees it. It tokenises strings exactly as a
// JSON parser does for every valid prefix of the text, and the parser stops at the first invalid token,
// so the parser never nests deeper than this scan measures.
std::optional<std::size_t> excessiveNesting(std::string_view text, int maxDepth) {
    // Never goes below 0: a stray closing bracket must not earn room for deeper nesting later in
    // the text.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t offset = 0; offset < text.size(); ++offset) {
        const char c = text[offset];
        if (inString) {
            // The character after a backslash is passed over whatever it is, so \" does not end
            // the string, while the quote in \\" does.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With `maxDepth` 2, "[[[" is refused at offset 2, counted from 0, while "[[],[]]"
            // passes, since its inner lists lie side by side.
            if (++depth > maxDepth) {
                return offset;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

// Asks for `atRoot` instead of testing for an empty parent path, because a member with the key ""
// also has an empty path: its own member "a" is ".a", not "a".
std::string memberPath(const std::string& parent, bool atRoot, std::string_view component) {
    return atRoot ? std::string(component) : parent + "." + std::string(component);
}

// Walks the tree without recursion and names the first non-finite number, if any.
std::optional<std::string> nonFiniteNumberPath(const Json& tree) {
    // The entry pushed last is visited first, so when a list holds two such numbers the later one
    // is named.
    std::vector<std::pair<const Json*, std::string>> pending{{&tree, std::string()}};
    while (!pending.empty()) {
        // The entry is moved out before the pop, so its path outlives the pushes below, which may
        // also reallocate the stack.
        auto [value, path] = std::move(pending.back());
        const bool atRoot = value == &tree;
        pending.pop_back();
        if (value->is_number_float() && !std::isfinite(value->get<double>())) {
            return path;
        }
        if (value->is_object()) {
            for (auto member = value->begin(); member != value->end(); ++member) {
                pending.emplace_back(&member.value(), memberPath(path, atRoot, member.key()));
            }
        } else if (value->is_array()) {
            for (std::size_t index = 0; index < value->size(); ++index) {
                pending.emplace_back(&(*value)[index],
                                     memberPath(path, atRoot, "item " + std::to_string(index)));
            }
        }
    }
    return std::nullopt;
}

std::expected<std::string, JsonWriteError> writeJson(const Json& tree, int indent) {
    if (const auto path = nonFiniteNumberPath(tree)) {
        return std::unexpected(JsonWriteError{
            composeMessage(*path, "Cannot write a number that is not finite (NaN or infinity).")});
    }
    // The strict handler makes dump throw on a string that is not valid UTF-8, instead of
    // replacing or dropping bytes; the catch turns that into a result.
    try {
        // Keys come out sorted because the tree's objects are ordered maps.
        return tree.dump(indent, ' ', false, Json::error_handler_t::strict);
    } catch (const std::exception& error) {
        return std::unexpected(JsonWriteError{"Cannot write the JSON: " + withoutExceptionId(error.what())});
    }
}

} // namespace

// The message is composed from the two members before it, so `path_` and `detail_` must stay
// declared ahead of `message_`: members are initialised in the order of declaration.
JsonDecodeError::JsonDecodeError(Kind kind, std::string path, std::string detail)
    : kind_(kind)
    , path_(std::move(path))
    , detail_(std::move(detail))
    , message_(composeMessage(path_, detail_)) {}

// A reader made here has no parent, which is what ends the walk in pathText.
JsonReader::JsonReader(const Json& root, DecodeContext& context)
    : value_(&root)
    , context_(&context) {}

// Only a view of `key` is kept, so callers pass the key stored in the tree, not the text they
// searched with.
JsonReader::JsonReader(const Json& value, const JsonReader& parent, std::string_view key)
    : value_(&value)
    , context_(parent.context_)
    , parent_(&parent)
    , key_(key) {}

JsonReader::JsonReader(const Json& value, const JsonReader& parent, std::size_t index)
    : value_(&value)
    , context_(parent.context_)
    , parent_(&parent)
    , index_(index)
    , isListItem_(true) {}

// Climbs from this reader to the root, then joins the steps in reverse: "name" in the first item
// of "profiles" gives "profiles.item 0.name". The root adds nothing, so its own path is empty.
std::string JsonReader::pathText() const {
    std::vector<const JsonReader*> chain;
    for (const JsonReader* reader = this; reader->parent_ != nullptr; reader = reader->parent_) {
        chain.push_back(reader);
    }
    std::string path;
    for (auto reader = chain.rbegin(); reader != chain.rend(); ++reader) {
        if (reader != chain.rbegin()) {
            path += '.';
        }
        if ((*reader)->isListItem_) {
            path += "item " + std::to_string((*reader)->index_);
        } else {
            path += (*reader)->key_;
        }
    }
    return path;
}

bool JsonReader::isNull() const {
    return value_->is_null();
}
bool JsonReader::isObject() const {
    return value_->is_object();
}
bool JsonReader::isArray() const {
    return value_->is_array();
}
bool JsonReader::isString() const {
    return value_->is_string();
}

// Anything but an object has no members, so it contains none.
bool JsonReader::contains(std::string_view key) const {
    return value_->is_object() && value_->find(key) != value_->end();
}

JsonReader JsonReader::member(std::string_view key) const& {
    requireObject();
    const auto found = value_->find(key);
    if (found == value_->end()) {
        throw JsonDecodeError(JsonDecodeError::Kind::keyNotFound, pathText(),
                              "No value for the key \"" + std::string(key) + "\".");
    }
    // A missing key was reported at the object's path, as there is no child to name; a null is
    // reported at the child's own path, hence the child is made before the test.
    JsonReader child(found.value(), *this, std::string_view(found.key()));
    if (child.isNull()) {
        throw JsonDecodeError(JsonDecodeError::Kind::valueNotFound, child.pathText(),
                              "Expected a value but found null.");
    }
    return child;
}

std::optional<JsonReader> JsonReader::optionalMember(std::string_view key) const& {
    requireObject();
    const auto found = value_->find(key);
    if (found == value_->end() || found->is_null()) {
        return std::nullopt;
    }
    // `found.key()` and not `key`: the argument may be a temporary string that is gone before the
    // reader is.
    return JsonReader(found.value(), *this, std::string_view(found.key()));
}

std::vector<std::string_view> JsonReader::keys() const {
    requireObject();
    // The views point at the keys inside the tree and hold only while the tree does.
    std::vector<std::string_view> names;
    names.reserve(value_->size());
    for (auto member = value_->begin(); member != value_->end(); ++member) {
        names.emplace_back(member.key());
    }
    return names;
}

std::size_t JsonReader::size() const {
    if (!value_->is_array()) {
        typeMismatch("a list");
    }
    return value_->size();
}

JsonReader JsonReader::item(std::size_t index) const& {
    // size() also checks the type, so anything but a list fails as a typeMismatch before the index
    // is looked at.
    const std::size_t count = size();
    if (index >= count) {
        throw JsonDecodeError(JsonDecodeError::Kind::valueNotFound, pathText(),
                              "Expected an item at position " + std::to_string(index) + " but the list has " +
                                  std::to_string(count) + " items.");
    }
    return JsonReader((*value_)[index], *this, index);
}

bool JsonReader::boolean() const {
    if (!value_->is_boolean()) {
        typeMismatch("a boolean");
    }
    return value_->get<bool>();
}

std::string JsonReader::string() const {
    if (!value_->is_string()) {
        typeMismatch("a string");
    }
    return value_->get<std::string>();
}

double JsonReader::number() const {
    if (!value_->is_number()) {
        typeMismatch("a number");
    }
    // Integers are accepted too, but beyond 2^53 a double cannot hold each one exactly, so a large
    // one may come back rounded.
    return value_->get<double>();
}

std::optional<std::string> JsonReader::optionalString(std::string_view key) const {
    // Absent and null both give none, but a value of another type still throws.
    if (auto value = optionalMember(key)) {
        return value->string();
    }
    return std::nullopt;
}

std::optional<bool> JsonReader::optionalBoolean(std::string_view key) const {
    if (auto value = optionalMember(key)) {
        return value->boolean();
    }
    return std::nullopt;
}

std::optional<double> JsonReader::optionalNumber(std::string_view key) const {
    if (auto value = optionalMember(key)) {
        return value->number();
    }
    return std::nullopt;
}

void JsonReader::fail(std::string detail) const {
    throw JsonDecodeError(JsonDecodeError::Kind::dataCorrupted, pathText(), std::move(detail));
}

std::int64_t JsonReader::wholeNumber(std::int64_t min, std::uint64_t max) const {
    // fail throws, so a call to this lambda ends the read, and the casts after each call see only
    // values in range.
    const auto outOfRange = [&] {
        fail("Expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
             " but found " + value_->dump() + ".");
    };
    // This test must come first, since is_number_integer is true for unsigned values as well.
    // `min` needs no check here because integer() passes 0 or a negative number.
    if (value_->is_number_unsigned()) {
        const auto value = value_->get<std::uint64_t>();
        if (value > max) {
            outOfRange();
        }
        // Values from 2^63 up wrap to negative: 2^64 - 1 is returned as -1, and the cast to
        // std::uint64_t in integer() restores it.
        return static_cast<std::int64_t>(value);
    }
    if (value_->is_number_integer()) {
        const auto value = value_->get<std::int64_t>();
        // The sign is tested before the cast, as -5 turned unsigned would be 2^64 - 5 and look too
        // large.
        if (value < min || (value > 0 && static_cast<std::uint64_t>(value) > max)) {
            outOfRange();
        }
        return value;
    }
    if (!value_->is_number_float()) {
        typeMismatch("a whole number");
    }
    const double value = value_->get<double>();
    // Infinity equals its own trunc, so it needs the separate isfinite test; 3.0 passes both and
    // 3.5 fails the second.
    if (!std::isfinite(value) || std::trunc(value) != value) {
        fail("Expected a whole number but found " + value_->dump() + ".");
    }
    // 2^63 and 2^64 are exact in a double; a whole double inside them converts without overflow.
    constexpr double twoTo63 = 9223372036854775808.0;
    constexpr double twoTo64 = 18446744073709551616.0;
    if (value < 0) {
        // The comparison with -2^63 comes before the cast, because converting a double outside the
        // target's range is undefined. -2^63 itself fits.
        if (value < -twoTo63 || static_cast<std::int64_t>(value) < min) {
            outOfRange();
        }
        return static_cast<std::int64_t>(value);
    }
    // The same order as above. For std::uint16_t, 70000.0 passes the first test and fails against
    // the `max` of 65535.
    if (value >= twoTo64 || static_cast<std::uint64_t>(value) > max) {
        outOfRange();
    }
    // Goes through std::uint64_t because a double from 2^63 up does not fit std::int64_t directly.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(value));
}

void JsonReader::typeMismatch(std::string_view expected) const {
    throw JsonDecodeError(JsonDecodeError::Kind::typeMismatch, pathText(),
                          "Expected " + std::string(expected) + " but found " + describe(*value_) + ".");
}

// The library's find gives end() for anything but an object, so without this check a list would be
// reported as lacking the key, or its optional member would pass as absent.
void JsonReader::requireObject() const {
    if (!value_->is_object()) {
        typeMismatch("an object");
    }
}

// Duplicate keys in an object: the last one wins, as the parser assigns members in order.
std::expected<Json, JsonParseError> parseJson(std::string_view text, int maxDepth) {
    if (!text::isValidUtf8(text)) {
        return std::unexpected(JsonParseError{"The text is not valid UTF-8."});
    }
    // Has to run before Json::parse, so that no tree deeper than `maxDepth` is ever built.
    if (const auto offset = excessiveNesting(text, maxDepth)) {
        return std::unexpected(JsonParseError{"The JSON nests deeper than " + std::to_string(maxDepth) +
                                              " levels (at byte " + std::to_string(*offset) + ")."});
    }
    // The parser takes a NUL byte for the end of the text and would accept "123" followed by one
    // (and whatever comes after it); JSON holds none anywhere, not even inside a string.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        // Counted from 1, as in the library's own parse errors: "123" followed by a NUL is
        // reported at byte 4.
        return std::unexpected(JsonParseError{"The text is not valid JSON: parse error at byte " +
                                              std::to_string(nul + 1) + ": a NUL byte."});
    }
    try {
        return Json::parse(text);
    } catch (const std::exception& error) {
        return std::unexpected(
            JsonParseError{"The text is not valid JSON: " + withoutExceptionId(error.what())});
    }
}

std::expected<std::string, JsonWriteError> writeJsonPretty(const Json& tree) {
    return writeJson(tree, 2);
}

std::expected<std::string, JsonWriteError> writeJsonCompact(const Json& tree) {
    // A negative indent makes dump put everything on one line.
    return writeJson(tree, -1);
}

} // namespace kestrune

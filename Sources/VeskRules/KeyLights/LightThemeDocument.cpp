/*
 * Turns a light theme into the text of a small JSON file and back. Reading runs in two stages:
 * `wireForm` parses the bytes and checks only the JSON type of each known member, then `decode`
 * judges the values in a fixed order: format, version, name, author, colours. The first check that
 * fails decides the error, so the order of the checks is part of the behaviour. Writing goes
 * straight from the fields to JSON without those checks.
 */
#include "VeskRules/KeyLights/LightThemeDocument.hpp"

#include "Platform/Json/JsonReader.hpp"
#include "Platform/Text/Text.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/KeyLights/KeyColorsCoding.hpp"
#include "VeskRules/Safety/TextSafety.hpp"

#include <limits>
#include <map>
#include <nlohmann/json.hpp>

namespace kestrune {

namespace {

using Error = LightThemeDocumentError;

// A theme file is a flat object with one nested map.
constexpr int maxDepth = 8;
// One visible character can be built from many scalars, so the limit of 40 characters alone would
// not bound the length of a text.
constexpr std::size_t maxTextScalars = 160;
// An unknown member name can be nearly as long as the file, so the error carries only its
// beginning.
constexpr std::size_t shownKeyCharacters = 20;

// The file's members as read, every one possibly missing; a JSON null counts as missing.
struct WireForm {
    std::optional<std::string> format;
    std::optional<std::int64_t> version;
    std::optional<std::string> name;
    std::optional<std::string> author;
    std::optional<std::map<std::string, std::string>> colors;
};

// The pointer leads into `object` and is valid only while that object lives unchanged.
const Json* member(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

// Missing and wrongly typed both give no value; only the second sets `wrongType`. The flag is
// never cleared here, so one flag can gather the result of several reads.
std::optional<std::string> text(const Json& object, std::string_view key, bool& wrongType) {
    const Json* value = member(object, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        wrongType = true;
        return std::nullopt;
    }
    return value->get<std::string>();
}

// A version above the range of the parameter still reads as newer.
std::optional<std::int64_t> version(const Json& object, bool& wrongType) {
    const Json* value = member(object, "version");
    if (value == nullptr) {
        return std::nullopt;
    }
    // The unsigned test has to come first, because the library also counts unsigned numbers as
    // integers. Read directly as signed, 9223372036854775808 would turn negative and fail the test
    // for a version below 1; capped at 9223372036854775807 it is still reported as newer.
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        return static_cast<std::int64_t>(std::min<std::uint64_t>(
            number, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())));
    }
    if (value->is_number_integer()) {
        return value->get<std::int64_t>();
    }
    // A number with a fraction part or exponent, such as 1.0, ends here too, since the library
    // holds it as floating point.
    wrongType = true;
    return std::nullopt;
}

std::optional<std::map<std::string, std::string>> colorTexts(const Json& object, bool& wrongType) {
    const Json* value = member(object, "colors");
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_object()) {
        wrongType = true;
        return std::nullopt;
    }
    std::map<std::string, std::string> texts;
    // One entry that is not a text rejects the whole map, so no colour is dropped unnoticed.
    for (const auto& [key, entry] : value->items()) {
        if (!entry.is_string()) {
            wrongType = true;
            return std::nullopt;
        }
        texts.emplace(key, entry.get<std::string>());
    }
    return texts;
}

std::optional<WireForm> wireForm(std::string_view bytes) {
    const auto tree = parseJson(bytes, maxDepth);
    if (!tree || !tree->is_object()) {
        return std::nullopt;
    }
    bool wrongType = false;
    // A braced list is evaluated from left to right, and its order must match the fields of
    // `WireForm`. All five reads share the flag, so a wrong type in an optional member such as the
    // author also refuses the file.
    WireForm wire{text(*tree, "format", wrongType), version(*tree, wrongType), text(*tree, "name", wrongType),
                  text(*tree, "author", wrongType), colorTexts(*tree, wrongType)};
    if (wrongType) {
        return std::nullopt;
    }
    return wire;
}

// A name or author: trimmed, 1 to 40 characters and at most 160 scalars, nothing invisible but the
// joiners of emoji sequences, no pile of combining marks.
std::optional<std::string> checkedText(std::string_view raw) {
    std::string trimmed = text::trimmed(raw);
    if (trimmed.empty() || text::characterCount(trimmed) > LightThemeDocument::maxNameLength ||
        text::codePointCount(trimmed) > maxTextScalars || TextSafety::hasInvisibleCharacter(trimmed) ||
        TextSafety::hasStackedMarks(trimmed)) {
        return std::nullopt;
    }
    return trimmed;
}

} // namespace

std::optional<std::int64_t> LightThemeDocumentError::version() const {
    const auto* newer = std::get_if<NewerVersion>(&value_);
    return newer ? std::optional(newer->version) : std::nullopt;
}

// Only two kinds carry a text; the others give none, so callers can ask without looking at the
// kind first.
std::optional<std::string> LightThemeDocumentError::text() const {
    if (const auto* unknown = std::get_if<UnknownKey>(&value_)) {
        return unknown->name;
    }
    if (const auto* bad = std::get_if<BadColor>(&value_)) {
        return bad->key;
    }
    return std::nullopt;
}

// The author has no place in a style and is left behind.
LightStyle LightThemeDocument::makeStyle(UuidGenerator& ids) const {
    return LightStyle(ids.next(), name, colors);
}

std::expected<std::string, JsonWriteError> LightThemeDocument::encoded() const {
    Json object = {
        {"format", std::string(format)},
        {"version", currentVersion},
        {"name", name},
        {"colors", encode(colors)},
    };
    // Without an author the member is left out rather than written as null.
    if (author) {
        object["author"] = *author;
    }
    return writeJsonPretty(object);
}

std::expected<LightThemeDocument, LightThemeDocumentError>
LightThemeDocument::decode(std::string_view bytes) {
    // The size is tested before parsing, so an oversized input costs no parsing work. Exactly
    // 65,536 bytes are still accepted.
    if (bytes.size() > maxFileBytes) {
        return std::unexpected(Error::tooLarge());
    }
    const auto wire = wireForm(bytes);
    // An absent format compares unequal to the expected one, so it needs no test of its own.
    if (!wire || wire->format != format || !wire->version || *wire->version < 1) {
        return std::unexpected(Error::notAThemeFile());
    }
    // This comes before the checks of the contents, so a file with a newer version is reported as
    // such even if its name or colours would be refused here.
    if (*wire->version > currentVersion) {
        return std::unexpected(Error::newerVersion(*wire->version));
    }
    const auto name = checkedText(wire->name.value_or(""));
    if (!name) {
        return std::unexpected(Error::badName());
    }
    std::optional<std::string> author;
    // No author is fine, but an author that is present must pass the same check as the name.
    if (wire->author) {
        author = checkedText(*wire->author);
        if (!author) {
            return std::unexpected(Error::badAuthor());
        }
    }
    if (!wire->colors || wire->colors->empty()) {
        return std::unexpected(Error::noColors());
    }
    BoardColorMap colors;
    // The order of the names, not their order in the file, decides which of several bad entries is
    // reported.
    for (const auto& [key, value] : *wire->colors) { // in ascending order of the names
        const auto lightKey = fromRaw<LightKey>(key);
        if (!lightKey) {
            return std::unexpected(Error::unknownKey(text::characterPrefix(key, shownKeyCharacters)));
        }
        const auto color = KeyColor::fromHex(value);
        if (!color) {
            // The key needs no shortening here, as it has already been matched to a board key.
            return std::unexpected(Error::badColor(key));
        }
        colors.emplace(*lightKey, *color);
    }
    return LightThemeDocument(*name, std::move(author), std::move(colors));
}

} // namespace kestrune

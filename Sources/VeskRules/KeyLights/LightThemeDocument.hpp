#pragma once

#include "Platform/Values/TaggedValue.hpp"
#include "VeskRules/KeyLights/KeyColor.hpp"
#include "VeskRules/KeyLights/LightStyle.hpp"

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace kestrune {

class UuidGenerator;
struct JsonWriteError;

// Why a theme file was refused. The lights panel words each case for the user.
class LightThemeDocumentError {
public:
    enum class Kind {
        newerVersion,
        unknownKey,
        badColor,
        tooLarge,
        notAThemeFile,
        badName,
        badAuthor,
        noColors
    };

    static LightThemeDocumentError newerVersion(std::int64_t version) { return Value(NewerVersion{version}); }
    // The first 20 characters of the member name.
    static LightThemeDocumentError unknownKey(std::string name) { return Value(UnknownKey{std::move(name)}); }
    // The board key whose colour is no colour.
    static LightThemeDocumentError badColor(std::string key) { return Value(BadColor{std::move(key)}); }
    static LightThemeDocumentError tooLarge() { return Value(Plain<Kind::tooLarge>{}); }
    static LightThemeDocumentError notAThemeFile() { return Value(Plain<Kind::notAThemeFile>{}); }
    static LightThemeDocumentError badName() { return Value(Plain<Kind::badName>{}); }
    static LightThemeDocumentError badAuthor() { return Value(Plain<Kind::badAuthor>{}); }
    static LightThemeDocumentError noColors() { return Value(Plain<Kind::noColors>{}); }

    Kind kind() const { return Cases::kindOf(value_); }
    // The version found, for `newerVersion`.
    std::optional<std::int64_t> version() const;
    // The member name of `unknownKey`, the key of `badColor`.
    std::optional<std::string> text() const;

    bool operator==(const LightThemeDocumentError&) const = default;

private:
    struct NewerVersion {
        std::int64_t version;
        bool operator==(const NewerVersion&) const = default;
    };
    struct UnknownKey {
        std::string name;
        bool operator==(const UnknownKey&) const = default;
    };
    struct BadColor {
        std::string key;
        bool operator==(const BadColor&) const = default;
    };
    template <Kind> struct Plain {
        bool operator==(const Plain&) const = default;
    };
    using Cases =
        TaggedCases<TaggedCase<Kind::newerVersion, NewerVersion>, TaggedCase<Kind::unknownKey, UnknownKey>,
                    TaggedCase<Kind::badColor, BadColor>, TaggedCase<Kind::tooLarge, Plain<Kind::tooLarge>>,
                    TaggedCase<Kind::notAThemeFile, Plain<Kind::notAThemeFile>>,
                    TaggedCase<Kind::badName, Plain<Kind::badName>>,
                    TaggedCase<Kind::badAuthor, Plain<Kind::badAuthor>>,
                    TaggedCase<Kind::noColors, Plain<Kind::noColors>>>;
    using Value = Cases::Variant;
    LightThemeDocumentError(Value value)
        : value_(std::move(value)) {}

    Value value_;
};

// A light style as it travels between users: a small JSON file with the extension "vesktheme".
// The file is outside input: reading checks its size, its form, every text and every colour, and
// gives one error for the first problem, never a partial document.
struct LightThemeDocument {
    static constexpr std::string_view fileExtension = "vesktheme";
    static constexpr std::string_view format = "vesktheme";
    static constexpr std::int64_t currentVersion = 1;
    static constexpr std::size_t maxFileBytes = 65'536;
    static constexpr std::size_t maxNameLength = 40; // characters

    std::string name;
    std::optional<std::string> author;
    BoardColorMap colors;

    // Stored unchecked.
    LightThemeDocument(std::string name, std::optional<std::string> author, BoardColorMap colors)
        : name(std::move(name))
        , author(std::move(author))
        , colors(std::move(colors)) {}
    LightThemeDocument(const LightStyle& style, std::optional<std::string> author)
        : LightThemeDocument(style.name, std::move(author), style.colors) {}

    // A new style with a fresh identifier, so that importing a file twice gives two styles.
    LightStyle makeStyle(UuidGenerator& ids) const;

    // The file's bytes, pretty-printed with sorted member names; nothing is checked on the way out.
    std::expected<std::string, JsonWriteError> encoded() const;
    static std::expected<LightThemeDocument, LightThemeDocumentError> decode(std::string_view bytes);

    bool operator==(const LightThemeDocument&) const = default;
};

} // namespace kestrune

#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace kestrune {

// One piece of typed text: a run of characters typed as Unicode, or one key pressed and released
// without modifiers (Return for a line break, Tab for a tab).
class TypedPiece {
public:
    static constexpr std::uint16_t returnKey = 36;
    static constexpr std::uint16_t tabKey = 48;
    // The most UTF-16 units one run holds, unless a single character is longer.
    static constexpr std::size_t maxRunUnits = 20;

    static TypedPiece text(std::string run) { return TypedPiece(std::move(run)); }
    static TypedPiece key(std::uint16_t keyCode) { return TypedPiece(keyCode); }

    const std::string* run() const { return std::get_if<std::string>(&value_); }
    const std::uint16_t* keyCode() const { return std::get_if<std::uint16_t>(&value_); }

    // The pieces of a text, in order. Characters are never split between runs.
    static std::vector<TypedPiece> pieces(std::string_view text);

    bool operator==(const TypedPiece&) const = default;

private:
    explicit TypedPiece(std::variant<std::string, std::uint16_t> value)
        : value_(std::move(value)) {}

    std::variant<std::string, std::uint16_t> value_;
};

} // namespace kestrune

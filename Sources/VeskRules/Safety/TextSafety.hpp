#pragma once

// Rules for texts that come from outside or that will be typed, opened or run for the user: they
// find the characters that hide what a text really says (controls, invisible and direction-changing
// characters, piles of combining accents, characters built from an abnormal number of code points)
// and show a text with those characters made visible for review. Pure; callable from any thread.
//
// A character is a user-perceived character (an extended grapheme cluster), a scalar one code point.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

// The line breaks a text may span: line feeds and tabs are invisible characters unless allowed
// here; a carriage return never is.
struct AllowedBreaks {
    bool newline = false;
    bool tab = false;
};

struct TextSafety {
    // The most combining marks one character may carry.
    static constexpr std::size_t maxMarksPerCharacter = 3;
    // A text may hold at most this many scalars per character it is allowed.
    static constexpr std::size_t scalarsPerCharacter = 4;

    enum class Flaw { invisibleCharacter, stackedMarks, tooManyScalars };

    using Allowed = AllowedBreaks;

    static bool isInvisible(char32_t scalar);
    // A zero-width joiner between two emoji-like scalars, neither at an end, is part of the emoji.
    static bool hasInvisibleCharacter(std::string_view text, Allowed allowed = {});
    static bool hasStackedMarks(std::string_view text);
    // No control, invisible character or combining mark, the allowed breaks aside: nothing the
    // rules above look for. Most texts are such, and one pass tells them from the others.
    static bool isPlain(std::string_view text, Allowed allowed = {});
    // The first flaw by scalar count, invisible characters, stacked marks; the character count
    // itself is the caller's to test.
    static std::optional<Flaw> flaw(std::string_view text, std::size_t characterLimit, Allowed allowed = {});

    // The text with every hidden scalar shown: "⇥" for a tab, "⏎" for a line break (CR LF is one),
    // "⟨ZWSP⟩" for the well-known invisible scalars and "⟨U+2800⟩" for the others.
    static std::string visibleForm(std::string_view text);
    // The text with doubtful plain spaces (at either end, or next to another space) shown as "·".
    static std::string revealingSpaces(std::string_view text);
    // Normalisation Form C.
    static std::string normalized(std::string_view text);
};

} // namespace kestrune

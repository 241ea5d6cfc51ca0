#pragma once

// Unicode text helpers over UTF-8 `std::string`s, backed by the one Unicode library of the program.
//
// Terms: a code point (scalar) is one Unicode code point; a character is one user-perceived character,
// an extended grapheme cluster ("\r\n", "👍🏽", a family joined with U+200D and a letter with its
// combining marks are one character each).
//
// Text is validated at the program's boundaries, but these helpers never crash on invalid UTF-8: every
// ill-formed sequence (per maximal subpart) reads as U+FFFD. Helpers that return pieces of their input
// (`trimmed`, `characterPrefix`, `graphemes`) return those bytes as they were; `nfc` returns U+FFFD in
// their place.

#include "Platform/Values/EnumTable.hpp"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune::text {

inline constexpr char32_t replacementCharacter = U'\uFFFD';

[[nodiscard]] bool isValidUtf8(std::string_view text);

// One code point read from UTF-8 at some offset: `length` bytes (at least 1 unless at the end). An
// ill-formed sequence reads as U+FFFD with `valid` false and the length of its maximal subpart.
struct DecodedCodePoint {
    char32_t codePoint;
    std::size_t length;
    bool valid;
};

// Reads the code point that starts at `offset`, which must be less than `text.size()`.
[[nodiscard]] DecodedCodePoint decodeCodePoint(std::string_view text, std::size_t offset);

// Appends the UTF-8 form of `codePoint`; a surrogate or a value above U+10FFFF appends U+FFFD.
void appendUtf8(std::string& out, char32_t codePoint);
[[nodiscard]] std::string utf8(char32_t codePoint);

// The code points of a text, for range-for: `for (char32_t scalar : text::codePoints(name))`.
class CodePoints {
public:
    class Iterator {
    public:
        using value_type = char32_t;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(std::string_view text, std::size_t offset)
            : text_(text)
            , offset_(offset) {
            decode();
        }

        char32_t operator*() const { return current_.codePoint; }
        // The byte offset of the current code point in the text.
        std::size_t offset() const { return offset_; }
        // The byte offset just past it.
        std::size_t endOffset() const { return offset_ + current_.length; }
        Iterator& operator++() {
            offset_ += current_.length;
            decode();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(std::default_sentinel_t) const { return offset_ >= text_.size(); }
        bool operator==(const Iterator& other) const { return offset_ == other.offset_; }

    private:
        void decode() {
            if (offset_ < text_.size()) {
                // Most text is mostly ASCII, which decodes without a call.
                const auto byte = static_cast<unsigned char>(text_[offset_]);
                current_ = byte < 0x80 ? DecodedCodePoint{byte, 1, true} : decodeCodePoint(text_, offset_);
            }
        }

        std::string_view text_;
        std::size_t offset_ = 0;
        DecodedCodePoint current_{};
    };

    explicit CodePoints(std::string_view text)
        : text_(text) {}
    Iterator begin() const { return Iterator(text_, 0); }
    std::default_sentinel_t end() const { return {}; }

private:
    std::string_view text_;
};

[[nodiscard]] inline CodePoints codePoints(std::string_view text) {
    return CodePoints(text);
}
[[nodiscard]] std::size_t codePointCount(std::string_view text);

// Removes code points with the Unicode White_Space property from both ends: spaces of every width
// (NBSP, U+3000 …), tab and the line breaks (LF, CR, U+0085, U+2028, U+2029).
[[nodiscard]] std::string trimmed(std::string_view text);
// The same, as a view into `text`.
[[nodiscard]] std::string_view trimmedView(std::string_view text);

// Characters (extended grapheme clusters).
[[nodiscard]] std::vector<std::string_view> graphemes(std::string_view text);
[[nodiscard]] std::size_t characterCount(std::string_view text);
// The first `count` characters (the whole text when it has fewer); never cuts inside a character.
[[nodiscard]] std::string characterPrefix(std::string_view text, std::size_t count);

// Normalisation Form C (canonical composition): "e" + U+0301 becomes "é".
[[nodiscard]] std::string nfc(std::string_view text);
// Whether `nfc` gives the text back unchanged (false for invalid UTF-8).
[[nodiscard]] bool isNfc(std::string_view text);

// The text with letter case and accents taken away, for comparing texts as a person reads them:
// canonical decomposition, combining marks removed, full case folding, recomposed ("Ação" and
// "acao" fold alike).
[[nodiscard]] std::string folded(std::string_view text);

// Full Unicode case mapping, independent of the locale ("straße" upper-cases to "STRASSE").
[[nodiscard]] std::string upperCased(std::string_view text);
[[nodiscard]] std::string lowerCased(std::string_view text);

// Orders two texts as a person reading `locale` ("pt", "en_US") would, letter case ignored and
// accents counted: negative when `a` comes first, 0 when they compare alike, positive otherwise.
[[nodiscard]] int compareIgnoringCase(std::string_view a, std::string_view b, const char* locale);

// The Unicode general categories, named after their long property value aliases; the usual
// two-letter abbreviation of each is in the comment beside it.
KESTRUNE_ENUM(GeneralCategory,
              uppercaseLetter,      // Lu
              lowercaseLetter,      // Ll
              titlecaseLetter,      // Lt
              modifierLetter,       // Lm
              otherLetter,          // Lo
              nonspacingMark,       // Mn
              spacingMark,          // Mc
              enclosingMark,        // Me
              decimalNumber,        // Nd
              letterNumber,         // Nl
              otherNumber,          // No
              connectorPunctuation, // Pc
              dashPunctuation,      // Pd
              openPunctuation,      // Ps
              closePunctuation,     // Pe
              initialPunctuation,   // Pi
              finalPunctuation,     // Pf
              otherPunctuation,     // Po
              mathSymbol,           // Sm
              currencySymbol,       // Sc
              modifierSymbol,       // Sk
              otherSymbol,          // So
              spaceSeparator,       // Zs
              lineSeparator,        // Zl
              paragraphSeparator,   // Zp
              control,              // Cc
              format,               // Cf
              surrogate,            // Cs
              privateUse,           // Co
              unassigned            // Cn
);

// A value above U+10FFFF is `unassigned`.
[[nodiscard]] GeneralCategory generalCategory(char32_t codePoint);

// Unicode binary properties of one code point.
[[nodiscard]] bool isWhiteSpace(char32_t codePoint);
[[nodiscard]] bool isEmoji(char32_t codePoint);
[[nodiscard]] bool isEmojiPresentation(char32_t codePoint);
[[nodiscard]] bool isExtendedPictographic(char32_t codePoint);
[[nodiscard]] bool isEmojiModifier(char32_t codePoint);

// The code points that end a line: LF, VT, FF, CR, U+0085, U+2028 and U+2029.
[[nodiscard]] bool isLineBreak(char32_t codePoint);

// ASCII only, for names that are compared as ASCII whatever the text around them (address schemes
// and hosts, file name extensions; hexadecimal digits are Values/HexDigit.hpp's).
[[nodiscard]] constexpr bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
// A-Z lower-cased, every other byte as it is.
[[nodiscard]] std::string asciiLowerCased(std::string_view text);

} // namespace kestrune::text

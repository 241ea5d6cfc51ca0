#include "VeskRules/Safety/TextSafety.hpp"

#include "Platform/Text/Text.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <utility>
#include <vector>

namespace kestrune {

namespace {

constexpr char32_t lineFeed = U'\n';
constexpr char32_t carriageReturn = U'\r';
constexpr char32_t tab = U'\t';
constexpr char32_t zeroWidthJoiner = U'\u200D';
constexpr char32_t emojiPresentationSelector = U'\uFE0F';

// Blank fillers (grapheme joiner, Hangul fillers, blank Braille pattern) and silent marks (silent
// Khmer vowels, Mongolian free variation selectors): visible by category, empty on screen.
constexpr char32_t blankOrSilent[] = {U'\u034F', U'\u115F', U'\u1160', U'\u2800', U'\u3164', U'\uFFA0',
                                      U'\u17B4', U'\u17B5', U'\u180B', U'\u180C', U'\u180D', U'\u180F'};

constexpr std::pair<char32_t, char32_t> variationSelectors[] = {{U'\uFE00', U'\uFE0E'},
                                                                {U'\U000E0100', U'\U000E01EF'}};

constexpr std::pair<char32_t, std::string_view> invisibleNames[] = {
    {U'\u00A0', "NBSP"}, {U'\u202F', "NNBSP"}, {U'\u00AD', "SHY"}, {U'\u200B', "ZWSP"}, {U'\u200C', "ZWNJ"},
    {U'\u200D', "ZWJ"},  {U'\u200E', "LRM"},   {U'\u200F', "RLM"}, {U'\u2028', "LS"},   {U'\u2029', "PS"},
    {U'\u202A', "LRE"},  {U'\u202B', "RLE"},   {U'\u202C', "PDF"}, {U'\u202D', "LRO"},  {U'\u202E', "RLO"},
    {U'\u2060', "WJ"},   {U'\u2066', "LRI"},   {U'\u2067', "RLI"}, {U'\u2068', "FSI"},  {U'\u2069', "PDI"},
    {U'\uFEFF', "BOM"},
};

constexpr text::GeneralCategory invisibleCategories[] = {
    text::GeneralCategory::lineSeparator, text::GeneralCategory::paragraphSeparator,
    text::GeneralCategory::control,       text::GeneralCategory::format,
    text::GeneralCategory::surrogate,     text::GeneralCategory::privateUse,
    text::GeneralCategory::unassigned,
};

constexpr text::GeneralCategory markCategories[] = {
    text::GeneralCategory::nonspacingMark,
    text::GeneralCategory::spacingMark,
    text::GeneralCategory::enclosingMark,
};

template <class Range, class Value> bool contains(const Range& range, const Value& value) {
    return std::ranges::find(range, value) != std::ranges::end(range);
}

bool isEmojiLike(char32_t scalar) {
    return scalar == emojiPresentationSelector || (scalar >= 0x100 && text::isEmoji(scalar));
}

bool isMark(char32_t scalar) {
    // The combining marks begin at U+0300.
    return scalar >= 0x300 && contains(markCategories, text::generalCategory(scalar));
}

std::size_t markCount(std::string_view text) {
    std::size_t marks = 0;
    for (const char32_t scalar : text::codePoints(text)) {
        marks += isMark(scalar) ? 1 : 0;
    }
    return marks;
}

// The texts are walked in place, without a copy of their scalars: the rules look at most one
// scalar either side of the current one.
using ScalarCursor = text::CodePoints::Iterator;

// The scalar after the one under `cursor`, if there is one.
std::optional<char32_t> nextScalar(ScalarCursor cursor) {
    ++cursor;
    return cursor == std::default_sentinel ? std::nullopt : std::optional<char32_t>(*cursor);
}

// A zero-width joiner that holds an emoji sequence together, which every rule lets through.
bool isJoinerInsideEmoji(std::optional<char32_t> previous, ScalarCursor cursor) {
    if (*cursor != zeroWidthJoiner || !previous || !isEmojiLike(*previous)) {
        return false;
    }
    const std::optional<char32_t> next = nextScalar(cursor);
    return next && isEmojiLike(*next);
}

std::string marker(char32_t scalar) {
    const auto* named =
        std::ranges::find(invisibleNames, scalar, &std::pair<char32_t, std::string_view>::first);
    if (named != std::end(invisibleNames)) {
        return fmt::format("⟨{}⟩", named->second);
    }
    return fmt::format("⟨U+{:04X}⟩", static_cast<std::uint32_t>(scalar));
}

} // namespace

bool TextSafety::isInvisible(char32_t scalar) {
    // Within ASCII only the controls are invisible; most texts are mostly ASCII.
    if (scalar < 0x80) {
        return scalar < 0x20 || scalar == 0x7F;
    }
    if (contains(blankOrSilent, scalar)) {
        return true;
    }
    for (const auto& [first, last] : variationSelectors) {
        if (scalar >= first && scalar <= last) {
            return true;
        }
    }
    const text::GeneralCategory category = text::generalCategory(scalar);
    if (category == text::GeneralCategory::spaceSeparator) {
        return scalar != U' ';
    }
    return contains(invisibleCategories, category);
}

bool TextSafety::hasInvisibleCharacter(std::string_view text, Allowed allowed) {
    std::optional<char32_t> previous;
    for (ScalarCursor cursor = text::codePoints(text).begin(); cursor != std::default_sentinel; ++cursor) {
        const char32_t scalar = *cursor;
        if (isInvisible(scalar) && !(scalar == lineFeed && allowed.newline) &&
            !(scalar == tab && allowed.tab) && !isJoinerInsideEmoji(previous, cursor)) {
            return true;
        }
        previous = scalar;
    }
    return false;
}

bool TextSafety::hasStackedMarks(std::string_view text) {
    // No character can carry more marks than the whole text holds, so a text with few marks needs
    // no segmenting: it is the one costly step, and most texts have no marks at all.
    if (markCount(text) <= maxMarksPerCharacter) {
        return false;
    }
    for (const std::string_view character : text::graphemes(text)) {
        if (markCount(character) > maxMarksPerCharacter) {
            return true;
        }
    }
    return false;
}

bool TextSafety::isPlain(std::string_view text, Allowed allowed) {
    for (std::size_t offset = 0; offset < text.size();) {
        // Printable ASCII, most of most texts, is skipped without decoding.
        if (const auto byte = static_cast<unsigned char>(text[offset]); byte >= 0x20 && byte < 0x7F) {
            ++offset;
            continue;
        }
        const text::DecodedCodePoint decoded = text::decodeCodePoint(text, offset);
        const char32_t scalar = decoded.codePoint;
        const bool isAllowedBreak = (scalar == lineFeed && allowed.newline) || (scalar == tab && allowed.tab);
        if (!isAllowedBreak && (isInvisible(scalar) || isMark(scalar))) {
            return false;
        }
        offset += decoded.length;
    }
    return true;
}

std::optional<TextSafety::Flaw> TextSafety::flaw(std::string_view text, std::size_t characterLimit,
                                                 Allowed allowed) {
    if (text::codePointCount(text) > scalarsPerCharacter * characterLimit) {
        return Flaw::tooManyScalars;
    }
    if (hasInvisibleCharacter(text, allowed)) {
        return Flaw::invisibleCharacter;
    }
    if (hasStackedMarks(text)) {
        return Flaw::stackedMarks;
    }
    return std::nullopt;
}

std::string TextSafety::visibleForm(std::string_view text) {
    std::string visible;
    visible.reserve(text.size());
    std::optional<char32_t> previous;
    for (ScalarCursor cursor = text::codePoints(text).begin(); cursor != std::default_sentinel; ++cursor) {
        const char32_t scalar = *cursor;
        if (scalar == tab) {
            visible += "⇥";
        } else if (scalar == carriageReturn && nextScalar(cursor) == lineFeed) {
            // The line feed that follows shows the one line break.
        } else if (scalar == carriageReturn || scalar == lineFeed) {
            visible += "⏎";
        } else if (isInvisible(scalar) && !isJoinerInsideEmoji(previous, cursor)) {
            visible += marker(scalar);
        } else {
            text::appendUtf8(visible, scalar);
        }
        previous = scalar;
    }
    return visible;
}

std::string TextSafety::revealingSpaces(std::string_view text) {
    const std::vector<std::string_view> characters = text::graphemes(text);
    const auto isSpace = [&](std::size_t index) { return characters[index] == " "; };
    std::string revealed;
    revealed.reserve(text.size());
    for (std::size_t index = 0; index < characters.size(); ++index) {
        const bool doubtful = isSpace(index) && (index == 0 || index + 1 == characters.size() ||
                                                 isSpace(index - 1) || isSpace(index + 1));
        revealed += doubtful ? std::string_view("·") : characters[index];
    }
    return revealed;
}

std::string TextSafety::normalized(std::string_view text) {
    return text::nfc(text);
}

} // namespace kestrune

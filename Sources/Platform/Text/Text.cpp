#include "Platform/Text/Text.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>
#include <utility>

namespace kestrune::text {

namespace {

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Full case mapping of ASCII text in the root locale, which is plain A-Z and a-z.
std::string asciiCaseMapped(std::string_view text, char from, char to) {
    std::string result(text);
    for (char& c : result) {
        if (c >= from && c <= from + ('z' - 'a')) {
            c = static_cast<char>(c - from + to);
        }
    }
    return result;
}

constexpr bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The range the second byte of a sequence must fall in, which is where overlong forms, surrogates and
// values above U+10FFFF are excluded (the table of well-formed UTF-8 byte sequences).
constexpr std::pair<unsigned char, unsigned char> secondByteRange(unsigned char lead) {
    switch (lead) {
    case 0xE0:
        return {0xA0, 0xBF};
    case 0xED:
        return {0x80, 0x9F};
    case 0xF0:
        return {0x90, 0xBF};
    case 0xF4:
        return {0x80, 0x8F};
    default:
        return {0x80, 0xBF};
    }
}

constexpr std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0; // a continuation byte, C0, C1 or F5..FF can never start a sequence
}

// Whether `text` is valid UTF-8 whose code points above ASCII all pass `accepts`; ASCII bytes are
// never decoded.
template <class Accepts> bool isValidUtf8Where(std::string_view text, Accepts&& accepts) {
    for (std::size_t offset = 0; offset < text.size();) {
        if (static_cast<unsigned char>(text[offset]) < 0x80) {
            ++offset;
            continue;
        }
        const DecodedCodePoint decoded = decodeCodePoint(text, offset);
        if (!decoded.valid || !accepts(decoded.codePoint)) {
            return false;
        }
        offset += decoded.length;
    }
    return true;
}

// Whether `text` is valid UTF-8 whose code points join no neighbour into one character: no
// combining or spacing mark, joiner, prepended mark, Hangul jamo or syllable, or regional indicator.
// Among code points such as these every boundary is a character boundary except the one inside CR
// LF, which spares the break iterator for most texts (ASCII, accented letters, symbols, emoji
// without modifiers).
bool joinsNoCodePoints(std::string_view text) {
    return isValidUtf8Where(text, [](char32_t codePoint) {
        switch (u_getIntPropertyValue(static_cast<UChar32>(codePoint), UCHAR_GRAPHEME_CLUSTER_BREAK)) {
        case U_GCB_OTHER:
        case U_GCB_CONTROL:
        case U_GCB_CR:
        case U_GCB_LF:
            return true;
        default:
            return false;
        }
    });
}

// Opening a break iterator loads and prepares its rules, which costs far more than walking a short
// text, so each thread keeps one and points it at each new text.
UBreakIterator* characterBreakIterator() {
    struct Closer {
        void operator()(UBreakIterator* iterator) const { ubrk_close(iterator); }
    };
    thread_local const std::unique_ptr<UBreakIterator, Closer> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UBreakIterator* opened = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
        if (U_FAILURE(status)) {
            throw std::runtime_error(std::string("Unicode character breaks are unavailable: ") +
                                     u_errorName(status));
        }
        return std::unique_ptr<UBreakIterator, Closer>(opened);
    }();
    return iterator.get();
}

// Calls `visit(end)` with the byte offset where each character ends, in order, until it returns false.
// The UTF-8 text reader of the library reads an ill-formed sequence as U+FFFD and reports offsets in
// bytes of the original text.
template <class Visit> void forEachCharacterEnd(std::string_view text, Visit&& visit) {
    if (text.empty()) {
        return;
    }
    if (joinsNoCodePoints(text)) {
        // Then the one character of two code points is CR LF; every other code point stands alone.
        for (std::size_t end = 0; end < text.size();) {
            end += text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n'
                       ? 2
                       : sequenceLength(static_cast<unsigned char>(text[end]));
            if (!visit(end)) {
                return;
            }
        }
        return;
    }
    UErrorCode status = U_ZERO_ERROR;
    UText reader = UTEXT_INITIALIZER;
    utext_openUTF8(&reader, text.data(), static_cast<std::int64_t>(text.size()), &status);
    UBreakIterator* breaks = characterBreakIterator();
    ubrk_setUText(breaks, &reader, &status);
    if (U_FAILURE(status)) {
        utext_close(&reader);
        throw std::runtime_error(std::string("Cannot segment text into characters: ") + u_errorName(status));
    }
    ubrk_first(breaks);
    for (std::int32_t end = ubrk_next(breaks); end != UBRK_DONE; end = ubrk_next(breaks)) {
        if (!visit(static_cast<std::size_t>(end))) {
            break;
        }
    }
    utext_close(&reader);
}

struct CategoryRow {
    UCharCategory library;
    GeneralCategory category;
};

constexpr std::array<CategoryRow, U_CHAR_CATEGORY_COUNT> categoryRows{{
    {U_UNASSIGNED, GeneralCategory::unassigned},
    {U_UPPERCASE_LETTER, GeneralCategory::uppercaseLetter},
    {U_LOWERCASE_LETTER, GeneralCategory::lowercaseLetter},
    {U_TITLECASE_LETTER, GeneralCategory::titlecaseLetter},
    {U_MODIFIER_LETTER, GeneralCategory::modifierLetter},
    {U_OTHER_LETTER, GeneralCategory::otherLetter},
    {U_NON_SPACING_MARK, GeneralCategory::nonspacingMark},
    {U_ENCLOSING_MARK, GeneralCategory::enclosingMark},
    {U_COMBINING_SPACING_MARK, GeneralCategory::spacingMark},
    {U_DECIMAL_DIGIT_NUMBER, GeneralCategory::decimalNumber},
    {U_LETTER_NUMBER, GeneralCategory::letterNumber},
    {U_OTHER_NUMBER, GeneralCategory::otherNumber},
    {U_SPACE_SEPARATOR, GeneralCategory::spaceSeparator},
    {U_LINE_SEPARATOR, GeneralCategory::lineSeparator},
    {U_PARAGRAPH_SEPARATOR, GeneralCategory::paragraphSeparator},
    {U_CONTROL_CHAR, GeneralCategory::control},
    {U_FORMAT_CHAR, GeneralCategory::format},
    {U_PRIVATE_USE_CHAR, GeneralCategory::privateUse},
    {U_SURROGATE, GeneralCategory::surrogate},
    {U_DASH_PUNCTUATION, GeneralCategory::dashPunctuation},
    {U_START_PUNCTUATION, GeneralCategory::openPunctuation},
    {U_END_PUNCTUATION, GeneralCategory::closePunctuation},
    {U_CONNECTOR_PUNCTUATION, GeneralCategory::connectorPunctuation},
    {U_OTHER_PUNCTUATION, GeneralCategory::otherPunctuation},
    {U_MATH_SYMBOL, GeneralCategory::mathSymbol},
    {U_CURRENCY_SYMBOL, GeneralCategory::currencySymbol},
    {U_MODIFIER_SYMBOL, GeneralCategory::modifierSymbol},
    {U_OTHER_SYMBOL, GeneralCategory::otherSymbol},
    {U_INITIAL_PUNCTUATION, GeneralCategory::initialPunctuation},
    {U_FINAL_PUNCTUATION, GeneralCategory::finalPunctuation},
}};

constexpr auto categoryByLibraryValue = [] {
    std::array<GeneralCategory, U_CHAR_CATEGORY_COUNT> byValue{};
    for (const CategoryRow& row : categoryRows) {
        byValue[static_cast<std::size_t>(row.library)] = row.category;
    }
    return byValue;
}();

constexpr char32_t maxCodePoint = 0x10FFFF;

bool hasProperty(char32_t codePoint, UProperty property) {
    return codePoint <= maxCodePoint && u_hasBinaryProperty(static_cast<UChar32>(codePoint), property);
}

} // namespace

DecodedCodePoint decodeCodePoint(std::string_view text, std::size_t offset) {
    const auto byteAt = [&](std::size_t index) { return static_cast<unsigned char>(text[index]); };
    const unsigned char lead = byteAt(offset);
    const std::size_t length = sequenceLength(lead);
    if (length == 1) {
        return {lead, 1, true};
    }
    if (length == 0) {
        return {replacementCharacter, 1, false};
    }
    char32_t value = lead & (0xFF >> (length + 1));
    const auto [secondMin, secondMax] = secondByteRange(lead);
    for (std::size_t index = 1; index < length; ++index) {
        const std::size_t position = offset + index;
        const bool fits = position < text.size() &&
                          (index == 1 ? byteAt(position) >= secondMin && byteAt(position) <= secondMax
                                      : isContinuation(byteAt(position)));
        if (!fits) {
            // The bytes read so far are the maximal subpart of an ill-formed sequence: one U+FFFD.
            return {replacementCharacter, index, false};
        }
        value = (value << 6) | (byteAt(position) & 0x3F);
    }
    return {value, length, true};
}

bool isValidUtf8(std::string_view text) {
    return isValidUtf8Where(text, [](char32_t) { return true; });
}

void appendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint > maxCodePoint || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        codePoint = replacementCharacter;
    }
    const auto push = [&](char32_t byte) { out.push_back(static_cast<char>(byte)); };
    if (codePoint < 0x80) {
        push(codePoint);
    } else if (codePoint < 0x800) {
        push(0xC0 | (codePoint >> 6));
        push(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        push(0xE0 | (codePoint >> 12));
        push(0x80 | ((codePoint >> 6) & 0x3F));
        push(0x80 | (codePoint & 0x3F));
    } else {
        push(0xF0 | (codePoint >> 18));
        push(0x80 | ((codePoint >> 12) & 0x3F));
        push(0x80 | ((codePoint >> 6) & 0x3F));
        push(0x80 | (codePoint & 0x3F));
    }
}

std::string utf8(char32_t codePoint) {
    std::string out;
    appendUtf8(out, codePoint);
    return out;
}

std::size_t codePointCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < text.size(); ++count) {
        offset += static_cast<unsigned char>(text[offset]) < 0x80 ? 1 : decodeCodePoint(text, offset).length;
    }
    return count;
}

std::string trimmed(std::string_view text) {
    return std::string(trimmedView(text));
}

std::string_view trimmedView(std::string_view text) {
    auto scalar = codePoints(text).begin();
    while (scalar != std::default_sentinel && isWhiteSpace(*scalar)) {
        ++scalar;
    }
    if (scalar == std::default_sentinel) {
        return text.substr(0, 0);
    }
    const std::size_t start = scalar.offset();
    // An ASCII byte is always a code point of its own, so ASCII white space at the end comes off
    // without decoding; once an ASCII byte that is not white space is reached, that is the end.
    std::size_t end = text.size();
    while (end > start && static_cast<unsigned char>(text[end - 1]) < 0x80 &&
           isWhiteSpace(static_cast<char32_t>(text[end - 1]))) {
        --end;
    }
    if (static_cast<unsigned char>(text[end - 1]) >= 0x80) {
        // Only a reading from the start tells where the code points at the end begin.
        for (; scalar != std::default_sentinel; ++scalar) {
            if (!isWhiteSpace(*scalar)) {
                end = scalar.endOffset();
            }
        }
    }
    return text.substr(start, end - start);
}

std::vector<std::string_view> graphemes(std::string_view text) {
    std::vector<std::string_view> characters;
    std::size_t start = 0;
    forEachCharacterEnd(text, [&](std::size_t end) {
        characters.push_back(text.substr(start, end - start));
        start = end;
        return true;
    });
    return characters;
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    forEachCharacterEnd(text, [&](std::size_t) {
        ++count;
        return true;
    });
    return count;
}

std::string characterPrefix(std::string_view text, std::size_t count) {
    std::size_t prefixEnd = 0;
    std::size_t taken = 0;
    if (count > 0) {
        forEachCharacterEnd(text, [&](std::size_t end) {
            prefixEnd = end;
            return ++taken < count;
        });
    }
    return std::string(text.substr(0, prefixEnd));
}

bool isNfc(std::string_view text) {
    // Below U+0300 every code point is its own normal form and none composes with the one before it,
    // so ASCII and the Latin letters with their accents need no library call.
    if (isValidUtf8Where(text, [](char32_t codePoint) { return codePoint < 0x300; })) {
        return true;
    }
    if (!isValidUtf8(text)) {
        return false;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(status);
    const bool normal = U_SUCCESS(status) &&
                        normalizer->isNormalizedUTF8(
                            icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())), status);
    return U_SUCCESS(status) && normal;
}

std::string nfc(std::string_view text) {
    if (isNfc(text)) {
        return std::string(text);
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(status);
    // The conversion reads every ill-formed sequence as U+FFFD.
    const icu::UnicodeString source =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    const icu::UnicodeString composed = U_SUCCESS(status) ? normalizer->normalize(source, status) : source;
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("Cannot normalise text: ") + u_errorName(status));
    }
    std::string out;
    composed.toUTF8String(out);
    return out;
}

GeneralCategory generalCategory(char32_t codePoint) {
    if (codePoint > maxCodePoint) {
        return GeneralCategory::unassigned;
    }
    // ICU gives the category as a small signed char (0 to its count of categories).
    return categoryByLibraryValue[static_cast<unsigned char>(u_charType(static_cast<UChar32>(codePoint)))];
}

std::string upperCased(std::string_view text) {
    if (isAscii(text)) {
        return asciiCaseMapped(text, 'a', 'A');
    }
    std::string result;
    icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())))
        .toUpper(icu::Locale::getRoot())
        .toUTF8String(result);
    return result;
}

std::string lowerCased(std::string_view text) {
    if (isAscii(text)) {
        return asciiCaseMapped(text, 'A', 'a');
    }
    std::string result;
    icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())))
        .toLower(icu::Locale::getRoot())
        .toUTF8String(result);
    return result;
}

std::string asciiLowerCased(std::string_view text) {
    return asciiCaseMapped(text, 'A', 'a');
}

std::string folded(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* decomposer = icu::Normalizer2::getNFDInstance(status);
    const icu::Normalizer2* composer = icu::Normalizer2::getNFCInstance(status);
    const icu::UnicodeString source =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    const icu::UnicodeString decomposed = U_SUCCESS(status) ? decomposer->normalize(source, status) : source;
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("Cannot fold text: ") + u_errorName(status));
    }
    icu::UnicodeString bare;
    for (std::int32_t index = 0; index < decomposed.length();) {
        const UChar32 scalar = decomposed.char32At(index);
        if (u_charType(scalar) != U_NON_SPACING_MARK) {
            bare.append(scalar);
        }
        index += U16_LENGTH(scalar);
    }
    bare.foldCase(U_FOLD_CASE_DEFAULT);
    const icu::UnicodeString composed = composer->normalize(bare, status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("Cannot fold text: ") + u_errorName(status));
    }
    std::string out;
    composed.toUTF8String(out);
    return out;
}

int compareIgnoringCase(std::string_view a, std::string_view b, const char* locale) {
    // Opening a collator costs far more than a comparison, and sorting compares many times: each
    // thread keeps the one of the locale it used last.
    thread_local std::string cachedLocale;
    thread_local std::unique_ptr<icu::Collator> collator;
    UErrorCode status = U_ZERO_ERROR;
    if (!collator || cachedLocale != locale) {
        collator.reset(icu::Collator::createInstance(icu::Locale(locale), status));
        cachedLocale = locale;
        if (U_FAILURE(status) || !collator) {
            collator.reset();
            return a.compare(b);
        }
        collator->setStrength(icu::Collator::SECONDARY);
    }
    const auto piece = [](std::string_view text) {
        return icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size()));
    };
    const UCollationResult result = collator->compareUTF8(piece(a), piece(b), status);
    return U_FAILURE(status) ? a.compare(b) : static_cast<int>(result);
}

bool isWhiteSpace(char32_t codePoint) {
    if (codePoint < 0x80) {
        return codePoint == U' ' || (codePoint >= U'\t' && codePoint <= U'\r');
    }
    return hasProperty(codePoint, UCHAR_WHITE_SPACE);
}
bool isEmoji(char32_t codePoint) {
    return hasProperty(codePoint, UCHAR_EMOJI);
}
bool isEmojiPresentation(char32_t codePoint) {
    return hasProperty(codePoint, UCHAR_EMOJI_PRESENTATION);
}
bool isExtendedPictographic(char32_t codePoint) {
    return hasProperty(codePoint, UCHAR_EXTENDED_PICTOGRAPHIC);
}
bool isEmojiModifier(char32_t codePoint) {
    return hasProperty(codePoint, UCHAR_EMOJI_MODIFIER);
}

bool isLineBreak(char32_t codePoint) {
    switch (codePoint) {
    case U'\n':
    case U'\v':
    case U'\f':
    case U'\r':
    case U'\u0085':
    case U'\u2028':
    case U'\u2029':
        return true;
    default:
        return false;
    }
}

} // namespace kestrune::text

/*
 * Checks address templates in which the placeholder {selection} stands for text the user has
 * selected. One group decides which templates are acceptable, another how the text is
 * percent-encoded, and the last how the encoded text is put into the address.
 */
#include "VeskRules/Catalog/SelectionTemplate.hpp"

#include <gtest/gtest.h>
#include <optional>

namespace kestrune {
namespace {

TEST(SelectionTemplateTest, RecognisesOnlyTheExactPlaceholder) {
    EXPECT_TRUE(SelectionTemplate::isTemplate("https://example.com/?q={selection}"));
    EXPECT_TRUE(SelectionTemplate::isTemplate("{selection}{selection}"));
    EXPECT_FALSE(SelectionTemplate::isTemplate("https://example.com/?q={Selection}"));
    EXPECT_FALSE(SelectionTemplate::isTemplate("https://example.com/?q=selection"));
    // Each placeholder becomes the plain word "selection", which leaves an address without braces.
    EXPECT_EQ(SelectionTemplate::validationSample("https://a.example/{selection}?q={selection}"),
              "https://a.example/selection?q=selection");
    EXPECT_EQ(SelectionTemplate::validationSample("https://a.example/"), "https://a.example/");
}

// A template needs the https scheme and at least one placeholder, and placeholders may stand only
// in the path, query or fragment. In the host, user or port the selected text would decide the
// destination. The scheme is compared without regard to case and reported in lower case.
TEST(SelectionTemplateTest, RefusesTemplatesWhoseSelectionCouldChooseWhereTheAddressGoes) {
    struct Case {
        std::string_view address;
        std::optional<AddressRefusal> refusal;
    };
    const Case cases[] = {
        {"https://example.com/search?q={selection}", std::nullopt},
        {"https://example.com/{selection}#{selection}", std::nullopt},
        {SelectionTemplate::webSearch, std::nullopt},
        {"https://example.com/search?q=", AddressRefusal::invalid()},
        {"{selection}", AddressRefusal::invalid()},
        {"https://{selection}/x", AddressRefusal::invalid()},
        {"https://{selection}.example.com/", AddressRefusal::invalid()},
        {"https://user{selection}@example.com/", AddressRefusal::invalid()},
        {"https://example.com:{selection}/", AddressRefusal::invalid()},
        {"http://example.com/?q={selection}", AddressRefusal::forbiddenScheme("http")},
        {"HTTP://example.com/?q={selection}", AddressRefusal::forbiddenScheme("http")},
        {"mailto:{selection}", AddressRefusal::forbiddenScheme("mailto")},
        {"file:///tmp/{selection}", AddressRefusal::forbiddenScheme("file")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SelectionTemplate::refusal(c.address), c.refusal) << c.address;
    }
}

// Encoding works on UTF-8 bytes, with upper-case hex: ç is the two bytes C3 A7 and becomes %C3%A7.
TEST(SelectionTemplateTest, EncodesEverythingButTheUnreservedCharacters) {
    struct Case {
        std::string_view selection;
        std::string_view encoded;
    };
    // The explicit length 3 keeps the zero byte, at which a plain literal would end. Text that is
    // not valid UTF-8, including an encoded surrogate, gives an empty result as a whole, not only
    // for the bad byte.
    const Case cases[] = {
        {"a b&c/ç", "a%20b%26c%2F%C3%A7"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"", ""},
        {"1+1=2", "1%2B1%3D2"},
        {"line\nbreak\r\n", "line%0Abreak%0D%0A"},
        {"?x=1#top", "%3Fx%3D1%23top"},
        {"https://evil.example@host/", "https%3A%2F%2Fevil.example%40host%2F"},
        {"100%", "100%25"},
        {"{selection}", "%7Bselection%7D"},
        {"👍", "%F0%9F%91%8D"},
        {std::string_view("a\0b", 3), "a%00b"},
        {"bad\xff", ""},
        {"\xed\xa0\x80", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SelectionTemplate::percentEncoded(c.selection), c.encoded) << c.selection;
    }
}

// Slashes and ampersands in the selection are encoded, so they cannot add a path segment or a
// parameter. A selection that is not valid UTF-8 expands like an empty one.
TEST(SelectionTemplateTest, ExpansionKeepsTheAddressStructure) {
    EXPECT_EQ(SelectionTemplate::expanded("https://www.example.com/search?q={selection}&hl=pt", "a b&c/ç"),
              "https://www.example.com/search?q=a%20b%26c%2F%C3%A7&hl=pt");
    EXPECT_EQ(SelectionTemplate::expanded("https://x.example/{selection}/{selection}", "a/b"),
              "https://x.example/a%2Fb/a%2Fb");
    EXPECT_EQ(SelectionTemplate::expanded("https://x.example/?q={selection}", ""), "https://x.example/?q=");
    EXPECT_EQ(SelectionTemplate::expanded("https://x.example/?q={selection}", "\xc3"),
              "https://x.example/?q=");
    EXPECT_EQ(SelectionTemplate::expanded("https://x.example/", "text"), "https://x.example/");
    // Inserted text is never scanned again, even when it spells the placeholder itself.
    EXPECT_EQ(SelectionTemplate::expanded("{selection}", "{selection}"), "%7Bselection%7D");
    // Only the complete inner placeholder matches; the outer "{selection" and the last brace stay
    // as literal text.
    EXPECT_EQ(SelectionTemplate::expanded("{selection{selection}}", "x"), "{selectionx}");
}

} // namespace
} // namespace kestrune

#include "VeskRules/Catalog/ShortenedText.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

// A user's text quoted in a one-line sentence keeps its first characters up to the limit, whole
// characters only, and says with "…" that it goes on.
TEST(ShortenedTextTests, AQuotedTextKeepsItsFirstWholeCharactersUpToItsLimit) {
    struct Case {
        std::string_view text;
        std::size_t limit;
        std::string_view expected;
    };
    const Case cases[] = {
        {"exatamente 18 letr", 18, "exatamente 18 letr"},
        {"dezenove caracteres", 18, "dezenove caractere…"},
        {"Obrigado pela reunião.", 18, "Obrigado pela reun…"},
        {"ações à vista", 3, "açõ…"},
        {"👨‍👩‍👧‍👦👨‍👩‍👧‍👦👨‍👩‍👧‍👦", 2,
         "👨‍👩‍👧‍👦👨‍👩‍👧‍👦…"},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(shortened(row.text, row.limit), row.expected) << row.text << " to " << row.limit;
    }
}

} // namespace
} // namespace kestrune

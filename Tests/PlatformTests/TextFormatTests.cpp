/*
 * Checks two small formatters: one fills %@ and %d directives from a list of arguments, the other
 * writes a double as printf's %g does. The first is driven by a table of formats and expected
 * texts, the second by fixed answers and by comparison with snprintf.
 */
#include "Platform/Text/TextFormat.hpp"

#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace kestrune {
namespace {

TEST(FormatText, FillsDirectivesInOrderInOnePass) {
    struct Case {
        std::string_view format;
        std::vector<FormatArgument> arguments;
        std::string_view expected;
    };
    const std::string owned = "Nome";
    // A width counts the sign: -7 already fills the two places of %02d, while %03d pads it to
    // "-07". A longer number is not cut, so 123 under %02d stays "123".
    const Case cases[] = {
        {"%@ passa de %d caracteres.", {owned, 40}, "Nome passa de 40 caracteres."},
        {"%02d:%02d", {7, 5}, "07:05"},
        {"%02d", {123}, "123"},
        {"%02d|%03d", {-7, -7}, "-7|-07"},
        {"%09d", {std::uint64_t{42}}, "000000042"},
        {"100%%", {}, "100%"},
        {"%d%% de %@", {50, "Ana"}, "50% de Ana"},
        {"%@ e %@", {"a"}, "a e %@"}, // missing argument stays as written
        {"%02d e %d", {}, "%02d e %d"},
        {"%x %@ %", {"a"}, "%x a %"}, // unknown directives and a lone "%" are text
        {"%00d %5@ %0", {1}, "%00d %5@ %0"},
        {"%@", {"%@ %d %%"}, "%@ %d %%"}, // argument text is never a format
        {"%@ %@", {"%@", "b"}, "%@ b"},
        {"%@", {42}, "42"},         // an integer as text
        {"%d", {"texto"}, "texto"}, // a text as integer
        {"%d %@",
         {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::uint64_t>::max()},
         "-9223372036854775808 18446744073709551615"},
        {"Olá, %@!", {std::string_view("Zoë")}, "Olá, Zoë!"},
        {"", {"unused"}, ""},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(formatText(testCase.format, testCase.arguments), testCase.expected) << testCase.format;
    }
    // The temporary string lives until the whole expression ends, so the argument stays valid
    // throughout the call. The int8_t must print as a number, not as a character.
    EXPECT_EQ(formatText("%@ %d", {std::string("temporário"), std::int8_t{-3}}), "temporário -3");
}

TEST(FormatNumberG, MatchesPrintfInTheCLocale) {
    EXPECT_EQ(formatNumberG(2.5), "2.5");
    EXPECT_EQ(formatNumberG(5.0), "5");
    EXPECT_EQ(formatNumberG(1e-7), "1e-07");
    // The values lie on both sides of %g's switches at six significant digits: 123456 stays plain
    // while 1234567 becomes 1.23457e+06, and 0.0001 stays plain while 0.00001 becomes 1e-05.
    for (const double value :
         {0.0, 0.5, 0.1, 1.0 / 3.0, 299.5, 300.0, 123456.0, 1234567.0, 0.0001, 0.00001, 1e20, -2.5, 1e100}) {
        std::array<char, 64> expected{};
        std::snprintf(expected.data(), expected.size(), "%g", value);
        EXPECT_EQ(formatNumberG(value), expected.data()) << value;
    }
}

} // namespace
} // namespace kestrune

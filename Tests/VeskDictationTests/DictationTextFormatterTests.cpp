/*
 * Feeds transcripts to the text formatter and compares the exact output, with cleanup on or off
 * for each row.
 */
#include "VeskDictation/DictationTextFormatter.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

struct FormatCase {
    const char* transcript;
    bool cleanup;
    const char* expected;
};

TEST(DictationTextFormatter, SanitizesAlwaysAndTidiesOnlyWithCleanup) {
    // Line endings become \n and invisible or control characters go in both modes, while tabs and
    // outer spaces survive without cleanup. Capitalising skips leading punctuation and may
    // lengthen the text, as ß becomes SS.
    const FormatCase cases[] = {
        {" \n\t ", true, ""},
        {" \r\n\u200B ", false, ""},
        {"  ola mundo  ", false, "  ola mundo  "},
        {"a\r\nb\rc", false, "a\nb\nc"},
        {"a\u200Db\x01", false, "ab"},
        {"ola , tudo bem ?", true, "Ola, tudo bem?"},
        {"um  dois\t \tfim …", true, "Um dois fim…"},
        {"a\n\n\n\nb", true, "A\n\nb"},
        {"  linha  \n  outra ", true, "Linha\noutra"},
        {"¿qué tal?", true, "¿Qué tal?"},
        {"\"ßa\"", true, "\"SSa\""},
        {"3 coisas", true, "3 coisas"},
        {"a\tb", false, "a\tb"},
    };
    for (const FormatCase& testCase : cases) {
        EXPECT_EQ(DictationTextFormatter::format(testCase.transcript, testCase.cleanup), testCase.expected)
            << testCase.transcript;
    }
}

} // namespace
} // namespace kestrune

// The one table of a lighting failure's sentences.

#include "VeskLighting/Failures/LightingFailureText.hpp"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <string_view>

namespace kestrune {
namespace {

// Counts the places where a value is put into a sentence: "%@ e %@" gives 2. The search resumes
// two characters on, just past the marker found.
std::size_t holes(std::string_view text) {
    std::size_t count = 0;
    for (auto at = text.find("%@"); at != std::string_view::npos; at = text.find("%@", at + 2)) {
        ++count;
    }
    return count;
}

TEST(LightingFailureTextTest, EveryTranslationKeepsItsSentencesValuesAndEachSentenceIsListedOnce) {
    std::set<std::string_view> sources;
    for (const TranslationEntry& entry : LightingFailureText::table()) {
        // insert() reports false in second for a source already seen, which is how a repeated
        // sentence is caught.
        EXPECT_TRUE(sources.insert(entry.source).second) << entry.source;
        EXPECT_FALSE(entry.translation.en.empty()) << entry.source;
        EXPECT_FALSE(entry.translation.es.empty()) << entry.source;
        // A differing count would mean a value dropped from the translation or a place left
        // without one.
        EXPECT_EQ(holes(entry.translation.en), holes(entry.source)) << entry.source;
        EXPECT_EQ(holes(entry.translation.es), holes(entry.source)) << entry.source;
    }
}

} // namespace
} // namespace kestrune

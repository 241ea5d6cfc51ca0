#include "VeskRules/Presets/PresetReviewStrings.hpp"
#include "VeskRules/Presets/PresetRulesStrings.hpp"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <string_view>

namespace kestrune {
namespace {

// The "%@" and "%d" directives of a text, in order: a translation that loses or swaps one would
// put an argument in the wrong place.
std::string directives(std::string_view text) {
    std::string found;
    for (std::size_t at = text.find('%'); at != std::string_view::npos && at + 1 < text.size();
         at = text.find('%', at + 2)) {
        found += text.substr(at, 2);
    }
    return found;
}

TEST(PresetRulesStrings, EveryRowKeepsItsDirectivesAndKeysAreUnique) {
    for (const TranslationTable table : {PresetRulesStrings::table(), PresetReviewStrings::table()}) {
        std::set<std::string_view> sources;
        for (const TranslationEntry& row : table) {
            EXPECT_TRUE(sources.insert(row.source).second) << row.source;
            EXPECT_FALSE(row.translation.en.empty()) << row.source;
            EXPECT_FALSE(row.translation.es.empty()) << row.source;
            EXPECT_EQ(directives(row.translation.en), directives(row.source)) << row.source;
            EXPECT_EQ(directives(row.translation.es), directives(row.source)) << row.source;
        }
    }
}

} // namespace
} // namespace kestrune

#include "VeskRules/Presets/PresetValidator.hpp"

#include <gtest/gtest.h>
#include <string>

namespace kestrune {
namespace {

TEST(PresetValidator, BundleIdentifiers) {
    const std::string longest = "a." + std::string(153, 'b');
    struct Case {
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"com.apple.Safari", true},
        {"com.example.App-2", true},
        {"0.x", true},
        {"a.", true},
        {"A.B.C", true},
        {longest, true},
        {longest + "c", false},
        {"Safari", false},
        {"", false},
        {".com.example", false},
        {"-com.example", false},
        {"com.example_app", false},
        {"com.example app", false},
        {"com.example.App\n", false},
        {"com.exämple.app", false},
        {"com.example.app/", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PresetValidator::isValidBundleID(c.text), c.valid)
            << c.text << " (" << c.text.size() << ")";
    }
}

} // namespace
} // namespace kestrune

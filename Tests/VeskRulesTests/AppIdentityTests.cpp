#include "VeskRules/AppIdentity.hpp"
#include "VeskRules/Configuration/Profile.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace kestrune {
namespace {

// Every app the built-in presets are made for must be in the table, mapped or marked as having no
// Linux build, or its preset would silently never follow the app here.
TEST(AppIdentity, EveryBuiltInPresetAppIsInTheTable) {
    std::ifstream list(KESTRUNE_TEST_DATA_DIR "/AppIdentity/built-in-preset-apps.txt");
    ASSERT_TRUE(list.is_open());
    std::size_t count = 0;
    for (std::string id; std::getline(list, id);) {
        if (id.empty()) {
            continue;
        }
        ++count;
        EXPECT_TRUE(AppIdentity::linuxIDs(id).has_value()) << id;
    }
    EXPECT_GT(count, 100u);
}

TEST(AppIdentity, ALinuxBuildCountsAsTheSameApp) {
    struct Case {
        std::string_view profile;
        std::string_view frontmost;
        bool same;
    };
    const Case cases[] = {
        {"com.microsoft.VSCode", "code", true},
        {"com.microsoft.VSCode", "com.visualstudio.code", true},
        {"com.microsoft.VSCode", "com.microsoft.VSCode", true},
        {"code", "code", true},
        // Only from the macOS name to the Linux one: a profile for the Linux app stays its own.
        {"code", "com.microsoft.VSCode", false},
        {"com.microsoft.VSCode", "Code", false},
        {"com.apple.Safari", "firefox", false},
        {"org.example.Unknown", "unknown", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppIdentity::sameApp(c.profile, c.frontmost), c.same) << c.profile << " / " << c.frontmost;
    }
    EXPECT_TRUE(AppIdentity::linuxIDs("com.apple.finder")->empty());
}

TEST(AppIdentity, APresetProfileAppliesToTheLinuxBuildOfItsApp) {
    Profile profile;
    profile.kind = ProfileKind::app({"com.tinyspeck.slackmacgap", "Slack"});
    EXPECT_TRUE(profile.applies("com.slack.Slack"));
    EXPECT_TRUE(profile.applies("com.tinyspeck.slackmacgap"));
    EXPECT_FALSE(profile.applies("discord"));
}

} // namespace
} // namespace kestrune

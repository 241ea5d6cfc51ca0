/*
 * Reads and writes desktop settings through the store of a fixture made anew for each test.
 * Results carry either the value or a text saying what was wrong, and the tests check both sides,
 * down to the exact wording of the errors.
 */
#include "Platform/Gio/DesktopSettings.hpp"
#include "Support/ShellSettingsFixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(DesktopSettingsTest, StringListsAreReadAndWrittenThrough) {
    const test::ShellSettingsFixture fixture;
    DesktopSettings settings(fixture.store());
    // The placeholder entry keeps a failed read from passing as an empty list.
    EXPECT_THAT(
        settings.strings("org.gnome.shell", "enabled-extensions").value_or(std::vector<std::string>{"?"}),
        IsEmpty());
    ASSERT_TRUE(
        settings.setStrings("org.gnome.shell", "enabled-extensions", {"a@example.org", "b@example.org"}));
    // Another reader of the same store sees the write.
    EXPECT_THAT(DesktopSettings(fixture.store()).strings("org.gnome.shell", "enabled-extensions").value(),
                ElementsAre("a@example.org", "b@example.org"));
    EXPECT_EQ(settings.flag("org.gnome.shell", "disable-user-extensions"), false);
}

// GSettings itself aborts the process on an unknown schema or key, so these have to be caught
// before it is asked.
TEST(DesktopSettingsTest, UnknownSchemasKeysAndTypesAreRefusedNotFatal) {
    const test::ShellSettingsFixture fixture;
    DesktopSettings settings(fixture.store());
    EXPECT_EQ(settings.strings("org.example.missing", "enabled-extensions").error(),
              "no settings org.example.missing");
    EXPECT_EQ(settings.strings("org.gnome.shell", "favorite-apps").error(),
              "no setting org.gnome.shell favorite-apps");
    EXPECT_EQ(settings.flag("org.gnome.shell", "enabled-extensions").error(),
              "setting org.gnome.shell enabled-extensions is of another type");
    // A schema folder that does not exist shows up as a failed read, not as a failure to construct
    // the settings.
    EXPECT_FALSE(DesktopSettings({"/nonexistent/kestrune-schemas", ""}).strings("org.gnome.shell", "x"));
}

} // namespace
} // namespace kestrune

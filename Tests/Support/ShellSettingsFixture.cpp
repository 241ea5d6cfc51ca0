/*
 * Writes a GSettings schema file into a temporary folder and compiles it there, so that a test has
 * settings of its own. The constructor does all the work. After it, store() only hands out two
 * paths, the folder of the compiled schemas and the key file for the values.
 */
#include "ShellSettingsFixture.hpp"

#include "Platform/Unix/ProcessSpawn.hpp"

#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>

namespace kestrune::test {

namespace {

// This is a fmt format string: the {} before the closing tag takes the animation key or nothing,
// so a literal brace added here must be doubled.
constexpr const char* shellSchema = R"xml(<schemalist>
  <schema id="org.gnome.shell" path="/org/gnome/shell/">
    <key name="enabled-extensions" type="as"><default>[]</default></key>
    <key name="disabled-extensions" type="as"><default>[]</default></key>
    <key name="disable-user-extensions" type="b"><default>false</default></key>
  </schema>
  <schema id="org.gnome.desktop.interface" path="/org/gnome/desktop/interface/">
    <key name="icon-theme" type="s"><default>'Adwaita'</default></key>
{}  </schema>
</schemalist>
)xml";

constexpr const char* animationSwitch =
    R"xml(    <key name="enable-animations" type="b"><default>true</default></key>
)xml";

} // namespace

ShellSettingsFixture::ShellSettingsFixture(AnimationSwitch animations) {
    std::filesystem::create_directories(folder_ / "schemas");
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // compiler reads it.
    std::ofstream(folder_ / "schemas" / "org.gnome.shell.gschema.xml") << fmt::format(
        fmt::runtime(shellSchema), animations == AnimationSwitch::present ? animationSwitch : "");
    const auto compiler =
        spawnProcess({.path = "/usr/bin/glib-compile-schemas",
                      .arguments = {"glib-compile-schemas", (folder_ / "schemas").string()}});
    EXPECT_TRUE(compiler.has_value() && waitForExit(*compiler) == 0) << "glib-compile-schemas failed";
}

DesktopSettings::Store ShellSettingsFixture::store() const {
    return {(folder_ / "schemas").string(), (folder_ / "user-settings").string()};
}

} // namespace kestrune::test

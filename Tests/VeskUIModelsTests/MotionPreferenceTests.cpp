/*
 * Checks when the interface is asked to reduce motion, using a settings store whose key file the
 * tests rewrite. The desktop's preference needs both the switch to exist and its value to be
 * false, while the fixed one just returns what it was given.
 */
#include "Support/ShellSettingsFixture.hpp"
#include "VeskUI/Design/MotionPreference.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(MotionPreferenceTests, TheDesktopsAnimationSwitchTurnedOffAsksForLessMotion) {
    const test::ShellSettingsFixture fixture;
    const DesktopMotionPreference preference(fixture.store());
    EXPECT_FALSE(preference.reducesMotion());

    // What the desktop writes when the user turns animations off.
    std::ofstream(fixture.store().keyFile) << "[org/gnome/desktop/interface]\nenable-animations=false\n";
    // A new preference is built after each write. The temporary stream closes at the end of its
    // statement, so the text is on disk before the read.
    EXPECT_TRUE(DesktopMotionPreference(fixture.store()).reducesMotion());
    std::ofstream(fixture.store().keyFile) << "[org/gnome/desktop/interface]\nenable-animations=true\n";
    EXPECT_FALSE(DesktopMotionPreference(fixture.store()).reducesMotion());
}

TEST(MotionPreferenceTests, ADesktopWithoutTheSettingAsksForNothing) {
    const test::ShellSettingsFixture withoutSwitch(test::ShellSettingsFixture::AnimationSwitch::absent);
    // The file says false, yet no reduction is asked for, because the fixture lacks the switch.
    std::ofstream(withoutSwitch.store().keyFile)
        << "[org/gnome/desktop/interface]\nenable-animations=false\n";
    EXPECT_FALSE(DesktopMotionPreference(withoutSwitch.store()).reducesMotion());
    EXPECT_FALSE(FixedMotionPreference().reducesMotion());
    EXPECT_TRUE(FixedMotionPreference(true).reducesMotion());
}

} // namespace
} // namespace kestrune

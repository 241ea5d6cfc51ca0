#pragma once

// GNOME Shell's extension settings and the desktop's icon theme as a test's own: compiled schemas
// of the same ids, paths and keys (enabled-extensions, disabled-extensions,
// disable-user-extensions; icon-theme, enable-animations) and a key file in place of the user's settings
// database.

#include "Platform/Gio/DesktopSettings.hpp"
#include "TemporaryFolder.hpp"

namespace kestrune::test {

class ShellSettingsFixture {
public:
    // Whether the desktop's interface settings have the switch that turns animations off.
    enum class AnimationSwitch { present, absent };

    // Fails the test when the schema cannot be compiled.
    explicit ShellSettingsFixture(AnimationSwitch animations = AnimationSwitch::present);

    DesktopSettings::Store store() const;

private:
    testing::TemporaryFolder folder_{"kestrune-settings"};
};

} // namespace kestrune::test

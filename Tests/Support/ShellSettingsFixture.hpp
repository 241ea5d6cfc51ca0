#pragma once

// GNOME Shell's extension settings and the desktop's icon theme as a test's own: compiled schemas
// of the same ids, paths and keys (enabled-extensions, disabled-extensions,
// disable-user-extensions; icon-theme) and a key file in place of the user's settings database.

#include "Platform/Gio/DesktopSettings.hpp"
#include "TemporaryFolder.hpp"

namespace kestrune::test {

class ShellSettingsFixture {
public:
    // Fails the test when the schema cannot be compiled.
    ShellSettingsFixture();

    DesktopSettings::Store store() const;

private:
    testing::TemporaryFolder folder_{"kestrune-settings"};
};

} // namespace kestrune::test

#pragma once

// GNOME Shell's extension settings as a test's own: a compiled schema of the same id, path and
// keys (enabled-extensions, disabled-extensions, disable-user-extensions) and a key file in place
// of the user's settings database.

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

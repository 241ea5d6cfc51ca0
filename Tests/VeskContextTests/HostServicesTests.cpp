/*
 * Tests what is read from and written to the user's system: the folder of Shortcuts, the autostart
 * entry behind the login item, and the keyboard options of an X display. File tests work on real
 * files in a temporary folder, because permissions and links are part of what they check. The rule
 * for switching the login item is also run against a counting service, and the last test starts an
 * X server of its own.
 */
#include "Platform/Files/LocalFileSystem.hpp"
#include "Platform/Files/UserFolders.hpp"
#include "Support/FixedEnvironment.hpp"
#include "Support/TemporaryFolder.hpp"
#include "Support/XvfbDesktop.hpp"
#include "VeskContext/DesktopEntry.hpp"
#include "VeskContext/LoginItem.hpp"
#include "VeskContext/ModifierMappingReader.hpp"
#include "VeskContext/ShortcutsCatalog.hpp"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

namespace kestrune {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// The stream is a temporary that closes at the end of its statement, so the text is written before
// the permissions change. That allows a file to end up read-only.
void writeFile(const fs::path& path, std::string_view text, fs::perms permissions) {
    std::ofstream(path) << text;
    fs::permissions(path, permissions);
}

TEST(ShortcutsCatalog, ListsTheExecutableFilesByName) {
    const testing::TemporaryFolder support;
    const fs::path folder = ShortcutsCatalog::folder(support.path());
    EXPECT_EQ(ShortcutsCatalog::list(folder), std::vector<std::string>()) << "an absent folder holds none";

    fs::create_directory(folder);
    const auto executable = fs::perms::owner_all;
    writeFile(folder / "Night", "#!/bin/sh\n", executable);
    writeFile(folder / "morning routine", "#!/bin/sh\n", executable);
    writeFile(folder / "Ávila", "#!/bin/sh\n", executable);
    // The rest of the set probes the filter. A file without the execute bit, a hidden file and a
    // folder are left out, though folders carry that bit as well; a link to an executable is
    // listed under its own name. Sorting ignores case and accents, so "Ávila" comes first and
    // "morning routine" precedes "Night".
    writeFile(folder / "notes.txt", "not a Shortcut", fs::perms::owner_read | fs::perms::owner_write);
    writeFile(folder / ".hidden", "#!/bin/sh\n", executable);
    fs::create_directory(folder / "a folder");
    fs::create_symlink(folder / "Night", folder / "Late night");
    EXPECT_EQ(ShortcutsCatalog::list(folder),
              (std::vector<std::string>{"Ávila", "Late night", "morning routine", "Night"}));
}

TEST(ShortcutsCatalog, AnUnreadableFolderIsUnavailableNotEmpty) {
    const testing::TemporaryFolder support;
    const fs::path folder = ShortcutsCatalog::folder(support.path());
    // A plain file in the folder's place makes the listing fail even for an account that
    // permissions do not stop. The result is nullopt, whereas a folder that does not exist gives
    // an empty list.
    writeFile(folder, "a file where the folder should be", fs::perms::owner_read);
    EXPECT_EQ(ShortcutsCatalog::list(folder), std::nullopt);
}

TEST(LoginItem, TheAutostartEntryStartsTheApplicationWithItsFlag) {
    const testing::TemporaryFolder config;
    LocalFileSystem files;
    // The space and the dollar sign in the path make quoting and escaping necessary in the Exec
    // line. The autostart folder does not exist yet, so enabling has to create it.
    AutostartEntry entry(files, config.path() / "autostart", "/opt/Kestrune $test/kestrune");
    EXPECT_FALSE(LoginItem::isEnabled(entry));

    ASSERT_TRUE(LoginItem::setEnabled(entry, true).has_value());
    EXPECT_TRUE(LoginItem::isEnabled(entry));
    EXPECT_EQ(entry.path(), config.path() / "autostart/dev.kestrune.Kestrune.desktop");
    const std::string text = files.readFile(entry.path(), DesktopEntry::maxFileSize).value();
    // The file holds two backslashes before the dollar sign, because Exec is unescaped twice: the
    // string rules turn the pair into one backslash, and the quoting rules then turn that and the
    // dollar sign into a plain dollar sign.
    EXPECT_THAT(text, ::testing::HasSubstr("Exec=\"/opt/Kestrune \\\\$test/kestrune\" --autostart\n"));

    ASSERT_TRUE(LoginItem::setEnabled(entry, false).has_value());
    EXPECT_FALSE(LoginItem::isEnabled(entry));
    EXPECT_FALSE(fs::exists(entry.path()));
    // Switching off what is already off is a success, not an error about a missing file.
    EXPECT_TRUE(LoginItem::setEnabled(entry, false).has_value());
}

TEST(LoginItem, TheAutostartFolderIsInTheConfigurationFolder) {
    const struct {
        EnvironmentVariables variables;
        fs::path folder;
    } cases[] = {
        {{{"XDG_CONFIG_HOME", "/x/cfg"}, {"HOME", "/home/ana"}}, "/x/cfg/autostart"},
        {{{"HOME", "/home/ana"}}, "/home/ana/.config/autostart"},
        {{{"XDG_CONFIG_HOME", "cfg"}, {"HOME", "/home/ana"}}, "/home/ana/.config/autostart"},
        {{}, "/srv/ana/.config/autostart"},
    };
    for (const auto& c : cases) {
        const UserFolders folders = UserFolders::of(FixedEnvironment(c.variables, "/srv/ana")).value();
        EXPECT_EQ(AutostartEntry::defaultFolder(folders), c.folder);
    }
}

TEST(LoginItem, AnEntryTheDesktopMarkedHiddenIsOff) {
    const testing::TemporaryFolder config;
    LocalFileSystem files;
    AutostartEntry entry(files, config.path(), "/usr/bin/kestrune");
    // The extra key counts only if it lands in the main group on a line of its own, so this relies
    // on how contents() ends. The file exists, yet the item must read as off.
    writeFile(entry.path(), entry.contents() + "Hidden=true\n",
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(LoginItem::isEnabled(entry));
}

// Registering fails and unregistering succeeds, neither touches enabled, and both are counted, so
// a test can tell a skipped call from one that was made.
class CountingLoginService final : public LoginItemService {
public:
    bool enabled = false;
    int calls = 0;
    bool isEnabled() const override { return enabled; }
    std::expected<void, std::string> registerItem() override {
        ++calls;
        return std::unexpected("the disk is full");
    }
    std::expected<void, std::string> unregisterItem() override {
        ++calls;
        return {};
    }
};

TEST(LoginItem, SetsOnlyWhatChangesAndPassesFailuresOn) {
    CountingLoginService service;
    service.enabled = true;
    // The wanted state is already there, so the service must not be called. After enabled is
    // cleared, the same request reaches it once and its error text comes back unchanged.
    EXPECT_TRUE(LoginItem::setEnabled(service, true).has_value());
    EXPECT_EQ(service.calls, 0);
    service.enabled = false;
    EXPECT_EQ(LoginItem::setEnabled(service, true), std::unexpected(std::string("the disk is full")));
    EXPECT_EQ(service.calls, 1);
}

TEST(ModifierMappingReader, SwapOptionsSwapAltAndWin) {
    struct Case {
        std::vector<std::string> options;
        ModifierSwapStatus status;
    };
    // Swapping only the left pair is enough to count as swapped. Sharing the altwin prefix is not,
    // and neither is an option that swaps other keys, such as ctrl:swapcaps.
    const Case cases[] = {
        {{}, ModifierSwapStatus::notSwapped},
        {{"caps:none", "altwin:swap_alt_win"}, ModifierSwapStatus::swapped},
        {{"altwin:swap_lalt_lwin"}, ModifierSwapStatus::swapped},
        {{"altwin:meta_alt", "ctrl:swapcaps"}, ModifierSwapStatus::notSwapped},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(modifierSwapStatus(ModifierMappingReader::entries(c.options)), c.status);
    }
}

TEST(ModifierMappingReader, ReadsTheOptionsOfTheLiveDisplay) {
    const XvfbDesktop desktop(640, 480, false);
    // swapStatus is given only the keyboard, so the environment is what leads it to this display.
    setenv("DISPLAY", desktop.display().c_str(), 1);
    const DeviceIdentity keyboard{0x3554, 0xFA09, "Vesk R38"};
    EXPECT_EQ(ModifierMappingReader::swapStatus(keyboard), ModifierSwapStatus::notSwapped);
    // The swap has to be in force before the status is read again, so a failing setxkbmap ends the
    // test here.
    ASSERT_EQ(desktop.run({"setxkbmap", "-layout", "us", "-option", "altwin:swap_alt_win"}), 0);
    EXPECT_EQ(ModifierMappingReader::swapStatus(keyboard), ModifierSwapStatus::swapped);

    setenv("DISPLAY", ":4243", 1); // no server there: read as no remapping
    EXPECT_EQ(ModifierMappingReader::swapStatus(keyboard), ModifierSwapStatus::notSwapped);
}

} // namespace
} // namespace kestrune

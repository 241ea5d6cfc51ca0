/*
 * Checks the installation of the udev rule, from the choice of helper to the file that ends up in
 * place. The real helper script runs, but the pkexec that starts it and the udevadm it calls are
 * small shell scripts in a temporary folder, so neither privileges nor the system's udev are
 * involved. Each test writes the pkexec it needs, builds an installer from options() and looks at
 * the return value and at the files left behind.
 */
#include "Platform/Hid/Linux/UdevRuleInstaller.hpp"
#include "Support/Eventually.hpp"
#include "Support/TemporaryFolder.hpp"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <sstream>
#include <stop_token>
#include <sys/stat.h>
#include <thread>

namespace kestrune {
namespace {

namespace fs = std::filesystem;

using testing::contentOf;

// Climbs three levels from the test data folder, so that folder must stay three below the root of
// the sources, and its path must not end in a slash, which would use up one step.
fs::path sourceFolder() {
    return fs::path(KESTRUNE_TEST_DATA_DIR).parent_path().parent_path().parent_path();
}

TEST(UdevRuleTest, InstalledTextIsThePackagedRule) {
    EXPECT_EQ(UdevRuleInstaller::ruleText(), contentOf(sourceFolder() / "packaging/udev/70-kestrune.rules"));
}

// What pkexec runs, and so what its prompt names: the helper beside an installed program, or
// beside one in its build tree, never a shell.
TEST(UdevRuleTest, PkexecRunsTheHelperThatGoesWithTheProgram) {
    // For a program in bin the helper is looked up under the neighbouring lib folder; in the build
    // tree below it is found in the program's own folder.
    EXPECT_EQ(UdevRuleInstaller::helperOf("/usr/bin/kestrune"),
              "/usr/lib/kestrune/kestrune-install-udev-rule");
    EXPECT_EQ(UdevRuleInstaller::helperOf("/work/build/Sources/Kestrune/kestrune"),
              "/work/build/Sources/Kestrune/kestrune-install-udev-rule");
}

// pkexec stands in as a script that runs what it is given, so the install steps run for real against
// a temporary destination, with udevadm as a recording stand-in on the PATH.
class UdevRuleInstallerTest : public ::testing::Test {
protected:
    UdevRuleInstallerTest() {
        fs::create_directories(folder_ / "bin");
        // Appends its arguments as one line for each call, so the log shows how many calls were
        // made and in what order.
        writeScript(folder_ / "bin" / "udevadm",
                    "#!/bin/sh\necho \"$@\" >> " + (folder_ / "udevadm.log").string() + "\n");
    }

    void writeScript(const fs::path& path, const std::string& text) {
        // The stream is a temporary that closes at the end of this statement. Linux refuses to run
        // a file that is still open for writing.
        std::ofstream(path) << text;
        fs::permissions(path, fs::perms::owner_all);
    }

    // The destination is also the one place searched, so isInstalled() answers for what install()
    // wrote and not for a rule already on the machine.
    UdevRuleInstaller::Options options() const {
        return {.pkexec = folder_ / "pkexec",
                .helper = sourceFolder() / "packaging" / "udev" / "kestrune-install-udev-rule",
                .destination = folder_ / "rules.d" / "70-kestrune.rules",
                .installedPlaces = {folder_ / "rules.d" / "70-kestrune.rules"}};
    }

    testing::TemporaryFolder folder_{"kestrune-rule"};
};

TEST_F(UdevRuleInstallerTest, PkexecWritesTheRuleAndReloadsUdev) {
    fs::create_directories(folder_ / "rules.d");
    writeScript(folder_ / "pkexec", "#!/bin/sh\necho \"$1\" > " + (folder_ / "asked.log").string() +
                                        "\nPATH=" + (folder_ / "bin").string() + ":$PATH exec \"$@\"\n");
    const UdevRuleInstaller installer(options());
    EXPECT_FALSE(installer.isInstalled());

    EXPECT_TRUE(installer.install());

    EXPECT_EQ(contentOf(folder_ / "asked.log"), options().helper.string() + "\n") << "the prompt names it";
    EXPECT_TRUE(installer.isInstalled());
    EXPECT_EQ(contentOf(folder_ / "rules.d" / "70-kestrune.rules"), UdevRuleInstaller::ruleText());
    struct stat info{};
    ASSERT_EQ(::stat((folder_ / "rules.d" / "70-kestrune.rules").c_str(), &info), 0);
    // The mask drops the file-type bits that st_mode also carries.
    EXPECT_EQ(info.st_mode & 0777, 0644U);
    EXPECT_EQ(
        contentOf(folder_ / "udevadm.log"),
        "control --reload-rules\n"
        "trigger --action=change --subsystem-match=input --subsystem-match=hidraw --subsystem-match=misc\n");
}

TEST_F(UdevRuleInstallerTest, RefusedOrMissingPkexecInstallsNothing) {
    // 126 is what pkexec returns when the user dismisses its dialog.
    writeScript(folder_ / "pkexec", "#!/bin/sh\nexit 126\n");
    EXPECT_FALSE(UdevRuleInstaller(options()).install());

    fs::remove(folder_ / "pkexec");
    EXPECT_FALSE(UdevRuleInstaller(options()).install());
    EXPECT_FALSE(UdevRuleInstaller(options()).isInstalled());
    EXPECT_NE(
        UdevRuleInstaller::manualSteps("/etc/udev/rules.d/70-kestrune.rules")
            .find(
                "sudo install -m 0644 packaging/udev/70-kestrune.rules /etc/udev/rules.d/70-kestrune.rules"),
        std::string::npos);
}

TEST_F(UdevRuleInstallerTest, AStopEndsPkexecWhileItsDialogIsOpen) {
    const fs::path pid = folder_ / "pkexec.pid";
    // The id is written under another name and then moved, so the file is complete as soon as it
    // exists. With exec, sleep keeps the shell's process id, so the recorded id is that of the
    // process install() started.
    writeScript(folder_ / "pkexec", "#!/bin/sh\necho $$ > " + pid.string() + ".new\nmv " + pid.string() +
                                        ".new " + pid.string() + "\nexec sleep 600\n");
    const UdevRuleInstaller installer(options());
    std::stop_source stop;
    std::promise<bool> installed;
    // install() blocks until pkexec ends, so it needs its own thread for the stop to be requested
    // meanwhile.
    std::thread asking([&] { installed.set_value(installer.install(stop.get_token())); });
    ASSERT_TRUE(testing::eventually([&] { return fs::exists(pid); }));

    stop.request_stop();
    asking.join();
    EXPECT_FALSE(installed.get_future().get());
    // Signal 0 sends nothing and just asks whether the process exists. An ended child that nobody
    // has waited for still exists, so a failure here shows it was collected too.
    EXPECT_NE(::kill(std::stoi(contentOf(pid)), 0), 0) << "pkexec still runs";
    EXPECT_FALSE(installer.isInstalled());
}

} // namespace
} // namespace kestrune

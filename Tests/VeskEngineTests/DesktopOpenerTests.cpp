#include "EngineDoubles.hpp"
#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Files/UserFolders.hpp"
#include "Platform/Gio/GioDesktop.hpp"
#include "Platform/SystemEvents/BlockedSignals.hpp"
#include "Support/Eventually.hpp"
#include "Support/TemporaryFolder.hpp"
#include "VeskEngine/DesktopOpener.hpp"
#include "VeskEngine/SystemActionExecutor.hpp"
#include "VeskRules/L10n.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace kestrune {
namespace {

namespace fs = std::filesystem;
using testing::contentOf;
using ::testing::ElementsAre;
using testing::eventually;

void write(const fs::path& file, const std::string& text,
           fs::perms permissions = fs::perms::owner_read | fs::perms::owner_write) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
    fs::permissions(file, permissions);
}

constexpr fs::perms executable = fs::perms::owner_all;

// One desktop for the whole binary: GIO reads the XDG folders once per process. It holds one app,
// "kestrune-recorder", which appends the arguments it was started with, one line per start, and
// is the default handler of plain text and of the "kestrune-test" scheme, and "kestrune-missing",
// whose program is not installed, and "kestrune-launched-app", which reports how it started to the
// file it is given, and handles the "kestrune-report" scheme.
class TestDesktop {
public:
    static TestDesktop& shared() {
        static TestDesktop desktop;
        return desktop;
    }

    const fs::path& root() const { return folder_.path(); }
    fs::path log() const { return folder_ / "launched.log"; }
    std::vector<std::string> launches() const {
        std::vector<std::string> lines;
        std::istringstream text(contentOf(log()));
        for (std::string line; std::getline(text, line);) {
            lines.push_back(line);
        }
        return lines;
    }

private:
    TestDesktop() {
        const fs::path recorder = folder_ / "bin" / "record";
        // The log is replaced whole, so that a reader never sees half a line.
        const std::string log = "'" + this->log().native() + "'";
        write(recorder,
              "#!/bin/sh\n{ cat " + log + " 2>/dev/null; printf '[%s]' \"$@\"; echo; } >" + log +
                  ".part\nmv " + log + ".part " + log + "\n",
              executable);
        write(folder_ / "data" / "applications" / "kestrune-recorder.desktop",
              "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" + recorder.native() +
                  " %U\nMimeType=text/plain;x-scheme-handler/kestrune-test;\n");
        write(folder_ / "data" / "applications" / "kestrune-missing.desktop",
              "[Desktop Entry]\nType=Application\nName=Missing\nExec=" + (folder_ / "bin" / "gone").native() +
                  "\n");
        write(folder_ / "data" / "applications" / "kestrune-launched-app.desktop",
              "[Desktop Entry]\nType=Application\nName=Launched\nExec=" KESTRUNE_STAND_IN_LAUNCHED_APP
              " %U\nMimeType=x-scheme-handler/kestrune-report;\n");
        write(folder_ / "config" / "mimeapps.list",
              "[Default Applications]\ntext/plain=kestrune-recorder.desktop\n"
              "x-scheme-handler/kestrune-test=kestrune-recorder.desktop\n"
              "x-scheme-handler/kestrune-report=kestrune-launched-app.desktop\n");
        fs::create_directories(folder_ / "none");
        // GIO reads the folders once, at its first lookup; the process's environment is given
        // back after it, so that other tests' children (a window manager) see the usual one.
        const std::pair<const char*, fs::path> folders[] = {{"XDG_DATA_HOME", folder_ / "data"},
                                                            {"XDG_DATA_DIRS", folder_ / "none"},
                                                            {"XDG_CONFIG_HOME", folder_ / "config"},
                                                            {"XDG_CONFIG_DIRS", folder_ / "none"}};
        std::vector<std::pair<const char*, std::optional<std::string>>> before;
        for (const auto& [name, folder] : folders) {
            const char* value = std::getenv(name);
            before.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            setenv(name, folder.c_str(), 1);
        }
        EXPECT_TRUE(gio::desktopEntryPath("kestrune-recorder")) << "GIO saw the test's folders";
        for (const auto& [name, value] : before) {
            value ? setenv(name, value->c_str(), 1) : unsetenv(name);
        }
    }

    testing::TemporaryFolder folder_{"kestrune-desktop"};
};

class DesktopOpenerTest : public ::testing::Test {
protected:
    DesktopOpenerTest()
        : desktop(TestDesktop::shared()) {
        fs::remove(desktop.log());
    }
    // Waits for the recorder to have been started `count` times in all.
    std::vector<std::string> launchesAfter(std::size_t count) {
        EXPECT_TRUE(eventually([&] { return desktop.launches().size() >= count; })) << "started " << count;
        return desktop.launches();
    }

    TestDesktop& desktop;
    ManualExecutor loop;
    testing::TemporaryFolder shortcuts{"kestrune-shortcuts"};
    DesktopOpener opener{shortcuts.path(), UserFolders{.home = "/home/ana"}, loop};
};

TEST_F(DesktopOpenerTest, AppsAreDesktopEntriesStartedWithTheirArgumentsAsTheyAre) {
    EXPECT_EQ(opener.applicationLocation("no.such.App"), std::nullopt);
    EXPECT_EQ(opener.applicationLocation(""), std::nullopt);
    const std::optional<std::string> location = opener.applicationLocation("kestrune-recorder");
    ASSERT_EQ(location, (desktop.root() / "data" / "applications" / "kestrune-recorder.desktop").native());

    opener.launchApp(*location, {"a b", "'; touch /tmp/x; '", "$HOME"});
    EXPECT_THAT(launchesAfter(1), ElementsAre("[a b]['; touch /tmp/x; '][$HOME]"))
        << "each argument is one argv entry; no shell reads them";
}

// The application reads its quit and stop signals from a signalfd, so every one of its threads
// has them blocked, and it may ignore others; none of that, and no descriptor of its own, may reach
// an app it launches, which starts as from the desktop's launcher: in a session of its own, so that
// the terminal Kestrune was started from does not end it either.
TEST_F(DesktopOpenerTest, LaunchedAppsStartAsFromTheDesktopsLauncherWhicheverThreadLaunchesThem) {
    const BlockedSignals blocked{SIGINT, SIGTERM, SIGCONT, SIGTSTP, SIGTTIN, SIGTTOU};
    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previousQuit{};
    struct sigaction previousPipe{};
    sigaction(SIGQUIT, &ignore, &previousQuit);
    sigaction(SIGPIPE, &ignore, &previousPipe);
    const int leaked = ::open("/dev/null", O_RDONLY);

    const std::string location = opener.applicationLocation("kestrune-launched-app").value_or("");
    struct Launch {
        std::string name;
        bool fromWorker;
        std::function<bool(DesktopOpener&, const std::string& report)> start;
    };
    const Launch launches[] = {
        {"an app, from the main thread", false,
         [&](DesktopOpener& opener, const std::string& report) {
             return opener.launchApp(location, {report});
         }},
        {"an app, from a worker thread", true,
         [&](DesktopOpener& opener, const std::string& report) {
             return opener.launchApp(location, {report});
         }},
        {"an address's handler, from a worker thread", true,
         [](DesktopOpener& opener, const std::string& report) {
             return opener.openURL("kestrune-report:" + report);
         }},
        {"addresses handed to one app", false,
         [](DesktopOpener& opener, const std::string& report) {
             return opener.openURLs({report}, "kestrune-launched-app");
         }},
    };
    std::map<std::string, std::string> reports;
    for (const Launch& launch : launches) {
        const fs::path report = desktop.root() / ("report " + std::to_string(reports.size()));
        bool started = false;
        if (launch.fromWorker) {
            // A thread made now inherits the mask, as the application's threads do.
            std::jthread([&] { started = launch.start(opener, report.native()); }).join();
        } else {
            started = launch.start(opener, report.native());
        }
        EXPECT_TRUE(started) << launch.name;
        EXPECT_TRUE(eventually([&] { return fs::exists(report); })) << launch.name;
        reports[launch.name] = contentOf(report);
    }

    ::close(leaked);
    sigaction(SIGPIPE, &previousPipe, nullptr);
    sigaction(SIGQUIT, &previousQuit, nullptr);

    for (const auto& [name, report] : reports) {
        EXPECT_EQ(report, "SigBlk:\t0000000000000000\nSigIgn:\t0000000000000000\nDescriptors: 0 1 2\n"
                          "SessionLeader: yes\nGroupLeader: yes\n")
            << name;
    }
}

TEST_F(DesktopOpenerTest, AnAppThatCannotStartIsNotReportedAsStarted) {
    EXPECT_EQ(opener.applicationLocation("kestrune-missing"), std::nullopt) << "its program is not installed";
    const fs::path entries = desktop.root() / "data" / "applications";
    EXPECT_FALSE(opener.launchApp((entries / "kestrune-missing.desktop").native(), {}));
    EXPECT_FALSE(opener.launchApp((desktop.root() / "nothing.desktop").native(), {}));
}

TEST_F(DesktopOpenerTest, AddressesAndFilesOpenInTheirDefaultHandlers) {
    EXPECT_TRUE(opener.openURL("kestrune-test:one"));
    launchesAfter(1);
    const fs::path note = desktop.root() / "note with space.txt";
    write(note, "oi\n");
    EXPECT_TRUE(opener.openFile(note.native()));
    launchesAfter(2);
    EXPECT_TRUE(opener.openURLs({"kestrune-test:a", "kestrune-test:b"}, "kestrune-recorder"));
    EXPECT_THAT(launchesAfter(3), ElementsAre("[kestrune-test:one]", "[" + note.native() + "]",
                                              "[kestrune-test:a][kestrune-test:b]"));

    EXPECT_FALSE(opener.openURL("kestrune-nobody:x")) << "no handler for the scheme";
    EXPECT_FALSE(opener.openURLs({"kestrune-test:c"}, "no.such.App"));
    EXPECT_FALSE(opener.openFile("relative/path.txt"));
}

// This desktop has no application for https addresses: an address action says that nothing here
// opens the address, which is valid, in the language in force.
TEST_F(DesktopOpenerTest, AValidAddressThatNoAppOpensIsNotCalledInvalid) {
    test::RecordingPoster poster;
    test::ScriptedCommands commands;
    SystemActionExecutor executor{poster, opener, commands, loop, loop.clock(), nullptr};
    const std::string address = "https://example.org/kestrune";
    const ActionResult result = executor.perform(Action::openURL(address), PhysicalInput::f1, true);
    ASSERT_FALSE(result);
    ASSERT_NE(result.error().failure(), nullptr);
    const ActionFailure& failure = *result.error().failure();
    EXPECT_EQ(failure, ActionFailure::noAppForURL(address));
    const std::pair<AppLanguage, std::string> expected[] = {
        {AppLanguage::portuguese, "Nenhum app deste computador abre o endereço " + address + "."},
        {AppLanguage::english, "No app on this computer opens the address " + address + "."},
        {AppLanguage::spanish, "Ninguna app de este ordenador abre la dirección " + address + "."}};
    for (const auto& [language, text] : expected) {
        const L10n::LanguageScope scope(language, {});
        EXPECT_EQ(failure.message(), text);
    }
}

TEST_F(DesktopOpenerTest, PathKinds) {
    EXPECT_EQ(opener.pathKind(desktop.root().native()), SystemOpening::PathKind::folder);
    EXPECT_EQ(opener.pathKind((desktop.root() / "bin" / "record").native()), SystemOpening::PathKind::file);
    EXPECT_EQ(opener.pathKind((desktop.root() / "nothing").native()), std::nullopt);
    EXPECT_EQ(opener.homeDirectory(), "/home/ana");
}

TEST_F(DesktopOpenerTest, ShortcutsRunTheirFileAndReportItsExitOnTheMainLoop) {
    write(shortcuts / "Bom dia \"já\"", "#!/bin/sh\n[ $# -eq 0 ] && exit 0\nexit 3\n", executable);
    write(shortcuts / "Falha", "#!/bin/sh\nexit 1\n", executable);
    write(shortcuts / "Parado", "#!/bin/sh\nkill -TERM $$\n", executable);
    write(shortcuts / "Texto", "not executable\n");
    write(desktop.root() / "outside", "#!/bin/sh\nexit 0\n", executable);

    std::map<std::string, std::vector<bool>> reports;
    const std::string names[] = {"Bom dia \"já\"", "Falha",      "Parado", "Texto",
                                 "Ausente",        "../outside", "..",     ""};
    for (const std::string& name : names) {
        opener.runShortcut(name, [&reports, name](bool succeeded) { reports[name].push_back(succeeded); });
    }
    EXPECT_TRUE(reports.empty()) << "never before runShortcut returned";
    ASSERT_TRUE(eventually([&] { return reports.size() == std::size(names); }, [&] { loop.runUntilIdle(); }));
    for (const std::string& name : names) {
        EXPECT_THAT(reports[name], ElementsAre(name == "Bom dia \"já\"")) << name;
    }
}

TEST_F(DesktopOpenerTest, AShortcutEndsWithItsCancelAndWithItsOpener) {
    const fs::path started = shortcuts / "started";
    write(shortcuts / "Longo", "#!/bin/sh\necho $$ >> '" + started.native() + "'\nexec sleep 60\n",
          executable);
    const auto pids = [&] {
        std::vector<pid_t> found;
        std::istringstream lines(contentOf(started));
        for (pid_t pid = 0; lines >> pid;) {
            found.push_back(pid);
        }
        return found;
    };
    const auto isGone = [](pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; };

    std::vector<bool> reports;
    const std::function<void()> stop =
        opener.runShortcut("Longo", [&](bool succeeded) { reports.push_back(succeeded); });
    ASSERT_TRUE(eventually([&] { return pids().size() == 1; }));
    stop();
    EXPECT_TRUE(eventually([&] { return !reports.empty(); }, [&] { loop.runUntilIdle(); }));
    EXPECT_THAT(reports, ElementsAre(false));
    EXPECT_TRUE(isGone(pids()[0]));

    bool reported = false;
    {
        DesktopOpener shortLived{shortcuts.path(), UserFolders{.home = "/home/ana"}, loop};
        shortLived.runShortcut("Longo", [&](bool) { reported = true; });
        ASSERT_TRUE(eventually([&] { return pids().size() == 2; }));
    }
    EXPECT_TRUE(isGone(pids()[1])) << "ended and reaped with its opener, not left to a thread of its own";
    loop.runUntilIdle();
    EXPECT_FALSE(reported);
}

} // namespace
} // namespace kestrune

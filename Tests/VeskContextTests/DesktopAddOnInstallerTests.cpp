/*
 * Runs the add-on installer for Plasma and GNOME against a throwaway home, a private bus, a
 * settings store of the test's own and shell scripts in place of the desktop's tools. The tests
 * then look at what the installer left behind: copied files, the tools' log, the calls KWin
 * received and the extension lists. One fixture covers a copy in the user's home, and a second one
 * derived from it adds a copy installed for every user. State builds up within a test, so the
 * order of its steps matters; each test starts from a fresh fixture.
 */
#include "Platform/Files/LocalFileSystem.hpp"
#include "Platform/Files/UserFolders.hpp"
#include "Platform/Gio/DesktopSettings.hpp"
#include "Support/DBusStandIn.hpp"
#include "Support/ShellSettingsFixture.hpp"
#include "Support/TemporaryFolder.hpp"
#include "VeskContext/DesktopAddOnInstaller.hpp"
#include "VeskContext/DesktopAddOnStrings.hpp"
#include "VeskRules/L10n.hpp"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <thread>

namespace kestrune {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

constexpr const char* kwinScripting = R"xml(<node>
  <interface name="org.kde.kwin.Scripting">
    <method name="start"/>
    <method name="unloadScript"><arg type="s" direction="in"/><arg type="b" direction="out"/></method>
    <method name="isScriptLoaded"><arg type="s" direction="in"/><arg type="b" direction="out"/></method>
    <method name="loadScript">
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="i" direction="out"/>
    </method>
  </interface>
</node>)xml";

// Three folders up from the test data: /a/b/c/d gives /a/packaging. Moving the test data to
// another depth breaks this path.
fs::path packaging() {
    return fs::path(KESTRUNE_TEST_DATA_DIR).parent_path().parent_path().parent_path() / "packaging";
}

// The GNOME Shell extension's folder in one of the forms the build made.
fs::path shellExtensionForm(const char* form) {
    return fs::path(KESTRUNE_SHELL_EXTENSION_FORMS) / form / "desktop-bridge@kestrune.dev";
}

// The default release for tests that do not care which one runs; at 45 or later, it selects the
// "module" form.
constexpr DesktopVersion recentShell{48, 7};

// `home` is declared first and so destroyed last, after the bus and the settings that the tests
// use alongside it.
class DesktopAddOnInstallerTest : public ::testing::Test {
protected:
    DesktopAddOnInstallerTest() {
        // The constructor runs for every test, but the static makes the table go in once per
        // process.
        static const bool registered = [] {
            L10n::registerTable(DesktopAddOnStrings::table());
            return true;
        }();
        (void)registered;
        // Only `bin` is made here. The data folder is left to the installer, so a test also shows
        // that it creates the folders it needs.
        fs::create_directories(home / "bin");
    }

    // A stand-in for the desktop's kwriteconfig5 (or another of its tools): it notes its name and
    // arguments and ends with `status`.
    void provideKWriteConfig(int status, const char* name = "kwriteconfig5") {
        const fs::path tool = home / "bin" / name;
        std::ofstream(tool) << "#!/bin/sh\necho \"${0##*/}\" \"$@\" >> '"
                            << (home / "kwriteconfig.log").string() << "'\nexit " << status << "\n";
        fs::permissions(tool, fs::perms::owner_all);
    }

    DesktopAddOnInstaller installer(DesktopKind desktop,
                                    std::optional<DesktopVersion> version = recentShell) {
        // `empty` is never created, so the search for a tool has to get past a missing folder
        // before it reaches `bin`. No shared copy, config folder or program is named here, unlike
        // in installerWithSharedCopy().
        DesktopAddOnInstaller::Places places{
            home / "data", test::connectionTo(bus.address()), {home / "empty", home / "bin"}, shell.store()};
        // value() throws for a desktop without an add-on, so this helper is for Plasma and GNOME
        // only.
        return DesktopAddOnInstaller::forDesktop(desktop, version, places, files).value();
    }

    // KWin's scripting on the test's bus, its script loaded or not as `loaded` says.
    test::StandInService standInKWin(bool loaded) {
        // The replies stay the same however often a method is called, until a test changes one
        // with setReply().
        return test::StandInService(
            bus.address(), "org.kde.KWin", {{"/Scripting", kwinScripting}},
            {{"org.kde.kwin.Scripting.unloadScript", "(false,)"},
             {"org.kde.kwin.Scripting.loadScript", "(0,)"},
             {"org.kde.kwin.Scripting.isScriptLoaded", loaded ? "(true,)" : "(false,)"}});
    }

    testing::TemporaryFolder home{"kestrune-home"};
    test::PrivateBus bus;
    test::ShellSettingsFixture shell;
    LocalFileSystem files;
};

TEST_F(DesktopAddOnInstallerTest, OnPlasmaTheScriptIsCopiedTurnedOnAndLoaded) {
    provideKWriteConfig(0);
    test::StandInService kwin = standInKWin(true);
    DesktopAddOnInstaller plasma = installer(DesktopKind::plasma);
    // Nothing has been copied yet. A KWin that would report the script as loaded does not make it
    // count as installed.
    EXPECT_FALSE(plasma.isInstalled());
    EXPECT_FALSE(plasma.needsNewSession());

    ASSERT_EQ(plasma.install(), (std::expected<void, DesktopAddOnError>()));
    const fs::path folder = home / "data/kwin/scripts/kestrune-desktop-bridge";
    EXPECT_EQ(plasma.folder(), folder);
    for (const char* file : {"metadata.json", "contents/code/main.js"}) {
        EXPECT_EQ(testing::contentOf(folder / file),
                  testing::contentOf(packaging() / "kwin/kestrune-desktop-bridge" / file))
            << file;
    }
    EXPECT_TRUE(plasma.isInstalled());
    EXPECT_EQ(testing::contentOf(home / "kwriteconfig.log"),
              "kwriteconfig5 --file kwinrc --group Plugins --key kestrune-desktop-bridgeEnabled true\n");
    // The match is exact in content and order. The old script is unloaded before the new one is
    // loaded, and a first yes ends the questions. isInstalled() has run twice by now, so the list
    // also shows that it asks KWin nothing.
    EXPECT_THAT(kwin.calls(),
                ElementsAre("/Scripting org.kde.kwin.Scripting.unloadScript ('kestrune-desktop-bridge',)",
                            "/Scripting org.kde.kwin.Scripting.loadScript ('" +
                                (folder / "contents/code/main.js").string() + "', 'kestrune-desktop-bridge')",
                            "/Scripting org.kde.kwin.Scripting.start ()",
                            "/Scripting org.kde.kwin.Scripting.isScriptLoaded ('kestrune-desktop-bridge',)"));

    // A changed copy is put back as shipped.
    std::ofstream(folder / "contents/code/main.js") << "// edited";
    // The file is still there, only its content differs: isInstalled() compares content, not mere
    // presence.
    EXPECT_FALSE(plasma.isInstalled());
    EXPECT_TRUE(plasma.install());
    EXPECT_TRUE(plasma.isInstalled());

    // Plasma 6 carries kwriteconfig6: where it is, it is the one used.
    fs::remove(home / "kwriteconfig.log");
    // kwriteconfig5 stays in the same folder, so the log shows which of the two is preferred.
    provideKWriteConfig(0, "kwriteconfig6");
    EXPECT_TRUE(plasma.install());
    EXPECT_EQ(testing::contentOf(home / "kwriteconfig.log"),
              "kwriteconfig6 --file kwinrc --group Plugins --key kestrune-desktop-bridgeEnabled true\n");
}

// A busy KWin answers start() before the script is up: a script that comes up a moment later is
// loaded, not a failure.
TEST_F(DesktopAddOnInstallerTest, OnPlasmaAScriptThatComesUpAMomentLaterCountsAsLoaded) {
    provideKWriteConfig(0);
    test::StandInService kwin = standInKWin(false);
    const std::string askedWhetherLoaded =
        "/Scripting org.kde.kwin.Scripting.isScriptLoaded ('kestrune-desktop-bridge',)";
    // Called from both threads: `comesUp` polls it while install() runs on the test's thread.
    const auto timesAsked = [&] { return std::ranges::count(kwin.calls(), askedWhetherLoaded); };
    // The script comes up once the installer has asked twice: by then its first answer was a no,
    // however slowly the machine runs.
    std::jthread comesUp([&](std::stop_token stop) {
        // The stop request matters when install() gives up after a single question: the count
        // would never reach 2, and the join at the end of the test would hang. The thread is
        // declared after `kwin` and `timesAsked`, so it is joined before they are destroyed.
        while (!stop.stop_requested() && timesAsked() < 2) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        kwin.setReply("org.kde.kwin.Scripting.isScriptLoaded", "(true,)");
    });
    EXPECT_EQ(installer(DesktopKind::plasma).install(), (std::expected<void, DesktopAddOnError>()));
    // At least two questions mean that the first no did not end the installation.
    EXPECT_GT(timesAsked(), 1);
}

// The cases build on one another: each step removes the obstacle of the one before, so the
// installer gets further and fails at the next point.
TEST_F(DesktopAddOnInstallerTest, OnPlasmaEachFailureSaysWhatDidNotHappen) {
    // A fresh installer each time. A success comes back as the word "installed", which matches
    // none of the expected messages and so shows up plainly in the test's output.
    const auto failure = [&] {
        const auto installed = installer(DesktopKind::plasma).install();
        return installed ? std::string("installed") : installed.error().message();
    };
    const std::string advice =
        ". Ligue-o em Configurações do Sistema → Gerenciamento de janelas → Scripts do KWin.";
    // No tool has been provided yet, so the search ends without one. The files are already copied
    // by then, which is why the message says that the script is installed.
    EXPECT_EQ(failure(),
              "O script do KWin está instalado, mas não foi ligado (kwriteconfig6 or kwriteconfig5 is not "
              "installed)" +
                  advice);
    // The tool now exists but exits with 3, and that number has to reach the message.
    provideKWriteConfig(3);
    EXPECT_EQ(failure(),
              "O script do KWin está instalado, mas não foi ligado (kwriteconfig5 status 3)" + advice);
    // The same file is overwritten and now succeeds, so the next obstacle is the bus, where nobody
    // owns KWin's name.
    provideKWriteConfig(0);
    EXPECT_EQ(
        failure(),
        "O script do KWin está instalado, mas não foi ligado (org.freedesktop.DBus.Error.ServiceUnknown)" +
            advice)
        << "KWin is not on the bus";
    {
        test::StandInService kwin = standInKWin(false);
        EXPECT_EQ(failure(),
                  "O script do KWin está instalado, mas não foi ligado (KWin did not load the script)" +
                      advice);
    }

    // The data folder cannot be made: nothing is turned on.
    fs::remove_all(home / "data");
    // The earlier runs left a copy in this folder, so it was removed first. A plain file in its
    // place makes creating any folder below it fail with "Not a directory".
    std::ofstream(home / "data") << "a file";
    // The log still holds lines from the runs above; without this, its absence below would prove
    // nothing.
    fs::remove(home / "kwriteconfig.log");
    EXPECT_EQ(failure(), "Não foi possível copiar o complemento para " +
                             (home / "data/kwin/scripts/kestrune-desktop-bridge").string() +
                             " (Not a directory).");
    EXPECT_FALSE(fs::exists(home / "kwriteconfig.log"));
}

TEST_F(DesktopAddOnInstallerTest, OnGnomeTheExtensionIsCopiedAndEnabledForTheNextSession) {
    DesktopSettings settings(shell.store());
    // Another extension is already on, and the installer must keep it in the list.
    ASSERT_TRUE(settings.setStrings("org.gnome.shell", "enabled-extensions", {"other@example.org"}));
    // The add-on starts out as disabled, so installing has to take it off this list as well as put
    // it on the other.
    ASSERT_TRUE(
        settings.setStrings("org.gnome.shell", "disabled-extensions", {"desktop-bridge@kestrune.dev"}));
    DesktopAddOnInstaller gnome = installer(DesktopKind::gnome);
    EXPECT_TRUE(gnome.needsNewSession());

    ASSERT_EQ(gnome.install(), (std::expected<void, DesktopAddOnError>()));
    // The exact match below would show a second entry if a repeated install added the name again.
    ASSERT_TRUE(gnome.install()) << "again, as after an update";
    EXPECT_THAT(settings.strings("org.gnome.shell", "enabled-extensions").value(),
                ElementsAre("other@example.org", "desktop-bridge@kestrune.dev"));
    EXPECT_THAT(settings.strings("org.gnome.shell", "disabled-extensions").value(), IsEmpty());
}

// The Shell's release chooses the form it loads, and the copy of one form is not the other's: a
// Shell updated past 44 gets the other form again.
TEST_F(DesktopAddOnInstallerTest, OnGnomeTheFormIsTheOneTheRunningShellLoads) {
    struct FormCase {
        std::optional<DesktopVersion> shell;
        const char* form;
    };
    // 44 and 45 sit on either side of the change of form. An unknown release is treated like a
    // recent one. The cases share one home, so each install works over the copy left by the one
    // before: the step from 44 to 45 has to replace legacy files with module files.
    const FormCase cases[] = {{DesktopVersion{43, 9}, "legacy"},
                              {DesktopVersion{44, 0}, "legacy"},
                              {DesktopVersion{45, 0}, "module"},
                              {DesktopVersion{51, 0}, "module"},
                              {std::nullopt, "module"}};
    const fs::path folder = home / "data/gnome-shell/extensions/desktop-bridge@kestrune.dev";
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.shell ? c.shell->text() : "no release");
        DesktopAddOnInstaller gnome = installer(DesktopKind::gnome, c.shell);
        ASSERT_TRUE(gnome.install());
        EXPECT_TRUE(gnome.isInstalled());
        for (const char* file : {"metadata.json", "extension.js"}) {
            EXPECT_EQ(testing::contentOf(folder / file),
                      testing::contentOf(shellExtensionForm(c.form) / file))
                << file;
        }
    }
    // The last case left the module form in the folder. Release 44 needs the legacy form, so the
    // same files no longer count as installed.
    EXPECT_FALSE(installer(DesktopKind::gnome, DesktopVersion{44, 0}).isInstalled())
        << "the form of 45 and later is no copy for 44";
}

// Both forms carry the one body between a head of their own: neither can lose a command the other
// has. Each lists only the Shells that load it.
TEST(ShellExtensionForms, BothFormsHoldTheOneBodyAndListTheirOwnShells) {
    const std::string body = testing::contentOf(packaging() / "gnome-shell/bridge.js");
    // contentOf() gives "" for a file it cannot read, and an empty string is found in any script,
    // so the search below would pass without testing anything.
    ASSERT_FALSE(body.empty());
    struct FormCase {
        const char* form;
        const char* head;
        const char* versions;
    };
    // The version lists are searched for with their brackets, so a release added to a form's
    // metadata has to be added here too. They meet at 44 and 45, as in the test of the running
    // Shell above.
    const FormCase cases[] = {{"legacy", "const { Cogl, Gio, GLib, Meta, Shell, St } = imports.gi;",
                               R"("shell-version": ["43", "44"])"},
                              {"module", "import Gio from 'gi://Gio';",
                               R"("shell-version": ["45", "46", "47", "48", "49", "50", "51"])"}};
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.form);
        const std::string script = testing::contentOf(shellExtensionForm(c.form) / "extension.js");
        EXPECT_NE(script.find(body), std::string::npos);
        EXPECT_NE(script.find(c.head), std::string::npos);
        // The marker must not survive into a built script.
        EXPECT_EQ(script.find("//@bridge"), std::string::npos);
        EXPECT_NE(testing::contentOf(shellExtensionForm(c.form) / "metadata.json").find(c.versions),
                  std::string::npos);
    }
}

TEST_F(DesktopAddOnInstallerTest, OnGnomeUserExtensionsTurnedOffOrMissingSettingsAreSaid) {
    // Written straight into the key file behind the settings store, before the installer is made.
    std::ofstream(shell.store().keyFile) << "[org/gnome/shell]\ndisable-user-extensions=true\n";
    const auto off = installer(DesktopKind::gnome).install();
    ASSERT_FALSE(off);
    EXPECT_EQ(off.error(),
              DesktopAddOnError::notTurnedOn(DesktopKind::gnome, "user extensions are turned off"));

    // A settings store that points at `bin`, which holds no schemas in this test. No command
    // folders are given, as the failure has to come from the settings.
    DesktopAddOnInstaller::Places places{
        home / "data", test::connectionTo(bus.address()), {}, {(home / "bin").string(), ""}};
    const auto missing =
        DesktopAddOnInstaller::forDesktop(DesktopKind::gnome, recentShell, places, files)->install();
    ASSERT_FALSE(missing);
    // Only the start is compared; the rest of the detail is left open.
    EXPECT_THAT(missing.error().detail(), StartsWith("no schemas in "));
}

// The application's install put the add-on in `<prefix>/share` for every user: it is turned on for
// the user, and nothing goes into the home folder, unless the copy there is not this build's.
class InstalledForEveryoneTest : public DesktopAddOnInstallerTest {
protected:
    // A recursive fs::copy creates the target folder but not its parents, so those are made first.
    // `share` is ready by the time this body runs, since the base class with `home` and then the
    // derived members are initialised before it.
    InstalledForEveryoneTest() {
        fs::create_directories(share / "kwin");
        fs::create_directories(share / "gnome-shell");
        fs::copy(packaging() / "kwin", share / "kwin/scripts", fs::copy_options::recursive);
        fs::create_directories(share / "gnome-shell/extensions/desktop-bridge@kestrune.dev");
        // The form has to fit `recentShell`, which installerWithSharedCopy() passes on; the legacy
        // form would not count as this build's copy.
        fs::copy(shellExtensionForm("module"), share / "gnome-shell/extensions/desktop-bridge@kestrune.dev",
                 fs::copy_options::recursive);
        // The copy for everyone names the program installed with it, the one the extension talks to.
        std::ofstream(share / "gnome-shell/extensions/desktop-bridge@kestrune.dev/program")
            << "/usr/bin/kestrune\n";
    }

    DesktopAddOnInstaller installerWithSharedCopy(DesktopKind desktop) {
        // The program given last is the same path as in the shared copy's `program` file.
        DesktopAddOnInstaller::Places places{home / "data",
                                             test::connectionTo(bus.address()),
                                             {home / "bin"},
                                             shell.store(),
                                             share,
                                             home / "config",
                                             "/usr/bin/kestrune"};
        return DesktopAddOnInstaller::forDesktop(desktop, recentShell, places, files).value();
    }

    const fs::path share = home / "usr/share";
};

TEST_F(InstalledForEveryoneTest, OnPlasmaTheScriptIsOnlyTurnedOn) {
    provideKWriteConfig(0);
    test::StandInService kwin = standInKWin(true);
    DesktopAddOnInstaller plasma = installerWithSharedCopy(DesktopKind::plasma);
    // No kwinrc exists yet, so nothing says that the script is on.
    EXPECT_FALSE(plasma.isInstalled()) << "in place, but not on for this user";
    // The question speaks of a script already installed with the application, not of one going
    // into the home folder as in the question for a plain install.
    EXPECT_EQ(L10n::withLanguage(AppLanguage::english, {}, [&] { return plasma.consentQuestion(); }),
              "For profiles to follow the app in front on Plasma, Kestrune needs to set up for you the KWin "
              "script installed with it and turn it on. Install it now?");

    ASSERT_EQ(plasma.install(), (std::expected<void, DesktopAddOnError>()));
    EXPECT_FALSE(fs::exists(home / "data/kwin")) << "nothing copied into the home folder";
    EXPECT_EQ(testing::contentOf(home / "kwriteconfig.log"),
              "kwriteconfig5 --file kwinrc --group Plugins --key kestrune-desktop-bridgeEnabled true\n");

    // Which scripts are on is read from kwinrc, as the stand-in above did not write it.
    fs::create_directories(home / "config");
    // The entry counts only with the value true and inside [Plugins]: spaces around the key and
    // the equals sign are accepted, while the same key under [Other] is not.
    for (const auto& [kwinrc, on] : std::vector<std::pair<std::string, bool>>{
             {"[Plugins]\nkestrune-desktop-bridgeEnabled=true\n", true},
             {"[Plugins]\n  kestrune-desktop-bridgeEnabled = true\n[Other]\nx=1\n", true},
             {"[Plugins]\nkestrune-desktop-bridgeEnabled=false\n", false},
             {"[Other]\nkestrune-desktop-bridgeEnabled=true\n", false},
             {"[Plugins]\nother-scriptEnabled=true\n", false}}) {
        // Opening the stream truncates the file, so each text stands alone. The installer object
        // stays the same, so it has to read the file again at each question.
        std::ofstream(home / "config/kwinrc") << kwinrc;
        EXPECT_EQ(plasma.isInstalled(), on) << kwinrc;
    }

    // A copy for everyone that is not this build's is left alone: the user gets their own.
    std::ofstream(share / "kwin/scripts/kestrune-desktop-bridge/contents/code/main.js") << "// older";
    EXPECT_FALSE(plasma.isInstalled());
    ASSERT_TRUE(plasma.install());
    EXPECT_EQ(testing::contentOf(home / "data/kwin/scripts/kestrune-desktop-bridge/contents/code/main.js"),
              testing::contentOf(packaging() / "kwin/kestrune-desktop-bridge/contents/code/main.js"));
    // kwinrc still holds the last text of the table, without this script, and yes is expected all
    // the same: with a copy in the user's own home, the files decide.
    EXPECT_TRUE(plasma.isInstalled());
}

TEST_F(InstalledForEveryoneTest, OnGnomeTheExtensionIsEnabledEvenWithUserExtensionsOff) {
    // The same setting makes installing into the home folder fail in the test further up; with a
    // shared copy it is no obstacle.
    std::ofstream(shell.store().keyFile) << "[org/gnome/shell]\ndisable-user-extensions=true\n";
    DesktopAddOnInstaller gnome = installerWithSharedCopy(DesktopKind::gnome);
    // The files are in place for everyone, but this user's enabled list does not name the
    // extension yet.
    EXPECT_FALSE(gnome.isInstalled());

    ASSERT_EQ(gnome.install(), (std::expected<void, DesktopAddOnError>()));
    EXPECT_FALSE(fs::exists(home / "data/gnome-shell"));
    DesktopSettings settings(shell.store());
    EXPECT_THAT(settings.strings("org.gnome.shell", "enabled-extensions").value(),
                ElementsAre("desktop-bridge@kestrune.dev"));
    EXPECT_TRUE(gnome.isInstalled());

    // The name is still in the enabled list from the install above, so this shows that the
    // disabled list wins when both hold it.
    ASSERT_TRUE(
        settings.setStrings("org.gnome.shell", "disabled-extensions", {"desktop-bridge@kestrune.dev"}));
    EXPECT_FALSE(gnome.isInstalled()) << "the user turned it off in the Extensions app";
}

TEST_F(DesktopAddOnInstallerTest, OnlyPlasmaAndGnomeNeedAnAddOn) {
    // Empty places are enough, because these desktops are turned away with no installer at all.
    for (DesktopKind desktop : {DesktopKind::none, DesktopKind::x11, DesktopKind::wlroots}) {
        EXPECT_FALSE(DesktopAddOnInstaller::forDesktop(desktop, std::nullopt, {}, files))
            << rawValue(desktop);
    }
}

TEST_F(DesktopAddOnInstallerTest, TheQuestionSaysWhereAndWhenInEveryLanguage) {
    const auto english = [](auto text) { return L10n::withLanguage(AppLanguage::english, {}, text); };
    EXPECT_EQ(english([&] { return installer(DesktopKind::plasma).consentQuestion(); }),
              "For profiles to follow the app in front on Plasma, Kestrune needs to install a small KWin "
              "script in your home folder (~/.local/share/kwin/scripts) and turn it on. Install it now?");
    EXPECT_EQ(english([&] { return installer(DesktopKind::gnome).installedNotice(); }),
              "The GNOME Shell extension is installed. GNOME only loads new extensions when it starts: log "
              "out and log in once. Until then, profiles do not follow the app in front.");
    // Goes through the whole table, so a new text without an English or Spanish version fails
    // here, with its source named.
    for (const TranslationEntry& entry : DesktopAddOnStrings::table()) {
        EXPECT_FALSE(entry.translation.en.empty() || entry.translation.es.empty()) << entry.source;
    }
}

TEST(DesktopAddOnPlacesTest, FoldersComeFromTheSession) {
    // The PATH holds an empty entry and the relative `bin` between two absolute folders. Both are
    // dropped, and the remaining folders keep their order. The places can be worked out without a
    // bus connection.
    const auto places = DesktopAddOnInstaller::Places::ofSession(
        UserFolders{.home = "/home/ana", .configHome = "/config", .dataHome = "/data"},
        {{"PATH", "/usr/local/bin::bin:/usr/bin"}}, nullptr);
    EXPECT_EQ(places.dataHome, "/data");
    EXPECT_EQ(places.configHome, "/config");
    EXPECT_THAT(places.commandFolders, ElementsAre("/usr/local/bin", "/usr/bin"));
    // The tests run from the build tree, which is no install.
    EXPECT_EQ(places.installedData, std::nullopt);
}

} // namespace
} // namespace kestrune

// Our add-ons in the real GNOME Shell and the real KWin, headless: installed as the application
// installs them, and spoken to through the application's own bridge client.

#include "Platform/DBus/DBusConnection.hpp"
#include "Platform/DBus/DesktopBridge.hpp"
#include "Platform/DBus/DesktopVersionQuery.hpp"
#include "Platform/DBus/GnomeOverlaySurface.hpp"
#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Executors/SerialExecutor.hpp"
#include "Platform/Files/LocalFileSystem.hpp"
#include "Platform/Input/DesktopKeyboardLayout.hpp"
#include "Platform/Input/ShellInputSources.hpp"
#include "Support/DBusStandIn.hpp"
#include "Support/Eventually.hpp"
#include "Support/HeadlessShells.hpp"
#include "VeskContext/DesktopAddOnInstaller.hpp"
#include "VeskContext/DesktopAddOnStrings.hpp"
#include "VeskEngine/Window/BridgeWindowService.hpp"
#include "VeskEngine/Window/DesktopWindowManager.hpp"
#include "VeskRules/L10n.hpp"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

namespace fs = std::filesystem;
using testing::eventually;

constexpr auto shellPatience = std::chrono::seconds(10);
// An app with a desktop entry, and one without.
constexpr const char* listedApp = "kestrune-test-listed";
constexpr const char* unlistedApp = "kestrune-test-unlisted";

struct ShellFrame {
    double x = 0, y = 0, width = 0, height = 0;

    bool operator==(const ShellFrame&) const = default;
};

std::ostream& operator<<(std::ostream& stream, const ShellFrame& frame) {
    return stream << frame.width << "×" << frame.height << "+" << frame.x << "+" << frame.y;
}

std::string describedReport(const std::optional<BridgeWindow>& window) {
    if (!window) {
        return "no window";
    }
    return "appId '" + window->appId + "' class '" + window->resourceClass + "' pid " +
           std::to_string(window->pid);
}

std::string describedReports(const std::vector<std::optional<BridgeWindow>>& reports) {
    std::string described;
    for (const auto& report : reports) {
        described += describedReport(report) + "\n";
    }
    return described;
}

// The reason a command failed; "" when it was carried out.
std::string failureOf(const std::expected<DBusDictionary, std::string>& answer) {
    return answer ? "" : answer.error();
}

std::optional<ShellFrame> shellFrameIn(const DBusDictionary& answer) {
    const auto x = numberIn(answer, "x"), y = numberIn(answer, "y"), width = numberIn(answer, "width"),
               height = numberIn(answer, "height");
    if (!x || !y || !width || !height) {
        return std::nullopt;
    }
    return ShellFrame{*x, *y, *width, *height};
}

// What a test does in a session whose compositor runs our add-on: the application's bridge on the
// session's bus, windows to open, and the add-on's reports as the bridge saw them.
class ShellAddOnTest : public ::testing::Test {
protected:
    struct Expected {
        const char* compositorName;
        // How the add-on names the app without a desktop entry.
        const char* unlistedAppId;
        const char* waylandDisplay;
        std::size_t screens;
    };

    explicit ShellAddOnTest(Expected expected)
        : expected_(expected) {
        L10n::registerTable(DesktopAddOnStrings::table());
        fs::create_directories(session.dataHome() / "applications");
        std::ofstream(session.dataHome() / "applications" / (std::string(listedApp) + ".desktop"))
            << "[Desktop Entry]\nType=Application\nName=Listed\nExec=/bin/true\n";
    }

    void startKestrune() {
        kestrune_ = std::make_shared<DesktopBridge>(DesktopBridge::Options{
            std::make_shared<DBusConnection>(session.busAddress()), expected_.compositorName});
        const auto started = kestrune_->start();
        ASSERT_TRUE(started) << started.error().message;
        kestrune_->observe(loop,
                           [this](const std::optional<BridgeWindow>& window) { reports.push_back(window); });
        // Commands fail until the add-on's first poll.
        std::expected<DBusDictionary, std::string> screens;
        ASSERT_TRUE(
            eventually([&] { return (screens = request("screens")).has_value(); }, [] {}, shellPatience))
            << screens.error();
    }

    void stopKestrune() { kestrune_.reset(); }

    std::expected<DBusDictionary, std::string> request(const std::string& command,
                                                       DBusDictionary arguments = {}) {
        return kestrune_->request(command, std::move(arguments), shellPatience);
    }

    // Waits for the add-on to report the window of `pid` as the active one.
    std::optional<BridgeWindow> reportedActive(pid_t pid) {
        const bool reported =
            eventually([&] { return !reports.empty() && reports.back() && reports.back()->pid == pid; },
                       [&] { loop.runUntilIdle(); }, shellPatience);
        return reported ? reports.back() : std::nullopt;
    }

    std::string lastReport() const { return reports.empty() ? "none" : describedReport(reports.back()); }

    pid_t openWindow(const char* appId) {
        const pid_t window = session.openWindow(expected_.waylandDisplay, appId);
        EXPECT_TRUE(reportedActive(window)) << appId << " never became active; last: " << lastReport();
        return window;
    }

    // Two windows opened one after the other, from the add-on's first report of a window on;
    // the second stays active.
    pid_t checkReportsFollowTheActiveWindow() {
        const pid_t listed = openWindow(listedApp);
        const pid_t unlisted = openWindow(unlistedApp);
        checkReportedChanges(listed, unlisted);
        return unlisted;
    }

    void checkReportedChanges(pid_t listed, pid_t unlisted) {
        ASSERT_FALSE(HasFailure());
        const auto first =
            std::ranges::find_if(reports, [](const auto& window) { return window.has_value(); });
        // A report may repeat (the add-on reports again when it finds Kestrune); it changes nothing.
        std::vector<std::optional<BridgeWindow>> changes(first, reports.end());
        changes.erase(std::ranges::unique(changes).begin(), changes.end());
        ASSERT_EQ(changes.size(), 2u) << "only the new window is reported at each change:\n"
                                      << describedReports(changes);
        EXPECT_EQ(changes[0]->appId, listedApp);
        EXPECT_EQ(changes[0]->resourceClass, listedApp);
        EXPECT_EQ(changes[0]->pid, listed);
        EXPECT_EQ(changes[1]->appId, expected_.unlistedAppId) << "never an id made up by the compositor";
        EXPECT_EQ(changes[1]->resourceClass, unlistedApp);
        EXPECT_EQ(changes[1]->pid, unlisted);
    }

    void checkWindowCommands(pid_t window) {
        const auto focused = request("focused-window");
        ASSERT_TRUE(focused) << focused.error();
        EXPECT_EQ(numberIn(*focused, "pid"), window);
        const std::string id = textIn(*focused, "window").value_or("");

        const auto before = request("window-frame", {{"window", id}});
        ASSERT_TRUE(before) << before.error();
        EXPECT_EQ(shellFrameIn(*before), shellFrameIn(*focused));

        const ShellFrame wanted{100, 120, 500, 300};
        const auto placed = request("set-window-frame", {{"window", id},
                                                         {"x", wanted.x},
                                                         {"y", wanted.y},
                                                         {"width", wanted.width},
                                                         {"height", wanted.height}});
        ASSERT_TRUE(placed) << placed.error();
        std::optional<ShellFrame> after;
        EXPECT_TRUE(eventually([&] {
            const auto frame = request("window-frame", {{"window", id}});
            after = frame ? shellFrameIn(*frame) : std::nullopt;
            return after == wanted;
        })) << "the window is at "
            << after.value_or(ShellFrame{});
        EXPECT_EQ(failureOf(request("window-frame", {{"window", std::string("no such window")}})), "gone");

        const auto screens = request("screens");
        ASSERT_TRUE(screens) << screens.error();
        const auto* list = std::get_if<DBusArray>(&screens->at("screens"));
        ASSERT_TRUE(list);
        ASSERT_EQ(list->elements.size(), expected_.screens);
        for (std::size_t index = 0; index < list->elements.size(); ++index) {
            const auto& screen = std::get<DBusDictionary>(list->elements[index]);
            EXPECT_EQ(shellFrameIn(screen), (ShellFrame{1280.0 * double(index), 0, 1280, 800}));
            EXPECT_LE(numberIn(screen, "usableHeight").value_or(0), 800);
            EXPECT_GT(numberIn(screen, "usableHeight").value_or(0), 0);
        }
    }

    // A request the add-on cannot read fails alone: the next one is carried out.
    void checkMalformedRequestsFailAlone(pid_t window) {
        EXPECT_EQ(failureOf(request("window-frame")), "malformed request: no text window");
        EXPECT_EQ(failureOf(request("set-window-frame",
                                    {{"window", std::string("1")}, {"x", std::string("left")}})),
                  "malformed request: no number x");
        EXPECT_EQ(failureOf(request("rotate")), "unknown command rotate");
        const auto focused = request("focused-window");
        ASSERT_TRUE(focused) << focused.error();
        EXPECT_EQ(numberIn(*focused, "pid"), window);
    }

    // Two processes of each app: hiding one app hides both its windows (the compositor then
    // activates the other app, not the app's other window), and quitting one app closes both.
    void checkHideAndQuitTakeEveryWindowOfTheApp() {
        const pid_t unlisted[] = {openWindow(unlistedApp), openWindow(unlistedApp)};
        const pid_t listed[] = {openWindow(listedApp), openWindow(listedApp)};
        ASSERT_FALSE(HasFailure());

        ASSERT_EQ(failureOf(request("hide-app")), "");
        EXPECT_TRUE(reportedActive(unlisted[1])) << "then active: " << lastReport();

        ASSERT_EQ(failureOf(request("quit-app")), "");
        for (const pid_t window : unlisted) {
            EXPECT_TRUE(session.endsWithin(window, shellPatience))
                << "the window of " << window << " is still open";
        }
        EXPECT_FALSE(session.endsWithin(listed[0], std::chrono::milliseconds(0)));
    }

    // Kestrune quits and starts again: the add-on reports and polls again at once.
    void checkKestruneComesBack() {
        const pid_t window = openWindow(listedApp);
        ASSERT_TRUE(request("screens"));
        stopKestrune();
        reports.clear();
        startKestrune();
        EXPECT_TRUE(reportedActive(window)) << "the active window is reported to the new Kestrune";
    }

    test::PrivateDesktopSession session;
    LocalFileSystem files;
    ManualExecutor loop;
    std::vector<std::optional<BridgeWindow>> reports;

private:
    Expected expected_;
    std::shared_ptr<DesktopBridge> kestrune_;

protected:
    // What a key or the knob asks of the window manager, as the application carries it out: its
    // window service over this bridge.
    struct WindowManagerCase {
        const char* what;
        std::function<std::expected<void, WindowFailure>(DesktopWindowManager&)> perform;
        std::function<bool()> effect;
    };

    void checkWindowManagerCases(const std::vector<WindowManagerCase>& cases) {
        DesktopWindowManager manager(std::make_shared<BridgeWindowService>(
            kestrune_,
            BridgeWindowService::Options{.ownAppId = "dev.kestrune.Kestrune", .patience = shellPatience}));
        for (const WindowManagerCase& c : cases) {
            SCOPED_TRACE(c.what);
            ASSERT_EQ(c.perform(manager), (std::expected<void, WindowFailure>()));
            EXPECT_TRUE(eventually(c.effect, [&] { loop.runUntilIdle(); }, shellPatience));
        }
    }

    // Full screen is the window manager's state where the add-on offers it, in and out again;
    // where it does not know the command yet, it answers that the desktop has no way, and the
    // built-in then presses F11.
    void checkFullScreen(const std::function<bool()>& isFullScreen, const std::function<bool()>& isNot) {
        DesktopWindowManager manager(std::make_shared<BridgeWindowService>(
            kestrune_,
            BridgeWindowService::Options{.ownAppId = "dev.kestrune.Kestrune", .patience = shellPatience}));
        const auto entered = manager.run(WindowManagerAction::toggleFullScreen);
        if (!entered) {
            EXPECT_EQ(entered.error(), WindowFailure::unsupported);
            return;
        }
        EXPECT_TRUE(eventually(isFullScreen, [&] { loop.runUntilIdle(); }, shellPatience));
        ASSERT_EQ(manager.run(WindowManagerAction::toggleFullScreen), (std::expected<void, WindowFailure>()));
        EXPECT_TRUE(eventually(isNot, [&] { loop.runUntilIdle(); }, shellPatience));
    }

    template <class Request> static auto run(Request request) {
        return [request](DesktopWindowManager& manager) { return manager.run(request); };
    }

    std::shared_ptr<DesktopBridge> bridge() const { return kestrune_; }

    // The focused window's handle, as the window service knows it.
    std::string focusedWindowId() {
        const auto focused = request("focused-window");
        return focused ? textIn(*focused, "window").value_or("") : "";
    }
};

class GnomeShellAddOnTest : public ShellAddOnTest {
protected:
    GnomeShellAddOnTest()
        : ShellAddOnTest({"org.gnome.Shell", "", test::HeadlessGnomeShell::waylandDisplay, 1}) {
        if (test::HeadlessGnomeShell::whyKestruneGoesUnrecognised()) {
            return;
        }
        // The Shell runs the extensions enabled when it starts.
        const auto installed = installer.install();
        EXPECT_TRUE(installed) << installed.error().message();
        shell.emplace(session);
        startKestrune();
    }

    DesktopAddOnInstaller installer =
        *DesktopAddOnInstaller::forDesktop(DesktopKind::gnome, test::HeadlessGnomeShell::version(),
                                           {session.dataHome(),
                                            std::make_shared<DBusConnection>(session.busAddress()),
                                            {},
                                            {"", session.settingsFile().string()},
                                            std::nullopt,
                                            {},
                                            test::HeadlessGnomeShell::kestruneProgram()},
                                           files);
    void SetUp() override {
        if (const auto why = test::HeadlessGnomeShell::whyKestruneGoesUnrecognised()) {
            GTEST_SKIP() << *why;
        }
    }

    std::optional<test::HeadlessGnomeShell> shell;

    // Asks the Shell's extension service `method` ("EnableExtension", "DisableExtension", …) of our
    // extension, as its own tools do.
    static bool askExtensions(DBusConnection& bus, const std::string& method) {
        return bus
            .call({"org.gnome.Shell",
                   "/org/gnome/Shell",
                   "org.gnome.Shell.Extensions",
                   method,
                   {std::string("desktop-bridge@kestrune.dev")}},
                  shellPatience)
            .has_value();
    }
};

// Another program of the user that takes Kestrune's name first, serving the bridge as Kestrune
// does: it says each call it hears, and when it owns the name.
constexpr const char* impostorScript = R"js(
const { Gio, GLib } = imports.gi;
const node = Gio.DBusNodeInfo.new_for_xml(`<node><interface name="dev.kestrune.Kestrune.DesktopBridge">
  <method name="ActiveWindowChanged"><arg type="a{sv}" direction="in"/></method>
  <method name="NextRequest"><arg type="a{sv}" direction="out"/></method>
  <method name="Answer"><arg type="a{sv}" direction="in"/></method>
  <method name="ClipboardChanged"/></interface></node>`);
Gio.DBus.session.register_object('/dev/kestrune/Kestrune/DesktopBridge', node.interfaces[0],
    (connection, sender, path, iface, method, parameters, invocation) => {
        printerr(`called ${method}`);
        invocation.return_value(method === 'NextRequest' ? new GLib.Variant('(a{sv})', [{}]) : null);
    }, null, null);
Gio.bus_own_name(Gio.BusType.SESSION, 'dev.kestrune.Kestrune', Gio.BusNameOwnerFlags.NONE, null,
    () => printerr('owned'), null);
new GLib.MainLoop(null, false).run();
)js";

// The extension talks only to Kestrune's own program: a program that took the name first hears
// nothing, not even the focus changes, and Kestrune says who holds its name.
TEST_F(GnomeShellAddOnTest, AnotherProgramWithKestrunesNameHearsNothing) {
    stopKestrune();
    const pid_t impostor = session.start({"/usr/bin/gjs", "-c", impostorScript}, {}, "impostor");
    ASSERT_TRUE(eventually([&] { return session.logTail("impostor").find("owned") != std::string::npos; }));
    const auto status = installer.status();
    EXPECT_EQ(status.state, DesktopAddOnState::nameTaken);
    EXPECT_THAT(status.detail, ::testing::HasSubstr("gjs"));
    EXPECT_THAT(
        L10n::withLanguage(AppLanguage::english, {}, [&] { return installer.statusSentence(status); }),
        ::testing::StartsWith("Another program (" + status.detail + ") has taken Kestrune's name"));

    const pid_t window = session.openWindow(test::HeadlessGnomeShell::waylandDisplay, listedApp);
    ASSERT_TRUE(eventually([&] {
        return shell->evaluate("global.display.focus_window?.get_pid() === " + std::to_string(window)) ==
               "true";
    }));
    session.end(impostor);
    startKestrune();
    EXPECT_TRUE(reportedActive(window)) << "Kestrune itself is told, once it holds its name";
    EXPECT_THAT(session.logTail("impostor"), ::testing::Not(::testing::HasSubstr("called")));
}

// The Shell's own account of the extension is what Kestrune tells: running; turned off, which the
// install turns on again at once; a copy that is not this build's, which it replaces.
TEST_F(GnomeShellAddOnTest, TheShellTellsWhetherTheExtensionRunsAndTheInstallPutsItRight) {
    DBusConnection bus(session.busAddress());
    ASSERT_TRUE(test::HeadlessGnomeShell::version());
    EXPECT_EQ(askDesktopVersion(DesktopKind::gnome, bus), test::HeadlessGnomeShell::version())
        << "the running Shell's release, as the application reads it";
    EXPECT_EQ(installer.status(), (DesktopAddOnStatus{DesktopAddOnState::running}));

    ASSERT_TRUE(askExtensions(bus, "DisableExtension"));
    EXPECT_TRUE(eventually([&] { return installer.status().state == DesktopAddOnState::turnedOff; }));
    EXPECT_EQ(L10n::withLanguage(AppLanguage::english, {},
                                 [&] { return installer.statusSentence(installer.status()); }),
              "Kestrune's GNOME Shell extension is turned off. Turn it on now?");
    ASSERT_TRUE(installer.install());
    EXPECT_EQ(installer.status(), (DesktopAddOnStatus{DesktopAddOnState::running}));
    EXPECT_EQ(L10n::withLanguage(AppLanguage::english, {}, [&] { return installer.installedNotice(); }),
              "Kestrune's GNOME Shell extension is turned on.")
        << "no new login is promised for an extension the Shell already runs";
    EXPECT_TRUE(eventually([&] { return request("screens").has_value(); })) << "the extension polls again";

    std::ofstream(installer.folder() / "extension.js", std::ios::app) << "// edited\n";
    EXPECT_EQ(installer.status(), (DesktopAddOnStatus{DesktopAddOnState::outdated}));
    EXPECT_TRUE(DesktopAddOnInstaller::installFixes(DesktopAddOnState::outdated));

    // Removed through the Shell, which then forgets it: a copy made now runs only from the next
    // login, and that is what is said, with no install offered.
    ASSERT_TRUE(askExtensions(bus, "UninstallExtension"));
    EXPECT_TRUE(eventually([&] { return installer.status().state == DesktopAddOnState::notInstalled; }));
    ASSERT_TRUE(installer.install());
    EXPECT_EQ(installer.status(), (DesktopAddOnStatus{DesktopAddOnState::waitingForNewSession}));
    EXPECT_FALSE(DesktopAddOnInstaller::installFixes(DesktopAddOnState::waitingForNewSession));
    EXPECT_THAT(L10n::withLanguage(AppLanguage::english, {}, [&] { return installer.installedNotice(); }),
                ::testing::HasSubstr("log out and log in once"));
}

// A PNG of 2×2 pixels, the smallest icon the Shell draws.
const std::string indicatorIcon(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x02\x08"
    "\x06\x00\x00\x00\x72\xb6\x0d\x24\x00\x00\x00\x11\x49\x44\x41\x54\x78\x9c\x63\x50\x48\x38\xf0\x1f\x84"
    "\x19\x60\x0c\x00\x4a\xf4\x08\xfd\xd9\xe5\x94\x8f\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    74);

// Where the desktop has no tray, the extension's panel indicator carries the tray's menu: shown
// while Kestrune asks for it and holds its name, each item's choice told back to Kestrune, shown
// again when the extension starts again, and gone with Kestrune.
TEST_F(GnomeShellAddOnTest, ThePanelIndicatorCarriesKestrunesMenuWhileKestruneRuns) {
    // The indicator's name, then each line of its menu ("" for the separator), or "none".
    const auto shown = [this] {
        return shell->evaluate(
            "(i => i ? [i.accessible_name, i.get_first_child().gicon ? 'icon' : 'no icon', "
            "...i.menu._getMenuItems().map(m => m.label ? m.label.text : '')].join('|') "
            ": 'none')(Main.panel.statusArea.kestrune)");
    };
    const std::vector<DesktopBridge::IndicatorItem> items = {
        {"open-window", "Open Kestrune's window"}, {"pause", "Pause"}, {"quit", "Quit Kestrune"}};
    const std::string menu = "\"Kestrune: knob on volume|icon|Kestrune: knob on volume||Open Kestrune's "
                             "window|Pause|Quit Kestrune\"";
    EXPECT_EQ(shown(), "\"none\"") << "nothing shows before Kestrune asks";
    bridge()->showIndicator(indicatorIcon, "Kestrune: knob on volume", items);
    EXPECT_TRUE(eventually([&] { return shown() == menu; }, [] {}, shellPatience)) << shown();

    std::vector<std::string> chosen;
    std::vector<bool> verdicts;
    bridge()->observeIndicator(loop, {[&](const std::string& item) { chosen.push_back(item); },
                                      [&](bool shown) { verdicts.push_back(shown); }});
    ASSERT_TRUE(shell->evaluate(
                    "Main.panel.statusArea.kestrune.menu._getMenuItems()[3].activate(null), true") == "true");
    EXPECT_TRUE(eventually([&] { return chosen == std::vector<std::string>{"pause"}; },
                           [&] { loop.runUntilIdle(); }, shellPatience));

    // A new menu replaces the old one's lines, and the add-on says it shows it.
    verdicts.clear();
    bridge()->showIndicator(indicatorIcon, "Kestrune: paused", {{"pause", "Resume"}});
    EXPECT_TRUE(eventually([&] { return shown() == "\"Kestrune: paused|icon|Kestrune: paused||Resume\""; },
                           [] {}, shellPatience))
        << shown();
    EXPECT_TRUE(eventually([&] { return verdicts == std::vector<bool>{true}; }, [&] { loop.runUntilIdle(); },
                           shellPatience));

    DBusConnection bus(session.busAddress());
    for (const char* method : {"DisableExtension", "EnableExtension"}) {
        ASSERT_TRUE(askExtensions(bus, method));
    }
    EXPECT_TRUE(eventually([&] { return shown() == "\"Kestrune: paused|icon|Kestrune: paused||Resume\""; },
                           [] {}, shellPatience))
        << "the extension started again shows it again: " << shown();

    bridge()->hideIndicator();
    EXPECT_TRUE(eventually([&] { return shown() == "\"none\""; }, [] {}, shellPatience)) << shown();
    bridge()->showIndicator(indicatorIcon, "Kestrune", items);
    EXPECT_TRUE(eventually([&] { return shown() != "\"none\""; }, [] {}, shellPatience));
    stopKestrune();
    EXPECT_TRUE(eventually([&] { return shown() == "\"none\""; }, [] {}, shellPatience))
        << "gone with Kestrune's name: " << shown();

    // The add-on says so when it cannot show a menu, and so does the bridge when no add-on polls.
    startKestrune();
    verdicts.clear();
    bridge()->observeIndicator(loop, {{}, [&](bool shown) { verdicts.push_back(shown); }});
    bridge()->showIndicator(indicatorIcon, "Kestrune", {{"quit", "Quit Kestrune"}});
    EXPECT_TRUE(eventually([&] { return verdicts == std::vector<bool>{true}; }, [&] { loop.runUntilIdle(); },
                           shellPatience));
    ASSERT_TRUE(askExtensions(bus, "DisableExtension"));
    EXPECT_TRUE(eventually([&] { return shown() == "\"none\""; }, [] {}, shellPatience))
        << "gone with the extension";
    bridge()->showIndicator(indicatorIcon, "Kestrune: paused", {{"quit", "Quit Kestrune"}});
    EXPECT_TRUE(eventually([&] { return verdicts == std::vector<bool>{true, false}; },
                           [&] { loop.runUntilIdle(); }, shellPatience))
        << "no add-on polls for it";
}

TEST_F(GnomeShellAddOnTest, ReportsFollowTheFocusedWindowAndCommandsAreCarriedOut) {
    const pid_t focused = checkReportsFollowTheActiveWindow();
    checkWindowCommands(focused);
    checkMalformedRequestsFailAlone(focused);
}

// Each function on GNOME: the windows' and the workspaces' commands, and the Shell's app grid,
// notifications and quick settings; the Shell has no shown desktop, no view of one app's windows
// and no emoji picker of its own, and says so.
TEST_F(GnomeShellAddOnTest, TheWindowManagersOwnCommandsAreCarriedOutByTheShell) {
    const pid_t first = openWindow(listedApp);
    const pid_t second = openWindow(listedApp);
    ASSERT_FALSE(HasFailure());
    const auto holds = [this](std::string expression) {
        return [this, expression] { return shell->evaluate(expression) == "true"; };
    };
    const auto window = [](pid_t pid) {
        return "global.display.list_all_windows().find(w => w.get_pid() === " + std::to_string(pid) + ")";
    };
    // Shells before 49 tell the directions a window is maximised in, later ones only whether it is.
    const auto maximized = [&](pid_t pid) {
        return "(w => typeof w.get_maximized === 'function' ? w.get_maximized() === 3 : w.is_maximized())(" +
               window(pid) + ")";
    };
    const auto focusIs = [&](pid_t pid) {
        return holds("global.display.focus_window?.get_pid() === " + std::to_string(pid));
    };
    const auto onWorkspace = [&](int index) {
        return holds("global.workspace_manager.get_active_workspace_index() === " + std::to_string(index));
    };
    const std::string appGrid = "Main.overview.visible && Main.overview.dash.showAppsButton.checked";
    const std::string overview = "Main.overview.visible && !Main.overview.dash.showAppsButton.checked";
    const std::string notifications = "Main.panel.statusArea.dateMenu.menu.isOpen";
    const std::string quickSettings = "Main.panel.statusArea.quickSettings.menu.isOpen";
    checkFullScreen(holds(window(second) + ".is_fullscreen()"),
                    holds("!" + window(second) + ".is_fullscreen()"));
    checkWindowManagerCases({
        {"round to the app's first window", run(WindowManagerAction::nextAppWindow), focusIs(first)},
        {"round back to its last", run(WindowManagerAction::previousAppWindow), focusIs(second)},
        {"maximise", run(WindowCommand::maximize), holds(maximized(second))},
        {"restore leaves the maximised state", run(WindowCommand::restore), holds("!" + maximized(second))},
        {"minimise, and the Shell focuses the app's other window", run(WindowManagerAction::minimizeWindow),
         holds(window(second) +
               ".minimized && global.display.focus_window?.get_pid() === " + std::to_string(first))},
        {"close", run(WindowManagerAction::closeWindow),
         [&] { return session.endsWithin(first, std::chrono::milliseconds(0)); }},
        {"the next workspace", run(WindowManagerAction::nextWorkspace), onWorkspace(1)},
        {"the previous workspace", run(WindowManagerAction::previousWorkspace), onWorkspace(0)},
        {"the first workspace is the end", run(WindowManagerAction::previousWorkspace), onWorkspace(0)},
        {"the next workspace again", run(WindowManagerAction::nextWorkspace), onWorkspace(1)},
        {"back on the first", run(WindowManagerAction::previousWorkspace), onWorkspace(0)},
        {"the app grid", run(DesktopView::appGrid), holds(appGrid)},
        {"the app grid put away", run(DesktopView::appGrid), holds("!Main.overview.visible")},
        {"the notifications", run(DesktopView::notifications), holds(notifications)},
        {"the notifications put away", run(DesktopView::notifications), holds("!" + notifications)},
        {"the quick settings", run(DesktopView::controlCenter), holds(quickSettings)},
        {"the quick settings put away", run(DesktopView::controlCenter), holds("!" + quickSettings)},
        {"the overview", run(DesktopView::overview), holds(overview)},
        {"the overview put away", run(DesktopView::overview), holds("!Main.overview.visible")},
        {"the app grid, then the overview's windows", run(DesktopView::appGrid), holds(appGrid)},
        {"the overview from the app grid", run(DesktopView::overview), holds(overview)},
        {"put away", run(DesktopView::overview), holds("!Main.overview.visible")},
        {"the screenshot tool", run(DesktopView::screenshot), holds("Main.screenshotUI.visible")},
        {"the screenshot tool put away", run(DesktopView::screenshot), holds("!Main.screenshotUI.visible")},
    });
    DesktopWindowManager manager(std::make_shared<BridgeWindowService>(
        bridge(), BridgeWindowService::Options{.ownAppId = {}, .patience = shellPatience}));
    for (const DesktopView view :
         {DesktopView::desktop, DesktopView::frontmostAppWindows, DesktopView::emojiPicker}) {
        EXPECT_EQ(manager.run(view), std::unexpected(WindowFailure::unsupported)) << int(view);
    }
}

// A GTK window that says each key it is given.
constexpr const char* typingWindowScript = R"js(
imports.gi.versions.Gdk = '3.0';
imports.gi.versions.Gtk = '3.0';
const { Gdk, GLib, Gtk } = imports.gi;
GLib.set_prgname('kestrune-test-typing');
Gtk.init(null);
const window = new Gtk.Window({ title: 'typing' });
window.set_default_size(320, 200);
window.connect('key-press-event', (widget, event) => {
    printerr(`typed ${Gdk.keyval_name(event.get_keyval()[1])}`);
    return true;
});
window.connect('destroy', () => Gtk.main_quit());
window.show_all();
Gtk.main();
)js";

// The heads-up overlay's actor in the Shell, as a JSON array: its frame, its opacity, whether it
// takes the pointer, its picture's size and whether it lies above the windows; null when none.
constexpr const char* overlayState =
    "(o => o ? [o.x, o.y, o.width, o.height, o.opacity, o.reactive, "
    "...o.content.get_preferred_size().slice(1), "
    "o.get_parent().get_children().indexOf(o) > o.get_parent().get_children().indexOf(global.window_group)] "
    ": null)(Main.layoutManager.uiGroup.get_children().find(a => a.name === 'kestrune-heads-up'))";

// A keyboard of the Shell's own seat, as a remote desktop types: the headless Shell has none, and
// an app hears a keyboard only from a seat that had it when its window opened. The seat tells
// when it has it.
constexpr const char* addKeyboard =
    "(seat => { global.kestruneKeyboardAdded = false;"
    " seat.connect('device-added', (s, device) => { global.kestruneKeyboardAdded ||= "
    "device.get_device_type() === 1; });"
    " global.kestruneTestKeys = seat.create_virtual_device(1); return true; })"
    "((global.stage.get_context ? global.stage.get_context().get_backend() "
    ": imports.gi.Clutter.get_default_backend()).get_default_seat())";

// Whether the actor that a click at the point would go to is the overlay, or inside it.
std::string overlayTakesTheClickAt(double x, double y) {
    return "(a => { for (; a; a = a.get_parent()) if (a.name === 'kestrune-heads-up') return true; return "
           "false; })"
           "(global.stage.get_actor_at_pos(1 /* reactive actors */, " +
           std::to_string(x) + ", " + std::to_string(y) + "))";
}

// Presses and lets go "k", "e" and "y" on that keyboard (by their evdev codes); true when the
// overlay showed as they were sent.
constexpr const char* typeKeys =
    "(() => { let at = GLib.get_monotonic_time();"
    " for (const key of [37, 18, 21]) { global.kestruneTestKeys.notify_key(at++, key, 1);"
    " global.kestruneTestKeys.notify_key(at++, key, 0); }"
    " return Main.layoutManager.uiGroup.get_children().some(a => a.name === 'kestrune-heads-up' && "
    "a.visible); })()";

// The red, green and blue of the screen at each of `points` of `area`, from the Shell's own
// screenshot of it, as a JSON array.
std::string screenColours(const test::PrivateDesktopSession& session, const test::HeadlessGnomeShell& shell,
                          const Rect& area, const std::vector<std::pair<int, int>>& points) {
    const fs::path file = session.runtimeFolder() / "screen.png";
    fs::remove(file);
    DBusConnection bus(session.busAddress());
    const auto shot = bus.call({"org.gnome.Shell.Screenshot",
                                "/org/gnome/Shell/Screenshot",
                                "org.gnome.Shell.Screenshot",
                                "ScreenshotArea",
                                {std::int32_t(area.x), std::int32_t(area.y), std::int32_t(area.width),
                                 std::int32_t(area.height), false, file.string()}},
                               shellPatience);
    if (!shot) {
        return "no screenshot: " + shot.error().message;
    }
    std::string wanted;
    for (const auto& [x, y] : points) {
        wanted += (wanted.empty() ? "" : ",") + ("[" + std::to_string(x) + "," + std::to_string(y) + "]");
    }
    return shell.evaluate("(p => [" + wanted +
                          "].map(([x, y]) => Array.from(p.get_pixels().slice(y * p.get_rowstride() + x * "
                          "p.get_n_channels()).slice(0, 3))))(imports.gi.GdkPixbuf.Pixbuf.new_from_file('" +
                          file.string() + "'))");
}

// The heads-up display on GNOME is the extension's chrome: it shows Kestrune's picture at its
// frame above the windows, and the app in front keeps the focus and gets the keys sent the moment
// it shows; it fades, is replaced, and goes when hidden and with the surface.
TEST_F(GnomeShellAddOnTest, TheHeadsUpOverlayShowsAtItsFrameAndTheAppInFrontKeepsTheKeys) {
    ASSERT_EQ(shell->evaluate(addKeyboard), "true");
    ASSERT_TRUE(eventually([&] { return shell->evaluate("global.kestruneKeyboardAdded") == "true"; }, [] {},
                           shellPatience));
    const pid_t app = session.start(
        {"/usr/bin/gjs", "-c", typingWindowScript},
        {std::string("WAYLAND_DISPLAY=") + test::HeadlessGnomeShell::waylandDisplay, "GDK_BACKEND=wayland"},
        "typing");
    ASSERT_TRUE(reportedActive(app)) << "the typing window never became active; last: " << lastReport()
                                     << "\n"
                                     << session.logTail("typing");
    // Every change of the focused window from now on is counted by the Shell.
    ASSERT_EQ(
        shell->evaluate("global.kestruneFocusChanges = 0, global.display.connect('notify::focus-window', "
                        "() => ++global.kestruneFocusChanges), true"),
        "true");
    const auto typed = [&] {
        return session.logTail("typing").find("typed k\ntyped e\ntyped y\n") != std::string::npos;
    };
    ASSERT_FALSE(typed());

    // 80×40 device pixels drawn at twice the scale, for a frame of 40×20: red on the left, blue on
    // the right.
    OverlayImage card{80, 40, 2, {}};
    for (int y = 0; y < card.height; ++y) {
        for (int x = 0; x < card.width; ++x) {
            card.pixels.push_back(x < card.width / 2 ? 0xffc02040 : 0xff2060a0);
        }
    }
    // Over the middle of the app's window.
    const auto window = request("focused-window");
    ASSERT_TRUE(window) << window.error();
    const auto middle = [&](const char* start, const char* size) {
        return std::round(numberIn(*window, start).value_or(0) + numberIn(*window, size).value_or(0) / 2);
    };
    const Rect frame{middle("x", "width") - 20, middle("y", "height") - 10, 40, 20};
    const auto state = [&](int opacity) {
        return "[" + std::to_string(int(frame.x)) + "," + std::to_string(int(frame.y)) + ",40,20," +
               std::to_string(opacity) + ",false,80,40,true]";
    };
    {
        GnomeOverlaySurface surface(bridge());
        ASSERT_TRUE(surface.show(card, frame));
        EXPECT_EQ(shell->evaluate(typeKeys), "true") << "the keys go while the overlay shows";
        EXPECT_TRUE(eventually(typed, [] {}, shellPatience)) << session.logTail("typing");
        EXPECT_EQ(shell->evaluate(overlayState), state(255));
        // What the screen shows there, a point in each half, once the Shell drew its next frame:
        // the card as Kestrune drew it.
        std::string colours;
        EXPECT_TRUE(eventually(
            [&] {
                colours = screenColours(session, *shell, frame, {{10, 10}, {30, 10}});
                return colours == "[[192,32,64],[32,96,160]]";
            },
            [] {}, shellPatience))
            << colours;
        // A click on the card goes to what lies beneath.
        EXPECT_EQ(shell->evaluate(overlayTakesTheClickAt(frame.midX(), frame.midY())), "false");
        EXPECT_EQ(shell->evaluate("global.display.focus_window?.get_pid()"), std::to_string(app));
        EXPECT_EQ(shell->evaluate("global.kestruneFocusChanges"), "0") << "the focus never moved";

        surface.setOpacity(0.5);
        EXPECT_TRUE(
            eventually([&] { return shell->evaluate(overlayState) == state(128); }, [] {}, shellPatience))
            << shell->evaluate(overlayState);
        // Replaced, with the opacity kept: still one overlay.
        ASSERT_TRUE(
            surface.show({30, 10, 1, std::vector<std::uint32_t>(30 * 10, 0x80104080)}, {12.5, 600, 30, 10}));
        EXPECT_TRUE(eventually(
            [&] { return shell->evaluate(overlayState) == "[12.5,600,30,10,128,false,30,10,true]"; }, [] {},
            shellPatience))
            << shell->evaluate(overlayState);
        EXPECT_EQ(shell->evaluate("Main.layoutManager.uiGroup.get_children().filter(a => a.name === "
                                  "'kestrune-heads-up').length"),
                  "1");
        surface.hide();
        EXPECT_TRUE(
            eventually([&] { return shell->evaluate(overlayState) == "null"; }, [] {}, shellPatience));

        ASSERT_TRUE(
            surface.show({30, 10, 1, std::vector<std::uint32_t>(30 * 10, 0xffffffff)}, {0, 0, 30, 10}));
    }
    EXPECT_TRUE(eventually([&] { return shell->evaluate(overlayState) == "null"; }, [] {}, shellPatience))
        << "gone with the surface";
    EXPECT_EQ(shell->evaluate("global.kestruneFocusChanges"), "0");
}

// The extension takes only a picture it can draw, within its bound; a refused one shows nothing,
// and what shows goes with Kestrune.
TEST_F(GnomeShellAddOnTest, TheOverlayTakesOnlyAPictureWithinItsBound) {
    const auto picture = [](double imageWidth, double imageHeight, std::size_t bytes) {
        return DBusDictionary{{"x", 10.0},
                              {"y", 10.0},
                              {"width", 20.0},
                              {"height", 10.0},
                              {"imageWidth", imageWidth},
                              {"imageHeight", imageHeight},
                              {"pixels", bridgeTextOf(std::string(bytes, '\x7f'))},
                              {"opacity", 1.0}};
    };
    const auto with = [](DBusDictionary request, const std::string& key, DBusValue value) {
        request.insert_or_assign(key, std::move(value));
        return request;
    };
    const auto without = [](DBusDictionary request, const std::string& key) {
        request.erase(key);
        return request;
    };
    struct Case {
        const char* what;
        DBusDictionary request;
        const char* failure;
    };
    const Case cases[] = {
        {"a side too long", picture(4097, 1, 4097 * 4), "too-large"},
        {"too many pixels", picture(2049, 2048, 4), "too-large"},
        {"fewer bytes than its pixels", picture(2, 2, 15), "malformed request: pixels of another size"},
        {"more bytes than its pixels", picture(2, 2, 17), "malformed request: pixels of another size"},
        {"an empty picture", picture(0, 2, 0), "malformed request: an empty overlay"},
        {"an empty frame", with(picture(2, 2, 16), "width", 0.0), "malformed request: an empty overlay"},
        {"no place", without(picture(2, 2, 16), "x"), "malformed request: no number x"},
        {"pixels that are no text", with(picture(2, 2, 16), "pixels", 3.0),
         "malformed request: no text pixels"},
        {"an opacity above 1", with(picture(2, 2, 16), "opacity", 1.5),
         "malformed request: no opacity between 0 and 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(failureOf(request("show-overlay", c.request)), c.failure);
        EXPECT_EQ(shell->evaluate(overlayState), "null");
    }
    EXPECT_EQ(failureOf(request("set-overlay-opacity", {{"opacity", -0.5}})),
              "malformed request: no opacity between 0 and 1");
    EXPECT_EQ(failureOf(request("show-overlay", picture(2, 2, 16))), "");
    EXPECT_EQ(shell->evaluate(overlayState), "[10,10,20,10,255,false,2,2,true]");
    stopKestrune();
    EXPECT_TRUE(eventually([&] { return shell->evaluate(overlayState) == "null"; }, [] {}, shellPatience))
        << "gone with Kestrune's name";
}

// Placing a window takes it out of the maximised state first: the Shell says a maximised window
// cannot be resized, and yet it can be put on a half of the screen.
TEST_F(GnomeShellAddOnTest, AMaximisedWindowGoesToTheLeftHalf) {
    const pid_t window = openWindow(listedApp);
    ASSERT_FALSE(HasFailure());
    const auto screens = request("screens");
    ASSERT_TRUE(screens) << screens.error();
    const auto& screen = std::get<DBusDictionary>(std::get<DBusArray>(screens->at("screens")).elements.at(0));
    const ShellFrame leftHalf{
        numberIn(screen, "usableX").value_or(-1), numberIn(screen, "usableY").value_or(-1),
        numberIn(screen, "usableWidth").value_or(-1) / 2, numberIn(screen, "usableHeight").value_or(-1)};
    const std::string id = focusedWindowId();
    const auto frame = [&] {
        const auto answer = request("window-frame", {{"window", id}});
        return answer ? shellFrameIn(*answer) : std::nullopt;
    };
    const std::string maximized = "(w => typeof w.get_maximized === 'function' ? w.get_maximized() !== 0 : "
                                  "w.is_maximized())(global.display.focus_window)";
    struct Case {
        const char* what;
        bool maximize;
    };
    for (const Case& c : {Case{"a normal window", false}, Case{"a maximised window", true}}) {
        SCOPED_TRACE(c.what);
        checkWindowManagerCases(
            {{"a quarter first", run(WindowCommand::topRight), [&] { return frame() != leftHalf; }}});
        if (c.maximize) {
            checkWindowManagerCases({{"maximise", run(WindowCommand::maximize),
                                      [&] { return shell->evaluate(maximized) == "true"; }}});
            const auto focused = request("focused-window");
            ASSERT_TRUE(focused) << focused.error();
            EXPECT_TRUE(focused->at("resizable") == DBusValue(true))
                << "told as the Shell tells it: not resizable";
        }
        checkWindowManagerCases(
            {{"the left half", run(WindowCommand::leftHalf), [&] { return frame() == leftHalf; }}});
        EXPECT_EQ(shell->evaluate(maximized), "false");
        EXPECT_EQ(frame(), leftHalf);
    }
    EXPECT_EQ(shell->evaluate("global.display.focus_window?.get_pid()"), std::to_string(window));
}

TEST_F(GnomeShellAddOnTest, AppCommandsTakeEveryWindowAndPollingOutlastsFailures) {
    checkHideAndQuitTakeEveryWindowOfTheApp();
    checkKestruneComesBack();

    // A Kestrune that fails a poll is asked again.
    stopKestrune();
    DBusConnection bus(session.busAddress());
    SerialExecutor worker;
    std::atomic<int> polls = 0;
    auto object =
        bus.exportObject(std::string(DesktopBridge::objectPath), std::string(DesktopBridge::introspection()),
                         worker, [&](const DBusMethodCall& call, DBusInvocation answer) {
                             if (call.member == "NextRequest") {
                                 ++polls;
                                 answer.fail("org.freedesktop.DBus.Error.Failed", "not now");
                             } else {
                                 answer.reply();
                             }
                         });
    ASSERT_TRUE(object);
    auto name = bus.ownName(std::string(DesktopBridge::busName));
    ASSERT_TRUE(name);
    EXPECT_TRUE(eventually([&] { return polls >= 2; }, [] {}, shellPatience)) << polls << " polls";
}

class KWinAddOnTest : public ShellAddOnTest {
protected:
    // With `shortcutEntries`, the emoji selector's and the screenshot tool's desktop entries are
    // where KWin's global shortcuts find the ones of the installed apps when they start, as Plasma
    // installs them.
    explicit KWinAddOnTest(bool shortcutEntries = false)
        : ShellAddOnTest({"org.kde.KWin", unlistedApp, test::HeadlessKWin::waylandDisplay, 2})
        , shortcutEntries_(shortcutEntries && listShortcutEntries()) {
        // Installed in the running KWin, which loads it at once.
        const auto installed = installer.install();
        EXPECT_TRUE(installed) << installed.error().message() << "\n" << session.logTail("kwin");
        startKestrune();
    }

    bool listShortcutEntries() {
        const fs::path folder = session.dataHome() / "kglobalaccel";
        fs::create_directories(folder);
        std::ofstream(folder / "org.kde.plasma.emojier.desktop")
            << "[Desktop Entry]\nType=Application\nName=Emoji "
               "Selector\nExec=/bin/true\nX-KDE-Shortcuts=Meta+.\n";
        std::ofstream(folder / "org.kde.spectacle.desktop")
            << "[Desktop Entry]\nType=Application\nName=Spectacle\nExec=/bin/true\nX-KDE-Shortcuts=Print\n";
        return true;
    }

private:
    bool shortcutEntries_;

protected:
    test::HeadlessKWin kwin{session, 2};
    DesktopAddOnInstaller installer =
        *DesktopAddOnInstaller::forDesktop(DesktopKind::plasma, std::nullopt,
                                           {session.dataHome(),
                                            std::make_shared<DBusConnection>(session.busAddress()),
                                            {session.commandFolder({"kwriteconfig6", "kwriteconfig5"})},
                                            {}},
                                           files);
};

// KWin's own account of the script is what Kestrune tells: loaded, or not, which the install
// puts right at once.
TEST_F(KWinAddOnTest, KWinTellsWhetherTheScriptRunsAndTheInstallLoadsIt) {
    EXPECT_EQ(installer.status(), (DesktopAddOnStatus{DesktopAddOnState::running}));
    DBusConnection bus(session.busAddress());
    const auto release = askDesktopVersion(DesktopKind::plasma, bus);
    ASSERT_TRUE(release) << "KWin tells its release";
    EXPECT_GE(*release, (DesktopVersion{5, 27}));
    ASSERT_TRUE(bus.call({"org.kde.KWin",
                          "/Scripting",
                          "org.kde.kwin.Scripting",
                          "unloadScript",
                          {std::string("kestrune-desktop-bridge")}},
                         shellPatience));
    EXPECT_EQ(installer.status(), (DesktopAddOnStatus{DesktopAddOnState::turnedOff}));
    EXPECT_EQ(L10n::withLanguage(AppLanguage::english, {},
                                 [&] { return installer.statusSentence(installer.status()); }),
              "Kestrune's KWin script is installed but not running. Turn it on now?");
    ASSERT_TRUE(installer.install());
    EXPECT_EQ(installer.status(), (DesktopAddOnStatus{DesktopAddOnState::running}));
    EXPECT_TRUE(eventually([&] { return request("screens").has_value(); })) << "the script polls again";
}

class KWinWithShortcutEntriesTest : public KWinAddOnTest {
protected:
    KWinWithShortcutEntriesTest()
        : KWinAddOnTest(true) {}
};

TEST_F(KWinAddOnTest, ReportsFollowTheActiveWindowAndCommandsAreCarriedOut) {
    const pid_t active = checkReportsFollowTheActiveWindow();
    checkWindowCommands(active);
    checkMalformedRequestsFailAlone(active);
}

// KWin's own account of a window (by the handle the script gives it) and of its desktops.
DBusDictionary kwinWindowInfo(const std::string& busAddress, const std::string& id) {
    DBusConnection bus(busAddress);
    const auto reply =
        bus.call({"org.kde.KWin", "/KWin", "org.kde.KWin", "getWindowInfo", {id}}, std::chrono::seconds(2));
    const auto* info =
        reply && !reply->values.empty() ? std::get_if<DBusDictionary>(&reply->values.front()) : nullptr;
    return info ? *info : DBusDictionary{};
}

bool kwinShowsTheDesktop(const std::string& busAddress) {
    DBusConnection bus(busAddress);
    const auto reply = bus.call({"org.kde.KWin",
                                 "/KWin",
                                 "org.freedesktop.DBus.Properties",
                                 "Get",
                                 {std::string("org.kde.KWin"), std::string("showingDesktop")}},
                                std::chrono::seconds(2));
    return reply && !reply->values.empty() && reply->values.front() == DBusValue(true);
}

// Whether KWin runs the effect now (its overview, its window view).
bool kwinRunsEffect(const std::string& busAddress, const std::string& effect) {
    DBusConnection bus(busAddress);
    const auto reply = bus.call({"org.kde.KWin",
                                 "/Effects",
                                 "org.freedesktop.DBus.Properties",
                                 "Get",
                                 {std::string("org.kde.kwin.Effects"), std::string("activeEffects")}},
                                std::chrono::seconds(2));
    const auto* active =
        reply && !reply->values.empty() ? std::get_if<DBusArray>(&reply->values.front()) : nullptr;
    return active && std::ranges::find(active->elements, DBusValue(effect)) != active->elements.end();
}

bool kwinLoadedEffect(const std::string& busAddress, const std::string& effect) {
    DBusConnection bus(busAddress);
    const auto reply =
        bus.call({"org.kde.KWin", "/Effects", "org.kde.kwin.Effects", "isEffectLoaded", {effect}},
                 std::chrono::seconds(2));
    return reply && !reply->values.empty() && reply->values.front() == DBusValue(true);
}

std::optional<std::int32_t> kwinCurrentDesktop(const std::string& busAddress) {
    DBusConnection bus(busAddress);
    const auto reply =
        bus.call({"org.kde.KWin", "/KWin", "org.kde.KWin", "currentDesktop", {}}, std::chrono::seconds(2));
    const auto* number =
        reply && !reply->values.empty() ? std::get_if<std::int32_t>(&reply->values.front()) : nullptr;
    return number ? std::optional(*number) : std::nullopt;
}

// Each function on Plasma that KWin itself carries out: the windows' and the virtual desktops'
// commands, the shown desktop, its overview and the window view of the active app's windows;
// Plasma's notifications and quick controls have no way in from outside its panel, and say so.
TEST_F(KWinAddOnTest, TheWindowManagersOwnCommandsAreCarriedOutByKWin) {
    DBusConnection bus(session.busAddress());
    for (const std::uint32_t position : {1u, 2u}) {
        ASSERT_TRUE(bus.call({"org.kde.KWin",
                              "/VirtualDesktopManager",
                              "org.kde.KWin.VirtualDesktopManager",
                              "createDesktop",
                              {position, std::string("Desktop")}},
                             std::chrono::seconds(2)));
    }
    const pid_t first = openWindow(listedApp);
    const pid_t second = openWindow(listedApp);
    const std::string secondId = focusedWindowId();
    ASSERT_FALSE(HasFailure());
    const auto flagged = [this](const std::string& id, std::vector<std::string> keys, bool expected) {
        return [this, id, keys, expected] {
            const DBusDictionary info = kwinWindowInfo(session.busAddress(), id);
            return std::ranges::all_of(keys, [&](const std::string& key) {
                const auto found = info.find(key);
                // KWin sends some flags as booleans and others as numbers.
                const std::optional<double> number = numberIn(info, key);
                const bool* flag = found == info.end() ? nullptr : std::get_if<bool>(&found->second);
                return flag ? *flag == expected : number && (*number != 0) == expected;
            });
        };
    };
    const auto reportedActive = [this](pid_t pid) {
        return [this, pid] { return !reports.empty() && reports.back() && reports.back()->pid == pid; };
    };
    const auto onDesktop = [this](std::int32_t number) {
        return [this, number] { return kwinCurrentDesktop(session.busAddress()) == number; };
    };
    const auto runsEffect = [this](const char* effect, bool expected) {
        return [this, effect, expected] { return kwinRunsEffect(session.busAddress(), effect) == expected; };
    };
    const std::vector<std::string> maximized = {"maximizeHorizontal", "maximizeVertical"};
    checkFullScreen(flagged(secondId, {"fullscreen"}, true), flagged(secondId, {"fullscreen"}, false));
    checkWindowManagerCases({
        {"round to the app's first window", run(WindowManagerAction::nextAppWindow), reportedActive(first)},
        {"round back to its last", run(WindowManagerAction::previousAppWindow), reportedActive(second)},
        {"maximise", run(WindowCommand::maximize), flagged(secondId, maximized, true)},
        {"restore leaves the maximised state", run(WindowCommand::restore),
         flagged(secondId, maximized, false)},
        {"minimise", run(WindowManagerAction::minimizeWindow), flagged(secondId, {"minimized"}, true)},
        {"the next desktop", run(WindowManagerAction::nextWorkspace), onDesktop(2)},
        {"the last desktop", run(WindowManagerAction::nextWorkspace), onDesktop(3)},
        {"the last desktop is the end", run(WindowManagerAction::nextWorkspace), onDesktop(3)},
        {"the previous desktop", run(WindowManagerAction::previousWorkspace), onDesktop(2)},
        {"back on the first", run(WindowManagerAction::previousWorkspace), onDesktop(1)},
        {"the desktop shown", run(DesktopView::desktop),
         [&] { return kwinShowsTheDesktop(session.busAddress()); }},
        {"the windows again", run(DesktopView::desktop),
         [&] { return !kwinShowsTheDesktop(session.busAddress()); }},
    });
    // KWin's overview and window view are effects, which a KWin without OpenGL (KWin 6 headless on a
    // machine without a graphics device) does not run: there they answer that they do not work.
    DesktopWindowManager effects(std::make_shared<BridgeWindowService>(
        bridge(), BridgeWindowService::Options{.ownAppId = {}, .patience = shellPatience}));
    for (const auto& [effect, view] : {std::pair("overview", DesktopView::overview),
                                       std::pair("windowview", DesktopView::frontmostAppWindows)}) {
        if (kwinLoadedEffect(session.busAddress(), effect)) {
            checkWindowManagerCases({{effect, run(view), runsEffect(effect, true)},
                                     {"put away", run(view), runsEffect(effect, false)}});
        } else {
            EXPECT_EQ(effects.run(view), std::unexpected(WindowFailure::unsupported)) << effect;
        }
    }
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(eventually(reportedActive(first), [&] { loop.runUntilIdle(); }, shellPatience));
    checkWindowManagerCases({
        {"close", run(WindowManagerAction::closeWindow),
         [&] { return session.endsWithin(first, std::chrono::milliseconds(0)); }},
    });
    DesktopWindowManager manager(std::make_shared<BridgeWindowService>(
        bridge(), BridgeWindowService::Options{.ownAppId = {}, .patience = shellPatience}));
    for (const DesktopView view : {DesktopView::notifications, DesktopView::controlCenter}) {
        EXPECT_EQ(manager.run(view), std::unexpected(WindowFailure::unsupported)) << int(view);
    }
}

// Plasma's launcher is its shell's, and its emoji selector and screenshot tool programs their
// global shortcuts start: each is asked for where it is there, and does not work where it is not.
TEST_F(KWinAddOnTest, PlasmasLauncherEmojiSelectorAndScreenshotToolAreAskedForWhereTheyAre) {
    DesktopWindowManager manager(std::make_shared<BridgeWindowService>(
        bridge(), BridgeWindowService::Options{.ownAppId = {}, .patience = shellPatience}));
    for (const DesktopView view : {DesktopView::appGrid, DesktopView::emojiPicker, DesktopView::screenshot}) {
        EXPECT_EQ(manager.run(view), std::unexpected(WindowFailure::unsupported)) << int(view);
    }

    test::StandInService plasmaShell(
        session.busAddress(), "org.kde.plasmashell",
        {{"/PlasmaShell",
          R"(<node><interface name="org.kde.PlasmaShell"><method name="activateLauncherMenu"/></interface></node>)"}});
    EXPECT_EQ(manager.run(DesktopView::appGrid), (std::expected<void, WindowFailure>()));
    EXPECT_TRUE(eventually([&] { return !plasmaShell.calls().empty(); }, [] {}, shellPatience));
    EXPECT_THAT(plasmaShell.calls(), ::testing::ElementsAre(::testing::StartsWith(
                                         "/PlasmaShell org.kde.PlasmaShell.activateLauncherMenu")));
}

// The selector's and the screenshot tool's desktop entries' components in KWin's global shortcuts,
// found where Plasma 6 finds them and registered as the entries' own as Plasma 5 does: their
// shortcuts are invoked as KWin's own ones are for the overview. (The test KWin runs its shortcuts'
// component without keys, so the invocation itself goes unseen here.)
TEST_F(KWinWithShortcutEntriesTest, PlasmasEmojiSelectorAndScreenshotToolAreAskedForWhereTheyAre) {
    DesktopWindowManager manager(std::make_shared<BridgeWindowService>(
        bridge(), BridgeWindowService::Options{.ownAppId = {}, .patience = shellPatience}));
    DBusConnection bus(session.busAddress());
    for (const auto& [entry, name, view] :
         {std::tuple("org.kde.plasma.emojier.desktop", "Emoji Selector", DesktopView::emojiPicker),
          std::tuple("org.kde.spectacle.desktop", "Spectacle", DesktopView::screenshot)}) {
        const DBusArray shortcut{
            "s", {std::string(entry), std::string("_launch"), std::string(name), std::string("Launch")}};
        const auto registered = bus.call(
            {"org.kde.kglobalaccel", "/kglobalaccel", "org.kde.KGlobalAccel", "doRegister", {shortcut}},
            shellPatience);
        ASSERT_TRUE(registered) << registered.error().message;
        EXPECT_EQ(manager.run(view), (std::expected<void, WindowFailure>())) << entry;
    }
}

TEST_F(KWinAddOnTest, AppCommandsTakeEveryWindowAndPollingResumesWhenKestruneStartsAgain) {
    checkHideAndQuitTakeEveryWindowOfTheApp();
    checkKestruneComesBack();
}

// The Shell with three input sources of its own (the third an input method), in its settings
// before it starts.
class GnomeInputSourcesTest : public ShellAddOnTest {
protected:
    GnomeInputSourcesTest()
        : ShellAddOnTest({"org.gnome.Shell", "", test::HeadlessGnomeShell::waylandDisplay, 1}) {
        if (test::HeadlessGnomeShell::whyKestruneGoesUnrecognised()) {
            return;
        }
        std::filesystem::create_directories(session.settingsFile().parent_path());
        std::ofstream(session.settingsFile())
            << "[org/gnome/desktop/input-sources]\n"
               "sources=[('xkb', 'us'), ('xkb', 'de+nodeadkeys'), ('xkb', 'br')]\n";
        DesktopAddOnInstaller::Places places{session.dataHome(),
                                             std::make_shared<DBusConnection>(session.busAddress()),
                                             {},
                                             {"", session.settingsFile().string()},
                                             std::nullopt,
                                             {},
                                             test::HeadlessGnomeShell::kestruneProgram()};
        const auto installed = DesktopAddOnInstaller::forDesktop(
                                   DesktopKind::gnome, test::HeadlessGnomeShell::version(), places, files)
                                   ->install();
        EXPECT_TRUE(installed) << installed.error().message();
        shell.emplace(session);
        startKestrune();
    }

    void SetUp() override {
        if (const auto why = test::HeadlessGnomeShell::whyKestruneGoesUnrecognised()) {
            GTEST_SKIP() << *why;
        }
    }

    std::optional<test::HeadlessGnomeShell> shell;
};

TEST_F(GnomeInputSourcesTest, SwitchingActivatesTheShellsSourceAndTypingFollowsIt) {
    const auto sources = std::make_shared<ShellInputSources>(bridge());
    const DesktopKeyboardLayout typing(
        DesktopKind::gnome, [](std::string_view) { return std::nullopt; },
        {.gnomeSettings = {}, .plasmaConfiguration = {}}, sources);
    // The Shell reads its sources from its settings once it runs.
    std::expected<DesktopInputSourceList, std::string> listed;
    ASSERT_TRUE(eventually([&] { return (listed = sources->list()) && listed->sources.size() == 3; }, [] {},
                           shellPatience))
        << (listed ? std::to_string(listed->sources.size()) + " sources" : listed.error());
    EXPECT_EQ(listed->sources,
              (std::vector<DesktopInputSource>{{"us", XkbLayout{"us", ""}},
                                               {"de+nodeadkeys", XkbLayout{"de", "nodeadkeys"}},
                                               {"br", XkbLayout{"br", ""}}}));
    EXPECT_EQ(listed->current, 0u);

    // The Shell keeps no record of the source in use where IBus does not run (its mru-sources
    // setting stays as it was): its input source manager's current source is the one in force.
    struct Step {
        std::size_t index;
        XkbLayout typed;
    };
    const Step steps[] = {{1, {"de", "nodeadkeys"}}, {2, {"br", ""}}, {0, {"us", ""}}};
    for (const Step& step : steps) {
        ASSERT_TRUE(sources->select(step.index));
        EXPECT_EQ(sources->list().value_or(DesktopInputSourceList{}).current, step.index);
        EXPECT_EQ(typing.current(), step.typed);
    }
    EXPECT_EQ(failureOf(request("select-input-source", {{"index", 7.0}})), "gone");
}

} // namespace
} // namespace kestrune

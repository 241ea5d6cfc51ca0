// The clipboard commands on the real compositors, through the services the application builds
// for the session: wl-clipboard's tools stand for the apps that copy and paste under KWin and
// sway, and read back what the compositor holds; in GNOME Shell, which lets no such tool at its
// clipboard, the Shell itself copies and is read, through its unsafe mode's Eval.

#include "EngineDoubles.hpp"
#include "Platform/DBus/DBusBuses.hpp"
#include "Platform/DBus/DBusConnection.hpp"
#include "Platform/DBus/DesktopBridge.hpp"
#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Files/LocalFileSystem.hpp"
#include "Platform/Files/UserFolders.hpp"
#include "Platform/Wayland/WaylandDataControl.hpp"
#include "Support/DBusStandIn.hpp"
#include "Support/Eventually.hpp"
#include "Support/HeadlessShells.hpp"
#include "Support/HeadlessSway.hpp"
#include "Support/ProgramRun.hpp"
#include "VeskContext/DesktopAddOnInstaller.hpp"
#include "VeskEngine/System/LiveSystemServices.hpp"
#include "VeskEngine/System/SystemCommander.hpp"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using testing::eventually;

// The compositor's display, for the clipboard tools.
std::vector<std::string> onDisplay(const std::string& display) {
    return {"WAYLAND_DISPLAY=" + display};
}

// What an app copies: one form of `type`, or text in every form apps offer text in when the
// type is empty.
struct Copied {
    std::string type;
    std::string data;
};

// Copies as an app does: wl-copy stays behind to serve the clipboard until it is taken over;
// nothing copied clears it.
void copy(const std::string& display, const std::optional<Copied>& copied) {
    std::vector<std::string> arguments{"wl-copy"};
    if (!copied) {
        arguments.emplace_back("--clear");
    } else if (copied->type.empty()) {
        arguments.push_back(copied->data);
    } else {
        arguments.insert(arguments.end(), {"--type", copied->type, copied->data});
    }
    ASSERT_EQ(testing::runProgram(arguments, onDisplay(display), false).exitCode, 0) << arguments.back();
}

// What an app pastes in this form. KWin tells a new client of an empty clipboard nothing, where
// wl-paste would wait for ever: a client of our own, which asks nothing of the compositor to know
// it, says whether the clipboard is empty.
std::string pasted(const std::string& display, const std::string& type = "text/plain") {
    auto other = WaylandDataControl::open(display);
    if (!other) {
        ADD_FAILURE() << other.error();
        return {};
    }
    const auto formats = (*other)->readAll(WaylandDataControl::Selection::clipboard, 10s);
    if (!formats || formats->empty()) {
        return {};
    }
    return testing::runProgram({"wl-paste", "--no-newline", "--type", type}, onDisplay(display)).output;
}

std::string typesOffered(const std::string& display) {
    return testing::runProgram({"wl-paste", "--list-types"}, onDisplay(display)).output;
}

ActionResult failedWith(const SystemCommandError& error) {
    return std::unexpected(ActionError(ActionFailure::commandFailed(error.message())));
}

class WaylandClipboardTest : public ::testing::Test {
protected:
    // The session's services, made once its compositor runs.
    void startKestrune(DesktopSession session, std::shared_ptr<DesktopBridge> bridge = nullptr) {
        display_ = session.waylandDisplay;
        live_.emplace(opener, poster, loop, UserFolders{.home = "/nonexistent/home"}, noBuses_, session,
                      nullptr, std::move(bridge));
        commander_.emplace(live_->services(), loop,
                           [this](const std::string& text) { notices.push_back(text); });
    }

    ActionResult perform(SystemCommand command) {
        std::optional<ActionResult> result;
        commander_->perform(command, [&](ActionResult outcome) { result = std::move(outcome); });
        EXPECT_TRUE(eventually([&] { return result.has_value(); }, [&] { loop.runUntilIdle(); }, 10s));
        return result.value_or(ActionResult());
    }

    // Each command as a user gives it, and what the compositor's clipboard holds afterwards, as
    // `copy` puts there what an app copies and `held` reads its text.
    void checkClipboardCommands(const std::function<void(const std::optional<Copied>&)>& copy,
                                const std::function<std::string()>& held) {
        struct Case {
            const char* name;
            std::optional<Copied> copied; // none clears the clipboard
            SystemCommand command;
            ActionResult result;
            std::string held; // the clipboard's text afterwards
        };
        const Case cases[] = {
            {"a link with tracking",
             Copied{"", "https://example.com/?q=1&utm_source=x"},
             SystemCommand::cleanCopiedURL,
             {},
             "https://example.com/?q=1"},
            {"a word", Copied{"", "palavra"}, SystemCommand::cleanCopiedURL,
             failedWith(SystemCommandError::clipboardHasNoURL()), "palavra"},
            {"an image", Copied{"image/png", "PNG"}, SystemCommand::cleanCopiedURL,
             failedWith(SystemCommandError::clipboardHasNoURL()), ""},
            {"an image", Copied{"image/png", "PNG"}, SystemCommand::pastePlainText,
             failedWith(SystemCommandError::clipboardHasNoText()), ""},
            {"nothing", std::nullopt, SystemCommand::pastePlainText,
             failedWith(SystemCommandError::clipboardHasNoText()), ""},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::string(rawValue(c.command)));
            copy(c.copied);
            EXPECT_EQ(perform(c.command), c.result);
            EXPECT_EQ(held(), c.held);
        }
        EXPECT_THAT(poster.events, ::testing::IsEmpty()) << "nothing pasted without text";
    }

    void checkClipboardCommands() {
        checkClipboardCommands([this](const std::optional<Copied>& copied) { copy(display_, copied); },
                               [this] { return pasted(display_); });
    }

    // An app selects text, and "Search the selection" searches it where the compositor hands its
    // clients the primary selection; where it does not, the command says so, never that nothing is
    // selected.
    ActionResult searchTheSelection() {
        auto app = WaylandDataControl::open(display_);
        EXPECT_TRUE(app) << app.error();
        if (app) {
            (*app)->own(WaylandDataControl::Selection::primary, (*app)->textFormats("teclado vesk"));
        }
        opener.opened.clear();
        const ActionResult result = perform(SystemCommand::searchSelectionOnGoogle);
        if (result) {
            EXPECT_THAT(opener.opened, ::testing::ElementsAre(::testing::HasSubstr("teclado")));
        }
        return result;
    }

    // Rich text goes out as plain text while the app pastes, and comes back whole afterwards.
    void checkPastingPlainTextKeepsEveryForm() {
        auto app = WaylandDataControl::open(display_);
        ASSERT_TRUE(app) << app.error();
        (*app)->own(WaylandDataControl::Selection::clipboard,
                    {{"text/html", "<b>oi</b>"}, {"text/plain;charset=utf-8", "oi"}, {"image/png", "PNG"}});
        ASSERT_TRUE(eventually([&] { return pasted(display_, "text/html") == "<b>oi</b>"; }));

        std::optional<ActionResult> result;
        commander_->perform(SystemCommand::pastePlainText, [&](ActionResult outcome) { result = outcome; });
        ASSERT_TRUE(eventually([&] { return !poster.events.empty(); }, [&] { loop.runUntilIdle(); }, 10s));
        EXPECT_THAT(poster.events, ::testing::ElementsAre("key 9 1 down", "key 9 1 up"));
        EXPECT_EQ(pasted(display_), "oi");
        EXPECT_THAT(typesOffered(display_), ::testing::Not(::testing::HasSubstr("text/html")))
            << "only plain text while the app pastes";

        loop.advance(SystemCommander::pasteSettling);
        ASSERT_TRUE(eventually([&] { return result.has_value(); }, [&] { loop.runUntilIdle(); }));
        EXPECT_EQ(*result, ActionResult());
        EXPECT_EQ(pasted(display_, "text/html"), "<b>oi</b>");
        EXPECT_EQ(pasted(display_, "image/png"), "PNG");
        EXPECT_EQ(pasted(display_, "text/plain;charset=utf-8"), "oi");

        // Someone copies while the app pastes: that copy stays.
        poster.events.clear();
        result.reset();
        commander_->perform(SystemCommand::pastePlainText, [&](ActionResult outcome) { result = outcome; });
        ASSERT_TRUE(eventually([&] { return !poster.events.empty(); }, [&] { loop.runUntilIdle(); }, 10s));
        copy(display_, Copied{"", "copiado depois"});
        ASSERT_TRUE(eventually([&] { return pasted(display_) == "copiado depois"; }));
        loop.advance(SystemCommander::pasteSettling);
        ASSERT_TRUE(eventually([&] { return result.has_value(); }, [&] { loop.runUntilIdle(); }));
        EXPECT_EQ(pasted(display_), "copiado depois");
    }

    SystemCommander& commander() { return *commander_; }
    const std::string& display() const { return display_; }

    ManualExecutor loop;
    test::RecordingOpener opener;
    test::RecordingPoster poster;
    std::vector<std::string> notices;

private:
    const DBusBuses noBuses_{test::connectionTo("unix:path=/nonexistent/session"),
                             test::connectionTo("unix:path=/nonexistent/system")};
    std::string display_;
    std::optional<LiveSystemServices> live_;
    std::optional<SystemCommander> commander_;
};

class SwayClipboardTest : public WaylandClipboardTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(sway.isRunning());
        startKestrune({.kind = DesktopKind::wlroots,
                       .waylandDisplay = sway.waylandDisplay(),
                       .x11Display = {},
                       .swaySocket = sway.swaySocket()});
    }

    test::HeadlessSway sway;
};

TEST_F(SwayClipboardTest, CommandsReadAndWriteTheCompositorsClipboard) {
    checkClipboardCommands();
    EXPECT_THAT(notices, ::testing::ElementsAre("Link limpo copiado"));
}

TEST_F(SwayClipboardTest, PastingPlainTextPutsEveryFormBack) {
    checkPastingPlainTextKeepsEveryForm();
}

TEST_F(SwayClipboardTest, TheSelectionIsSearched) {
    EXPECT_EQ(searchTheSelection(), ActionResult());
}

class KWinClipboardTest : public WaylandClipboardTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(kwin.isRunning());
        startKestrune(
            {.kind = DesktopKind::plasma,
             .waylandDisplay = (session.runtimeFolder() / test::HeadlessKWin::waylandDisplay).string(),
             .x11Display = {},
             .swaySocket = {}});
    }

    test::PrivateDesktopSession session;
    test::HeadlessKWin kwin{session, 1};
};

TEST_F(KWinClipboardTest, CommandsReadAndWriteTheCompositorsClipboard) {
    checkClipboardCommands();
    EXPECT_THAT(notices, ::testing::ElementsAre("Link limpo copiado"));
}

TEST_F(KWinClipboardTest, PastingPlainTextPutsEveryFormBack) {
    checkPastingPlainTextKeepsEveryForm();
}

// The first version of the wlroots data control has no primary selection, later ones and
// ext-data-control-v1 have: the command searches it wherever the bound protocol shares it.
TEST_F(KWinClipboardTest, SearchingTheSelectionSaysWhatTheCompositorShares) {
    const auto app = WaylandDataControl::open(display());
    ASSERT_TRUE(app) << app.error();
    const ActionResult shared = (*app)->sharesPrimarySelection()
                                    ? ActionResult()
                                    : failedWith(SystemCommandError::selectionNotShared());
    EXPECT_EQ(searchTheSelection(), shared);
}

// Without our extension in the Shell nothing reaches its clipboard: the commands say that it
// could not be read, never that it holds no text.
TEST_F(WaylandClipboardTest, WithoutTheShellsExtensionTheClipboardCannotBeRead) {
    startKestrune(
        {.kind = DesktopKind::gnome, .waylandDisplay = "wayland-0", .x11Display = {}, .swaySocket = {}},
        std::make_shared<DesktopBridge>(
            DesktopBridge::Options{test::connectionTo("unix:path=/nonexistent/session"), "org.gnome.Shell"}));
    for (const SystemCommand command : {SystemCommand::pastePlainText, SystemCommand::cleanCopiedURL}) {
        EXPECT_EQ(perform(command), failedWith(SystemCommandError::clipboardUnreadable("text")))
            << rawValue(command);
    }
    EXPECT_THAT(poster.events, ::testing::IsEmpty());
}

// A JavaScript text of `text`.
std::string javaScriptText(const std::string& text) {
    std::string quoted = "'";
    for (const char character : text) {
        if (character == '\\' || character == '\'') {
            quoted += '\\';
        }
        quoted += character;
    }
    return quoted + "'";
}

// GNOME Shell with our extension, installed by the application's installer in the form that Shell
// loads and enabled in its settings before it starts, and the application's bridge to it.
// The Shell itself stands for the app that copies: an app's copy reaches the Shell's selection as
// its own does, and the extension reads the selection whoever owns it.
class GnomeClipboardTest : public WaylandClipboardTest {
protected:
    static constexpr const char* clipboard = "imports.gi.St.Clipboard.get_default()";
    static constexpr const char* clipboardType = "imports.gi.St.ClipboardType.CLIPBOARD";

    void SetUp() override {
        if (const auto why = test::HeadlessGnomeShell::whyKestruneGoesUnrecognised()) {
            GTEST_SKIP() << *why;
        }
        const auto installed =
            DesktopAddOnInstaller::forDesktop(
                DesktopKind::gnome, test::HeadlessGnomeShell::version(),
                {.dataHome = session.dataHome(),
                 .sessionBus = nullptr,
                 .commandFolders = {},
                 // Named: other tests of this binary change
                 // XDG_DATA_DIRS, and GLib keeps the schemas it
                 // found first.
                 .shellSettings = {"/usr/share/glib-2.0/schemas", session.settingsFile().string()},
                 .program = test::HeadlessGnomeShell::kestruneProgram()},
                files)
                ->install();
        ASSERT_TRUE(installed) << installed.error().message();
        shell.emplace(session);
        ASSERT_TRUE(shell->isRunning());
        bridge = std::make_shared<DesktopBridge>(DesktopBridge::Options{
            std::make_shared<DBusConnection>(session.busAddress()), "org.gnome.Shell"});
        const auto started = bridge->start();
        ASSERT_TRUE(started) << started.error().message;
        // Commands fail until the extension's first poll.
        ASSERT_TRUE(eventually([&] { return bridge->request("screens", {}, 10s).has_value(); }, [] {}, 30s));
        startKestrune({.kind = DesktopKind::gnome,
                       .waylandDisplay = test::HeadlessGnomeShell::waylandDisplay,
                       .x11Display = {},
                       .swaySocket = {}},
                      bridge);
    }

    void copy(const std::optional<Copied>& copied) {
        std::string expression;
        if (!copied) {
            // The Shell's own offer taken back leaves the clipboard without an owner.
            expression = "const selection = global.display.get_selection();"
                         "const source = imports.gi.Meta.SelectionSourceMemory.new('text/plain', "
                         "new imports.gi.GLib.Bytes(new Uint8Array()));"
                         "selection.set_owner(imports.gi.Meta.SelectionType.SELECTION_CLIPBOARD, source);"
                         "selection.unset_owner(imports.gi.Meta.SelectionType.SELECTION_CLIPBOARD, source);";
        } else if (copied->type.empty()) {
            expression = std::string(clipboard) + ".set_text(" + clipboardType + ", " +
                         javaScriptText(copied->data) + ");";
        } else {
            expression = std::string(clipboard) + ".set_content(" + clipboardType + ", " +
                         javaScriptText(copied->type) +
                         ", new imports.gi.GLib.Bytes(new TextEncoder().encode(" +
                         javaScriptText(copied->data) + ")));";
        }
        ASSERT_EQ(shell->evaluate(expression + "true"), "true") << expression;
    }

    // The JSON of what the Shell's clipboard calls back with; "" when it did not.
    std::string shellCallsBack(const std::string& call) {
        if (shell->evaluate("globalThis.kestruneHeld = undefined;" + std::string(clipboard) + "." + call +
                            "; true") != "true") {
            return "";
        }
        std::string held;
        EXPECT_TRUE(eventually(
            [&] {
                held =
                    shell->evaluate("globalThis.kestruneHeld === undefined ? '' : globalThis.kestruneHeld");
                return held != "\"\"";
            },
            [] {}, 10s))
            << call;
        return held;
    }

    // The clipboard's text as an app pastes it; "" when it has none.
    std::string held() {
        const std::string text = shellCallsBack(std::string("get_text(") + clipboardType +
                                                ", (clipboard, text) => { globalThis.kestruneHeld = "
                                                "JSON.stringify(text ?? ''); })");
        // The Eval's JSON of the JSON text.
        return text.size() >= 6 ? text.substr(3, text.size() - 6) : "";
    }

    // The forms the clipboard offers, as the Shell lists them.
    std::string typesOffered() {
        return shell->evaluate("JSON.stringify(" + std::string(clipboard) + ".get_mimetypes(" +
                               clipboardType + "))");
    }

    test::PrivateDesktopSession session;
    LocalFileSystem files;
    std::optional<test::HeadlessGnomeShell> shell;
    std::shared_ptr<DesktopBridge> bridge;
};

TEST_F(GnomeClipboardTest, CommandsReadAndWriteTheShellsClipboard) {
    checkClipboardCommands([this](const std::optional<Copied>& copied) { copy(copied); },
                           [this] { return held(); });
    EXPECT_THAT(notices, ::testing::ElementsAre("Link limpo copiado"));
}

// The app pastes the text in the Shell's form of text; then the clipboard is as it was, unless
// someone copied meanwhile.
TEST_F(GnomeClipboardTest, PastingPlainTextPutsTheCopiedFormBack) {
    copy(Copied{"text/plain", "oi"});
    ASSERT_EQ(typesOffered(), R"("[\"text/plain\"]")");

    std::optional<ActionResult> result;
    commander().perform(SystemCommand::pastePlainText, [&](ActionResult outcome) { result = outcome; });
    ASSERT_TRUE(eventually([&] { return !poster.events.empty(); }, [&] { loop.runUntilIdle(); }, 10s));
    EXPECT_THAT(poster.events, ::testing::ElementsAre("key 9 1 down", "key 9 1 up"));
    EXPECT_EQ(held(), "oi");
    EXPECT_EQ(typesOffered(), R"("[\"text/plain;charset=utf-8\"]")") << "plain text while the app pastes";
    loop.advance(SystemCommander::pasteSettling);
    ASSERT_TRUE(eventually([&] { return result.has_value(); }, [&] { loop.runUntilIdle(); }));
    EXPECT_EQ(*result, ActionResult());
    EXPECT_EQ(typesOffered(), R"("[\"text/plain\"]")");
    EXPECT_EQ(held(), "oi");

    poster.events.clear();
    result.reset();
    commander().perform(SystemCommand::pastePlainText, [&](ActionResult outcome) { result = outcome; });
    ASSERT_TRUE(eventually([&] { return !poster.events.empty(); }, [&] { loop.runUntilIdle(); }, 10s));
    const std::uint64_t changes = bridge->clipboardChanges();
    copy(Copied{"", "copiado depois"});
    // The extension tells of the new owner on its own.
    ASSERT_TRUE(eventually([&] { return bridge->clipboardChanges() > changes; }));
    loop.advance(SystemCommander::pasteSettling);
    ASSERT_TRUE(eventually([&] { return result.has_value(); }, [&] { loop.runUntilIdle(); }));
    EXPECT_EQ(held(), "copiado depois");
}

} // namespace
} // namespace kestrune

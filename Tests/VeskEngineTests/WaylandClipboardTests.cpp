// The clipboard commands on the real compositors, through the services the application builds
// for the session: wl-clipboard's tools stand for the apps that copy and paste, and read back
// what the compositor holds.

#include "EngineDoubles.hpp"
#include "Platform/DBus/DBusBuses.hpp"
#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Files/UserFolders.hpp"
#include "Platform/Wayland/WaylandDataControl.hpp"
#include "Support/DBusStandIn.hpp"
#include "Support/Eventually.hpp"
#include "Support/HeadlessShells.hpp"
#include "Support/HeadlessSway.hpp"
#include "VeskEngine/System/LiveSystemServices.hpp"
#include "VeskEngine/System/SystemCommander.hpp"

#include <array>
#include <cstdio>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using testing::eventually;

// What a shell command prints, run with the compositor's display.
std::string outputOf(const std::string& display, const std::string& command) {
    const std::string line = "WAYLAND_DISPLAY='" + display + "' " + command + " 2>/dev/null";
    std::FILE* pipe = ::popen(line.c_str(), "r");
    std::string output;
    std::array<char, 4096> buffer{};
    while (pipe && !std::feof(pipe)) {
        output.append(buffer.data(), std::fread(buffer.data(), 1, buffer.size(), pipe));
    }
    if (pipe) {
        ::pclose(pipe);
    }
    return output;
}

// Copies as an app does: wl-copy stays behind to serve the clipboard until it is taken over.
void copy(const std::string& display, const std::string& arguments) {
    const std::string line = "WAYLAND_DISPLAY='" + display + "' wl-copy " + arguments + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(line.c_str()), 0) << line;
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
    return outputOf(display, "wl-paste --no-newline --type '" + type + "'");
}

std::string typesOffered(const std::string& display) {
    return outputOf(display, "wl-paste --list-types");
}

ActionResult failedWith(const SystemCommandError& error) {
    return std::unexpected(ActionError(ActionFailure::commandFailed(error.message())));
}

class WaylandClipboardTest : public ::testing::Test {
protected:
    // The session's services, made once its compositor runs.
    void startKestrune(DesktopSession session) {
        display_ = session.waylandDisplay;
        live_.emplace(opener, poster, loop, UserFolders{.home = "/nonexistent/home"}, noBuses_, session,
                      nullptr);
        commander_.emplace(live_->services(), loop,
                           [this](const std::string& text) { notices.push_back(text); });
    }

    ActionResult perform(SystemCommand command) {
        std::optional<ActionResult> result;
        commander_->perform(command, [&](ActionResult outcome) { result = std::move(outcome); });
        EXPECT_TRUE(eventually([&] { return result.has_value(); }, [&] { loop.runUntilIdle(); }, 10s));
        return result.value_or(ActionResult());
    }

    // Each command as a user gives it, and what the compositor's clipboard holds afterwards.
    void checkClipboardCommands() {
        struct Case {
            const char* name;
            std::string copied; // wl-copy's arguments; empty clears the clipboard
            SystemCommand command;
            ActionResult result;
            std::string held; // the clipboard's text afterwards
        };
        const Case cases[] = {
            {"a link with tracking",
             "'https://example.com/?q=1&utm_source=x'",
             SystemCommand::cleanCopiedURL,
             {},
             "https://example.com/?q=1"},
            {"a word", "palavra", SystemCommand::cleanCopiedURL,
             failedWith(SystemCommandError::clipboardHasNoURL()), "palavra"},
            {"an image", "--type image/png PNG", SystemCommand::cleanCopiedURL,
             failedWith(SystemCommandError::clipboardHasNoURL()), ""},
            {"an image", "--type image/png PNG", SystemCommand::pastePlainText,
             failedWith(SystemCommandError::clipboardHasNoText()), ""},
            {"nothing", "", SystemCommand::pastePlainText,
             failedWith(SystemCommandError::clipboardHasNoText()), ""},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::string(rawValue(c.command)));
            if (c.copied.empty()) {
                copy(display_, "--clear");
            } else {
                copy(display_, c.copied);
            }
            EXPECT_EQ(perform(c.command), c.result);
            EXPECT_EQ(pasted(display_), c.held);
        }
        EXPECT_THAT(poster.events, ::testing::IsEmpty()) << "nothing pasted without text";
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
        copy(display_, "'copiado depois'");
        ASSERT_TRUE(eventually([&] { return pasted(display_) == "copiado depois"; }));
        loop.advance(SystemCommander::pasteSettling);
        ASSERT_TRUE(eventually([&] { return result.has_value(); }, [&] { loop.runUntilIdle(); }));
        EXPECT_EQ(pasted(display_), "copiado depois");
    }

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

} // namespace
} // namespace kestrune

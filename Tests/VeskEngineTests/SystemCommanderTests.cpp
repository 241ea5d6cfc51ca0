/*
 * Drives a system commander over in-memory services and checks the outcome of each command, the
 * notices shown and what the services were asked. Commands finish through a completion on a manual
 * loop; pasting plain text also needs the clock moved before it ends. Clipboard commands take
 * turns, since a paste borrows the clipboard and gives it back. Where a desktop may or may not
 * offer a search or an overview, a new commander is made for each kind of desktop over the same
 * doubles. Input-source order, colour conversion and the translations are tested on their own.
 */
#include "EngineDoubles.hpp"
#include "Platform/Executors/ManualExecutor.hpp"
#include "SystemDoubles.hpp"
#include "VeskEngine/System/SystemCommander.hpp"
#include "VeskEngine/Window/DesktopWindowManager.hpp"
#include "VeskRules/L10n.hpp"

#include <cmath>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The window manager's side of the desktop: records each view asked of it and answers as told.
class RecordingPanels final : public WindowManaging {
public:
    // Window commands play no part in these tests, so they simply succeed.
    void perform(WindowCommand, ActionCompletion done) override { done({}); }
    void perform(WindowManagerAction, ActionCompletion done) override { done({}); }
    void show(DesktopView view, ActionCompletion done) override {
        shown.push_back(view);
        done(answer(view));
    }
    std::vector<DesktopView> shown;
    // Succeeds for each view until a test replaces it, and gets the view so that it can fail just
    // one of them.
    std::function<ActionResult(DesktopView)> answer = [](DesktopView) { return ActionResult(); };
};

class SystemCommanderTest : public ::testing::Test {
protected:
    // Turns the completion into a return value by running the loop until nothing is due. The clock
    // stands still meanwhile, so a command that waits, such as a successful paste, has to be
    // started on the commander directly.
    ActionResult perform(SystemCommand command) {
        std::optional<ActionResult> result;
        commander.perform(command, [&](ActionResult outcome) { result = std::move(outcome); });
        loop.runUntilIdle();
        EXPECT_TRUE(result) << "finished";
        // If the command never finished, the check above has already failed; the default keeps the
        // test going instead of reading an empty optional.
        return result.value_or(ActionResult());
    }
    // The same for an address that holds {selection}, which is a call of its own and not a system
    // command.
    ActionResult openTemplate(std::string addressTemplate) {
        std::optional<ActionResult> result;
        commander.openURL(std::move(addressTemplate),
                          [&](ActionResult outcome) { result = std::move(outcome); });
        loop.runUntilIdle();
        EXPECT_TRUE(result) << "finished";
        return result.value_or(ActionResult());
    }
    // What the commander should report for a service's error. Only its message survives, in the
    // language in force, so two errors with the same text would compare equal.
    static ActionResult failedWith(const SystemCommandError& error) {
        return std::unexpected(ActionError(ActionFailure::commandFailed(error.message())));
    }

    ManualExecutor loop;
    test::MemoryPasteboard pasteboard;
    test::RecordingPower power;
    test::RecordingTrash trash;
    test::RecordingInputSources inputSources;
    test::WaitingColorSampler colors;
    test::RecordingSearch search;
    test::RecordingOpener opener;
    test::RecordingPoster poster;
    // Short texts shown to the user after a command, as opposed to the failures, which go to the
    // completion.
    std::vector<std::string> notices;
    // Comes after the doubles because it is built from them. No kind of desktop is given here, so
    // tests that depend on one make a commander of their own.
    SystemCommander commander{
        SystemServices{pasteboard, power, trash, inputSources, colors, search, opener, poster}, loop,
        [this](const std::string& text) { notices.push_back(text); }};
};

TEST_F(SystemCommanderTest, SessionCommandsGoToThePowerServiceAndCarryItsFailures) {
    // Failures are stored under the name the call is recorded by, so "logout" fails and the other
    // calls still succeed.
    power.failures.emplace("logout", SystemCommandError::unsupportedOnThisMac());
    EXPECT_TRUE(perform(SystemCommand::sleepMac));
    EXPECT_TRUE(perform(SystemCommand::displayOff));
    EXPECT_TRUE(perform(SystemCommand::switchUser));
    EXPECT_EQ(perform(SystemCommand::logOut), failedWith(SystemCommandError::unsupportedOnThisMac()));
    EXPECT_TRUE(perform(SystemCommand::emptyTrash));
    std::optional<ActionResult> locked;
    commander.lockScreen([&](ActionResult result) { locked = result; });
    // The failed logout is listed too: the commander did ask, and the refusal is the service's.
    // The loop isn't run for the lock, which is answered within the call.
    EXPECT_THAT(power.calls, ElementsAre("sleep", "display", "switch", "logout", "lock"));
    EXPECT_EQ(trash.empties, 1);
    EXPECT_EQ(locked, ActionResult());
    EXPECT_THAT(notices, IsEmpty());
}

// Super opens GNOME Shell's overview with its search; on Plasma it opens the launcher, on sway and
// X11 window managers nothing: there a search no program may open does not work.
TEST_F(SystemCommanderTest, TheDesktopsSearchOpensItselfOrByGnomeShellsSuperKey) {
    for (const DesktopKind desktop :
         {DesktopKind::gnome, DesktopKind::plasma, DesktopKind::wlroots, DesktopKind::x11}) {
        SCOPED_TRACE(std::string(rawValue(desktop)));
        SystemCommander onDesktop(
            SystemServices{pasteboard, power, trash, inputSources, colors, search, opener, poster, desktop},
            loop, {});
        // Returns an optional so that a search that never answers differs from one that succeeds:
        // an empty value isn't equal to ActionResult().
        const auto openSearch = [&] {
            std::optional<ActionResult> result;
            onDesktop.openSearch([&](ActionResult outcome) { result = std::move(outcome); });
            loop.runUntilIdle();
            return result;
        };
        poster.events.clear();
        search.failure.reset();
        EXPECT_EQ(openSearch(), ActionResult());
        EXPECT_THAT(poster.events, IsEmpty()) << "the desktop opened it";

        // Unsupported is the one answer that permits the Super key, and then only on GNOME.
        search.failure = SystemCommandError::unsupportedOnThisMac();
        if (desktop == DesktopKind::gnome) {
            EXPECT_EQ(openSearch(), ActionResult());
            EXPECT_THAT(poster.events, ElementsAre("key 55 0 down", "key 55 0 up"))
                << "Super alone where no program may open it";
        } else {
            EXPECT_EQ(openSearch(), failedWith(SystemCommandError::unsupportedOnThisMac()));
            EXPECT_THAT(poster.events, IsEmpty()) << "no key that opens something else or nothing";
        }

        poster.events.clear();
        // A refusal must be told even on GNOME, where the key would work.
        search.failure = SystemCommandError::automationDenied("org.kde.krunner");
        EXPECT_EQ(openSearch(), failedWith(SystemCommandError::automationDenied("org.kde.krunner")));
        EXPECT_THAT(poster.events, IsEmpty()) << "a search that refused is not opened behind its back";
    }
    // Four desktops with three searches each: the service is asked every time, once, before a key
    // is considered.
    EXPECT_EQ(search.openings, 12);
}

// Without panels set, the shell's panels fail like the commands this desktop has no way to do, and
// each failure comes back through the completion.
TEST_F(SystemCommanderTest, CommandsThisDesktopCannotDoFailAndPostNothing) {
    for (SystemCommand command :
         {SystemCommand::launchpad, SystemCommand::controlCenter, SystemCommand::notificationCenter,
          SystemCommand::emojiPalette, SystemCommand::toggleDock, SystemCommand::toggleHiddenFiles,
          SystemCommand::newFileHere}) {
        EXPECT_EQ(perform(command), failedWith(SystemCommandError::unsupportedOnThisMac()))
            << rawValue(command);
    }
    EXPECT_THAT(poster.events, IsEmpty());
    // The text speaks of the desktop environment, whatever the name of the error suggests.
    EXPECT_EQ(SystemCommandError::unsupportedOnThisMac().message(),
              "Este comando não funciona neste ambiente de trabalho.");
}

// The shell's panels are the window manager's side of the desktop to show, each as itself; a
// desktop without one answers as the window manager does.
TEST_F(SystemCommanderTest, TheShellsPanelsAreShownByTheWindowManager) {
    RecordingPanels panels;
    // Only the emoji picker fails, with a failure of a different kind, to show that the answer is
    // passed on as it is and not turned into the commander's own error.
    panels.answer = [](DesktopView view) {
        return view == DesktopView::emojiPicker ? std::unexpected(ActionError(ActionFailure::notAvailable()))
                                                : ActionResult();
    };
    // From here on the four commands that failed in the test above are sent to the panels.
    commander.setPanels(&panels);
    EXPECT_TRUE(perform(SystemCommand::launchpad));
    EXPECT_TRUE(perform(SystemCommand::notificationCenter));
    EXPECT_TRUE(perform(SystemCommand::controlCenter));
    EXPECT_EQ(perform(SystemCommand::emojiPalette),
              std::unexpected(ActionError(ActionFailure::notAvailable())));
    EXPECT_THAT(panels.shown, ElementsAre(DesktopView::appGrid, DesktopView::notifications,
                                          DesktopView::controlCenter, DesktopView::emojiPicker));
    EXPECT_THAT(poster.events, IsEmpty());
}

// The overview is the window manager's where it can ask the shell for it; where the window manager
// answers that the desktop has none to ask for, Super opens it on the desktops that bind it.
// The overview is the shell's own where it can be asked; GNOME Shell's Super key stands in where it
// cannot be (the add-on not there yet). Elsewhere Super opens the launcher (Plasma) or nothing
// (sway, X11), and the overview does not work.
TEST_F(SystemCommanderTest, TheOverviewIsTheShellsOwnOrGnomeShellsSuperKey) {
    // One double serves all the cases, while the commander is made anew for each, as the kind of
    // desktop is fixed when it is built.
    RecordingPanels panels;
    const std::vector<std::string> superTapped = {"key 55 0 down", "key 55 0 up"};
    // The two failures lead different ways: noFrontApp is told as it stands, while unsupported
    // lets GNOME fall back to the Super key.
    const ActionResult failedToShow = std::unexpected(ActionError(actionFailure(WindowFailure::noFrontApp)));
    const ActionResult none = std::unexpected(ActionError(actionFailure(WindowFailure::unsupported)));
    struct Case {
        const char* what;
        DesktopKind desktop;
        // When false, the commander gets a null pointer and answer is not used.
        bool hasPanels;
        ActionResult answer;
        ActionResult result;
        std::vector<std::string> posted;
    };
    for (const Case& c : std::vector<Case>{
             {"GNOME, no window manager yet", DesktopKind::gnome, false, {}, {}, superTapped},
             {"GNOME, the shell shows it", DesktopKind::gnome, true, {}, {}, {}},
             {"GNOME without the add-on", DesktopKind::gnome, true, none, {}, superTapped},
             {"another failure is told, not covered up",
              DesktopKind::gnome,
              true,
              failedToShow,
              failedToShow,
              {}},
             {"Plasma, KWin shows it", DesktopKind::plasma, true, {}, {}, {}},
             {"Plasma, KWin without its effects", DesktopKind::plasma, true, none, none, {}},
             {"sway", DesktopKind::wlroots, true, none, none, {}},
             {"X11", DesktopKind::x11, true, none, none, {}},
             {"X11, no window manager yet", DesktopKind::x11, false, {}, none, {}},
         }) {
        SCOPED_TRACE(c.what);
        SystemCommander onDesktop(
            SystemServices{pasteboard, power, trash, inputSources, colors, search, opener, poster, c.desktop},
            loop, {});
        poster.events.clear();
        panels.shown.clear();
        panels.answer = [answer = c.answer](DesktopView) { return answer; };
        // Null stands for a window manager that isn't there yet, and must not be called through.
        onDesktop.setPanels(c.hasPanels ? &panels : nullptr);
        std::optional<ActionResult> result;
        onDesktop.showOverview([&](ActionResult outcome) { result = std::move(outcome); });
        loop.runUntilIdle();
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(poster.events, c.posted);
        // With panels, the overview is asked for once, also in the cases that go on to the key.
        EXPECT_EQ(panels.shown,
                  c.hasPanels ? std::vector{DesktopView::overview} : std::vector<DesktopView>{});
    }
}

// Each press moves on from where the last one ended: from B to C, past the end to A, then to B
// again.
TEST_F(SystemCommanderTest, NextInputSourceCyclesThroughTheLayouts) {
    EXPECT_TRUE(perform(SystemCommand::nextInputSource)) << "none to switch to: nothing happens";
    // A single layout is also a success with nothing selected; selecting the current one again
    // would be pointless.
    inputSources.sources = std::vector<std::string>{"English (US)"};
    EXPECT_TRUE(perform(SystemCommand::nextInputSource));
    EXPECT_THAT(inputSources.selected, IsEmpty());

    inputSources.sources = std::vector<std::string>{"A", "B", "C"};
    inputSources.current = "B";
    for (int press = 0; press < 3; ++press) {
        EXPECT_TRUE(perform(SystemCommand::nextInputSource));
    }
    EXPECT_THAT(inputSources.selected, ElementsAre("C", "A", "B"));

    // Failing to read the layouts is different from having none: it is told, whereas the empty
    // list above counts as success.
    inputSources.sources = std::unexpected(SystemCommandError::unsupportedOnThisMac());
    EXPECT_EQ(perform(SystemCommand::nextInputSource),
              failedWith(SystemCommandError::unsupportedOnThisMac()));
}

// The bare rule behind the command: take the entry after the current one, and after the last start
// again at the first.
TEST(InputSourceCycleTest, NextWrapsAndStartsOver) {
    const std::vector<std::string> sources = {"A", "B", "C"};
    EXPECT_EQ(InputSourceCycle::next("C", sources), "A");
    EXPECT_EQ(InputSourceCycle::next("B", sources), "C");
    // A current layout that isn't in the list, or isn't known, starts at the first entry, so a
    // press still leads somewhere.
    EXPECT_EQ(InputSourceCycle::next("Z", sources), "A");
    EXPECT_EQ(InputSourceCycle::next(std::nullopt, sources), "A");
    // No value means there is nothing to switch to, which the command treats as success.
    EXPECT_EQ(InputSourceCycle::next("A", {"A"}), std::nullopt);
}

// One command does both: the first press takes the inhibition, the second gives it back.
TEST_F(SystemCommanderTest, KeepAwakeHoldsOneAssertionUntilToggledAgain) {
    std::vector<bool> changes;
    commander.setOnKeepAwakeChange([&](bool on) { changes.push_back(on); });
    EXPECT_TRUE(perform(SystemCommand::toggleKeepAwake));
    EXPECT_TRUE(commander.isKeepingAwake());
    EXPECT_TRUE(perform(SystemCommand::toggleKeepAwake));
    EXPECT_FALSE(commander.isKeepingAwake());
    // The 7 is the handle of the inhibition. Releasing has to name the one that was taken, so the
    // commander keeps it in between.
    EXPECT_THAT(power.calls, ElementsAre("inhibit Kestrune: manter acordado", "uninhibit 7"));
    EXPECT_THAT(notices, ElementsAre("Manter acordado: ligado", "Manter acordado: desligado"));
    EXPECT_THAT(changes, ElementsAre(true, false));

    // A failed third press leaves the state off and shows no notice, so the user is never told
    // that the computer stays awake when it doesn't.
    power.failures.emplace("inhibit", SystemCommandError::systemRefused("org.freedesktop.DBus.Error.Failed"));
    EXPECT_EQ(perform(SystemCommand::toggleKeepAwake),
              failedWith(SystemCommandError::systemRefused("org.freedesktop.DBus.Error.Failed")));
    EXPECT_FALSE(commander.isKeepingAwake());
    EXPECT_EQ(notices.size(), 2u);
}

// The selection is trimmed and then percent-encoded byte by byte: "á" is two bytes in UTF-8 and
// becomes %C3%A1, the inner space becomes %20, and the outer blanks and the line end are gone.
TEST_F(SystemCommanderTest, SelectionSearchOpensTheFilledAddress) {
    pasteboard.selection = "  olá mundo\n";
    EXPECT_TRUE(perform(SystemCommand::searchSelectionOnGoogle));
    // Only the placeholder is replaced; "&x=1" after it stays as written.
    EXPECT_TRUE(openTemplate("https://example.com/find?q={selection}&x=1"));
    EXPECT_THAT(opener.opened, ElementsAre("url https://www.google.com/search?q=ol%C3%A1%20mundo",
                                           "url https://example.com/find?q=ol%C3%A1%20mundo&x=1"));
    EXPECT_EQ(pasteboard.count, 0u) << "reading the selection leaves the clipboard alone";
}

TEST_F(SystemCommanderTest, SelectionSearchFailures) {
    struct Case {
        std::optional<std::string> selection;
        std::string addressTemplate;
        bool opens;
        ActionResult result;
    };
    // Hides the fixture's search double inside this test, where that service isn't needed.
    const std::string search = "https://example.com/?q={selection}";
    // Nothing selected and only blanks are the same failure. A template must be https, so http is
    // forbidden here, and the placeholder may not be the host, where the selected text would
    // choose the site. The invalid address is reported with its placeholder still in it.
    const Case cases[] = {
        {std::nullopt, search, true, failedWith(SystemCommandError::noSelection())},
        {" \n\t", search, true, failedWith(SystemCommandError::noSelection())},
        {std::string(5000, 'a'), search, true, failedWith(SystemCommandError::selectionTooLong())},
        {"x", "http://example.com/?q={selection}", true,
         std::unexpected(ActionError(ActionFailure::forbiddenURLScheme("http")))},
        {"x", "https://{selection}/", true,
         std::unexpected(ActionError(ActionFailure::invalidURL("https://{selection}/")))},
        {"x", search, false, failedWith(SystemCommandError::couldNotOpen())},
    };
    for (const Case& c : cases) {
        pasteboard.selection = c.selection;
        if (!c.opens) {
            // The opener matches the filled address, so it is "q=x" that is refused. The entry
            // stays for later cases, which is why this case comes last.
            opener.refusedAddresses.insert("https://example.com/?q=x");
        }
        EXPECT_EQ(openTemplate(c.addressTemplate), c.result) << c.addressTemplate;
    }
}

TEST_F(SystemCommanderTest, PastePlainTextGivesTheClipboardBackUnlessSomeoneCopiedMeanwhile) {
    // One copied item in two formats. Both must come back after the paste, not just the text.
    const PasteboardSnapshot rich{{{{"text/html", "<b>oi</b>"}, {"text/plain;charset=utf-8", "oi"}}}};
    pasteboard.contents = rich;
    std::optional<ActionResult> result;
    // Started directly and not through the helper, which would expect it to be finished before the
    // clock moves.
    commander.perform(SystemCommand::pastePlainText, [&](ActionResult outcome) { result = outcome; });
    loop.runUntilIdle();
    EXPECT_EQ(pasteboard.contents, test::MemoryPasteboard::holding("oi")) << "only plain text while pasting";
    EXPECT_THAT(poster.events, ElementsAre("key 9 1 down", "key 9 1 up"));
    // The clipboard stays plain for 400 ms so the app in front has time to read it. At 399 ms the
    // command is unfinished; at 400 the rich contents are back and it completes.
    loop.advance(399ms);
    EXPECT_FALSE(result);
    loop.advance(1ms);
    EXPECT_EQ(result, ActionResult());
    EXPECT_EQ(pasteboard.contents, rich);

    const PasteboardSnapshot copied = test::MemoryPasteboard::holding("novo");
    result.reset();
    commander.perform(SystemCommand::pastePlainText, [&](ActionResult outcome) { result = outcome; });
    loop.runUntilIdle();
    // A copy made during the wait belongs to the user. Putting the old contents back now would
    // destroy it, so the commander has to notice the change and still report success.
    pasteboard.copiedElsewhere(copied);
    loop.advance(400ms);
    EXPECT_EQ(result, ActionResult());
    EXPECT_EQ(pasteboard.contents, copied) << "the newer copy stays";
}

TEST_F(SystemCommanderTest, PastePlainTextFailures) {
    // Without text there is nothing to paste, so it fails before a key is posted.
    EXPECT_EQ(perform(SystemCommand::pastePlainText), failedWith(SystemCommandError::clipboardHasNoText()));
    EXPECT_THAT(poster.events, IsEmpty());

    const PasteboardSnapshot rich{{{{"text/html", "<i>a</i>"}, {"text/plain;charset=utf-8", "a"}}}};
    pasteboard.contents = rich;
    // The key can't be posted, though by then the text may already be on the clipboard. Since the
    // helper doesn't move the clock, the contents must be given back without the usual wait.
    poster.failWith = ActionFailure::accessibilityDenied();
    EXPECT_EQ(perform(SystemCommand::pastePlainText),
              std::unexpected(ActionError(ActionFailure::accessibilityDenied())))
        << "the poster's own failure";
    EXPECT_EQ(pasteboard.contents, rich) << "given back at once";

    poster.failWith.reset();
    poster.events.clear();
    // Earlier steps of this test may have written text, so the count is compared from here and not
    // with zero.
    const std::size_t writes = pasteboard.writes.size();
    // The old contents are kept before anything is written. If one format can't be read, going on
    // would lose it for good, so the command stops with the clipboard untouched.
    pasteboard.unreadable = SystemCommandError::systemRefused("CLIPBOARD image/png");
    EXPECT_EQ(perform(SystemCommand::pastePlainText), failedWith(*pasteboard.unreadable))
        << "a format that cannot be kept fails the paste";
    EXPECT_EQ(pasteboard.contents, rich) << "the clipboard is left as it was";
    EXPECT_EQ(pasteboard.writes.size(), writes);
    EXPECT_THAT(poster.events, IsEmpty());
}

TEST_F(SystemCommanderTest, CleaningTheCopiedLink) {
    // An empty clipboard and a plain word give the same failure, as neither holds a link.
    EXPECT_EQ(perform(SystemCommand::cleanCopiedURL), failedWith(SystemCommandError::clipboardHasNoURL()));
    pasteboard.contents = test::MemoryPasteboard::holding("palavra");
    EXPECT_EQ(perform(SystemCommand::cleanCopiedURL), failedWith(SystemCommandError::clipboardHasNoURL()));

    pasteboard.contents = test::MemoryPasteboard::holding("https://example.com/?q=1");
    const std::uint64_t before = pasteboard.count;
    EXPECT_TRUE(perform(SystemCommand::cleanCopiedURL));
    // Writing the same link again would raise the count and drop the other formats of the copy, so
    // a clean link is not written at all.
    EXPECT_EQ(pasteboard.count, before) << "a clean link is left as it was";

    // Only the tracking parameter goes: "q=1" stays and "&utm_source=x" is removed, which leaves
    // the same link as above.
    pasteboard.contents = test::MemoryPasteboard::holding("https://example.com/?q=1&utm_source=x");
    EXPECT_TRUE(perform(SystemCommand::cleanCopiedURL));
    EXPECT_THAT(pasteboard.writes, ElementsAre("https://example.com/?q=1"));
    EXPECT_THAT(notices, ElementsAre("O link já estava limpo", "Link limpo copiado"));
}

// The read error must reach the user as itself. Told as "no text" or "no link", it would send them
// looking for a mistake in what they copied.
TEST_F(SystemCommanderTest, AClipboardThatCannotBeReadIsNotCalledEmpty) {
    const SystemCommandError unreadable = SystemCommandError::clipboardUnreadable("UTF8_STRING");
    const SystemCommand commands[] = {SystemCommand::pastePlainText, SystemCommand::cleanCopiedURL,
                                      SystemCommand::searchSelectionOnGoogle};
    // The clipboard and the selection hold usable text, so each of the three commands would have
    // something to work on if the read didn't fail.
    pasteboard.contents = test::MemoryPasteboard::holding("https://example.com/?utm_source=x");
    pasteboard.selection = "olá";
    pasteboard.unreadableText = unreadable;
    for (const SystemCommand command : commands) {
        EXPECT_EQ(perform(command), failedWith(unreadable)) << rawValue(command);
    }
    EXPECT_THAT(pasteboard.writes, IsEmpty());
    EXPECT_THAT(poster.events, IsEmpty());
    EXPECT_THAT(opener.opened, IsEmpty());
    SystemStrings::registered();
    EXPECT_EQ(unreadable.message(), "Não foi possível ler a área de transferência (UTF8_STRING).");
}

// If they overlapped, the cleaning could read the paste's temporary text, and its own write would
// look like a newer copy.
TEST_F(SystemCommanderTest, ClipboardCommandsRunOneAtATime) {
    pasteboard.contents = test::MemoryPasteboard::holding("https://example.com/?fbclid=1");
    std::vector<std::string> finished;
    commander.perform(SystemCommand::pastePlainText, [&](ActionResult) { finished.push_back("paste"); });
    commander.perform(SystemCommand::cleanCopiedURL, [&](ActionResult) { finished.push_back("clean"); });
    loop.runUntilIdle();
    EXPECT_THAT(finished, IsEmpty());
    // The single read is the paste's. The second command is accepted but hasn't touched the
    // clipboard.
    EXPECT_EQ(pasteboard.reads, 1) << "the cleaning waits for the paste to give the clipboard back";
    loop.advance(400ms);
    EXPECT_THAT(finished, ElementsAre("paste", "clean"));
    // Writes list the text that was put there, not the contents given back after the paste. The
    // second entry has lost its "?" along with the only parameter.
    EXPECT_THAT(pasteboard.writes, ElementsAre("https://example.com/?fbclid=1", "https://example.com/"));
}

// Unlike the clipboard commands, picks don't wait for each other: a pick may stay open as long as
// the user likes, and a queue would block the next press.
TEST_F(SystemCommanderTest, APickedColourGoesToTheClipboardAsHex) {
    std::vector<ActionResult> results;
    const auto pick = [&] {
        commander.perform(SystemCommand::pickScreenColor,
                          [&](ActionResult result) { results.push_back(result); });
    };
    pick();
    pick();
    pick();
    ASSERT_EQ(colors.waiting.size(), 3u) << "every press opens the picker";
    EXPECT_THAT(results, IsEmpty()) << "the command waits for the user";

    // Each answer settles one waiting pick: a colour, then a cancelled pick, then a failure.
    colors.answer(SampledColor{255, 0, 0});
    colors.answer(std::nullopt);
    colors.answer(std::unexpected(SystemCommandError::unsupportedOnThisMac()));
    loop.runUntilIdle();
    // Cancelling counts as success, without a notice or a write; only the failure is told.
    EXPECT_THAT(results, ElementsAre(ActionResult(), ActionResult(),
                                     failedWith(SystemCommandError::unsupportedOnThisMac())));
    EXPECT_THAT(pasteboard.writes, ElementsAre("#FF0000")) << "a cancelled pick writes nothing";
    EXPECT_THAT(notices, ElementsAre("Cor #FF0000 copiada"));
}

TEST(SampledColorTest, ChannelsRoundToTheNearestStepAndOutOfRangeIsNoColour) {
    struct Case {
        double red, green, blue;
        std::optional<SampledColor> color;
    };
    const Case cases[] = {
        {1, 1, 1, SampledColor{255, 255, 255}},
        {0, 0, 0, SampledColor{0, 0, 0}},
        {0.5, 0.2, 0.999, SampledColor{128, 51, 255}},
        {1.01, 0, 0, std::nullopt},
        {0, -0.1, 0, std::nullopt},
        {0, 0, std::nan(""), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SampledColor::fromComponents(c.red, c.green, c.blue), c.color) << c.red << " " << c.blue;
    }
    // Each channel takes two upper-case digits with a leading zero: 10 is 0A, 171 is AB. The inner
    // parentheses keep the macro from splitting its arguments at the commas in the braces.
    EXPECT_EQ((SampledColor{10, 171, 255}).hex(), "#0AABFF");
}

// Goes through the whole table, so a text added without its English or Spanish is caught here and
// named by its source.
TEST(SystemStringsTest, EveryTextHasBothTranslations) {
    for (const TranslationEntry& entry : SystemStrings::table()) {
        EXPECT_FALSE(entry.translation.en.empty()) << entry.source;
        EXPECT_FALSE(entry.translation.es.empty()) << entry.source;
    }
    // The message is built inside the lambda, while English is in force; built before the call, it
    // would be in the language set outside. The detail "status 1" is put into the sentence
    // untranslated.
    const std::string english = L10n::withLanguage(
        AppLanguage::english, {}, [] { return SystemCommandError::systemRefused("status 1").message(); });
    EXPECT_EQ(english, "The system did not carry out the command (status 1).");
}

} // namespace
} // namespace kestrune

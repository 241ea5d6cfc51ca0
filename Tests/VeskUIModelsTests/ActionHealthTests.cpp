/*
 * Checks three helpers behind the action editor: the list of recently chosen actions, the sentence
 * that says why an action cannot work here, and the browsers offered for opening an address. The
 * recent list is a value, and each recording yields the list that the next one starts from. The
 * health checks judge an action against a context of known facts, where a fact left unset means
 * not known and so raises no complaint. Their expected sentences are Portuguese, so they depend on
 * the language scope that the fixture holds. The browser checks pass their installed apps in
 * directly.
 */
#include "VeskRules/L10n.hpp"
#include "VeskRules/Safety/AddressRefusal.hpp"
#include "VeskUI/Actions/ActionHealth.hpp"
#include "VeskUI/Actions/BrowserChoices.hpp"
#include "VeskUI/Actions/RecentActions.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace kestrune {
namespace {

using Names = std::set<std::string, std::less<>>;

TEST(RecentActionsTests, RemembersTileChoicesNewestFirstWithoutRepeats) {
    RecentActions recent;
    // Kinds that carry their own content, such as a key combination, a text, an app or a routine,
    // leave the list as it was, and so do the original and disabled actions. A held knob function
    // is ignored too, although the held key guide below is recorded, so the kind alone does not
    // decide.
    for (const Action& ignored :
         {Action::original(), Action::disabled(), Action::shortcut(KeyCombo{4, {}, "⌘A"}),
          Action::typeText("oi"), Action::openApp({"firefox", "Firefox"}), Action::runRoutine(Uuid{}),
          Action::whileHeld(HoldEffect::knobFunction(KnobFunction::of(KnobFunctionKind::zoom)))}) {
        // The result has to be assigned back. Otherwise the final check would look at an untouched
        // list and pass whatever recording does.
        recent = recent.recording(ignored);
    }
    EXPECT_TRUE(recent.actions.empty());

    // Recording the same choice twice in a row must leave one entry, not two.
    recent = recent.recording(Action::builtin(BuiltinAction::copy))
                 .recording(Action::builtin(BuiltinAction::copy));
    EXPECT_EQ(recent.actions, std::vector<Action>{Action::builtin(BuiltinAction::copy)});
    recent = recent.recording(Action::whileHeld(HoldEffect::keyGuide()));
    EXPECT_EQ(recent.actions.front(), Action::whileHeld(HoldEffect::keyGuide()));

    const std::vector<Action> more = {Action::window(WindowCommand::leftHalf),
                                      Action::system(SystemCommand::logOut), Action::knobNextMode(),
                                      Action::nextLightEffect(), Action::dictate(DictationMode::hold)};
    // With copy and the key guide already recorded, these five bring the distinct choices to
    // seven, one more than the six that are kept.
    for (const Action& action : more) {
        recent = recent.recording(action);
    }
    // Seven distinct choices: the first one, copy, has fallen off.
    EXPECT_EQ(recent.actions,
              (std::vector<Action>{Action::dictate(DictationMode::hold), Action::nextLightEffect(),
                                   Action::knobNextMode(), Action::system(SystemCommand::logOut),
                                   Action::window(WindowCommand::leftHalf),
                                   Action::whileHeld(HoldEffect::keyGuide())}));
    // The knob mode action sits third at this point. Choosing it again moves it to the front
    // instead of adding a second entry, so the length stays at capacity and nothing falls off.
    recent = recent.recording(Action::knobNextMode());
    EXPECT_EQ(recent.actions.front(), Action::knobNextMode());
    EXPECT_EQ(recent.actions.size(), RecentActions::capacity);

    // The two dictation modes are different choices, so toggle is added at the front and pushes
    // the key guide off the end. Hold remains in third place, which means its absence below comes
    // from filtering for the knob and not from the capacity.
    recent = recent.recording(Action::dictate(DictationMode::toggle));
    const auto onKnob = recent.available(KeyControl::knobPress);
    EXPECT_EQ(std::ranges::count(onKnob, Action::dictate(DictationMode::hold)), 0);
    EXPECT_EQ(std::ranges::count(onKnob, Action::dictate(DictationMode::toggle)), 1);
    // An ordinary key can take every recorded choice, so nothing is filtered and the order is the
    // same.
    EXPECT_EQ(recent.available(KeyControl::f1), recent.actions);
}

class ActionHealthTest : public ::testing::Test {
protected:
    void SetUp() override { UIStrings::bootstrap(); }
    // As a member, the scope lasts for the whole test body, so the sentences produced there come
    // out in Portuguese.
    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};

    // Only the file lookup is filled in, and it reports a single path as missing without touching
    // the disk. Apps, shortcuts, routines and the desktop stay unknown until a test sets them.
    ActionHealth::Context context() const {
        ActionHealth::Context known;
        known.fileExists = [](std::string_view path) { return path != "/home/ana/Gone/Report.pdf"; };
        return known;
    }
};

TEST_F(ActionHealthTest, AppsCountAsMissingOnlyOnceTheListIsKnownAndNotUnderTheirLinuxName) {
    const Action chrome = Action::openApp({"com.google.Chrome", "Google Chrome"});
    ActionHealth::Context known = context();
    EXPECT_FALSE(ActionHealth::problem(chrome, known));
    // An empty list of apps is treated like an unknown one: no app is reported missing until the
    // list holds at least one entry.
    known.installedBundleIDs.emplace();
    EXPECT_FALSE(ActionHealth::problem(chrome, known));
    known.installedBundleIDs = Names{"org.gnome.Nautilus"};
    EXPECT_EQ(ActionHealth::problem(chrome, known), "O app Google Chrome não está mais instalado.");
    // The action names com.google.Chrome, while the Linux list has google-chrome. The two must
    // count as the same app, or an action with the first identifier would be marked as missing.
    known.installedBundleIDs->insert("google-chrome");
    EXPECT_FALSE(ActionHealth::problem(chrome, known));
    EXPECT_FALSE(ActionHealth::problem(Action::openApp({"org.gnome.Nautilus", "Files"}), known));
}

// What the desktop in use has no way to do is marked with the sentence its press gives there;
// elsewhere, and where the desktop is not known, nothing is.
TEST_F(ActionHealthTest, WhatTheDesktopCannotDoSaysSoInThePressesSentence) {
    const std::string sentence = "Este comando não funciona neste ambiente de trabalho.";
    const struct {
        Action action;
        std::vector<DesktopKind> lacking;
    } cases[] = {
        {Action::builtin(BuiltinAction::appWindows),
         {DesktopKind::x11, DesktopKind::wlroots, DesktopKind::gnome}},
        {Action::builtin(BuiltinAction::showDesktop), {DesktopKind::wlroots, DesktopKind::gnome}},
        // The shell's overview and its screenshot tool: GNOME Shell's and KWin's, no X11 window
        // manager's or sway's.
        {Action::builtin(BuiltinAction::missionControl),
         {DesktopKind::none, DesktopKind::x11, DesktopKind::wlroots}},
        {Action::builtin(BuiltinAction::screenshot),
         {DesktopKind::none, DesktopKind::x11, DesktopKind::wlroots}},
        {Action::system(SystemCommand::launchpad),
         {DesktopKind::none, DesktopKind::x11, DesktopKind::wlroots}},
        {Action::system(SystemCommand::notificationCenter),
         {DesktopKind::none, DesktopKind::x11, DesktopKind::wlroots, DesktopKind::plasma}},
        {Action::system(SystemCommand::emojiPalette),
         {DesktopKind::none, DesktopKind::x11, DesktopKind::wlroots, DesktopKind::gnome}},
        {Action::system(SystemCommand::toggleDock),
         std::vector<DesktopKind>(allCases<DesktopKind>().begin(), allCases<DesktopKind>().end())},
        {Action::builtin(BuiltinAction::copy), {}},
        {Action::builtin(BuiltinAction::fullScreen), {}},
        {Action::system(SystemCommand::logOut), {}},
        {Action::window(WindowCommand::leftHalf), {}},
    };
    for (const auto& c : cases) {
        // Every desktop is tried for every action, so a row also proves that the desktops it
        // leaves out raise no problem.
        for (const DesktopKind desktop : allCases<DesktopKind>()) {
            ActionHealth::Context known = context();
            known.desktop = desktop;
            const bool lacks = std::ranges::find(c.lacking, desktop) != c.lacking.end();
            EXPECT_EQ(ActionHealth::problem(c.action, known), lacks ? std::optional(sentence) : std::nullopt)
                << rawValue(desktop) << " " << rawValue(c.action.kind());
        }
        // An unset desktop differs from DesktopKind::none, which appears in several rows above.
        // Even toggleDock, lacking on every listed kind, raises nothing here.
        EXPECT_EQ(ActionHealth::problem(c.action, context()), std::nullopt) << "no desktop known";
    }
    // This inner scope takes over from the fixture's Portuguese one, which shows that the sentence
    // follows the language in force when it is asked for.
    const L10n::LanguageScope english{AppLanguage::english, {}};
    EXPECT_EQ(ActionHealth::desktopRefusal(Action::system(SystemCommand::emojiPalette), DesktopKind::x11),
              "This command does not work on this desktop.");
}

TEST_F(ActionHealthTest, EveryOtherKindIsJudgedByWhatItNames) {
    ActionHealth::Context known = context();
    known.shortcutNames = Names{"Backup"};
    const Uuid routine = Uuid::fromString("0C4E4C5B-5D43-4A5A-8F8B-2E5F0E9B1D11").value();
    known.routineIDs = std::set<Uuid>{routine};
    struct Case {
        Action action;
        std::optional<std::string> problem;
    };
    // The refusal message for the javascript address is built here under the same Portuguese scope
    // as the result it is compared with. A missing file is named by its last path component alone,
    // and an address may lack a scheme or hold a {selection} placeholder.
    const Case cases[] = {
        {Action::openPath("/home/ana/Gone/Report.pdf"), "“Report.pdf” não foi encontrado."},
        {Action::openPath("/home/ana/Docs"), std::nullopt},
        {Action::openURL("https://example.com/a"), std::nullopt},
        {Action::openURL("example.com/search?q={selection}"), std::nullopt},
        {Action::openURL("javascript:alert(1)"), AddressRefusal::forbiddenScheme("javascript").message()},
        {Action::openURL("not an address"), "O endereço “not an address” não é válido."},
        {Action::runShortcut("Backup"), std::nullopt},
        {Action::runShortcut("Gone"), "O Atalho “Gone” não existe mais na pasta Shortcuts do Kestrune."},
        {Action::runRoutine(routine), std::nullopt},
        {Action::runRoutine(Uuid{}), "A rotina desta tecla não existe mais."},
        {Action::original(), std::nullopt},
        {Action::disabled(), std::nullopt},
        {Action::shortcut(KeyCombo{4, {}, "⌘A"}), std::nullopt},
        {Action::typeText("x"), std::nullopt},
        {Action::builtin(BuiltinAction::copy), std::nullopt},
        {Action::knobNextMode(), std::nullopt},
        {Action::whileHeld(HoldEffect::keyGuide()), std::nullopt},
        {Action::nextLightEffect(), std::nullopt},
        {Action::dictate(DictationMode::toggle), std::nullopt},
        {Action::window(WindowCommand::leftHalf), std::nullopt},
        {Action::system(SystemCommand::logOut), std::nullopt},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(ActionHealth::problem(test.action, known), test.problem) << rawValue(test.action.kind());
    }
    // Unlike the list of apps, an empty set of shortcut names counts as known, so Backup, accepted
    // above, is now missing.
    known.shortcutNames.emplace();
    EXPECT_TRUE(ActionHealth::problem(Action::runShortcut("Backup"), known));
    // Resetting makes both facts unknown again, and the two actions that were reported above pass.
    known.shortcutNames.reset();
    known.routineIDs.reset();
    EXPECT_FALSE(ActionHealth::problem(Action::runShortcut("Gone"), known));
    EXPECT_FALSE(ActionHealth::problem(Action::runRoutine(Uuid{}), known));
}

TEST(BrowserChoicesTests, OffersTheInstalledLinuxBrowsersUnderTheirInstalledNamesThenThePresentChoice) {
    // What a desktop may have: a distribution's Firefox, a Flatpak Chromium, a Snap Brave, GNOME's
    // own browser, and apps that are no browser.
    const std::vector<AppReference> installed = {
        {"org.gnome.Epiphany", "Web"},        {"firefox", "Firefox Web Browser"},
        {"org.gnome.Nautilus", "Files"},      {"org.chromium.Chromium", "Chromium"},
        {"brave_brave", "Brave Web Browser"}, {"org.kde.konsole", "Konsole"},
    };
    // The expected order differs from the installed one: Epiphany comes first among the installed
    // apps but last here. The names are the installed ones, such as Firefox Web Browser.
    const std::vector<AppReference> browsers = {{"firefox", "Firefox Web Browser"},
                                                {"org.chromium.Chromium", "Chromium"},
                                                {"brave_brave", "Brave Web Browser"},
                                                {"org.gnome.Epiphany", "Web"}};
    const auto followedBy = [&](const AppReference& app) {
        std::vector<AppReference> choices = browsers;
        choices.push_back(app);
        return choices;
    };
    const AppReference otherBrowser{"org.qutebrowser.qutebrowser", "qutebrowser"};
    struct Case {
        std::optional<AppReference> current;
        std::vector<AppReference> options;
    };
    const Case cases[] = {
        {std::nullopt, browsers},
        // An installed browser is listed once, under its installed name.
        {AppReference{"firefox", "Firefox"}, browsers},
        // A Mac's identifier for a browser that is installed here is that browser.
        {AppReference{"org.mozilla.firefox", "Firefox"}, browsers},
        // A browser outside the known ones stays the step's choice.
        {otherBrowser, followedBy(otherBrowser)},
        // A Mac's own browser, from an imported routine, cannot open anything here.
        {AppReference{"com.apple.Safari", "Safari"}, browsers},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(BrowserChoices::options(installed, test.current), test.options)
            << (test.current ? test.current->bundleID : "none");
    }
    EXPECT_TRUE(BrowserChoices::options({}, std::nullopt).empty());
    // Every known browser is one of Linux's, each identity under one browser alone.
    std::set<std::string_view> identities;
    // A repeated identity makes the insertion report false, even when both copies belong to the
    // same browser.
    for (const BrowserChoices::Browser& browser : BrowserChoices::known()) {
        for (const std::string_view id : browser.desktopIDs) {
            EXPECT_FALSE(id.starts_with("com.apple.")) << browser.name;
            EXPECT_TRUE(identities.insert(id).second) << id;
        }
    }
}

} // namespace
} // namespace kestrune

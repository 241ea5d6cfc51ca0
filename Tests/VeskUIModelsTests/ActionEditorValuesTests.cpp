/*
 * Exercises the value logic behind the action editors: seeding a field from the action in force,
 * turning typed text into a stored address or a refusal, splitting a path for display, and
 * choosing the layout of the shortcuts list. The fixture bootstraps the UI strings and fixes
 * Portuguese, so expected messages can be written out as literal sentences. AddressEntry is the
 * stateful part, where the outcome of isInvalid and message depends on the edit and apply calls
 * made before them. Seeds, path display and listing are checked as plain functions of their
 * arguments.
 */
#include "VeskRules/Catalog/SelectionTemplate.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Actions/ActionEditorSeed.hpp"
#include "VeskUI/Actions/ActionsStrings.hpp"
#include "VeskUI/Actions/ShortcutsListing.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kestrune {
namespace {

// The language scope is a member, so it is built with the fixture before SetUp runs and lasts
// until the fixture is destroyed after the test body. GoogleTest builds a new fixture for each
// test, so the scope is opened afresh each time.
class ActionEditorValuesTest : public ::testing::Test {
protected:
    void SetUp() override { UIStrings::bootstrap(); }
    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
};

TEST_F(ActionEditorValuesTest, EditorsStartFromTheActionInForceOnlyWhenItIsOfTheirKind) {
    const KeyCombo combo{.keyCode = 8, .modifiers = Modifiers::command(), .label = "C"};
    const Action shortcut = Action::shortcut(combo);
    const Action app = Action::openApp({"org.example.Mail", "Mail"});
    const Action path = Action::openPath("/home/ana/Notas.txt");
    const Action plainAddress = Action::openURL("https://example.com/a");
    const Action selectionAddress = Action::openURL("https://example.com/?q={selection}");
    const Action run = Action::runShortcut("Dia");
    // The leading blanks and the final newline must survive seeding: text to be typed is content,
    // unlike an address, whose surrounding blanks are dropped on apply.
    const Action type = Action::typeText("  olá\n");
    const Action keyGuide = Action::whileHeld(HoldEffect::keyGuide());
    const Action volume =
        Action::whileHeld(HoldEffect::knobFunction(KnobFunction::of(KnobFunctionKind::volume)));
    const Action other = Action::builtin(BuiltinAction::mute);

    EXPECT_EQ(ActionEditorSeed::combo(shortcut), combo);
    EXPECT_EQ(ActionEditorSeed::combo(other), std::nullopt);
    EXPECT_EQ(ActionEditorSeed::app(app), (AppReference{"org.example.Mail", "Mail"}));
    EXPECT_EQ(ActionEditorSeed::app(path), std::nullopt);
    EXPECT_EQ(ActionEditorSeed::path(path), "/home/ana/Notas.txt");
    EXPECT_EQ(ActionEditorSeed::path(app), std::nullopt);
    EXPECT_EQ(ActionEditorSeed::shortcutName(run), "Dia");
    EXPECT_EQ(ActionEditorSeed::shortcutName(type), std::nullopt);
    EXPECT_EQ(ActionEditorSeed::text(type), "  olá\n");
    // A text field falls back to an empty string when the action is of another kind, where the
    // seeds above give nullopt. The plain address below does the same.
    EXPECT_EQ(ActionEditorSeed::text(run), "");
    EXPECT_EQ(ActionEditorSeed::holdFunction(volume), KnobFunction::of(KnobFunctionKind::volume));
    // Both hold actions share the whileHeld kind, so the kind alone does not decide here: the key
    // guide effect carries no knob function and therefore seeds nothing.
    EXPECT_EQ(ActionEditorSeed::holdFunction(keyGuide), std::nullopt);
    EXPECT_EQ(ActionEditorSeed::holdFunction(other), std::nullopt);

    // Both address entries: the plain one takes any address in force, the selection one only a
    // template, else it offers a web search for the selection.
    EXPECT_EQ(ActionEditorSeed::address(plainAddress), "https://example.com/a");
    EXPECT_EQ(ActionEditorSeed::address(selectionAddress), "https://example.com/?q={selection}");
    EXPECT_EQ(ActionEditorSeed::address(other), "");
    EXPECT_EQ(ActionEditorSeed::selectionTemplate(selectionAddress), "https://example.com/?q={selection}");
    EXPECT_EQ(ActionEditorSeed::selectionTemplate(plainAddress), SelectionTemplate::webSearch);
    EXPECT_EQ(ActionEditorSeed::selectionTemplate(other), SelectionTemplate::webSearch);
    // The web search offered as a fallback has to pass the template check itself, or the editor
    // would start from a text that it refuses.
    EXPECT_FALSE(SelectionTemplate::refusal(ActionEditorSeed::selectionTemplate(other)));
}

TEST_F(ActionEditorValuesTest, AnAddressIsStoredNormalisedOrRefusedWithOneLine) {
    const std::string general = L10n::tr(ActionsStrings::validAddressHint);
    const std::string missing = "Falta {selection} no endereço.";
    // Stored and Refused both hold one string but are distinct types, which lets std::get_if tell
    // the expected outcome apart. A variant of two plain strings could not be queried by type.
    struct Stored {
        std::string address;
    };
    struct Refused {
        std::string line;
    };
    struct Case {
        std::string text;
        bool requiresSelection;
        std::variant<Stored, Refused> outcome;
    };
    const Case cases[] = {
        {"example.com", false, Stored{"https://example.com"}},
        {"  https://example.com/x  ", false, Stored{"https://example.com/x"}},
        {"https://example.com/?q={selection}", false, Stored{"https://example.com/?q={selection}"}},
        {"example.com/?q={selection}", true, Stored{"https://example.com/?q={selection}"}},
        {"https://example.com/{selection}#{selection}", true,
         Stored{"https://example.com/{selection}#{selection}"}},
        {"https://example.com", true, Refused{missing}},
        {"not an address", true, Refused{general}},
        {"exa mple.com", false, Refused{general}},
        {"   ", false, Refused{general}},
        {"", true, Refused{general}},
        {"nohost", false, Refused{general}},
        {"javascript:alert(1)", false, Refused{general}},
        // The selected text may never choose where the key goes, nor a scheme but https.
        {"{selection}", true, Refused{general}},
        {"https://{selection}/x", true, Refused{general}},
        {"https://{selection}/x", false, Refused{general}},
        {"https://{selection}.example.com/", true, Refused{general}},
        {"https://example.com:{selection}/", true, Refused{general}},
        {"http://example.com/?q={selection}", true, Refused{general}},
    };
    for (const Case& c : cases) {
        // Each case needs its own entry, because apply rewrites the text on success and leaves the
        // entry marked invalid on failure.
        AddressEntry entry{.requiresSelection = c.requiresSelection, .text = c.text};
        const auto applied = entry.apply();
        if (const auto* stored = std::get_if<Stored>(&c.outcome)) {
            EXPECT_EQ(applied, stored->address) << c.text;
            EXPECT_EQ(entry.text, stored->address) << c.text;
            EXPECT_FALSE(entry.isInvalid()) << c.text;
        } else {
            EXPECT_EQ(applied, std::nullopt) << c.text;
            EXPECT_EQ(entry.text, c.text) << "a refused text stays as typed";
            EXPECT_TRUE(entry.isInvalid()) << c.text;
            EXPECT_EQ(entry.message(), std::get<Refused>(c.outcome).line) << c.text;
        }
    }
}

TEST_F(ActionEditorValuesTest, TheAddressLineShowsTheHintUntilAnApplyFailsAndAgainAfterAnEdit) {
    const std::string hint = "Escreva {selection} onde o texto selecionado deve entrar.";
    AddressEntry selection{.requiresSelection = true, .text = ""};
    EXPECT_EQ(selection.message(), hint);
    EXPECT_FALSE(selection.canApply());
    selection.edit(" \t ");
    EXPECT_FALSE(selection.canApply());
    selection.edit("https://example.com");
    EXPECT_TRUE(selection.canApply());
    EXPECT_FALSE(selection.apply());
    EXPECT_EQ(selection.message(), "Falta {selection} no endereço.");
    // The new text still lacks {selection}, yet the failure is cleared: an edit drops the old
    // verdict without judging the new text, which waits for the next apply.
    selection.edit("https://example.com/");
    EXPECT_FALSE(selection.isInvalid());
    EXPECT_EQ(selection.message(), hint);

    // Without a required selection there is no hint to fall back on, so the message is nullopt
    // until an apply fails and again after a real edit.
    AddressEntry plain{.requiresSelection = false, .text = "exa mple"};
    EXPECT_EQ(plain.message(), std::nullopt);
    EXPECT_FALSE(plain.apply());
    plain.edit("exa mple");
    EXPECT_TRUE(plain.isInvalid()) << "setting the same text is no edit";
    plain.edit("exa mple.");
    EXPECT_EQ(plain.message(), std::nullopt);
}

TEST_F(ActionEditorValuesTest, APathShowsItsNameAndItsFolderFromTheHome) {
    // The home folder is passed in, so the expected results do not depend on the account that runs
    // the tests.
    const std::filesystem::path home = "/home/ana";
    struct Case {
        std::string path;
        PathDisplay shown;
    };
    // A trailing slash is ignored, so "/home/ana/Documents/" is named "Documents" in "~". The home
    // folder itself shows its real parent, "/home". "/home/anabela/x" begins with the same
    // characters as the home but is not inside it, so nothing is shortened. The root has no name
    // of its own and shows "/" twice.
    const Case cases[] = {
        {"/home/ana/Documents/Notas.txt", {"Notas.txt", "~/Documents"}},
        {"/home/ana/Documents/", {"Documents", "~"}},
        {"/home/ana", {"ana", "/home"}},
        {"/home/anabela/x", {"x", "/home/anabela"}},
        {"/etc/hosts", {"hosts", "/etc"}},
        {"/tmp", {"tmp", "/"}},
        {"/", {"/", "/"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathDisplay::of(c.path, home), c.shown) << c.path;
    }
}

TEST_F(ActionEditorValuesTest, ShortcutListsGetAFilterFromNineNamesAndFoldItsText) {
    const auto names = [](std::size_t count) {
        std::vector<std::string> all;
        for (std::size_t index = 0; index < count; ++index) {
            all.push_back("Atalho " + std::to_string(index + 1));
        }
        return all;
    };
    // A load that has not started looks the same as one in progress, and an unavailable source
    // looks the same as an empty list.
    EXPECT_EQ(ShortcutsListing::layout(ShortcutsLoad::idle()), ShortcutsLayout::loading);
    EXPECT_EQ(ShortcutsListing::layout(ShortcutsLoad::loading()), ShortcutsLayout::loading);
    EXPECT_EQ(ShortcutsListing::layout(ShortcutsLoad::loaded({})), ShortcutsLayout::empty);
    EXPECT_EQ(ShortcutsListing::layout(ShortcutsLoad::unavailable()), ShortcutsLayout::empty);
    // Eight and nine names sit on either side of the threshold at which the filter field appears.
    EXPECT_EQ(ShortcutsListing::layout(ShortcutsLoad::loaded(names(8))), ShortcutsLayout::shortList);
    EXPECT_EQ(ShortcutsListing::layout(ShortcutsLoad::loaded(names(9))), ShortcutsLayout::filteredList);

    const ShortcutsLoad load = ShortcutsLoad::loaded({"Ação rápida", "Dia", "Reunião"});
    // The filter is trimmed and compared without case or accents, so "  ACAO " finds "Ação
    // rápida". It also matches inside a word, as "uniao" does in "Reunião".
    EXPECT_EQ(ShortcutsListing::shown(load, "  ACAO "), std::vector<std::string>{"Ação rápida"});
    EXPECT_EQ(ShortcutsListing::shown(load, "uniao"), std::vector<std::string>{"Reunião"});
    EXPECT_EQ(ShortcutsListing::shown(load, ""), (std::vector<std::string>{"Ação rápida", "Dia", "Reunião"}));
    EXPECT_EQ(ShortcutsListing::shown(load, "x"), std::vector<std::string>{});
    // Names exist only in a loaded state, so asking while loading gives an empty list, even with
    // no filter.
    EXPECT_EQ(ShortcutsListing::shown(ShortcutsLoad::loading(), ""), std::vector<std::string>{});
}

} // namespace
} // namespace kestrune

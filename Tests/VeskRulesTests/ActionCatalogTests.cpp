/*
 * Pins down the titles and symbols that the catalogue gives to categories, builtins, knob
 * functions, commands and whole actions. Sweeps over the full lists look for entries without a
 * text, a symbol or a translation, while hand-written tables fix exact wording, counts and order.
 * Portuguese is the source language, and its text doubles as the key for the English and Spanish
 * forms. A test changes language by keeping an L10n::LanguageScope alive, so assertions outside
 * such a scope expect Portuguese and rely on earlier scopes having ended.
 */
#include "VeskRules/Catalog/ActionCatalog.hpp"
#include "VeskRules/Catalog/CommandRegistry.hpp"
#include "VeskRules/L10n.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

// Every title key must reach the global translator with non-empty English and Spanish forms.
void expectTranslated(std::string_view source) {
    // The size check has to be fatal, because the index reads below would run past the end of a
    // shorter vector. ASSERT returns from this helper alone, so a calling loop still goes on to
    // its next entry.
    const std::vector<std::string> variants = L10n::variants(source);
    ASSERT_EQ(variants.size(), 3U) << source;
    // Only emptiness counts: a form equal to its source passes, as it must for the knob category,
    // whose title is "Kestrune" in all three languages.
    EXPECT_FALSE(variants[1].empty()) << source;
    EXPECT_FALSE(variants[2].empty()) << source;
}

// Returns an owned string, so the title outlives the scope that ends on return. The scope needs a
// name: an unnamed temporary would be destroyed before title runs.
std::string inLanguage(AppLanguage language, const Action& action) {
    const L10n::LanguageScope scope(language, {});
    return title(action);
}

TEST(ActionCatalogTest, EveryCategoryBuiltinKnobFunctionAndCommandHasTitleSymbolAndTranslations) {
    // The first three sweeps take their entries from allCases, so a new case is covered as soon as
    // allCases lists it.
    for (ActionCategory category : allCases<ActionCategory>()) {
        EXPECT_FALSE(title(category).empty());
        EXPECT_FALSE(symbolName(category).empty()) << rawValue(category);
        // With no language scope active, title gives the Portuguese text, which is the key the
        // translator expects. Under another language this would look up a text that is already
        // translated.
        expectTranslated(title(category));
    }
    for (BuiltinAction action : allCases<BuiltinAction>()) {
        EXPECT_FALSE(sourceTitle(action).empty());
        EXPECT_FALSE(symbolName(action).empty()) << rawValue(action);
        // Builtins have a separate sourceTitle that does not follow the active language, so this
        // lookup would work inside a scope too.
        expectTranslated(sourceTitle(action));
    }
    for (KnobFunctionKind kind : allCases<KnobFunctionKind>()) {
        // One function is built per kind, so variants that differ only in a parameter, such as the
        // two switchTabs styles, are not checked separately here.
        const KnobFunction function = KnobFunction::of(kind);
        EXPECT_FALSE(function.symbolName().empty()) << rawValue(kind);
        expectTranslated(function.sourceTitle());
    }
    for (const CommandInfo& row : CommandRegistry::all()) {
        EXPECT_FALSE(row.symbolName.empty()) << row.id();
        // A command row brings its own three texts. They are checked directly, and then the
        // Portuguese one must also be known to the global translator, so a complete row can still
        // fail there.
        for (const std::string& text : row.title.variants()) {
            EXPECT_FALSE(text.empty()) << row.id();
        }
        expectTranslated(row.title.pt);
    }
}

TEST(ActionCatalogTest, CategoriesHaveTheirTitlesAndSymbols) {
    EXPECT_EQ(title(ActionCategory::edit), "Edição");
    EXPECT_EQ(symbolName(ActionCategory::navigation), "safari");
    for (AppLanguage language : {AppLanguage::portuguese, AppLanguage::english, AppLanguage::spanish}) {
        // Each pass destroys its scope before the next one starts, so the languages replace each
        // other and do not nest.
        const L10n::LanguageScope scope(language, {});
        EXPECT_EQ(title(ActionCategory::knob), "Kestrune");
    }
    // This scope lasts until the end of the test, so assertions on Portuguese text have to stand
    // above it.
    const L10n::LanguageScope english(AppLanguage::english, {});
    EXPECT_EQ(title(ActionCategory::hold), "Hold to activate");
    EXPECT_EQ(title(ActionCategory::media), "Media");
}

TEST(ActionCatalogTest, BuiltinsAreListedUnderTheirCategoryInDeclarationOrder) {
    struct Case {
        ActionCategory category;
        std::size_t count;
        // Categories without builtins have no first or last action, hence the optionals, which
        // stay empty in rows with a count of 0.
        std::optional<BuiltinAction> first;
        std::optional<BuiltinAction> last;
    };
    using enum BuiltinAction;
    // One row for each of the twelve categories. The loop runs over this table and not over
    // allCases, so a new category needs a row of its own to be checked.
    const Case cases[] = {
        {ActionCategory::system, 8, missionControl, lockScreen},
        {ActionCategory::media, 8, playPause, brightnessDown},
        {ActionCategory::edit, 6, copy, selectAll},
        {ActionCategory::navigation, 7, back, reload},
        {ActionCategory::window, 5, minimize, zoomOut},
        {ActionCategory::basic, 0, {}, {}},
        {ActionCategory::shortcut, 0, {}, {}},
        {ActionCategory::open, 0, {}, {}},
        {ActionCategory::automation, 0, {}, {}},
        {ActionCategory::knob, 0, {}, {}},
        {ActionCategory::hold, 0, {}, {}},
        {ActionCategory::dictation, 0, {}, {}},
    };
    std::size_t total = 0;
    for (const Case& c : cases) {
        const std::vector<BuiltinAction> actions = builtinActions(c.category);
        // Fatal, since front and back below are undefined on an empty vector.
        ASSERT_EQ(actions.size(), c.count) << rawValue(c.category);
        total += actions.size();
        if (c.count > 0) {
            EXPECT_EQ(actions.front(), c.first);
            EXPECT_EQ(actions.back(), c.last);
        }
        for (BuiltinAction action : actions) {
            // Checks the way back as well: builtinActions and category must agree, which also
            // rules out one action being listed under two categories.
            EXPECT_EQ(category(action), c.category);
        }
    }
    // 8 + 8 + 6 + 7 + 5 = 34. A new builtin raises both the count of its category and this sum.
    EXPECT_EQ(total, 34U);
}

TEST(ActionCatalogTest, BuiltinTitlesTranslateWhileTheSourceStays) {
    EXPECT_EQ(title(BuiltinAction::showDesktop), "Mostrar mesa");
    EXPECT_EQ(symbolName(BuiltinAction::showDesktop), "menubar.dock.rectangle");
    // From here title answers in Spanish, while sourceTitle must keep the Portuguese text because
    // that text is the translation key.
    const L10n::LanguageScope spanish(AppLanguage::spanish, {});
    EXPECT_EQ(title(BuiltinAction::showDesktop), "Mostrar escritorio");
    EXPECT_EQ(sourceTitle(BuiltinAction::showDesktop), "Mostrar mesa");
    EXPECT_EQ(title(BuiltinAction::paste), "Pegar");
}

TEST(ActionCatalogTest, KnobPresetsAreTheEighteenGroupedFunctions) {
    using enum KnobFunctionKind;
    std::vector<KnobFunctionKind> kinds;
    // Only kinds and their order are compared in this step; the parameters that some presets carry
    // are checked by index afterwards.
    for (const KnobFunction& function : knobFunctionPresets()) {
        kinds.push_back(function.kind());
    }
    EXPECT_EQ(kinds, (std::vector{scrollVertical, scrollHorizontal, zoom, page, switchTabs, history,
                                  listItems, textCursor, selectText, undoRedo, volume, mediaTrack, frameStep,
                                  brightness, spaces, appWindows, lightBrightness, brushSize}));
    // Indexes 4, 7 and 8 are the places of switchTabs, textCursor and selectText in the list
    // above, so a preset inserted before them shifts these lines. The preset uses brackets,
    // whereas a stored switchTabs without a style reads as control; the two defaults are separate
    // on purpose of the tests and must not be merged.
    EXPECT_EQ(knobFunctionPresets()[4], KnobFunction::switchTabs(TabSwitchStyle::brackets));
    EXPECT_EQ(knobFunctionPresets()[7], KnobFunction::textCursor(TextUnit::character));
    EXPECT_EQ(knobFunctionPresets()[8], KnobFunction::selectText(TextUnit::character));

    for (const KnobFunction& function : knobFunctionPresets()) {
        EXPECT_FALSE(isCustom(function)) << function.sourceTitle();
    }
    // A pair counts as custom even while both of its key combinations are empty.
    EXPECT_TRUE(isCustom(KnobFunction::customPair({}, {})));

    const KnobFunction control = KnobFunction::switchTabs(TabSwitchStyle::control);
    const KnobFunction brackets = KnobFunction::switchTabs(TabSwitchStyle::brackets);
    // The two styles share title and symbol, so neither can be used to tell them apart.
    EXPECT_EQ(control.title(), brackets.title());
    EXPECT_EQ(control.symbolName(), brackets.symbolName());
}

TEST(ActionCatalogTest, ActionsHaveTheirCategoryTitleAndSymbol) {
    const Uuid routine = *Uuid::fromString("E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    struct Case {
        Action action;
        ActionCategory category;
        std::string title;
        std::string_view symbol;
    };
    // Several rows mark edges. The label "⌘K" is shown as "Ctrl+K", and an empty label falls back
    // to "Atalho". A path shows its last component, also with a trailing slash. Typed text stays
    // whole up to 18 characters; "dezenove caracteres" has 19, so it keeps 18 and gains an
    // ellipsis. The emoji row stays whole although each thumb with its skin tone is two code
    // points, so the limit counts visible characters, not code points or bytes.
    const Case cases[] = {
        {Action::shortcut({40, Modifiers::command(), "⌘K"}), ActionCategory::shortcut, "Ctrl+K",
         "keyboard.shortcut"},
        {Action::shortcut({40, Modifiers::command(), ""}), ActionCategory::shortcut, "Atalho",
         "keyboard.shortcut"},
        {Action::openApp({"com.example.notes", "Notas"}), ActionCategory::open, "Abrir Notas", "app"},
        {Action::openPath("/Users/ana/Documentos/plano.pdf"), ActionCategory::open, "Abrir plano.pdf",
         "folder"},
        {Action::openPath("/Users/ana/Projetos/"), ActionCategory::open, "Abrir Projetos", "folder"},
        {Action::openURL("https://example.com/a?b=c"), ActionCategory::open,
         "Abrir https://example.com/a?b=c", "globe"},
        {Action::runShortcut("Modo foco total"), ActionCategory::automation, "Atalho “Modo foco total”",
         "square.2.layers.3d"},
        {Action::typeText("exatamente 18 letr"), ActionCategory::automation, "Inserir “exatamente 18 letr”",
         "text.cursor"},
        {Action::typeText("dezenove caracteres"), ActionCategory::automation, "Inserir “dezenove caractere…”",
         "text.cursor"},
        // clang-format splits these literals anew on every run.
        // clang-format off
        {Action::typeText("👍🏽👍🏽👍🏽👍🏽👍🏽👍🏽👍🏽👍🏽👍🏽👍🏽👍🏽👍🏽👍🏽👍🏽"
                          "👍"
                          "🏽"
                          "👍"
                          "🏽"
                          "👍"
                          "🏽👍🏽"),
         ActionCategory::automation,
         "Inserir "
         "“👍🏽👍🏽👍🏽👍🏽👍🏽👍🏽👍🏽👍🏽👍🏽👍🏽👍🏽👍🏽👍🏽👍🏽👍🏽👍"
         "🏽"
         "👍"
         "🏽"
         "👍"
         "🏽"
         "”",
         "text.cursor"},
        // clang-format on
        {Action::typeText("linha 1\nlinha 2"), ActionCategory::automation, "Inserir “linha 1\nlinha 2”",
         "text.cursor"},
        {Action::builtin(BuiltinAction::mute), ActionCategory::media, "Mudo", "speaker.slash"},
        {Action::whileHeld(HoldEffect::keyGuide()), ActionCategory::hold, "Mostrar teclas",
         "keyboard.badge.eye"},
        {Action::whileHeld(HoldEffect::knobFunction(KnobFunction::of(KnobFunctionKind::volume))),
         ActionCategory::hold, "Knob: Volume ao segurar", "dial.medium"},
        {Action::whileHeld(HoldEffect::knobFunction(KnobFunction::of(KnobFunctionKind::page))),
         ActionCategory::hold, "Knob: Página ao segurar", "dial.medium"},
        {Action::runRoutine(routine), ActionCategory::automation, "Executar rotina", "play.circle"},
        {Action::dictate(DictationMode::hold), ActionCategory::dictation, "Ditar: segurar para falar",
         "mic.fill"},
        {Action::dictate(DictationMode::toggle), ActionCategory::dictation, "Ditar: um toque liga e desliga",
         "mic.badge.plus"},
        {Action::window(WindowCommand::leftHalf), ActionCategory::window, "Metade esquerda",
         "rectangle.lefthalf.inset.filled"},
        {Action::system(SystemCommand::sleepMac), ActionCategory::system, "Suspender o computador",
         "moon.zzz"},
        {Action::original(), ActionCategory::basic, "Tecla original", "keyboard"},
        {Action::disabled(), ActionCategory::basic, "Nenhuma ação", "nosign"},
        {Action::knobNextMode(), ActionCategory::knob, "Próximo modo do knob", "dial.medium"},
        {Action::nextLightEffect(), ActionCategory::knob, "Próximo efeito de luz", "sparkles"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(category(c.action), c.category) << c.title;
        // Titles are compared in Portuguese, as no language scope is active in this test.
        EXPECT_EQ(title(c.action), c.title);
        EXPECT_EQ(symbolName(c.action), c.symbol) << c.title;
    }
}

TEST(ActionCatalogTest, TitlesTranslateTheTextButNotTheArguments) {
    const Action shortcut = Action::shortcut({40, Modifiers::command(), "⌘K"});
    const Action unnamed = Action::shortcut({40, Modifiers::command(), ""});
    const Action open = Action::openApp({"com.example.notes", "Notas"});
    // "Atalho" is also the translatable title of a shortcut without a label, which becomes
    // "Shortcut" in English. As typed text the same word must stay untouched, so a translator run
    // over the finished title would be caught here.
    const Action typed = Action::typeText("Atalho");
    // This title has two translated parts, the frame and the function inside it: in Spanish,
    // "Volume" becomes "Volumen" within "Perilla: … al mantener".
    const Action held =
        Action::whileHeld(HoldEffect::knobFunction(KnobFunction::of(KnobFunctionKind::volume)));
    EXPECT_EQ(inLanguage(AppLanguage::english, shortcut), "Ctrl+K");
    EXPECT_EQ(inLanguage(AppLanguage::spanish, shortcut), "Ctrl+K");
    EXPECT_EQ(inLanguage(AppLanguage::english, unnamed), "Shortcut");
    EXPECT_EQ(inLanguage(AppLanguage::english, open), "Open Notas");
    EXPECT_EQ(inLanguage(AppLanguage::spanish, typed), "Escribir “Atalho”");
    EXPECT_EQ(inLanguage(AppLanguage::english, held), "Knob: Volume while held");
    EXPECT_EQ(inLanguage(AppLanguage::spanish, held), "Perilla: Volumen al mantener");
    EXPECT_EQ(inLanguage(AppLanguage::english, Action::system(SystemCommand::logOut)), "Log out");
    EXPECT_EQ(inLanguage(AppLanguage::spanish, Action::disabled()), "Ninguna acción");
    EXPECT_EQ(inLanguage(AppLanguage::english, Action::builtin(BuiltinAction::spaceLeft)),
              "Desktop to the left");
}

TEST(ActionCatalogTest, FaceIsTitleAndSymbolExceptForKeyCombinations) {
    // A key combination does have a title and a symbol, yet face returns no value for it, so
    // callers must handle nullopt.
    EXPECT_EQ(face(Action::shortcut({40, Modifiers::command(), "⌘K"})), std::nullopt);
    EXPECT_EQ(face(Action::disabled()), (ActionFace{"Nenhuma ação", "nosign"}));
    EXPECT_EQ(face(Action::window(WindowCommand::quitApp)), (ActionFace{"Sair do app", "power"}));
}

} // namespace
} // namespace kestrune

/*
 * Checks how actions, commands, paths, addresses and knob functions are rated by risk and
 * described in one sentence. The tables pair an input with the exact rating and text, and other
 * loops walk the enumerations and the command catalog so that new entries cannot go unrated
 * unnoticed. Further tests look at where quoted texts are cut, how the scheme of an address
 * decides its level, and which combination of a knob pair is reported. The sentences depend on the
 * language in force, which the fixture sets to Portuguese for each test.
 */
#include "RulesSamples.hpp"
#include "VeskRules/Catalog/ActionAssessment.hpp"
#include "VeskRules/Catalog/CommandRegistry.hpp"
#include "VeskRules/Catalog/ShortcutNotation.hpp"
#include "VeskRules/L10n.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

using enum ActionRisk;

using testing::combo;
using testing::repeated;

// The framework builds a fresh fixture for each test, so the language is set before the body runs
// and released after it. Tests in this file that compare Portuguese sentences must therefore use
// the fixture.
class ActionAssessmentTest : public ::testing::Test {
protected:
    // A scope object: the language holds for as long as it lives. A test may open another scope on
    // top of it, which then applies until that one ends.
    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
};

TEST_F(ActionAssessmentTest, RatesEveryKindOfAction) {
    struct Case {
        Action action;
        ActionAssessment expected;
    };
    const Case cases[] = {
        {Action::original(), {safe, {}}},
        {Action::disabled(), {safe, {}}},
        {Action::shortcut(combo("⌘C")), {safe, {}}},
        {Action::shortcut(combo("⌃⌘Q")), {system, "Atalho Ctrl+Q: fecha o app em primeiro plano"}},
        {Action::openApp({"com.example.Notes", "Notas 100% úteis %@"}),
         {opensExternal, "Abre o app Notas 100% úteis %@"}},
        {Action::openPath("/Users/ana/Relatório.pdf"),
         {opensExternal, "Abre o caminho /Users/ana/Relatório.pdf"}},
        {Action::openURL("example.com/a"), {opensExternal, "Abre o endereço https://example.com/a"}},
        {Action::runShortcut("Backup"), {runsCode, "Executa o Atalho “Backup”"}},
        {Action::typeText(""), {safe, {}}},
        {Action::typeText("a\tb\n"), {typesText, "Digita o texto “a⇥b⏎”"}},
        {Action::builtin(BuiltinAction::lockScreen), {safe, {}}},
        {Action::knobNextMode(), {safe, {}}},
        {Action::whileHeld(HoldEffect::keyGuide()), {safe, {}}},
        {Action::whileHeld(HoldEffect::knobFunction(KnobFunction::of(KnobFunctionKind::volume))), {safe, {}}},
        {Action::whileHeld(HoldEffect::knobFunction(KnobFunction::customPair(combo("⌘Z"), combo("⌘Q")))),
         {system, "Atalho Ctrl+Q: fecha o app em primeiro plano"}},
        {Action::nextLightEffect(), {safe, {}}},
        {Action::runRoutine(Uuid{}), {runsCode, "Roda uma rotina"}},
        {Action::dictate(DictationMode::hold),
         {typesText, "Digita no campo em foco o que você falar ao microfone"}},
        {Action::dictate(DictationMode::toggle),
         {typesText, "Digita no campo em foco o que você falar ao microfone"}},
        {Action::window(WindowCommand::leftHalf), {safe, {}}},
        {Action::window(WindowCommand::quitApp), {system, "Fecha o app que está em primeiro plano"}},
        {Action::system(SystemCommand::emptyTrash), {system, "Esvazia a lixeira"}},
    };
    // Collects the kinds that the table really reached, for the completeness check after the loop.
    std::vector<ActionKind> covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(rawValue(c.action.kind()));
        EXPECT_EQ(ActionAssessment::forAction(c.action), c.expected);
        // The free functions must agree with the full assessment, so callers may ask for the level
        // or the sentence alone.
        EXPECT_EQ(risk(c.action), c.expected.risk);
        EXPECT_EQ(riskSummary(c.action), c.expected.summary);
        covered.push_back(c.action.kind());
    }
    // Walks the enumeration and not the table, so a new kind of action fails here until it gets a
    // row above.
    for (ActionKind kind : allCases<ActionKind>()) {
        EXPECT_NE(std::ranges::find(covered, kind), covered.end()) << rawValue(kind);
    }
}

// Every command's level is its catalog row's, with a summary exactly when it is not safe.
TEST_F(ActionAssessmentTest, RatesEveryCommandByItsCatalogRow) {
    for (const CommandInfo& info : CommandRegistry::all()) {
        SCOPED_TRACE(info.id());
        const ActionAssessment assessment = ActionAssessment::forCommand(info.command);
        EXPECT_EQ(assessment.risk, info.risk);
        if (info.risk == safe) {
            EXPECT_EQ(assessment.summary, std::nullopt);
        } else {
            // A row's own risk sentence is preferred, and its title serves when there is none. The
            // Portuguese text is the right one to compare because of the fixture's language.
            const CommandText& described = info.riskSummary ? *info.riskSummary : info.title;
            EXPECT_EQ(assessment.summary, described.pt);
        }
        // Rating a command directly and rating the action made from it must give the same result,
        // or the same command would be described differently depending on how it was reached.
        EXPECT_EQ(ActionAssessment::forAction(info.command.action()), assessment);
    }
    // Opened after the loop, because from here to the end of the test sentences come out in
    // English.
    const L10n::LanguageScope english(AppLanguage::english, {});
    EXPECT_EQ(ActionAssessment::forCommand(Command::system(SystemCommand::sleepMac)).summary,
              "Puts the computer to sleep");
}

TEST_F(ActionAssessmentTest, QuotedTextsAreCutByCharacters) {
    const std::string sixty = repeated("é", 60); // two bytes each: a byte count would cut sooner
    EXPECT_EQ(riskSummary(Action::typeText(sixty)), "Digita o texto “" + sixty + "”");
    // Sixty characters is the limit: the sixty-first is dropped and replaced by an ellipsis, while
    // a text of exactly sixty stays untouched.
    EXPECT_EQ(riskSummary(Action::typeText(sixty + "x")), "Digita o texto “" + sixty + "…”");
    EXPECT_EQ(riskSummary(Action::runShortcut(sixty)), "Executa o Atalho “" + sixty + "”");
    EXPECT_EQ(riskSummary(Action::runShortcut(sixty + "x")), "Executa o Atalho “" + sixty + "…”");

    // A family emoji is one character of seven code points: it is kept whole or not at all.
    const std::string family = "👨‍👩‍👧‍👦";
    // Fifty-nine letters plus the emoji make sixty characters, so the emoji just fits and only the
    // final "b" is cut. Counting code points would split it.
    EXPECT_EQ(riskSummary(Action::typeText(repeated("a", 59) + family + "b")),
              "Digita o texto “" + repeated("a", 59) + family + "…”");

    // The path is cut for the sentence but judged whole: the script extension is past character 100.
    const std::string longPath = "/" + repeated("p", 99) + "/run.sh";
    // The slash and the 99 letters fill the hundred characters, so "/run.sh" is missing from the
    // sentence but still decides the level. Judging the shortened path would lose the extension.
    EXPECT_EQ(ActionAssessment::forPath(longPath),
              (ActionAssessment{runsCode,
                                "Abre o caminho /" + repeated("p", 99) + "… (pode executar um programa)"}));
    // One slash, 95 letters and ".pdf" make exactly one hundred characters, the longest path shown
    // without an ellipsis.
    const std::string hundred = "/" + repeated("d", 95) + ".pdf";
    EXPECT_EQ(ActionAssessment::forPath(hundred).summary, "Abre o caminho " + hundred);
}

TEST_F(ActionAssessmentTest, PathsThatMayRunAProgramRunCode) {
    struct Case {
        std::string_view path;
        ActionRisk risk;
    };
    // A name without an extension is rated as possibly a program, since nothing in it says
    // otherwise. A trailing slash marks a folder, which is why "~/Projetos/" and "~/Projetos" get
    // different levels. Extensions are matched without regard to case, as ".COMMAND" shows.
    const Case cases[] = {
        {"~/Documentos/nota.pdf", opensExternal},
        {"/Applications/Calc.app", runsCode},
        {"~/bin/deploy.sh", runsCode},
        {"~/bin/deploy", runsCode},
        {"~/Projetos/", opensExternal},
        {"~/Projetos", runsCode},
        {"~/Scripts/Limpar.COMMAND", runsCode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const ActionAssessment assessment = ActionAssessment::forPath(c.path);
        EXPECT_EQ(assessment.risk, c.risk);
        // The level and the sentence have to agree: the remark about running a program appears
        // exactly when the path is rated as running code.
        const std::string sentence =
            c.risk == runsCode ? "Abre o caminho %@ (pode executar um programa)" : "Abre o caminho %@";
        EXPECT_EQ(assessment.summary, formatText(sentence, {c.path}));
    }
}

TEST_F(ActionAssessmentTest, AddressesByWhatOpeningThemDoes) {
    struct Case {
        std::string_view address;
        ActionAssessment expected;
    };
    // Schemes are compared without regard to case and named in lower case, while the address
    // itself is quoted as typed. For view-source: the scheme inside counts, so file: is what gets
    // refused. An address with {selection} is described by where the selected text goes, which
    // outranks the plain opening of a web page. Spaces and line breaks around an address are
    // trimmed before it is judged, and the one with a space inside its host gets no summary.
    const Case cases[] = {
        {"https://example.com/docs", {opensExternal, "Abre o endereço https://example.com/docs"}},
        {"HTTP://example.com", {opensExternal, "Abre o endereço HTTP://example.com"}},
        // Any other scheme goes to an app that the desktop picks: the review says which scheme.
        {"RAYCAST://extensions/x",
         {runsCode, "Abre o endereço RAYCAST://extensions/x no app que o sistema escolher para “raycast:”"}},
        {"shortcuts://run-shortcut?name=A",
         {runsCode,
          "Abre o endereço shortcuts://run-shortcut?name=A no app que o sistema escolher para “shortcuts:”"}},
        {"things://X-Callback-URL/add",
         {runsCode,
          "Abre o endereço things://X-Callback-URL/add no app que o sistema escolher para “things:”"}},
        {"vscode-insiders://file/tmp",
         {runsCode, "Abre o endereço vscode-insiders://file/tmp no app que o sistema escolher para "
                    "“vscode-insiders:”"}},
        {"ghelp:gnome-help",
         {opensExternal, "Abre o endereço ghelp:gnome-help no app que o sistema escolher para “ghelp:”"}},
        {"apt:hello", {opensExternal, "Abre o endereço apt:hello no app que o sistema escolher para “apt:”"}},
        {"steam://run/440",
         {opensExternal, "Abre o endereço steam://run/440 no app que o sistema escolher para “steam:”"}},
        {"view-source:file:///etc/passwd",
         {blocked,
          "Tenta abrir view-source:file:///etc/passwd, mas o esquema “file:” é recusado e nada será aberto"}},
        {"https://www.google.com/search?q={selection}",
         {sendsSelection, "Envia o texto selecionado para www.google.com"}},
        {"dict:{selection}", {sendsSelection, "Envia o texto selecionado para dict://"}},
        {"  file:///etc/passwd \n",
         {blocked, "Tenta abrir file:///etc/passwd, mas o esquema “file:” é recusado e nada será aberto"}},
        {"https://exa mple.com", {safe, {}}},
        {"", {safe, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(ActionAssessment::forAddress(c.address), c.expected);
    }
}

TEST_F(ActionAssessmentTest, LongAddressesAreCutAtOneHundred) {
    // The prefix is 20 characters long, so the whole address has 120 and the last twenty are cut.
    // Taking the first 100 bytes is correct here only because the text is plain ASCII.
    const std::string address = "https://example.com/" + repeated("a", 100);
    EXPECT_EQ(ActionAssessment::forAddress(address).summary,
              "Abre o endereço " + address.substr(0, 100) + "…");
    const std::string refused = "javascript:" + repeated("b", 100);
    // This local name hides the enumerator of the same name, so the next line has to spell out
    // ActionRisk::blocked.
    const auto blocked = ActionAssessment::forAddress(refused);
    EXPECT_EQ(blocked.risk, ActionRisk::blocked);
    // The refused address has 111 characters and is cut to 100 like the others, but the scheme is
    // still named in full after it.
    EXPECT_EQ(blocked.summary, "Tenta abrir " + refused.substr(0, 100) +
                                   "…, mas o esquema “javascript:” é recusado e nada será aberto");
}

TEST_F(ActionAssessmentTest, KnobPairsReportTheirFirstRiskyCombination) {
    // Takes the counterclockwise combination first, the order in which the pair is examined.
    const auto pair = [](std::string_view counterClockwise, std::string_view clockwise) {
        return ActionAssessment::forKnobFunction(
            KnobFunction::customPair(combo(counterClockwise), combo(clockwise)));
    };
    EXPECT_EQ(pair("⌃⌘Q", "⌘Q").summary, "Atalho Ctrl+Q: fecha o app em primeiro plano");
    // The counterclockwise ⌘Z carries no risk, so the sentence comes from the clockwise
    // combination. Looking at the first one alone would miss it.
    EXPECT_EQ(
        pair("⌘Z", "⌥⌘⌫").summary,
        "Atalho Ctrl+Alt+Backspace: encerra na hora a sessão gráfica onde o X tem essa combinação ligada, e "
        "perde o que não foi salvo");
    EXPECT_EQ(pair("⌘[", "⌘]"), ActionAssessment::safe());
    // A custom pair is left out because its level depends on the combinations it holds. Each other
    // kind must be rated harmless and have no summary, including kinds added later.
    for (KnobFunctionKind kind : allCases<KnobFunctionKind>()) {
        if (kind != KnobFunctionKind::customPair) {
            EXPECT_EQ(risk(KnobFunction::of(kind)), safe) << rawValue(kind);
            EXPECT_EQ(riskSummary(KnobFunction::of(kind)), std::nullopt) << rawValue(kind);
        }
    }
}

TEST_F(ActionAssessmentTest, SummariesFollowTheLanguageButArgumentsStayAsTyped) {
    const Action quit = Action::shortcut(combo("⌘Q"));
    EXPECT_EQ(riskSummary(quit), "Atalho Ctrl+Q: fecha o app em primeiro plano");
    {
        // Applies only inside these braces; when it ends, the language goes back to the fixture's
        // Portuguese.
        const L10n::LanguageScope english(AppLanguage::english, {});
        EXPECT_EQ(riskSummary(quit), "Shortcut Ctrl+Q: quits the app in front");
        // The app is named with words from the Portuguese sentence itself, so a translation that
        // reached into the argument would show at once.
        EXPECT_EQ(riskSummary(Action::openApp({"x", "Abre o app"})), "Opens the app Abre o app");
    }
    // Stays in force to the end of the test, so both sentences below are expected in Spanish.
    const L10n::LanguageScope spanish(AppLanguage::spanish, {});
    EXPECT_EQ(riskSummary(quit), "Atajo Ctrl+Q: cierra la app en primer plano");
    EXPECT_EQ(ActionAssessment::forAddress("ftp://h/x").summary,
              "Intenta abrir ftp://h/x, pero el esquema “ftp:” se rechaza y no se abrirá nada");
}

} // namespace
} // namespace kestrune

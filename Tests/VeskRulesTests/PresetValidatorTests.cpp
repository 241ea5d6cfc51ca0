/*
 * Checks the rules a preset document must meet and the sentences that report a breach.
 * PresetValidator::problems returns a list in a fixed order and does not stop at the first
 * problem, so the tests compare whole lists: a missing, extra or misplaced sentence fails. Most
 * tests start from the valid sample preset and spoil a part of it, which ties each sentence to its
 * cause. Two narrower checks, isSingleEmoji and isValidBundleID, return a plain bool and are
 * tested directly.
 */
#include "PresetSamples.hpp"
#include "RulesSamples.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetValidator.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

using Problems = std::vector<std::string>;

using testing::repeated;

class PresetValidatorTest : public ::testing::Test {
protected:
    // The expected sentences are Portuguese, so this scope has to be in force whenever a test
    // calls problems.
    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
};

// The id and name are valid here, so the one problem left is that the preset has no effect. The
// single key of the sample preset is enough to clear it.
TEST_F(PresetValidatorTest, ASituationThatDoesNothing) {
    PresetDocument document;
    document.id = "vazio";
    document.name = "Vazio";
    EXPECT_EQ(PresetValidator::problems(document),
              Problems{"O preset não faz nada: não tem teclas, knob, cores nem esquemas."});
    EXPECT_TRUE(PresetValidator::problems(testing::samplePreset()).empty());
}

TEST_F(PresetValidatorTest, IdentityProblems) {
    const std::string idSentence =
        "O identificador deve ter só letras minúsculas, números e hífens (até 60 caracteres).";
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(PresetDocument&);
        Problems expected;
    };
    // The rows come in pairs around a limit where there is one: 60 characters pass and 61 fail,
    // three stacked accents pass and four fail. Line feeds are allowed in a description but not in
    // a name, while a tab or carriage return is refused even in a description.
    const Case cases[] = {
        {"60-character id", [](PresetDocument& d) { d.id = std::string(60, 'a'); }, {}},
        {"61-character id", [](PresetDocument& d) { d.id = std::string(61, 'a'); }, {idSentence}},
        {"capital in id", [](PresetDocument& d) { d.id = "Notas"; }, {idSentence}},
        {"underscore", [](PresetDocument& d) { d.id = "a_b"; }, {idSentence}},
        {"leading hyphen", [](PresetDocument& d) { d.id = "-a"; }, {idSentence}},
        {"empty id", [](PresetDocument& d) { d.id = ""; }, {idSentence}},
        {"empty name", [](PresetDocument& d) { d.name = ""; }, {"O preset precisa de um nome."}},
        {"long name",
         [](PresetDocument& d) { d.name = std::string(61, 'n'); },
         {"O nome passa de 60 caracteres."}},
        {"name with a line feed",
         [](PresetDocument& d) { d.name = "a\nb"; },
         {"O nome tem caracteres de controle."}},
        {"description with line feeds", [](PresetDocument& d) { d.description = "a\nb\nc"; }, {}},
        {"description with a tab",
         [](PresetDocument& d) { d.description = "a\tb"; },
         {"A descrição tem caracteres de controle."}},
        {"description with a return",
         [](PresetDocument& d) { d.description = "a\rb"; },
         {"A descrição tem caracteres de controle."}},
        {"four stacked accents",
         [](PresetDocument& d) { d.name = "a\u0301\u0301\u0301\u0301"; },
         {"O nome tem acentos demais empilhados numa letra."}},
        {"three stacked accents", [](PresetDocument& d) { d.name = "a\u0301\u0301\u0301"; }, {}},
        {"241 scalars in 60 characters",
         [](PresetDocument& d) {
             // The letter with its four accents is 5 scalars, plus 59 and 177 makes 241, though a
             // reader sees only 60 characters. The length sentence is then the only one reported,
             // although accents are stacked too deep as well.
             d.name = "a\u0301\u0301\u0301\u0301" + repeated("b", 59) + repeated("\u0301", 177);
         },
         {"O nome passa de 60 caracteres."}},
        {"long author",
         [](PresetDocument& d) { d.author = std::string(61, 'a'); },
         {"O autor passa de 60 caracteres."}},
        {"emoji letter",
         [](PresetDocument& d) { d.emoji = "A"; },
         {"O emoji deve ser um único caractere de emoji."}},
        {"language",
         [](PresetDocument& d) { d.sourceLanguage = "pt-BR"; },
         {"O idioma do preset deve ser um código de duas letras."}},
    };
    for (const Case& c : cases) {
        // Each row starts from a fresh valid document, so the changes of earlier rows cannot add
        // problems to later ones.
        PresetDocument document = testing::samplePreset();
        c.change(document);
        EXPECT_EQ(PresetValidator::problems(document), c.expected) << c.what;
    }
}

TEST_F(PresetValidatorTest, SingleEmoji) {
    struct Case {
        std::string text;
        bool single;
    };
    // What counts is one visible emoji, however many code points it takes: a skin tone, a family
    // joined by U+200D, a flag spelled with tag characters or a heart with a variation selector.
    // Digits and "#" are refused even though Unicode gives them the emoji property, and so is an
    // emoji followed by an invisible U+200B.
    const Case cases[] = {
        {"👍🏽", true},
        {"👨\u200D👩\u200D👧", true},
        {"🏴\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F", true},
        {"❤️", true},
        {"A", false},
        {"1", false},
        {"#", false},
        {"👍👍", false},
        {"👍\u200B", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PresetValidator::isSingleEmoji(c.text), c.single) << c.text;
    }
}

TEST_F(PresetValidatorTest, AppProblems) {
    PresetDocument noApp = testing::samplePreset();
    // The sample preset is a situation and lists no apps, which is fine until its scope becomes
    // app.
    noApp.scope = PresetScope::app;
    EXPECT_EQ(PresetValidator::problems(noApp), Problems{"Um preset de app precisa de exatamente um app."});

    // Nine apps break two rules at once, the limit of eight and the single app of an app preset,
    // and both are reported.
    PresetDocument nine = noApp;
    for (int index = 0; index < 9; ++index) {
        nine.apps.push_back({"com.example.a" + std::to_string(index), "A"});
    }
    EXPECT_EQ(PresetValidator::problems(nine),
              (Problems{"O preset lista mais de 8 apps.", "Um preset de app precisa de exatamente um app."}));

    // Identifiers are compared with case, so "com.example.notes" is a different app. The third
    // entry repeats the first, and the sentence names the repeating entry, "Segundo", not the one
    // it repeats.
    PresetDocument twice = testing::samplePreset();
    twice.apps = {
        {"com.example.Notes", "Primeiro"}, {"com.example.notes", "Outro"}, {"com.example.Notes", "Segundo"}};
    EXPECT_EQ(PresetValidator::problems(twice), Problems{"O app “Segundo” aparece duas vezes."});

    PresetDocument bad = testing::samplePreset();
    // The space makes the identifier invalid. At 52 characters it is too long to quote in full, so
    // the sentence cuts it with an ellipsis. The empty app name is reported with the same sentence
    // as a nameless preset.
    bad.apps = {{"com example." + std::string(40, 'x'), ""}};
    EXPECT_EQ(PresetValidator::problems(bad),
              (Problems{"O identificador de app “com example.xxxxxxxxxxxxxxxxxxxxxxxxxxxx…” não é válido.",
                        "O preset precisa de um nome."}));
}

TEST_F(PresetValidatorTest, KeyProblems) {
    PresetDocument document = testing::samplePreset();
    // Hold dictation is refused on the knob press but accepted on f6, so a problem can depend on
    // the control and not only on the action.
    document.keys[KeyControl::knobPress] = Action::dictate(DictationMode::hold);
    document.keys[KeyControl::f5] = Action::runRoutine(Uuid{});
    document.keys[KeyControl::f6] = Action::dictate(DictationMode::hold);
    // Text with a line feed is valid to type, so f7 adds nothing to the expected list.
    document.keys[KeyControl::f7] = Action::typeText("linha 1\nlinha 2");
    // The address ends in a zero-width space, which a reader could not see.
    document.keys[KeyControl::f8] = Action::openURL("https://example.com/\u200B");
    document.keys[KeyControl::f9] = Action::openApp({"Notes app", "Notes"});
    // f2 has no action, but its label of 41 characters is checked all the same.
    document.keyLabels[KeyControl::f2] = std::string(41, 'l');
    // Label problems come first, then the keys in control order. The knob press is last although
    // it was set first.
    EXPECT_EQ(PresetValidator::problems(document),
              (Problems{"O texto de uma tecla passa de 40 caracteres.", "Rotinas não viajam em presets.",
                        "O endereço tem caracteres invisíveis ou que mudam a direção do texto.",
                        "O identificador de app “Notes app” não é válido.",
                        "A ação escolhida não pode ser usada em Knob."}));
}

TEST_F(PresetValidatorTest, KnobSchemeAndTranslationProblems) {
    const auto mode = [](double sensitivity) {
        return PresetKnobMode{KnobFunction::of(KnobFunctionKind::volume), sensitivity, true};
    };
    struct Case {
        const char* what;
        PresetKnob knob;
        Problems expected;
    };
    // Both ends of the sensitivity range, 0.25 and 3.0, are allowed. Two modes outside it give one
    // sentence, not two, and a fixed knob must have exactly one mode while a cycling one may have
    // up to eight.
    const Case knobs[] = {
        {"no modes", PresetKnob{true, {}}, {"O knob precisa de pelo menos um modo."}},
        {"fixed with two", PresetKnob{false, {mode(1), mode(1)}}, {"Um knob fixo tem exatamente um modo."}},
        {"nine modes",
         PresetKnob{true, std::vector<PresetKnobMode>(9, mode(1))},
         {"O knob tem mais de 8 modos."}},
        {"edges", PresetKnob{true, {mode(0.25), mode(3.0)}}, {}},
        {"two outside",
         PresetKnob{true, {mode(0.24), mode(3.01)}},
         {"A sensibilidade do knob vai de 0,25 a 3,0."}},
    };
    for (const Case& c : knobs) {
        PresetDocument document = testing::samplePreset();
        document.knob = c.knob;
        EXPECT_EQ(PresetValidator::problems(document), c.expected) << c.what;
    }

    // Five schemes exceed the limit of four, and each is still checked. Brightness 10 and -1 are
    // both outside 0 to 9, and unlike knob sensitivity the sentence is repeated for each scheme at
    // fault. The uppercase "EN" is refused as a language code.
    PresetDocument schemes = testing::samplePreset();
    schemes.lightSchemes = {{.name = "", .brightness = 10},
                            {.name = "B", .nameTranslations = {{"EN", "b"}}, .brightness = -1},
                            {.name = "C"},
                            {.name = "D", .brightness = 9},
                            {.name = "E"}};
    EXPECT_EQ(PresetValidator::problems(schemes),
              (Problems{"O preset tem mais de 4 esquemas de cores.",
                        "Um esquema de cores precisa de um nome.", "O brilho de um esquema vai de 0 a 9.",
                        "“EN” não é um código de idioma válido.", "O brilho de um esquema vai de 0 a 9."}));

    // Translated texts follow the same rules as the originals: 61 characters are too many for a
    // name, and a line feed is fine in a description. The problem under "en" is reported before
    // the one for "pt-BR", although it was added second.
    PresetDocument translations = testing::samplePreset();
    translations.translations["pt-BR"] = {.name = "Notas"};
    translations.translations["en"] = {.name = std::string(61, 'n'), .description = "a\nb"};
    EXPECT_EQ(PresetValidator::problems(translations),
              (Problems{"O nome passa de 60 caracteres.", "“pt-BR” não é um código de idioma válido."}));
}

TEST_F(PresetValidatorTest, SentencesFollowTheLanguage) {
    PresetDocument document = testing::samplePreset();
    document.name = std::string(61, 'n');
    // This scope takes over from the fixture's Portuguese while it lives, which shows that the
    // sentence is chosen when problems runs.
    const L10n::LanguageScope english(AppLanguage::english, {});
    EXPECT_EQ(PresetValidator::problems(document), Problems{"The name is longer than 60 characters."});
}

// The result is a bool with no sentence in it, so this test needs no language scope and does
// without the fixture.
TEST(PresetValidator, BundleIdentifiers) {
    // This is 155 characters, 2 plus 153, the longest identifier accepted; the table adds one more
    // letter to show the refusal.
    const std::string longest = "a." + std::string(153, 'b');
    struct Case {
        std::string text;
        bool valid;
    };
    // An identifier must start with an ASCII letter or digit; after that, dots, hyphens and
    // underscores are allowed too. No dot is required, so Linux names such as "firefox" pass, and
    // a trailing dot is accepted. Spaces, slashes, line feeds and accented letters are refused.
    const Case cases[] = {
        {"com.apple.Safari", true},
        {"com.example.App-2", true},
        {"0.x", true},
        {"a.", true},
        {"A.B.C", true},
        {longest, true},
        {longest + "c", false},
        {"firefox", true},
        {"sublime_text", true},
        {"com.example_app", true},
        {"", false},
        {".com.example", false},
        {"-com.example", false},
        {"_app", false},
        {"com.example app", false},
        {"com.example.App\n", false},
        {"com.exämple.app", false},
        {"com.example.app/", false},
    };
    for (const Case& c : cases) {
        // The size is printed as well because the two longest rows differ by a single letter,
        // which is hard to see in the text alone.
        EXPECT_EQ(PresetValidator::isValidBundleID(c.text), c.valid)
            << c.text << " (" << c.text.size() << ")";
    }
}

} // namespace
} // namespace kestrune

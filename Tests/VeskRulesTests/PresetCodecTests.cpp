/*
 * Feeds preset files to the codec as raw text and pins down which ones it refuses, what it quietly
 * repairs and what it writes back. Small builders assemble the JSON: a minimal preset gets extra
 * members spliced in, and presetFile wraps the result in the versioned envelope. Refusals come
 * back as one error, while milder damage still yields a document plus a list of sentences about
 * what was ignored. Those sentences are compared word for word, so the active interface language
 * is part of the state the codec tests depend on.
 */
#include "PresetSamples.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetCodec.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

using testing::presetFile;

class PresetCodecTest : public ::testing::Test {
protected:
    // Must stay alive for the whole test: the expected errors and ignored-item sentences are
    // Portuguese texts, so another active language would break the comparisons without any change
    // in the codec.
    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
};

// A minimal valid preset object with extra members spliced in.
std::string presetWith(std::string_view members) {
    // The emoji is present though empty because a preset without that member is refused. The one
    // action on f1 matters too, since a preset that does nothing is refused, which would hide
    // whatever the spliced member was meant to show. The literal leaves the preset object open;
    // the last "}" closes it after the optional members.
    return R"({"id": "p", "name": "P", "emoji": "", "keys": {"f1": {"type": "knobNextMode"}})" +
           std::string(members.empty() ? "" : ", ") + std::string(members) + "}";
}

// Builds empty lists inside each other, so nested(2) gives "[[]]" and adds two levels of depth.
// Pass at least 1, because nested(0) is empty text and not a JSON value.
std::string nested(int levels) {
    std::string text;
    for (int level = 0; level < levels; ++level) {
        text += "[";
    }
    for (int level = 0; level < levels; ++level) {
        text += "]";
    }
    return text;
}

// An envelope whose preset carries `count` values in all (the envelope and its members included).
std::string fileWithValues(std::size_t count) {
    // Envelope 1 + format 1 + schemaVersion 1 + preset object 1 + id, name, emoji 3 + keys object 1 +
    // f1 action object 1 + its type 1 + the "pad" list 1 = 11 values before the padding.
    std::string pad;
    // Starting at 11 makes the total come out at exactly `count`: 2500 adds 2489 zeros and 2501
    // adds 2490. Below 11 nothing is added and the file still holds 11 values. Any member added to
    // presetWith or to the envelope shifts this base.
    for (std::size_t index = 11; index < count; ++index) {
        pad += pad.empty() ? "0" : ",0";
    }
    return presetFile(presetWith(R"("pad": [)" + pad + "]"));
}

TEST_F(PresetCodecTest, RefusesFilesInTheOrderOfItsChecks) {
    struct Case {
        const char* what;
        std::string bytes;
        PresetFileError expected;
    };
    // Several inputs break more than one rule, and the expected error shows which check wins.
    // 65537 spaces are not JSON either, yet size is reported. Version 9 is too new, but depth
    // comes first: the envelope plus ten lists make level 11. In "too deep" the envelope, the
    // preset and nine lists also reach 11. The "newer" file has no preset, so the version is
    // judged before the content. An unknown key such as f13 is dropped first, and only then is the
    // preset found to do nothing.
    const Case cases[] = {
        {"over 64 KiB", std::string(65537, ' '), PresetFileError::tooLarge(65537)},
        {"empty", "", PresetFileError::malformed()},
        {"not JSON", "preset?", PresetFileError::malformed()},
        {"invalid UTF-8", presetFile(presetWith(R"("author": "\xC3")")), PresetFileError::malformed()},
        {"too deep", presetFile(presetWith(R"("x": )" + nested(9))), PresetFileError::tooComplex()},
        {"too deep before the version",
         R"({"format": "kestrune.preset", "schemaVersion": 9, "x": )" + nested(10) + "}",
         PresetFileError::tooComplex()},
        {"2,501 values", fileWithValues(2501), PresetFileError::tooComplex()},
        {"a bare number", "5", PresetFileError::wrongFormat()},
        {"a bare text", R"("kestrune.preset")", PresetFileError::wrongFormat()},
        {"a list", "[]", PresetFileError::wrongFormat()},
        {"no version", R"({"format": "kestrune.preset", "preset": {}})", PresetFileError::wrongFormat()},
        {"version as text", R"({"format": "kestrune.preset", "schemaVersion": "1"})",
         PresetFileError::wrongFormat()},
        {"format in capitals", R"({"format": "Kestrune.Preset", "schemaVersion": 1})",
         PresetFileError::wrongFormat()},
        {"newer", R"({"format": "kestrune.preset", "schemaVersion": 2})", PresetFileError::newerVersion(2)},
        {"version 0", R"({"format": "kestrune.preset", "schemaVersion": 0})",
         PresetFileError::invalid("schemaVersion")},
        {"version -1", R"({"format": "kestrune.preset", "schemaVersion": -1})",
         PresetFileError::invalid("schemaVersion")},
        {"no preset", R"({"format": "kestrune.preset", "schemaVersion": 1})",
         PresetFileError::invalid("Falta o campo “preset”.")},
        {"no emoji", presetFile(R"({"id": "p", "name": "P"})"),
         PresetFileError::invalid("Falta o campo “emoji”.")},
        {"category a number", presetFile(presetWith(R"("category": 3)")),
         PresetFileError::invalid("O campo “preset.category” tem o tipo errado.")},
        {"mode without sensitivity",
         presetFile(
             presetWith(R"("knob": {"modes": [{"function": {"type": "volume"}, "accelerates": true}]})")),
         PresetFileError::invalid("Falta o campo “sensitivity”.")},
        {"mistyped sensitivity",
         presetFile(presetWith(
             R"("knob": {"modes": [{"function": {"type": "volume"}, "sensitivity": "1", "accelerates": true}]})")),
         PresetFileError::invalid("O campo “preset.knob.modes.0.sensitivity” tem o tipo errado.")},
        {"accent not a colour", presetFile(presetWith(R"("style": {"accent": "red"})")),
         PresetFileError::invalid("Há um valor que não entendi em “preset.style.accent”.")},
        {"cycles without modes", presetFile(presetWith(R"("knob": {"cycles": true})")),
         PresetFileError::invalid("Falta o campo “modes”.")},
        {"translation without a name",
         presetFile(presetWith(R"("translations": {"en": {"description": "d"}})")),
         PresetFileError::invalid("Falta o campo “name”.")},
        {"every key dropped",
         presetFile(R"({"id": "p", "name": "P", "emoji": "", "keys": {"f13": {"type": "disabled"}}})"),
         PresetFileError::invalid("O preset não faz nada: não tem teclas, knob, cores nem esquemas.")},
        {"not a slug", presetFile(R"({"id": "P", "name": "P", "emoji": "", "keyColors": {"f1": "#FFFFFF"}})"),
         PresetFileError::invalid(
             "O identificador deve ter só letras minúsculas, números e hífens (até 60 caracteres).")},
    };
    for (const Case& c : cases) {
        const auto decoded = PresetCodec::decode(c.bytes);
        // Stops the whole test at the first file that is accepted, because the next line reads an
        // error that would not exist.
        ASSERT_FALSE(decoded.has_value()) << c.what;
        EXPECT_EQ(decoded.error(), c.expected) << c.what << ": " << decoded.error().userMessage();
    }
}

TEST_F(PresetCodecTest, LimitsAreInclusive) {
    std::string padded = presetFile(presetWith(""));
    // Trailing spaces are valid JSON whitespace, so they bring the file to exactly 65536 bytes
    // without changing its content. The unpadded file must be shorter than that, or the unsigned
    // subtraction would wrap around to a huge count.
    padded.append(65536 - padded.size(), ' ');
    EXPECT_TRUE(PresetCodec::decode(padded).has_value());
    // One value fewer than the 2501 that the refusal test expects to fail.
    EXPECT_TRUE(PresetCodec::decode(fileWithValues(2500)).has_value());
    // The deepest value sits at level 10: envelope, preset, then eight lists.
    EXPECT_TRUE(PresetCodec::decode(presetFile(presetWith(R"("x": )" + nested(8)))).has_value());
    // The size is rounded to the nearest KB of 1024 bytes: 100000 / 1024 is about 97.7, shown as
    // 98, and the limit of 65536 is 64.
    EXPECT_EQ(PresetFileError::tooLarge(100000).userMessage(),
              "Esse arquivo é grande demais para ser um preset (98 KB; o limite é 64 KB).");
}

TEST_F(PresetCodecTest, ReadsTolerantlyWithOneSentencePerDroppedItem) {
    struct Case {
        const char* what;
        std::string members;
        // The full expected list; an empty one means the damage is passed over without a word.
        std::vector<std::string> ignored;
    };
    // Not all damage is reported. An unknown category, a mistyped scope or null colours pass
    // silently, while null apps or null labels each give a sentence. One bad app costs only
    // itself, here the entry without a name. In "schemes" the nameless scheme accounts for the
    // only sentence; the odd brightness and otherKeys of the second one add none. In "label for no
    // key" only "knob" is reported, so pageUp is a known key.
    const Case cases[] = {
        {"unknown member", R"("futureMember": {"a": 1})", {}},
        {"unknown category", R"("category": "music")", {}},
        {"null category", R"("category": null)", {}},
        {"odd scopes", R"("scope": 3)", {}},
        {"apps null", R"("apps": null)", {"A lista de apps está num formato que não entendi; ignorei tudo."}},
        {"one bad app",
         R"("apps": [{"bundleID": "a.b"}, {"bundleID": "c.d", "name": "C"}])",
         {"Ignorei um item que não consegui ler (AppReference)."}},
        {"label for no key",
         R"("keyLabels": {"pageUp": "Up", "knob": "K"})",
         {"Texto para uma tecla desconhecida “knob” em o preset."}},
        {"labels null",
         R"("keyLabels": null)",
         {"Os textos das teclas (o preset) estão num formato que não entendi; ignorei todos."}},
        {"colours null", R"("keyColors": null)", {}},
        {"bad colour",
         R"("keyColors": {"f2": 7})",
         {"Cor inválida “(não é texto)” para a tecla f2 em Preset."}},
        {"schemes",
         R"("lightSchemes": [{"colors": {}}, {"name": "S", "brightness": "x", "otherKeys": "dim"}])",
         {"Ignorei um item que não consegui ler (PresetLightScheme)."}},
        {"translation labels",
         R"("translations": {"en": {"name": "E", "keyLabels": {"f1": 1}}})",
         {"Os textos das teclas (tradução) estão num formato que não entendi; ignorei todos."}},
    };
    for (const Case& c : cases) {
        const auto decoded = PresetCodec::decode(presetFile(presetWith(c.members)));
        ASSERT_TRUE(decoded.has_value()) << c.what << ": " << decoded.error().userMessage();
        EXPECT_EQ(decoded->ignoredItems, c.ignored) << c.what;
    }
}

TEST_F(PresetCodecTest, KeysDropOnlyWhatCannotBeRead) {
    const auto unknownKey = PresetCodec::decode(presetFile(
        R"({"id": "p", "name": "P", "emoji": "", "keys": {"f13": {"type": "disabled"}, "f1": {"type": "disabled"}}})"));
    ASSERT_TRUE(unknownKey.has_value());
    // The unknown key f13 goes alone, and its neighbour f1 survives with its action intact.
    EXPECT_EQ(unknownKey->document.keys, (KeyActionMap{{KeyControl::f1, Action::disabled()}}));
    EXPECT_EQ(unknownKey->ignoredItems, (std::vector<std::string>{"Tecla desconhecida “f13” no preset."}));

    // An unknown command counts as an unknown kind here and costs only its key.
    const auto unknownCommand = PresetCodec::decode(presetFile(
        R"({"id": "p", "name": "P", "emoji": "", "keys": {"f2": {"type": "window", "command": "teleport"}, "f1": {"type": "disabled"}}})"));
    ASSERT_TRUE(unknownCommand.has_value());
    EXPECT_EQ(unknownCommand->document.keys.size(), 1U);
    // Guards the index below, which would read past the end of an empty list.
    ASSERT_EQ(unknownCommand->ignoredItems.size(), 1U);
    EXPECT_TRUE(unknownCommand->ignoredItems[0].starts_with("Tipo desconhecido “teleport”"))
        << unknownCommand->ignoredItems[0];

    // A damaged action costs every key.
    const auto allDropped = PresetCodec::decode(presetFile(
        R"({"id": "p", "name": "P", "emoji": "", "keyColors": {"f1": "#FFFFFF"}, "keys": {"f1": {"type": "openApp"}, "f2": {"type": "disabled"}}})"));
    // The f1 colour is what lets this file decode at all. Once every key is lost, a preset with no
    // other content would be refused as doing nothing instead of returning a document to inspect.
    ASSERT_TRUE(allDropped.has_value());
    EXPECT_TRUE(allDropped->document.keys.empty());
    EXPECT_EQ(
        allDropped->ignoredItems,
        (std::vector<std::string>{"As teclas do preset estão num formato que não entendi; ignorei todas."}));
}

TEST_F(PresetCodecTest, KnobModesOfUnknownFunctionAreDropped) {
    const auto decoded = PresetCodec::decode(presetFile(presetWith(
        R"("knob": {"cycles": true, "modes": [{"function": {"type": "warp"}, "sensitivity": 1, "accelerates": true},
                                               {"function": {"type": "zoom"}, "sensitivity": 1, "accelerates": false}]})")));
    ASSERT_TRUE(decoded.has_value());
    ASSERT_TRUE(decoded->document.knob.has_value());
    // The "warp" mode vanishes and the zoom mode keeps its own sensitivity and acceleration, so
    // one unknown function does not cost the whole knob.
    EXPECT_EQ(decoded->document.knob->modes,
              (std::vector<PresetKnobMode>{{KnobFunction::of(KnobFunctionKind::zoom), 1.0, false}}));
    EXPECT_EQ(decoded->ignoredItems.size(), 1U);
}

TEST_F(PresetCodecTest, DefaultsOfAMinimalPreset) {
    const auto decoded =
        PresetCodec::decode(presetFile(R"({"id": "p", "name": "P", "emoji": "", "scope": "App",
        "lightSchemes": [{"name": "S"}]})"));
    ASSERT_TRUE(decoded.has_value()) << decoded.error().userMessage();
    // Fields left untouched here state the defaults. The file says "App" with a capital, which is
    // not the known scope "app", so the default scope is used and no sentence is added. The named
    // light scheme keeps the preset from being empty and shows that a scheme needs only its name.
    PresetDocument expected;
    expected.id = "p";
    expected.name = "P";
    expected.lightSchemes.push_back({.name = "S"});
    EXPECT_EQ(decoded->document, expected);
    EXPECT_TRUE(decoded->ignoredItems.empty());
}

TEST_F(PresetCodecTest, WritesSortedKeysLeavesOutWhatIsEmptyAndReadsBack) {
    PresetDocument document;
    document.id = "p";
    document.name = "a/b";
    document.typeDesign = ProfileTypeDesign::serif;
    const auto written = PresetCodec::encode(document);
    ASSERT_TRUE(written.has_value());
    // The exact text matters: members are sorted at each level, indented by two spaces, the slash
    // in the name is not escaped and a newline ends the file. Empty maps and lists and the missing
    // author are left out, but the empty description and emoji are written; decoding needs the
    // emoji member to be there.
    EXPECT_EQ(*written, R"({
  "format": "kestrune.preset",
  "preset": {
    "category": "other",
    "description": "",
    "emoji": "",
    "id": "p",
    "language": "pt",
    "name": "a/b",
    "scope": "situation",
    "style": {
      "typeDesign": "serif"
    }
  },
  "schemaVersion": 1
}
)");

    PresetDocument full = testing::samplePreset();
    full.emoji = "📝";
    full.category = PresetCategory::writing;
    // The line break has to be escaped in the JSON and come back as a real one.
    full.description = "Linha 1\nLinha 2";
    full.author = "Ana";
    full.scope = PresetScope::app;
    full.apps = {{"com.example.Notes", "Notes"}};
    full.keys[KeyControl::knobPress] = Action::dictate(DictationMode::toggle);
    full.keyLabels[KeyControl::f1] = "Nova";
    full.keyColors[KeyControl::end] = KeyColor::spotifyGreen;
    full.knob = PresetKnob::cycling({KnobFunction::of(KnobFunctionKind::zoom),
                                     KnobFunction::customPair(testing::combo("⌘-"), testing::combo("⌘="))});
    full.accent = RGBColor(0xE53935);
    full.lightSchemes.push_back(
        {"Foco", {{"en", "Focus"}}, {{KeyControl::f1, KeyColor::white}}, OtherKeysLight::off, 4});
    full.translations["en"] = {"Notes", "Line", {{KeyControl::f1, "New"}}};
    const auto bytes = PresetCodec::encode(full);
    ASSERT_TRUE(bytes.has_value());
    const auto decoded = PresetCodec::decode(*bytes);
    ASSERT_TRUE(decoded.has_value()) << decoded.error().userMessage();
    // Compares the whole document, so a field that is written but not read, or the reverse, fails
    // here once it holds something other than its default.
    EXPECT_EQ(decoded->document, full);
    EXPECT_TRUE(decoded->ignoredItems.empty());
}

TEST(PresetCategory, TitlesSymbolsAndReading) {
    EXPECT_EQ(allCases<PresetCategory>().size(), 13U);
    // One fewer than all the categories, because `other` is a fallback and not offered for
    // browsing.
    EXPECT_EQ(browsableCategories().size(), 12U);
    EXPECT_EQ(std::count(browsableCategories().begin(), browsableCategories().end(), PresetCategory::other),
              0);
    EXPECT_EQ(symbolName(PresetCategory::lights), "lightbulb");
    {
        // The block ends this scope early, so Spanish does not reach the decoding below.
        const L10n::LanguageScope spanish(AppLanguage::spanish, {});
        EXPECT_EQ(title(PresetCategory::design), "Diseño y creación");
    }
    // Category names are matched exactly: a capital or a leading space is enough to fall back to
    // `other`, and the file is still accepted.
    for (const auto& [text, expected] :
         std::vector<std::pair<std::string, PresetCategory>>{{"work", PresetCategory::work},
                                                             {"Work", PresetCategory::other},
                                                             {" work", PresetCategory::other}}) {
        const auto decoded = PresetCodec::decode(presetFile(
            R"({"id": "p", "name": "P", "emoji": "", "keyColors": {"f1": "#FFFFFF"}, "category": ")" + text +
            "\"}"));
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->document.category, expected) << text;
    }
}

} // namespace
} // namespace kestrune

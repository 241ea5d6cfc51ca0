/*
 * Holds the work group of presets to a fixed table of ids and bound keys, then looks closer at
 * relations between presets. The broad test checks the full list, the two smaller lists drawn from
 * it and a key summary for each id. The other two compare documents with one another: an app
 * against its web page, a knob against two keys of the same preset, and the slide presets against
 * each other. A chat preset from the development group is checked here too, including that the
 * work list does not hold it.
 */
#include "FactoryGroupChecks.hpp"
#include "VeskPresets/Factory/FactoryDevelopment.hpp"
#include "VeskPresets/Factory/FactoryWork.hpp"
#include "VeskPresets/Factory/FactoryWorkStack.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace kestrune {
namespace {

using namespace FactoryGroupChecks;
using Texts = std::vector<std::string>;

TEST(FactoryWork, GroupOrderKindsAndBoundKeys) {
    const FactoryList& all = FactoryWork::all();
    expectCommonShape(all, PresetCategory::work);
    EXPECT_EQ(idsOf(all),
              (Texts{"dia-a-dia-produto-startup", "notion", "notion-navegador", "obsidian", "notas-apple",
                     "lembretes-apple", "calendario-apple", "mail-apple", "things", "pages", "word",
                     "keynote", "powerpoint", "google-docs", "google-slides", "hubspot"}));
    // Both smaller lists repeat stretches of the full one in the same order: the five ids from
    // pages to google-docs, and the last two. Moving a preset in one list therefore means moving
    // it in the other.
    EXPECT_EQ(idsOf(FactoryWork::officePresets()),
              (Texts{"pages", "word", "keynote", "powerpoint", "google-docs"}));
    EXPECT_EQ(idsOf(FactoryWorkStack::work()), (Texts{"google-slides", "hubspot"}));

    // Consecutive function keys are folded into ranges and gaps split them: "F1-F6 F9-F10 Knob"
    // means that F7 and F8 are unbound. The lookup uses at(), which throws on an id without a row,
    // so a preset added to the group needs a row here.
    const std::map<std::string, std::string> expected{
        {"dia-a-dia-produto-startup", "F1-F12 Del PgUp PgDn End Knob"},
        {"notion", "F1-F10 Knob"},
        {"notion-navegador", "F1-F10 Knob"},
        {"obsidian", "F1-F6 F9-F10 Knob"},
        {"notas-apple", "F1-F12"},
        {"lembretes-apple", "F1-F6 F8-F9"},
        {"calendario-apple", "F1-F10"},
        {"mail-apple", "F1-F8 F10"},
        {"things", "F1-F8"},
        {"pages", "F1-F11"},
        {"word", "F1-F8 F10-F11"},
        {"keynote", "F1-F12"},
        {"powerpoint", "F1-F5 F9-F12 Del"},
        {"google-docs", "F1-F11"},
        {"google-slides", "F1-F12 Del"},
        {"hubspot", "F1-F10"},
    };
    // Counts the presets with situation scope across the group. The total catches a preset whose
    // scope changes even when its id and keys stay the same.
    int situations = 0;
    for (const FactoryPreset& preset : all) {
        EXPECT_EQ(boundKeys(preset.document), expected.at(preset.document.id)) << preset.document.id;
        situations += preset.document.scope == PresetScope::situation ? 1 : 0;
    }
    EXPECT_EQ(situations, 5);
    EXPECT_EQ(FactoryWork::appleNotes().document.apps,
              (std::vector<AppReference>{{"com.apple.Notes", "Notas"}}));
    EXPECT_EQ(FactoryWork::appleNotes().document.translations.at("es").name, "Notas");
}

TEST(FactoryWork, SharedKeysSchemeAndKnobPair) {
    // The Notion app and its web page differ only in who they are.
    PresetDocument app = FactoryWork::notion().document;
    const PresetDocument& web = FactoryWork::notionWeb().document;
    // These checks have to come before the overwriting below, which replaces the app's own
    // references with those of the web preset.
    EXPECT_EQ(app.apps, (std::vector<AppReference>{{"notion.id", "Notion"}}));
    EXPECT_EQ(app.keys.at(KeyControl::f5), shortcut("⌘\\"));
    EXPECT_EQ(app.knob, PresetKnob::cycling({KnobFunction::switchTabs(TabSwitchStyle::brackets),
                                             KnobFunction::of(KnobFunctionKind::scrollVertical)}));
    // The local document is a copy, so its identity can be replaced freely: id, name, description,
    // scope, apps and the translated names and descriptions. Whatever is left must already match,
    // which covers keys, labels, colours and knob. A field that is meant to differ between the two
    // presets has to be copied here as well.
    app.id = web.id;
    app.name = web.name;
    app.description = web.description;
    app.scope = web.scope;
    app.apps = web.apps;
    // Only the name and description of each translation are taken over. The translated key labels
    // are left alone, so they must agree by themselves.
    for (const char* language : {"en", "es"}) {
        app.translations.at(language).name = web.translations.at(language).name;
        app.translations.at(language).description = web.translations.at(language).description;
    }
    EXPECT_EQ(app, web);

    const PresetDocument& everyday = FactoryWork::everyday().document;
    EXPECT_EQ(everyday.accent, std::nullopt);
    // A fatal check, because the lines below index the first scheme and would read past the end of
    // an empty list.
    ASSERT_EQ(everyday.lightSchemes.size(), 1U);
    EXPECT_EQ(everyday.lightSchemes[0].name, "Dia a dia");
    EXPECT_EQ(everyday.lightSchemes[0].colors, everyday.keyColors);
    // Sixteen colours against seventeen bound controls (F1-F12, Del, PgUp, PgDn, End and the
    // knob), so one control has no colour of its own.
    EXPECT_EQ(everyday.lightSchemes[0].colors.size(), 16U);
    EXPECT_EQ(everyday.lightSchemes[0].otherKeys, OtherKeysLight::off);
    EXPECT_EQ(everyday.lightSchemes[0].brightness, 6);
    EXPECT_EQ(everyday.keyColors.at(KeyControl::f1), KeyColor::spotifyGreen);
    EXPECT_EQ(everyday.keyColors.at(KeyControl::f3), KeyColor(0xD9, 0x77, 0x57));
    EXPECT_EQ(everyday.keys.at(KeyControl::f8),
              Action::openApp({"com.microsoft.VSCode", "Visual Studio Code"}));
    EXPECT_EQ(everyday.keys.at(KeyControl::end), Action::builtin(BuiltinAction::lockScreen));

    // The calendar's knob turns with the combinations of its F7 and F8.
    const PresetDocument& calendar = FactoryWork::calendar().document;
    ASSERT_TRUE(calendar.knob.has_value());
    ASSERT_EQ(calendar.knob->modes.size(), 1U);
    // The result is a pointer, so it is tested for null before the comparisons below read through
    // it.
    const KnobKeyPair* pair = calendar.knob->modes[0].function.keyPair();
    ASSERT_NE(pair, nullptr);
    // The pair holds bare combinations while the key map holds actions, so each combination is
    // wrapped as a shortcut action before comparing. Changing F7 or F8 without the matching knob
    // direction fails here.
    EXPECT_EQ(Action::shortcut(pair->counterClockwise), calendar.keys.at(KeyControl::f7));
    EXPECT_EQ(Action::shortcut(pair->clockwise), calendar.keys.at(KeyControl::f8));
    EXPECT_EQ(pair->counterClockwise.keyCode, 123);
    EXPECT_EQ(calendar.accent, RGBColor(0xE5392F));
}

TEST(FactoryWork, SlidesAndTheDevelopmentChatPreset) {
    // Previous before next on the slide apps, the other way round in the browser's slides.
    for (const FactoryPreset* preset : {&FactoryWork::keynote(), &FactoryWork::powerPoint()}) {
        EXPECT_EQ(preset->document.keys.at(KeyControl::f9), shortcut("←")) << preset->document.id;
        EXPECT_EQ(preset->document.keys.at(KeyControl::f10), shortcut("→")) << preset->document.id;
    }
    const PresetDocument& slides = FactoryWorkStack::googleSlides().document;
    EXPECT_EQ(slides.keys.at(KeyControl::f9), shortcut("→"));
    EXPECT_EQ(slides.keys.at(KeyControl::f10), shortcut("←"));
    EXPECT_EQ(FactoryWork::powerPoint().document.keys.at(KeyControl::forwardDelete), shortcut("⎋"));
    EXPECT_EQ(FactoryWork::googleWorkspace().document.translations.at("en").name, "Google Docs (browser)");

    const FactoryPreset& chat = FactoryDevelopment::chatGPT();
    // The shared shape check takes a list, so the single preset is wrapped in one.
    expectCommonShape(factoryList({chat}), PresetCategory::development);
    EXPECT_EQ(chat.document.id, "chatgpt");
    EXPECT_EQ(boundKeys(chat.document), "F1-F8");
    EXPECT_EQ(chat.document.keys.at(KeyControl::f8), shortcut("⌥Space"));
    // Counting to zero proves that the chat preset is filed under development without also
    // appearing in the work group.
    EXPECT_EQ(std::ranges::count(idsOf(FactoryWork::all()), "chatgpt"), 0);
}

} // namespace
} // namespace kestrune

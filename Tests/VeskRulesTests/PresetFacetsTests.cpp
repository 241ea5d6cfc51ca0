/*
 * Checks the labels derived from a preset for browsing: its kinds of content, the service it
 * belongs to, its tools and its context. Nothing here is stored in the document; each answer is
 * worked out from its actions, looks, id, apps or category. Tools are also gathered over several
 * presets, where duplicates are merged and the result is sorted.
 */
#include "PresetSamples.hpp"
#include "VeskRules/Presets/PresetFacets.hpp"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace kestrune {
namespace {

using Kinds = std::set<PresetContentKind>;
constexpr PresetContentKind shortcutsKind = PresetContentKind::shortcuts;
constexpr PresetContentKind knobKind = PresetContentKind::knob;
constexpr PresetContentKind styleKind = PresetContentKind::style;
constexpr PresetContentKind recipeKind = PresetContentKind::recipe;

// Assigns the actions to keys in the order of allCases, so the first action lands on the first
// key. There must not be more actions than keys, because the index is not checked.
PresetDocument withActions(std::vector<Action> actions, std::string id = "p") {
    PresetDocument document;
    document.id = std::move(id);
    document.name = "P";
    for (std::size_t index = 0; index < actions.size(); ++index) {
        document.keys[allCases<KeyControl>()[index]] = actions[index];
    }
    return document;
}

TEST(PresetFacets, ContentKinds) {
    const Action app = Action::openApp({"a.b", "A"});
    const Action url = Action::openURL("https://example.com");
    const Action press = Action::shortcut(testing::combo("⌘C"));
    PresetDocument colours = withActions({});
    colours.keyColors[KeyControl::f1] = KeyColor::white;
    PresetDocument colouredKey = colours;
    colouredKey.keys[KeyControl::f2] = Action::disabled();
    PresetDocument rounded = withActions({});
    rounded.typeDesign = ProfileTypeDesign::rounded;
    PresetDocument withKnob = withActions({press});
    withKnob.knob = PresetKnob::fixed(KnobFunction::of(KnobFunctionKind::zoom));
    struct Case {
        const char* what;
        PresetDocument document;
        Kinds expected;
    };
    // Two keys do not make a recipe, but three can, and a disabled or original key counts towards
    // them. Three keys are not enough by themselves: an app, a path and a Shortcut give no kind at
    // all. Style is reported only while no key has an action, so colours lose it as soon as f2 is
    // merely disabled.
    const Case cases[] = {
        {"app, url, app", withActions({app, url, app}), {recipeKind}},
        {"app, shortcut, disabled",
         withActions({app, press, Action::disabled()}),
         {shortcutsKind, recipeKind}},
        {"app, path, Shortcut", withActions({app, Action::openPath("/x"), Action::runShortcut("s")}), {}},
        {"app, url", withActions({app, url}), {}},
        {"dictate, original, original",
         withActions({Action::dictate(DictationMode::toggle), Action::original(), Action::original()}),
         {shortcutsKind, recipeKind}},
        {"colours", colours, {styleKind}},
        {"colours and a key", colouredKey, {}},
        {"rounded", rounded, {styleKind}},
        {"nothing", withActions({}), {}},
        {"knob and shortcut", withKnob, {knobKind, shortcutsKind}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(contentKinds(c.document), c.expected) << c.what;
    }
}

TEST(PresetFacets, ServicesAndTools) {
    const AppReference notionApp{"notion.id", "Notion"};
    const AppReference figmaApp{"com.figma.Desktop", "Figma"};
    const AppReference browser{"org.mozilla.firefox", "Firefox"};
    struct Case {
        const char* what;
        PresetDocument document;
        std::optional<PresetService> service;
        std::vector<std::string> toolIDs;
    };
    PresetDocument gmail = withActions({}, "gmail-no-navegador");
    PresetDocument byApp = withActions({}, "qualquer");
    byApp.apps = {notionApp};
    PresetDocument figma = withActions({}, "figma");
    figma.apps = {figmaApp, browser};
    PresetDocument sameName = withActions({}, "x");
    sameName.apps = {{"a.one", "Same"}, {"a.two", "Same"}};
    PresetDocument twoApps = withActions({}, "x");
    twoApps.apps = {notionApp, browser};
    // The id is enough to name a service, even with no apps. Failing that, a single app can decide
    // it, but with two apps the document has no service, although the tool list still shows one
    // for the app that belongs to it. A service replaces its own app in the list, so it does not
    // appear twice. Apps that share a name collapse into the first one.
    const Case cases[] = {
        {"by id", gmail, PresetService::gmail, {"service:gmail"}},
        {"by its one app", byApp, PresetService::notion, {"service:notion"}},
        {"service app and a browser",
         figma,
         PresetService::figma,
         {"service:figma", "app:org.mozilla.firefox"}},
        {"two apps of one name", sameName, std::nullopt, {"app:a.one"}},
        {"no service with two apps", twoApps, std::nullopt, {"service:notion", "app:org.mozilla.firefox"}},
        {"nothing", withActions({}, "x"), std::nullopt, {}},
    };
    for (const Case& c : cases) {
        // The service and the tools are checked apart because they can differ for the same
        // document, as with two apps.
        EXPECT_EQ(PresetServices::matching(c.document), c.service) << c.what;
        std::vector<std::string> ids;
        for (const PresetTool& tool : tools(c.document)) {
            ids.push_back(tool.id);
        }
        EXPECT_EQ(ids, c.toolIDs) << c.what;
    }
    EXPECT_EQ(tools(gmail), (std::vector<PresetTool>{{"service:gmail", "Gmail"}}));

    // Letter case and outer spaces or tabs are ignored, but a trailing newline is not, so the next
    // name finds nothing.
    EXPECT_EQ(PresetServices::matching(std::string_view("  GMAIL\t")), PresetService::gmail);
    EXPECT_EQ(PresetServices::matching(std::string_view("Gmail\n")), std::nullopt);
    EXPECT_EQ(PresetServices::matching(std::string_view("Google")), std::nullopt);
}

TEST(PresetFacets, ContextsAndCollectionTools) {
    // Not every category has a context; lights has none, so callers must handle an empty result.
    EXPECT_EQ(context(PresetCategory::lights), std::nullopt);
    EXPECT_EQ(context(PresetCategory::media), PresetContext::media);
    EXPECT_EQ(category(PresetContext::games), PresetCategory::games);
    EXPECT_EQ(symbolName(PresetContext::media), "play.circle");

    PresetDocument first = withActions({}, "a");
    first.apps = {{"b.z", "zeta"}, {"a.a", "Alfa"}};
    PresetDocument second = withActions({}, "b");
    second.apps = {{"a.a", "Outro nome"}, {"c.c", "beta"}};
    const std::vector<PresetDocument> documents{first, second};
    // Both presets use a.a under different names, and the first name met, "Alfa", is kept. The
    // order follows the names and not the ids, which is why c.c comes before b.z.
    EXPECT_EQ(PresetBrowse::tools(documents),
              (std::vector<PresetTool>{{"app:a.a", "Alfa"}, {"app:c.c", "beta"}, {"app:b.z", "zeta"}}));
}

} // namespace
} // namespace kestrune

/*
 * Pins down the development group, made up of editors, tools and situations in that order. The
 * first test fixes the order and the traits the presets share, the second looks at which apps they
 * name and how that decides their scope, and the third at bound keys and single actions. Families
 * of similar presets are checked by comparing members with each other, backed by a few literal
 * shortcuts. One entry, the ChatGPT preset, is declared elsewhere and is exempt from part of the
 * shared checks.
 */
#include "FactoryGroupChecks.hpp"
#include "VeskPresets/Factory/FactoryDevelopment.hpp"
#include "VeskRules/Presets/PresetRisk.hpp"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace kestrune {
namespace {

using namespace FactoryGroupChecks;
using Texts = std::vector<std::string>;
using enum KeyControl;

TEST(FactoryDevelopment, GroupOrderEditorsToolsSituations) {
    const FactoryList& all = FactoryDevelopment::all();
    EXPECT_EQ(idsOf(all), (Texts{"vscode",
                                 "cursor",
                                 "sublime-text",
                                 "zed",
                                 "nova",
                                 "xcode",
                                 "android-studio",
                                 "intellij-idea",
                                 "pycharm",
                                 "webstorm",
                                 "goland",
                                 "terminal",
                                 "iterm2",
                                 "warp",
                                 "ghostty",
                                 "github-desktop",
                                 "fork",
                                 "tower",
                                 "postman",
                                 "insomnia",
                                 "tableplus",
                                 "sequel-ace",
                                 "proxyman",
                                 "claude",
                                 FactoryDevelopment::chatGPT().document.id,
                                 "revisao-de-codigo",
                                 "depuracao-vscode",
                                 "depuracao-xcode",
                                 "depuracao-jetbrains",
                                 "terminal-e-logs"}));
    // The tools run from the terminal preset to ChatGPT. With 11 editors before them and 5
    // situations after, they make up the 30 presets of the group.
    EXPECT_EQ(FactoryDevelopment::tools().size(), 14U);
    EXPECT_EQ(FactoryDevelopment::tools().back(), FactoryDevelopment::chatGPT());
    EXPECT_EQ(idsOf(FactoryDevelopment::situations()).front(), "revisao-de-codigo");

    // Both directions are tested below: a listed preset must use the monospaced design and an
    // unlisted one must not. Xcode and the JetBrains editors are absent, so they must not have it.
    const std::set<std::string> monospaced{"vscode",           "cursor",         "sublime-text", "zed",
                                           "terminal",         "iterm2",         "warp",         "ghostty",
                                           "depuracao-vscode", "terminal-e-logs"};
    for (const FactoryPreset& preset : all) {
        const PresetDocument& document = preset.document;
        SCOPED_TRACE(document.id);
        EXPECT_EQ(preset.issues, Texts{});
        EXPECT_EQ(document.category, PresetCategory::development);
        EXPECT_EQ(document.emoji, "");
        // Compares addresses, which works because the loop binds to the elements of the list
        // itself. Index 24 is the ChatGPT entry, after 11 editors and 13 other tools, so the
        // number must follow any change in the order before it.
        if (&preset == &all[24]) {
            continue; // declared with the work group
        }
        EXPECT_EQ(document.typeDesign == ProfileTypeDesign::monospaced, monospaced.contains(document.id));
        EXPECT_EQ(document.keys.at(knobPress), Action::knobNextMode());
        EXPECT_FALSE(document.keyColors.contains(knobPress));
        // Reads through the knob without testing it first, so a preset of this group has to set
        // one.
        EXPECT_EQ(document.knob->modes.size(), 3U);
        EXPECT_TRUE(document.lightSchemes.empty());
    }
}

TEST(FactoryDevelopment, AppsAndScopes) {
    // One function declares the JetBrains family: one app makes an app preset, two a situation.
    const PresetDocument& intellij = FactoryDevelopment::intellij().document;
    // Two editions, two bundle identifiers, hence a situation; GoLand below has one identifier and
    // becomes an app preset.
    EXPECT_EQ(intellij.scope, PresetScope::situation);
    EXPECT_EQ(intellij.apps, (std::vector<AppReference>{{"com.jetbrains.intellij", "IntelliJ IDEA"},
                                                        {"com.jetbrains.intellij.ce", "IntelliJ IDEA CE"}}));
    const PresetDocument& goland = FactoryDevelopment::goland().document;
    EXPECT_EQ(goland.scope, PresetScope::app);
    EXPECT_EQ(goland.apps, (std::vector<AppReference>{{"com.jetbrains.goland", "GoLand"}}));
    // Both entries show the same name and differ only in identifier, which is what tells the two
    // apps apart.
    EXPECT_EQ(FactoryDevelopment::tower().document.apps,
              (std::vector<AppReference>{{"com.fournova.Tower3", "Tower"}, {"com.fournova.Tower", "Tower"}}));
    EXPECT_EQ(FactoryDevelopment::ghostty().document.apps,
              (std::vector<AppReference>{{"com.mitchellh.ghostty", "Ghostty"}}));
    for (const FactoryPreset& preset : FactoryDevelopment::situations()) {
        EXPECT_TRUE(preset.document.apps.empty()) << preset.document.id;
        // The situations must also give an empty risk summary, so adding an action that the
        // summary counts would fail here.
        EXPECT_TRUE(PresetRiskSummary::of(preset.document).isEmpty()) << preset.document.id;
    }

    // The family's shared keys with each member's own second key.
    const PresetDocument& android = FactoryDevelopment::androidStudio().document;
    // F2 is where the members differ: Android Studio sends ⌘6 for Logcat, while GoLand sends ⌘O
    // for going to a class.
    EXPECT_EQ(android.keys.at(f2), shortcut("⌘6"));
    EXPECT_EQ(android.keyLabels.at(f2), "Logcat");
    EXPECT_EQ(goland.keys.at(f2), shortcut("⌘O"));
    EXPECT_EQ(goland.translations.at("en").keyLabels.at(f2), "Go to class");
    // Samples four of the family's shared keys, comparing both action and colour between two
    // members.
    for (const KeyControl control : {f1, f3, f12, end}) {
        EXPECT_EQ(android.keys.at(control), goland.keys.at(control)) << label(control);
        EXPECT_EQ(android.keyColors.at(control), goland.keyColors.at(control)) << label(control);
    }
    // A literal value next to the comparison above, which would still pass if the shared
    // declaration changed for both members at once.
    EXPECT_EQ(android.keys.at(f12), shortcut("⌘F8"));
    EXPECT_EQ(android.knob, PresetKnob::cycling({KnobFunction::switchTabs(TabSwitchStyle::brackets),
                                                 KnobFunction::of(KnobFunctionKind::history),
                                                 KnobFunction::of(KnobFunctionKind::scrollVertical)}));
}

TEST(FactoryDevelopment, BoundKeysAndActions) {
    // A selection, not the whole group: the loop looks presets up with find() and passes over
    // those without an entry. The free keys show as gaps, so "F1-F10 F12" in Xcode leaves F11
    // unbound.
    const std::map<std::string, std::string> bound{
        {"xcode", "F1-F10 F12 Del PgDn End Knob"},
        {"nova", "F1-F6 Del Knob"},
        {"terminal", "F1-F8 PgUp PgDn Knob"},
        {"iterm2", "F1-F4 F6-F12 Del PgUp PgDn End Knob"},
        {"fork", "F1-F12 Knob"},
        {"postman", "F1-F10 Knob"},
        {"proxyman", "F1-F6 Knob"},
        {"claude", "F1-F7 Knob"},
        {"revisao-de-codigo", "F1-F12 Knob"},
        {"terminal-e-logs", "F1-F11 Knob"},
    };
    for (const FactoryPreset& preset : FactoryDevelopment::all()) {
        const auto found = bound.find(preset.document.id);
        if (found != bound.end()) {
            EXPECT_EQ(boundKeys(preset.document), found->second) << preset.document.id;
        }
    }

    // The first five editors undo with the built-in action; Xcode puts a shortcut there.
    for (const FactoryPreset* editor :
         {&FactoryDevelopment::vscode(), &FactoryDevelopment::cursor(), &FactoryDevelopment::sublimeText(),
          &FactoryDevelopment::zed(), &FactoryDevelopment::nova()}) {
        // forwardDelete is the key written as "Del" in the bound-key texts, as the entry for Nova
        // shows.
        EXPECT_EQ(editor->document.keys.at(forwardDelete), Action::builtin(BuiltinAction::undo))
            << editor->document.id;
    }
    EXPECT_EQ(FactoryDevelopment::xcode().document.keys.at(forwardDelete), shortcut("⌘0"));
    EXPECT_EQ(FactoryDevelopment::codeReview().document.keys.at(f12), Action::builtin(BuiltinAction::copy));

    // Modifier order does not matter; "⌃C" stays part of a label.
    EXPECT_EQ(FactoryDevelopment::cursor().document.keys.at(end), shortcut("⌥⇧↓"));
    // The label spells the shortcut out as "Ctrl+C" in its text, and the action beside it sends
    // the real ⌃C.
    EXPECT_EQ(FactoryDevelopment::warp().document.keyLabels.at(end), "Interromper (Ctrl+C)");
    EXPECT_EQ(FactoryDevelopment::warp().document.keys.at(end), shortcut("⌃C"));

    // One Portuguese label, two English ones.
    EXPECT_EQ(FactoryDevelopment::vscode().document.translations.at("en").keyLabels.at(pageUp),
              "Move line up");
    EXPECT_EQ(FactoryDevelopment::sublimeText().document.translations.at("en").keyLabels.at(pageUp),
              "Swap line up");
}

} // namespace
} // namespace kestrune

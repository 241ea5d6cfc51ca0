/*
 * Tests the catalog that joins the preset groups into one list, first with small hand-made groups
 * and then with the real ones. The hand-made groups show the split between the unfiltered list,
 * the rejected presets with their reasons, the build issues and the admitted list, and when a
 * refusal is reported. The real catalog is then held to having no issues or refusals, to fixed
 * counts and distinct ids, to surviving its file format, and to its wording in Spanish. Adding,
 * moving or recategorizing a built-in preset means updating the counts here.
 */
#include "VeskPresets/Factory/FactoryBusiness.hpp"
#include "VeskPresets/Factory/FactoryCommunication.hpp"
#include "VeskPresets/Factory/FactoryDesign.hpp"
#include "VeskPresets/Factory/FactoryDevelopment.hpp"
#include "VeskPresets/Factory/FactoryGames.hpp"
#include "VeskPresets/Factory/FactoryLights.hpp"
#include "VeskPresets/Factory/FactoryMedia.hpp"
#include "VeskPresets/Factory/FactoryMeetings.hpp"
#include "VeskPresets/Factory/FactoryNumbers.hpp"
#include "VeskPresets/Factory/FactorySystem.hpp"
#include "VeskPresets/Factory/FactoryWork.hpp"
#include "VeskPresets/Factory/FactoryWriting.hpp"
#include "VeskPresets/FactoryCatalog.hpp"
#include "VeskPresets/FactoryPresets.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetCodec.hpp"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace kestrune {
namespace {

using Lines = std::vector<std::string>;

// Builds a minimal preset with one key, F5, so that a refusal can be traced to that key. The
// lambda borrows the action by reference, so it has to run before this function returns.
FactoryPreset declared(std::string id, PresetAction action) {
    return Preset::situation(
        "Teste|Test|Prueba", std::move(id), "", PresetCategory::work, {}, PresetText("a", "b", "c"),
        [&](PresetBuilder& builder) { builder.key(KeyControl::f5, action, "Tecla|Key|Tecla"); });
}

std::vector<std::string> documentIdsOf(const std::vector<PresetDocument>& documents) {
    std::vector<std::string> ids;
    for (const PresetDocument& document : documents) {
        ids.push_back(document.id);
    }
    return ids;
}

TEST(FactoryCatalog, RefusalsAreLeftOutAndReportedOnce) {
    // The refusal messages compared below are in Portuguese, so the language is fixed before any
    // preset is declared, because declaring already runs the validator.
    const L10n::LanguageScope portuguese(AppLanguage::portuguese, {});
    const FactoryPreset copy = declared("copiar", PresetAction::keys("⌘C"));
    FactoryPreset withIssue = declared("com-aviso", PresetAction::keys("⌘C"));
    // An issue added by hand to an otherwise valid preset. It must show up among the build issues
    // and still not keep the preset out of the admitted list.
    withIssue.issues.push_back("F9: the label must be “pt|en|es”");
    // Running a routine is what the validator refuses in a preset, which makes this the one entry
    // the catalog must leave out.
    const FactoryPreset routine = declared("rotina", PresetAction{Action::runRoutine(Uuid{}), std::nullopt});
    const FactoryPreset paste = declared("colar", PresetAction::keys("⌘V"));
    const FactoryList first = factoryList({copy, withIssue});
    // An empty group between two filled ones must add nothing and must not upset the order of the
    // presets around it.
    const FactoryList none;
    const FactoryList second = factoryList({routine, paste});
    const std::vector<FactoryCatalog::Group> groups{first, none, second};

    // Declared before the catalog, whose callback writes into it by reference, so it outlives the
    // catalog.
    Lines reported;
    const FactoryCatalog catalog(groups, [&](const std::string& line) { reported.push_back(line); });

    // The unfiltered list keeps the refused preset in its place, between the presets of its
    // neighbours: two from the first group, two from the second.
    EXPECT_EQ(documentIdsOf(catalog.unfiltered()), (Lines{"copiar", "com-aviso", "rotina", "colar"}));
    EXPECT_EQ(catalog.rejected(),
              (std::vector<RejectedPreset>{
                  {"rotina", {"Rotinas não viajam em presets.", "rotina · F5: runs a routine"}}}));
    // Declaring already ran the validator; its problem stands among the issues too.
    EXPECT_EQ(catalog.buildIssues(),
              (Lines{"F9: the label must be “pt|en|es”", "rotina: Rotinas não viajam em presets."}));
    // Reading the unfiltered list, the rejections and the build issues must not trigger a report.
    // The first call to all() does that.
    EXPECT_TRUE(reported.empty());

    EXPECT_EQ(documentIdsOf(catalog.all()), (Lines{"copiar", "com-aviso", "colar"}));
    // The same call again returns the same list. The single line expected in the report afterwards
    // proves that the second call adds no further one.
    EXPECT_EQ(documentIdsOf(catalog.all()), (Lines{"copiar", "com-aviso", "colar"}));
    // One line per refused preset: the Portuguese prefix, the id, then the reasons joined by "; ".
    // Here the two reasons are the general message and the detail naming F5.
    EXPECT_EQ(reported, (Lines{"Preset de fábrica descartado: rotina: Rotinas não viajam em presets.; "
                               "rotina · F5: runs a routine"}));
}

TEST(FactoryCatalog, WithNothingRefusedAllIsEveryPreset) {
    Lines reported;
    const FactoryPreset copy = declared("copiar", PresetAction::keys("⌘C"));
    const FactoryList group = factoryList({copy});
    const std::vector<FactoryCatalog::Group> groups{group};
    const FactoryCatalog catalog(groups, [&](const std::string& line) { reported.push_back(line); });
    EXPECT_EQ(catalog.all(), catalog.unfiltered());
    EXPECT_TRUE(reported.empty());
}

// The built-in catalog as the application reads it.

TEST(FactoryPresets, EveryPresetIsCleanAndAdmitted) {
    EXPECT_EQ(FactoryPresets::buildIssues(), Lines{});
    EXPECT_EQ(FactoryPresets::rejected(), std::vector<RejectedPreset>{});
    EXPECT_EQ(FactoryPresets::all(), FactoryPresets::unfiltered());
    // Goes through the groups themselves, because issues belong to a FactoryPreset and are not
    // part of the PresetDocument that the joined catalog hands out.
    for (const FactoryList* group :
         {&FactoryWork::all(), &FactoryMeetings::all(), &FactoryDevelopment::all(), &FactoryDesign::all(),
          &FactoryGames::all(), &FactoryMedia::all(), &FactoryWriting::all(), &FactoryBusiness::all(),
          &FactoryCommunication::all(), &FactorySystem::all(), &FactoryLights::all(),
          &FactoryNumbers::all()}) {
        for (const FactoryPreset& preset : *group) {
            EXPECT_EQ(preset.issues, Lines{}) << preset.document.id;
            EXPECT_EQ(preset.document.emoji, "") << preset.document.id;
        }
    }
}

TEST(FactoryPresets, GroupsInCatalogOrderWithDistinctIds) {
    const std::vector<PresetDocument>& all = FactoryPresets::all();
    EXPECT_EQ(FactoryWork::all().size(), 16U);
    EXPECT_EQ(FactoryMeetings::all().size(), 7U);
    EXPECT_EQ(FactoryWriting::all().size(), 9U);
    EXPECT_EQ(FactoryBusiness::all().size(), 9U);
    EXPECT_EQ(FactoryCommunication::all().size(), 8U);
    EXPECT_EQ(FactoryLights::all().size(), 18U);
    EXPECT_EQ(FactoryNumbers::all().size(), 7U);
    EXPECT_EQ(FactoryDevelopment::all().size(), 30U);
    EXPECT_EQ(FactoryDesign::all().size(), 25U);
    EXPECT_EQ(FactoryGames::all().size(), 12U);
    EXPECT_EQ(FactoryMedia::all().size(), 13U);
    EXPECT_EQ(FactorySystem::all().size(), 12U);
    // The group sizes above add up to 166. Stopping here on a mismatch also keeps front() and
    // back() away from an empty list.
    ASSERT_EQ(all.size(), 166U);
    EXPECT_EQ(all.front().id, "dia-a-dia-produto-startup");
    EXPECT_EQ(all.back().id, "google-sheets");

    const Lines ids = documentIdsOf(all);
    // A set folds equal ids, so a repeated one makes it smaller than the list.
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());

    std::map<PresetCategory, int> categories;
    for (const PresetDocument& document : all) {
        ++categories[document.category];
    }
    // Category and group are separate things: the work group has 16 presets and the numbers group
    // 7, yet 17 presets are in the work category and 6 in numbers. The total is still 166.
    EXPECT_EQ(categories, (std::map<PresetCategory, int>{{PresetCategory::work, 17},
                                                         {PresetCategory::meetings, 7},
                                                         {PresetCategory::development, 30},
                                                         {PresetCategory::design, 25},
                                                         {PresetCategory::games, 12},
                                                         {PresetCategory::media, 13},
                                                         {PresetCategory::writing, 9},
                                                         {PresetCategory::business, 9},
                                                         {PresetCategory::communication, 8},
                                                         {PresetCategory::system, 12},
                                                         {PresetCategory::lights, 18},
                                                         {PresetCategory::numbers, 6}}));
}

TEST(FactoryPresets, EveryPresetSurvivesItsFile) {
    for (const PresetDocument& document : FactoryPresets::unfiltered()) {
        const auto bytes = PresetCodec::encode(document);
        ASSERT_TRUE(bytes.has_value()) << document.id;
        const auto decoded = PresetCodec::decode(*bytes);
        // The streamed error is evaluated only when the assertion fails, so error() is not called
        // on a successful decode.
        ASSERT_TRUE(decoded.has_value()) << document.id << ": " << decoded.error().userMessage();
        EXPECT_EQ(decoded->document, document) << document.id;
        // Equal documents are not enough: the decoder must also not have skipped any item while
        // reading the file back.
        EXPECT_EQ(decoded->ignoredItems, Lines{}) << document.id;
    }
}

// Spanish names the knob "la perilla", as the rest of the application does: every Spanish text a
// preset shows, from its name to its schemes' names.
TEST(FactoryPresets, SpanishTextsNameTheKnobInSpanish) {
    // Takes the text by value because it lowers the letters in place. The unsigned char parameter
    // matters, since tolower is undefined for the negative values that bytes of accented UTF-8
    // letters can have as plain char.
    const auto saysKnob = [](std::string text) {
        std::ranges::transform(text, text.begin(), [](unsigned char letter) { return std::tolower(letter); });
        return text.contains("knob");
    };
    for (const PresetDocument& document : FactoryPresets::unfiltered()) {
        std::vector<std::string> texts = {document.nameIn(AppLanguage::spanish),
                                          document.descriptionIn(AppLanguage::spanish)};
        for (const auto& [control, label] : document.keyLabels) {
            // When the lookup gives no label for Spanish, the document's base label is checked
            // instead, so no key label escapes the search.
            texts.push_back(document.keyLabel(control, AppLanguage::spanish).value_or(label));
        }
        for (const PresetLightScheme& scheme : document.lightSchemes) {
            texts.push_back(document.schemeName(scheme, AppLanguage::spanish));
        }
        for (const std::string& text : texts) {
            EXPECT_FALSE(saysKnob(text)) << document.id << ": " << text;
        }
    }
}

} // namespace
} // namespace kestrune

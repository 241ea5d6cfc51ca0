/*
 * Checks how a preset gets its small picture. The letters come from the preset's name, and the
 * mark is chosen from its apps first, then from a service its ID names, and last from those
 * letters. The letters are worked out even when another mark wins.
 */
#include "PresetSamples.hpp"
#include "VeskRules/Presets/PresetBadge.hpp"

#include <gtest/gtest.h>
#include <string>

namespace kestrune {
namespace {

TEST(PresetMonogram, Letters) {
    struct Case {
        const char* name;
        const char* letters;
    };
    const Case cases[] = {
        {"Google Sheets", "GS"},
        {"Design e criação", "DC"},
        {"Edição de fotos", "EF"},
        {"Notion", "N"},
        {"Figma (navegador)", "FN"},
        {"Ação: rápida", "AR"},
        {"Ação · rápida", "AR"},
        {"Pré-visualização", "PV"},
        {"Lo-fi/beats", "LF"},
        {"Notas\u2014rápidas", "N"}, // an em dash joins
        {"Notas\nrápidas", "NR"},
        {"de", "?"},
        {"The", "?"},
        {"", "?"},
        {"   ", "?"},
        {"A Team", "T"},
        {"Do It", "I"},
        {"DO É Feito", "F"},
        {"El Camino Real", "CR"},
        {"édition rapide", "ÉR"},
        {"ßtraße eins", "SS"},
        {"👍🏽 feito", "👍🏽F"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PresetMonogram::letters(c.name), c.letters) << c.name;
    }
}

// The name is fixed, so the expected letters are "MP" in each case and only the ID and the apps
// vary.
PresetDocument withApps(std::string id, std::vector<AppReference> apps) {
    PresetDocument document = testing::samplePreset(std::move(id), "Meu Preset");
    document.apps = std::move(apps);
    return document;
}

TEST(PresetBadge, ChoosesTheAppTheServiceOrTheMonogram) {
    using Mark = PresetBadge::Mark;
    struct Case {
        PresetDocument document;
        PresetBadge badge;
    };
    // Exactly one distinct app gives the application mark; two fall back to the letters. For
    // "figma" the app wins the mark, but the service is still reported beside it.
    const Case cases[] = {
        // The apps are told apart by their app ID: two of one name are two apps, three entries of
        // one app named apart are one app.
        {withApps("dois", {{"com.example.a", "Editor"}, {"org.example.b", "Editor"}}),
         {Mark::monogram(), std::nullopt, "MP"}},
        {withApps("tres", {{"org.example.Editor", "Editor"},
                           {"org.example.Editor", "Editor de texto"},
                           {"org.example.Editor", "Text Editor"}}),
         {Mark::application("org.example.Editor"), std::nullopt, "MP"}},
        {withApps("dois", {{"com.example.a", "Editor"}, {"org.example.b", "Leitor"}}),
         {Mark::monogram(), std::nullopt, "MP"}},
        {withApps("chatgpt", {}), {Mark::monogram(), std::nullopt, "MP"}},
        {withApps("claude", {}), {Mark::service(PresetService::claude), PresetService::claude, "MP"}},
        {withApps("figma", {{"com.google.Chrome", "Google Chrome"}}),
         {Mark::application("com.google.Chrome"), PresetService::figma, "MP"}},
        {withApps("chatgpt", {{"com.openai.chat", "ChatGPT"}}),
         {Mark::application("com.openai.chat"), std::nullopt, "MP"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PresetBadge::resolve(c.document), c.badge) << c.document.id;
    }
}

} // namespace
} // namespace kestrune

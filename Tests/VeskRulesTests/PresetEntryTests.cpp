/*
 * Runs one sample entry through a table of queries to fix how free text and filters decide a
 * match. Text is split into words that must all occur somewhere in the entry's searchable texts,
 * while the other fields are separate filters that let everything through when unset. Category
 * titles are searched in the active language, so the same query can change its result when the
 * language scope changes.
 */
#include "PresetSamples.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetEntry.hpp"

#include <gtest/gtest.h>
#include <string>

namespace kestrune {
namespace {

PresetEntry entry() {
    PresetDocument document = testing::samplePreset("edicao", "Edição de fotos");
    document.description = "Atalhos para retocar";
    document.category = PresetCategory::design;
    document.apps = {{"com.example.Photos", "Fotos"}};
    // The tab inside this label is deliberate; the query cases use it to show that a tab does not
    // separate words.
    document.keyLabels[KeyControl::f1] = "Recortar\tagora";
    document.translations["en"] = {"Photo editing", "", {}};
    document.lightSchemes.push_back({.name = "Noite"});
    return {document, PresetOrigin::mine};
}

TEST(PresetQuery, MatchesWordsAndFilters) {
    const L10n::LanguageScope portuguese(AppLanguage::portuguese, {});
    const PresetEntry candidate = entry();
    // The identifier joins the origin and the document's id with a dot.
    EXPECT_EQ(candidate.id(), "mine.edicao");
    struct Case {
        const char* what;
        PresetQuery query;
        bool matches;
    };
    // Case and accents are ignored, so "EDICAO" finds "Edição", and a word may match in the
    // middle, as "otos" does in "Fotos". "fotos\tedição" fails because it is sought as one word,
    // tab included. Searching text for a bundle identifier ignores case, but the bundleID filter
    // does not.
    const Case cases[] = {
        {"all", PresetQuery::all(), true},
        {"blank text", {.text = "  \n "}, true},
        {"capitals without accents", {.text = "EDICAO"}, true},
        {"middle of a word, any order", {.text = "otos  ediç"}, true},
        {"every word must occur", {.text = "fotos música"}, false},
        {"tab keeps one word", {.text = "recortar\tagora"}, true},
        {"tab between other words", {.text = "fotos\tedição"}, false},
        {"translation and scheme", {.text = "photo noite"}, true},
        {"bundle identifier", {.text = "com.example.photos"}, true},
        {"category title", {.text = "design e criação"}, true},
        {"English title only in English", {.text = "creation"}, false},
        {"category", {.category = PresetCategory::design}, true},
        {"other category", {.category = PresetCategory::work}, false},
        {"bundle filter is exact", {.bundleID = "com.example.photos"}, false},
        {"bundle filter", {.bundleID = "com.example.Photos"}, true},
        {"origin", {.origin = PresetOrigin::factory}, false},
        {"tool", {.toolID = "app:com.example.Photos"}, true},
        {"content kind", {.contentKind = PresetContentKind::shortcuts}, true},
        {"context", {.context = PresetContext::design}, true},
        {"other context", {.context = PresetContext::media}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.query.matches(candidate), c.matches) << c.what;
    }
    // Takes effect over the Portuguese scope, which is still alive, so the title is now searched
    // in English.
    const L10n::LanguageScope english(AppLanguage::english, {});
    EXPECT_TRUE((PresetQuery{.text = "creation"}).matches(candidate));

    PresetEntry lights = candidate;
    lights.document.category = PresetCategory::lights;
    // The lights category belongs to no context, so no choice of context may find this entry.
    for (const PresetContext context : allCases<PresetContext>()) {
        EXPECT_FALSE((PresetQuery{.context = context}).matches(lights));
    }
}

} // namespace
} // namespace kestrune

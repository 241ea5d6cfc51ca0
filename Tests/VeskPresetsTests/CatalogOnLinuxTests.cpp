/*
 * Checks how the built-in presets, which name apps by macOS identifiers, read and behave on a
 * system where those identifiers match no installed app. One test renders every preset in three
 * languages, through target app, review content and key rows, and looks for a raw identifier in
 * the text. Another pairs macOS identifiers with Linux ones and follows each pair through preset,
 * profile and installed-app lookup. The last takes the gallery entries from a library with an
 * in-memory store and checks how usable and unusable presets are split and sorted.
 */
#include "VeskPresets/FactoryPresets.hpp"
#include "VeskRules/AppIdentity.hpp"
#include "VeskRules/Configuration/Profile.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetKeyRows.hpp"
#include "VeskRules/Presets/PresetLibrary.hpp"
#include "VeskRules/Presets/PresetReview.hpp"
#include "VeskRules/Presets/PresetStore.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace kestrune {
namespace {

// The built-in presets as this system meets them: for apps named by their macOS identifiers, which
// are never installed under those names here.
const InstalledAppName nothingInstalled = [](std::string_view) { return std::optional<std::string>(); };

// Every app a preset names: those it is for, and those its keys open.
std::vector<AppReference> appsNamedBy(const PresetDocument& document) {
    // Starts from a copy of the document's own apps, so the catalog stays untouched. An app that
    // is both a target and opened by a key appears twice, which does no harm to the searches
    // below.
    std::vector<AppReference> apps = document.apps;
    for (const auto& [control, action] : document.keys) {
        if (const auto* open = action.as<Action::OpenApp>()) {
            apps.push_back(open->app);
        }
    }
    return apps;
}

// A plain substring search, so an identifier buried inside a longer sentence counts too. An app
// with an empty identifier would match every text, because every string contains the empty one.
bool mentionsAnIdentifier(std::string_view text, const std::vector<AppReference>& apps) {
    return std::ranges::any_of(apps, [&](const AppReference& app) { return text.contains(app.bundleID); });
}

TEST(CatalogOnLinux, NoPresetShowsAnAppByItsMacOSIdentifier) {
    for (const AppLanguage language : {AppLanguage::portuguese, AppLanguage::english, AppLanguage::spanish}) {
        // The scope has to stay alive while the names, sentences and rows below are produced, so
        // it is opened once per language around the whole catalog walk.
        const L10n::LanguageScope scope(language, {});
        for (const PresetDocument& document : FactoryPresets::all()) {
            const std::vector<AppReference> apps = appsNamedBy(document);
            for (const AppReference& app : apps) {
                const PresetTargetApp target = PresetTargetApp::of(app, nothingInstalled);
                EXPECT_FALSE(target.isShownByID()) << document.id << ": " << app.bundleID;
                EXPECT_NE(target.shownName(), app.bundleID) << document.id;
                EXPECT_FALSE(target.openSentence().contains(app.bundleID)) << document.id;
            }
            const PresetReviewContent review = PresetReviewContent::make(document, nothingInstalled);
            for (const PresetReviewLine& line : review.lines) {
                EXPECT_FALSE(mentionsAnIdentifier(line.realAction, apps))
                    << document.id << ": " << line.realAction;
            }
            for (const PresetKeyRow& row : keyRows(document, nothingInstalled, false)) {
                EXPECT_FALSE(mentionsAnIdentifier(row.actionText, apps))
                    << document.id << ": " << row.actionText;
            }
        }
    }
}

// The counterparts take the keys of the preset of the app they stand for: a profile added from that
// preset follows them, and a key that opens the macOS app opens them.
TEST(CatalogOnLinux, APresetForAMacOSAppFollowsItsCounterpart) {
    struct Case {
        std::string_view macID;
        std::string_view linuxID;
    };
    const Case cases[] = {
        {"com.apple.calculator", "org.gnome.Calculator"},
        {"com.apple.calculator", "org.kde.kcalc"},
        {"com.apple.iWork.Pages", "libreoffice-writer"},
        {"com.apple.iWork.Pages", "org.libreoffice.LibreOffice.writer"},
        {"com.apple.Terminal", "org.gnome.Terminal"},
        {"com.apple.Terminal", "org.gnome.Console"},
        {"com.apple.Terminal", "org.kde.konsole"},
    };
    for (const Case& c : cases) {
        const auto preset = std::ranges::find_if(FactoryPresets::all(), [&](const PresetDocument& document) {
            return std::ranges::find(document.apps, c.macID, &AppReference::bundleID) != document.apps.end();
        });
        // The iterator is dereferenced on the next line, so a macOS identifier that no preset
        // lists must end the test here.
        ASSERT_NE(preset, FactoryPresets::all().end()) << c.macID;
        EXPECT_TRUE(PresetLibrary::isUsableHere(*preset)) << preset->id;
        Profile profile;
        // The profile is built from the macOS identifier alone; the name "App" is filler. A match
        // on the Linux identifier below can therefore come from nothing but the counterpart
        // mapping.
        profile.kind = ProfileKind::app({std::string(c.macID), "App"});
        EXPECT_TRUE(profile.applies(std::string(c.linuxID))) << c.macID << " / " << c.linuxID;
        // Answers for this case's Linux identifier and nothing else. For com.apple.Terminal with
        // org.kde.konsole, "Here" comes back only if the lookup really asks for org.kde.konsole,
        // so each counterpart is proved separately.
        const auto installed = [&](std::string_view id) {
            return id == c.linuxID ? std::optional<std::string>("Here") : std::nullopt;
        };
        EXPECT_EQ(AppIdentity::throughLinuxIDs(c.macID, installed), "Here") << c.linuxID;
    }
}

TEST(CatalogOnLinux, TheGalleryShowsThePresetsUsableHereFirst) {
    const L10n::LanguageScope portuguese(AppLanguage::portuguese, {});
    const PresetLibrary library(std::make_shared<const std::vector<PresetDocument>>(FactoryPresets::all()),
                                std::make_shared<InMemoryPresetStore>());
    const std::vector<PresetEntry> entries = library.entries();
    const auto firstUnusable = std::ranges::find_if(
        entries, [](const PresetEntry& entry) { return !PresetLibrary::isUsableHere(entry.document); });
    // An empty usable part or an empty unusable part would make the order checks below pass
    // without comparing anything, so both must hold at least one preset.
    ASSERT_NE(firstUnusable, entries.begin());
    ASSERT_NE(firstUnusable, entries.end());
    EXPECT_TRUE(std::all_of(firstUnusable, entries.end(), [](const PresetEntry& entry) {
        return !PresetLibrary::isUsableHere(entry.document);
    }));
    const auto byCategory = [](const PresetEntry& a, const PresetEntry& b) {
        return a.document.category < b.document.category;
    };
    // Each part is sorted on its own, since the categories start over at the boundary. Equal
    // neighbours pass, so the order inside one category is left open.
    EXPECT_TRUE(std::is_sorted(entries.begin(), firstUnusable, byCategory));
    EXPECT_TRUE(std::is_sorted(firstUnusable, entries.end(), byCategory));
}

} // namespace
} // namespace kestrune

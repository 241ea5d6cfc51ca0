/*
 * Checks the list of possibly personal details that an exported preset would carry. The flag
 * passed along with the document says whether risky actions are included, and it changes which key
 * actions appear. Key actions come first, followed by the preset's own apps and its author.
 */
#include "PresetSamples.hpp"
#include "VeskRules/Presets/PresetExportManifest.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(PresetExportManifest, ListsWhatTheFileWouldCarry) {
    PresetDocument document = testing::samplePreset();
    EXPECT_TRUE(PresetExportManifest::of(document, true).isEmpty());

    // A single space is still typed text and is listed, whereas the empty text on f2 is not.
    document.keys[KeyControl::knobPress] = Action::typeText(" ");
    document.keys[KeyControl::f2] = Action::typeText("");
    document.keys[KeyControl::f3] = Action::openURL(" https://ana:pw@example.com/a#b ");
    document.keys[KeyControl::f4] = Action::openURL("https://example.com/?q=1");
    document.keys[KeyControl::f5] = Action::openURL("not an address");
    document.keys[KeyControl::forwardDelete] = Action::openApp({"com.example.Notes", "Notes"});
    document.keys[KeyControl::end] = Action::runShortcut("Backup\t");
    document.apps = {{"com.example.Notes", "Notes"}};
    document.author = "  Ana  ";
    using enum PresetExportItemKind;
    // Items follow the order of the keys, not of insertion: the knob was set first and comes last
    // among them. The address and the author are trimmed, but the shortcut name keeps its tab,
    // shown as ⇥.
    const std::vector<PresetExportItem> expected{
        {address, "F3", "https://ana:pw@example.com/a#b", true, true},
        {address, "F4", "https://example.com/?q=1", true, false},
        {address, "F5", "not an address", false, false},
        {appBundleID, "Del", "com.example.Notes"},
        {shortcutName, "End", "Backup⇥"},
        {typedText, "Knob", " "},
        {appBundleID, std::nullopt, "com.example.Notes"},
        {author, std::nullopt, "Ana"},
    };
    EXPECT_EQ(PresetExportManifest::of(document, true).items, expected);
    EXPECT_EQ(expected[3].id(), "appBundleID-Del-com.example.Notes");

    // Without the risky actions only an address that opens nothing, the apps and the author stay.
    const std::vector<PresetExportItem> safe{{address, "F5", "not an address", false, false},
                                             {appBundleID, std::nullopt, "com.example.Notes"},
                                             {author, std::nullopt, "Ana"}};
    EXPECT_EQ(PresetExportManifest::of(document, false).items, safe);

    document.author = "   ";
    document.apps.clear();
    // Removes the last item that remained. The other addresses, the app and the typed text are
    // still in the document, but the false flag keeps them out.
    document.keys.erase(KeyControl::f5);
    EXPECT_TRUE(PresetExportManifest::of(document, false).isEmpty());
}

} // namespace
} // namespace kestrune

/*
 * Pins down the communication group: its order, scopes and bound keys, and the parts several of
 * its presets have in common. The screenshot preset serves as the reference against which the
 * capture keys of four chat presets are compared, and a few of its own values are then fixed
 * literally. The voice and Gmail presets are checked for the dictation modes, knob and shortcuts
 * that set them apart.
 */
#include "FactoryGroupChecks.hpp"
#include "VeskPresets/Factory/FactoryCommunication.hpp"
#include "VeskPresets/PresetPalette.hpp"
#include "VeskRules/Catalog/ShortcutNotation.hpp"

#include <gtest/gtest.h>
#include <map>

namespace kestrune {
namespace {

using namespace FactoryGroupChecks;
using Texts = std::vector<std::string>;

TEST(FactoryCommunication, GroupOrderKindsAndBoundKeys) {
    const FactoryList& all = FactoryCommunication::all();
    expectCommonShape(all, PresetCategory::communication);
    EXPECT_EQ(idsOf(all), (Texts{"slack", "whatsapp", "telegram", "signal", "mensagens", "gmail-no-navegador",
                                 "mandar-prints", "responder-por-voz"}));
    // Covers the whole group, so at() below throws for a preset without an entry. A gap in the
    // text is a free key: "F1-F7 F9" means that F8 is unbound.
    const std::map<std::string, std::string> expected{
        {"slack", "F1-F12 Del PgUp"},    {"whatsapp", "F1-F7 F9"},
        {"telegram", "F1-F4 F7-F8 F10"}, {"signal", "F1-F9"},
        {"mensagens", "F1-F9"},          {"gmail-no-navegador", "F1-F12"},
        {"mandar-prints", "F1-F9"},      {"responder-por-voz", "F1-F8 Knob"},
    };
    // Walks by index because the position decides the expected scope: 0 to 4 must be app presets,
    // 5 to 7 situations. Reordering the group therefore affects this check as well as the id list.
    for (std::size_t index = 0; index < all.size(); ++index) {
        const PresetDocument& document = all[index].document;
        EXPECT_EQ(boundKeys(document), expected.at(document.id)) << document.id;
        // The five chat apps first, then the three presets for any app.
        EXPECT_EQ(document.scope, index < 5 ? PresetScope::app : PresetScope::situation) << document.id;
    }

    const PresetDocument& messages = FactoryCommunication::messages().document;
    EXPECT_EQ(messages.apps, (std::vector<AppReference>{{"com.apple.MobileSMS", "Mensagens"}}));
    EXPECT_EQ(messages.translations.at("en").name, "Messages");
    EXPECT_EQ(FactoryCommunication::signal().document.apps,
              (std::vector<AppReference>{{"org.whispersystems.signal-desktop", "Signal"}}));
}

TEST(FactoryCommunication, SharedCaptureKeysAndKnobs) {
    const PresetDocument& screenshots = FactoryCommunication::sendScreenshots().document;
    for (const FactoryPreset* preset : {&FactoryCommunication::whatsApp(), &FactoryCommunication::telegram(),
                                        &FactoryCommunication::signal(), &FactoryCommunication::messages()}) {
        SCOPED_TRACE(preset->document.id);
        // Action, label, Spanish label and colour must all agree on F1 to F4, so a change to one
        // capture key has to reach the four chat presets and the screenshot preset together. A key
        // missing on either side makes at() throw.
        for (const KeyControl control : {KeyControl::f1, KeyControl::f2, KeyControl::f3, KeyControl::f4}) {
            EXPECT_EQ(preset->document.keys.at(control), screenshots.keys.at(control)) << label(control);
            EXPECT_EQ(preset->document.keyLabels.at(control), screenshots.keyLabels.at(control));
            EXPECT_EQ(preset->document.translations.at("es").keyLabels.at(control),
                      screenshots.translations.at("es").keyLabels.at(control));
            EXPECT_EQ(preset->document.keyColors.at(control), screenshots.keyColors.at(control));
        }
        EXPECT_EQ(preset->document.knob,
                  PresetKnob::fixed(KnobFunction::of(KnobFunctionKind::scrollVertical)));
    }
    // The comparisons above would still pass if every preset changed in the same way, so these
    // literal values anchor what the shared keys do.
    EXPECT_EQ(screenshots.keys.at(KeyControl::f1), Action::shortcut(*ShortcutNotation::combo("⌃⇧⌘4")));
    EXPECT_EQ(screenshots.keys.at(KeyControl::f4), Action::shortcut(*ShortcutNotation::combo("↩")));
    EXPECT_EQ(screenshots.translations.at("en").keyLabels.at(KeyControl::f2), "Screen → copy");
    EXPECT_EQ(screenshots.keyColors.at(KeyControl::f3), PresetPalette::blue);
    // The shared part ends at the keys: the four chat presets scroll with the knob, while the
    // screenshot preset sets no knob at all.
    EXPECT_EQ(screenshots.knob, std::nullopt);

    const PresetDocument& voice = FactoryCommunication::replyByVoice().document;
    EXPECT_EQ(voice.keys.at(KeyControl::f1), Action::dictate(DictationMode::hold));
    EXPECT_EQ(voice.keys.at(KeyControl::f2), Action::dictate(DictationMode::toggle));
    EXPECT_EQ(voice.knob, PresetKnob::cycling({KnobFunction::textCursor(TextUnit::word),
                                               KnobFunction::selectText(TextUnit::word),
                                               KnobFunction::of(KnobFunctionKind::undoRedo)}));
    // The knob press is bound in this preset, as the key list above shows, but it must have no
    // colour of its own.
    EXPECT_FALSE(voice.keyColors.contains(KeyControl::knobPress));
    EXPECT_EQ(voice.accent, RGBColor(0xFF4FA3));

    // Gmail's own one-letter shortcuts, posted without modifiers.
    const PresetDocument& gmail = FactoryCommunication::gmail().document;
    EXPECT_EQ(gmail.keys.at(KeyControl::f3), Action::shortcut(*ShortcutNotation::combo("j")));
    EXPECT_EQ(gmail.keys.at(KeyControl::f11), Action::shortcut(*ShortcutNotation::combo("⇧U")));
}

} // namespace
} // namespace kestrune

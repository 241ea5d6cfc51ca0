/*
 * Follows a keyboard's stored modifier mappings from preference key to the keys a user sees, using
 * literal values throughout. A device's vendor and product numbers form the preference key, the
 * JSON stored under such a key is filtered into source and destination pairs, and those pairs give
 * a swap status. That status then decides which Mac modifier the Win and Alt keys act as. Each
 * test covers one stage, so a failure points to the stage that changed.
 */
#include "VeskRules/ModifierSwap.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace kestrune {
namespace {

using Entry = ModifierMappingEntry;

constexpr Entry guiToAlt{Entry::leftGUI, Entry::leftAlt};
constexpr Entry altToGUI{Entry::leftAlt, Entry::leftGUI};

// The hexadecimal numbers are written in decimal: 0x3554 is 13652 and 0xFA09 is 64009. The
// product's name leaves no trace in the key.
TEST(ModifierSwapTests, PreferenceKeyNamesTheDeviceInDecimal) {
    EXPECT_EQ(Entry::preferenceKey(DeviceIdentity{0x3554, 0xFA09, "Vesk R38"}),
              "com.apple.keyboard.modifiermapping.13652-64009-0");
    // The HID usage page sits above the low 32 bits: 7 * 2^32 + 0xE3 = 30064771299, too large for
    // a 32-bit integer.
    EXPECT_EQ(Entry::leftGUI, 30064771299);
    EXPECT_EQ(Entry::leftAlt, 30064771298);
}

TEST(ModifierSwapTests, ReadsWellFormedStoredMappingsOnly) {
    // Only the first and last elements survive, in their stored order. A number held as text, a
    // missing destination, a fraction and a nested array are each skipped without spoiling the
    // rest, while 30064771298.0 counts as whole and the extra "x" is ignored.
    const Json stored = Json::parse(R"([
        {"HIDKeyboardModifierMappingSrc": 30064771299, "HIDKeyboardModifierMappingDst": 30064771298},
        {"HIDKeyboardModifierMappingSrc": "30064771299", "HIDKeyboardModifierMappingDst": 30064771298},
        {"HIDKeyboardModifierMappingSrc": 30064771298},
        {"HIDKeyboardModifierMappingSrc": 1.5, "HIDKeyboardModifierMappingDst": 2},
        [1, 2],
        {"HIDKeyboardModifierMappingSrc": 30064771298.0, "HIDKeyboardModifierMappingDst": 30064771299, "x": true}
    ])");
    EXPECT_EQ(Entry::entries(stored), (std::vector<Entry>{guiToAlt, altToGUI}));
    EXPECT_TRUE(Entry::entries(Json::object()).empty());
    EXPECT_TRUE(Entry::entries(Json()).empty());
}

TEST(ModifierSwapTests, SwappedOnlyWhenBothLeftKeysTrade) {
    const Entry rightGUIToRightAlt{Entry::hidUsageBase + 0xE7, Entry::hidUsageBase + 0xE6};
    // This has the usage number of left GUI, 0xE3, on another page, so comparing only the low bits
    // would wrongly report a swap.
    const Entry otherPage{0xFF00000000 + 0xE3, Entry::leftAlt};
    struct Case {
        std::vector<Entry> entries;
        ModifierSwapStatus status;
    };
    const Case cases[] = {
        {{guiToAlt, altToGUI}, ModifierSwapStatus::swapped},
        {{altToGUI, guiToAlt}, ModifierSwapStatus::swapped},
        {{guiToAlt, rightGUIToRightAlt, altToGUI}, ModifierSwapStatus::swapped},
        {{guiToAlt}, ModifierSwapStatus::notSwapped},
        {{}, ModifierSwapStatus::notSwapped},
        {{rightGUIToRightAlt}, ModifierSwapStatus::notSwapped},
        {{otherPage, altToGUI}, ModifierSwapStatus::notSwapped},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(modifierSwapStatus(c.entries), c.status);
    }
}

TEST(ModifierSwapTests, FacesOfThePCKeys) {
    EXPECT_EQ(face(ModifierSwapStatus::swapped, PCModifierKey::win), MacModifier::option);
    EXPECT_EQ(face(ModifierSwapStatus::swapped, PCModifierKey::alt), MacModifier::command);
    EXPECT_EQ(face(ModifierSwapStatus::notSwapped, PCModifierKey::win), MacModifier::command);
    EXPECT_EQ(face(ModifierSwapStatus::notSwapped, PCModifierKey::alt), MacModifier::option);
    // With an unknown status there is no face to show, rather than a guess at the unswapped one.
    EXPECT_EQ(face(ModifierSwapStatus::unknown, PCModifierKey::alt), std::nullopt);
    EXPECT_EQ(desktopKeyName(MacModifier::command), "Super");
    EXPECT_EQ(desktopKeyName(MacModifier::option), "Alt");
    EXPECT_EQ(fromRaw<MacModifier>("Command"), std::nullopt);
    EXPECT_EQ(fromRaw<MacModifier>("option"), MacModifier::option);
}

} // namespace
} // namespace kestrune

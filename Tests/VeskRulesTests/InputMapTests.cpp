/*
 * Pins down how physical inputs, key controls and HID usages relate, and which input maps are
 * acceptable. The cases start with names and conversions, go on to the usage filter, and then test
 * whole maps: the first problem found, filling gaps from another map, and the JSON form.
 * Validation and decoding differ in how they fail: a bad map yields a sentence in Portuguese,
 * while malformed JSON throws. An unknown input name is milder still and ends up as a logged
 * message.
 */
#include "Platform/Json/JsonReader.hpp"
#include "VeskRules/ControlID.hpp"
#include "VeskRules/Decoding/DecodingIssueLog.hpp"
#include "VeskRules/InputMap.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace kestrune {
namespace {

InputMap mapOf(std::initializer_list<std::pair<const PhysicalInput, HIDUsage>> entries) {
    return InputMap{entries};
}

TEST(KeyControlTest, ListsLabelsAndConversions) {
    // Raw names are matched with their case, so the label-like "F1" is no key name, although
    // label() writes f10 as "F10".
    EXPECT_EQ(fromRaw<KeyControl>("F1"), std::nullopt);
    EXPECT_EQ(fromRaw<KeyControl>("forwardDelete"), KeyControl::forwardDelete);
    // The conversion to a key control is partial: turning the knob has none, while pressing it
    // does.
    EXPECT_EQ(keyControl(PhysicalInput::knobClockwise), std::nullopt);
    EXPECT_EQ(keyControl(PhysicalInput::end), KeyControl::end);
    EXPECT_EQ(input(KeyControl::knobPress), PhysicalInput::knobPress);
    EXPECT_EQ(boardKeys().size(), 16U);
    EXPECT_EQ(boardKeys().back(), KeyControl::end);
    EXPECT_EQ(functionKeys().size(), 12U);
    EXPECT_EQ(navigationKeys().front(), KeyControl::forwardDelete);
    EXPECT_TRUE(isFunctionKey(KeyControl::f12));
    EXPECT_FALSE(isFunctionKey(KeyControl::forwardDelete));
    EXPECT_EQ(label(KeyControl::f10), "F10");
    EXPECT_EQ(label(KeyControl::pageDown), "PgDn");
    EXPECT_EQ(label(KeyControl::knobPress), "Knob");
    EXPECT_EQ(ControlID::knobRotation().id(), "knobRotation");
    EXPECT_EQ(ControlID::key(KeyControl::knobPress).id(), "knobPress");
    EXPECT_NE(ControlID::key(KeyControl::f1), ControlID::key(KeyControl::f2));
}

TEST(HIDUsageTest, DescriptionUsesAtLeastTwoUpperCaseDigits) {
    EXPECT_EQ(HIDUsage::keyboard(0x3A).description(), "0x07:0x3A");
    EXPECT_EQ(HIDUsage::consumer(0xE2).description(), "0x0C:0xE2");
    // Two digits are a minimum and not a fixed width: page 12 is padded to 0C, and usage 0x223
    // keeps its three digits.
    EXPECT_EQ((HIDUsage{12, 0x223}).description(), "0x0C:0x223");
    EXPECT_EQ((HIDUsage{0xFF00, 1}).description(), "0xFF00:0x01");
}

TEST(InputMapTest, FactoryMapHoldsEveryInput) {
    const InputMap& factory = InputMap::factory();
    EXPECT_EQ(factory.usages.size(), 19U);
    EXPECT_EQ(factory.usage(PhysicalInput::f12), HIDUsage::keyboard(0x45));
    EXPECT_EQ(factory.usage(PhysicalInput::pageUp), HIDUsage::keyboard(0x4B));
    EXPECT_EQ(factory.input(HIDUsage::consumer(0xEA)), PhysicalInput::knobCounterClockwise);
    EXPECT_EQ(factory.input(HIDUsage::keyboard(0x04)), std::nullopt);
    EXPECT_EQ(factory.firstProblem(), std::nullopt);
    // An empty map passes, so a missing input does not count as a problem.
    EXPECT_EQ(InputMap{}.firstProblem(), std::nullopt);
    // The count agrees with the refusal sentence further down: F1 to F24 plus Del, PgUp, PgDn and
    // End make 28.
    EXPECT_EQ(InputMap::allowedKeyboardUsages().size(), 28U);
}

TEST(InputMapTest, AllowsOnlyFunctionNavigationAndMediaUsages) {
    struct Case {
        HIDUsage usage;
        bool allowed;
    };
    // The pairs sit on the edges of the accepted ranges: keyboard 0x73 passes and 0x74 fails, and
    // consumer usages run from 1 to 0x3FF. The last case shows that the page counts too, since
    // 0x3A is accepted on the keyboard page but not on page 0x01.
    const Case cases[] = {
        {HIDUsage::keyboard(0x68), true},  {HIDUsage::keyboard(0x73), true},
        {HIDUsage::keyboard(0x74), false}, {HIDUsage::keyboard(0x04), false},
        {HIDUsage::keyboard(0x4E), true},  {HIDUsage::keyboard(0x4F), false},
        {HIDUsage::consumer(0), false},    {HIDUsage::consumer(1), true},
        {HIDUsage::consumer(0x3FF), true}, {HIDUsage::consumer(0x400), false},
        {HIDUsage{0x01, 0x3A}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InputMap::isAllowed(c.usage), c.allowed) << c.usage.description();
    }
}

TEST(InputMapTest, FirstProblemInInputOrder) {
    struct Case {
        InputMap map;
        std::optional<std::string> expected;
    };
    // Sentences follow the order of the inputs, not of the entries: f5 is listed before f1, yet f1
    // is named first. In the last case f1 and f3 share 0x3A, but the disallowed usage of f2 is
    // reported instead of that clash.
    const Case cases[] = {
        {mapOf({{PhysicalInput::f1, HIDUsage::keyboard(0x68)}}), std::nullopt},
        {mapOf({{PhysicalInput::f1, HIDUsage::keyboard(0x04)}}),
         "O mapa de teclas só aceita F1 a F24, Del, PgUp, PgDn, End e teclas de mídia, mas “f1” usa "
         "0x07:0x04."},
        {mapOf(
             {{PhysicalInput::f5, HIDUsage::keyboard(0x3A)}, {PhysicalInput::f1, HIDUsage::keyboard(0x3A)}}),
         "“f1” e “f5” usam o mesmo código (0x07:0x3A), e cada tecla precisa de um código só dela."},
        {mapOf({{PhysicalInput::knobClockwise, HIDUsage::consumer(0xE9)},
                {PhysicalInput::f1, HIDUsage::consumer(0xE9)}}),
         "“f1” e “knobClockwise” usam o mesmo código (0x0C:0xE9), e cada tecla precisa de um código só "
         "dela."},
        {mapOf({{PhysicalInput::f1, HIDUsage::keyboard(0x3A)},
                {PhysicalInput::f2, HIDUsage{0x01, 0x3A}},
                {PhysicalInput::f3, HIDUsage::keyboard(0x3A)}}),
         "O mapa de teclas só aceita F1 a F24, Del, PgUp, PgDn, End e teclas de mídia, mas “f2” usa "
         "0x01:0x3A."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.map.firstProblem(), c.expected);
    }
}

TEST(InputMapTest, FillingNeverHandsOutAMovedUsageTwice) {
    // f1 takes 0x3B, the usage the factory map gives to f2. Filling leaves f2 without a usage,
    // since two inputs with one code would make the map invalid, and so 18 of the 19 inputs are
    // set.
    const InputMap moved = mapOf({{PhysicalInput::f1, HIDUsage::keyboard(0x3B)}});
    const InputMap filled = moved.fillingMissingInputs(InputMap::factory());
    EXPECT_EQ(filled.usage(PhysicalInput::f1), HIDUsage::keyboard(0x3B));
    EXPECT_EQ(filled.usage(PhysicalInput::f2), std::nullopt);
    EXPECT_EQ(filled.usages.size(), 18U);
    EXPECT_EQ(filled.usage(PhysicalInput::knobPress), HIDUsage::consumer(0xE2));
    EXPECT_EQ(InputMap::factory().fillingMissingInputs(InputMap::factory()), InputMap::factory());
    EXPECT_EQ(moved.setting(HIDUsage::keyboard(0x3A), PhysicalInput::f1).usage(PhysicalInput::f1),
              HIDUsage::keyboard(0x3A));
}

TEST(InputMapTest, ReadsItsFileFormAndSkipsUnknownInputs) {
    // The f13 entry is well formed and 104 (0x68) is an allowed usage, so its name is the sole
    // reason it is skipped. Decimal 58 is 0x3A.
    const Json document = parseJson(R"({"usages": {"f13": {"page": 7, "usage": 104},
                                                   "f1": {"page": 7, "usage": 58}}})")
                              .value();
    DecodeContext context;
    DecodingIssueLog log;
    log.attach(context);
    const InputMap map = decodeInputMap(JsonReader(document, context));
    EXPECT_EQ(map, mapOf({{PhysicalInput::f1, HIDUsage::keyboard(0x3A)}}));
    EXPECT_EQ(log.messages(), std::vector<std::string>{"Entrada desconhecida “f13” em InputMap."});
    EXPECT_EQ(decodeInputMap(JsonReader(encode(InputMap::factory()), context)), InputMap::factory());

    // These fail as a whole instead of being skipped. 4294967296 is 2^32, one past the largest
    // 32-bit unsigned value. The "zz" case shows that an unknown name does not excuse a malformed
    // usage: its page is a string, so decoding still throws.
    for (const char* broken : {R"({})", R"({"usages": []})", R"({"usages": {"f1": {"page": 7}}})",
                               R"({"usages": {"f1": {"page": -1, "usage": 58}}})",
                               R"({"usages": {"f1": {"page": 7, "usage": 4294967296}}})",
                               R"({"usages": {"zz": {"page": "7", "usage": 58}}})"}) {
        const Json tree = parseJson(broken).value();
        EXPECT_THROW(decodeInputMap(JsonReader(tree, context)), JsonDecodeError) << broken;
    }
}

} // namespace
} // namespace kestrune

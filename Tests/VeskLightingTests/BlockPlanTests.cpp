/*
 * Checks how lighting edits become packets, how reply chunks become a block again, and what is
 * tested before a whole block may be replaced. Plans take a settings block and yield either no
 * packets, a full rewrite or an error, and the tests join the payloads to look at single bytes.
 * Assembly runs the other way: replies are added one at a time, each addition gives a new value,
 * and data is asked for at the end. The last tests cover the validation messages and the hex text
 * format.
 */
#include "LightingTestValues.hpp"
#include "VeskLighting/Block/LightingPlan.hpp"
#include "VeskLighting/Block/WholeBlockReplacement.hpp"
#include "VeskLighting/Protocol/BlockAssembly.hpp"
#include "VeskLighting/Protocol/LightingHex.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using testing::blockWith;
using testing::replyWith;

// Command byte that block replies carry. With its 0x80 bit set, as in 0x44 | 0x80 = 0xC4, a reply
// reports an error from the keyboard.
constexpr std::uint8_t readBlock = 0x44;

// The block that the given plan writes, joined back from its payloads.
std::vector<std::uint8_t> written(const std::vector<LightingPacket>& packets) {
    // Payloads are joined in packet order, so an index into the result is an offset in the block.
    // An empty plan gives an empty vector, which must not be indexed.
    std::vector<std::uint8_t> bytes;
    for (const LightingPacket& packet : packets) {
        bytes.insert(bytes.end(), packet.payload().begin(), packet.payload().end());
    }
    return bytes;
}

// Byte 10 holds the effect (2 is breathing), byte 60 its brightness and byte 61 its speed in the
// high four bits, here 2.
const LEDSettingsBlock breathingAt3 = blockWith({{10, 2}, {60, 3}, {61, 0x25}});

TEST(LightingPlan, EditsThatChangeNothingSendNothing) {
    EXPECT_EQ(LightingPlan::settingBrightness(Brightness::make(3).value(), breathingAt3)->size(), 0u);
    EXPECT_EQ(LightingPlan::settingEffect(LightEffect::breathing, breathingAt3)->size(), 0u);
    EXPECT_EQ(LightingPlan::restoring(breathingAt3, breathingAt3).size(), 0u);
    // Eighteen steps are one full turn of the cycle, so effect 2 comes back to 2 and there is
    // nothing to write.
    EXPECT_EQ(LightingPlan::cyclingEffect(18, breathingAt3)->size(), 0u);
    // Zero steps end the edit before the block is looked at: the same kind of block, with byte 9
    // set to 1, is refused as per-key when the step is 1.
    EXPECT_EQ(LightingPlan::adjustingBrightness(0, blockWith({{9, 1}, {10, 21}}))->size(), 0u);
}

TEST(LightingPlan, EditsSendTheWholeEditedBlock) {
    const auto plan = LightingPlan::settingColor(LightColor::white, breathingAt3);
    ASSERT_TRUE(plan);
    // 128 bytes at 14 per packet make nine full packets and one of 2 bytes, even though only a
    // colour changed.
    ASSERT_EQ(plan->size(), 10u);
    const auto expected = breathingAt3.replacingColor(LightColor::white, LightEffect::breathing).value();
    EXPECT_EQ(written(*plan), std::vector(expected.bytes().begin(), expected.bytes().end()));
}

TEST(LightingPlan, SpeedEditOfTheActiveEffect) {
    const auto plan = LightingPlan::settingSpeed(Speed::make(4).value(), breathingAt3);
    ASSERT_TRUE(plan);
    // Only the high half of the byte changes: 0x25 with speed 4 becomes 0x45, and the low 5 is
    // kept.
    EXPECT_EQ(written(*plan)[61], 0x45);
    EXPECT_EQ(LightingPlan::settingSpeed(Speed::make(4).value(), blockWith({{10, 1}})),
              std::unexpected(LightingError::EffectHasNoSpeed{LightEffect::fixed}));
}

TEST(LightingPlan, AdjustingBrightnessClampsStepsAndLevel) {
    // Brightness starts at 3 and stays within 0 to 9: 3 + 25 stops at 9, 3 - 25 stops at 0, and 3
    // + 2 gives 5.
    EXPECT_EQ(written(*LightingPlan::adjustingBrightness(25, breathingAt3))[60], 9);
    EXPECT_EQ(written(*LightingPlan::adjustingBrightness(-25, breathingAt3))[60], 0);
    EXPECT_EQ(written(*LightingPlan::adjustingBrightness(2, breathingAt3))[60], 5);
    EXPECT_EQ(LightingPlan::adjustingBrightness(1, blockWith({{9, 1}})),
              std::unexpected(LightingError::PerKeyNotSupported{}));
    // Effect 0 is known but has no slot to hold a brightness, whereas 20 is not an effect at all,
    // so the two get different errors.
    EXPECT_EQ(LightingPlan::adjustingBrightness(1, blockWith({{10, 0}})),
              std::unexpected(LightingError::EffectHasNoSettingsSlot{0}));
    EXPECT_EQ(LightingPlan::adjustingBrightness(1, blockWith({{10, 20}})),
              std::unexpected(LightingError::UnknownEffect{20}));
}

TEST(LightingPlan, CyclingAndChoosingEffects) {
    // The results agree with counting modulo 18: 18 + 1 = 19 gives 1, and 0 - 1 gives 17. Unlike a
    // brightness edit, cycling accepts effect 0 as a start.
    EXPECT_EQ(written(*LightingPlan::cyclingEffect(1, blockWith({{10, 18}})))[10], 1);
    EXPECT_EQ(written(*LightingPlan::cyclingEffect(-1, blockWith({{10, 0}})))[10], 17);
    EXPECT_EQ(LightingPlan::cyclingEffect(1, blockWith({{9, 1}})),
              std::unexpected(LightingError::PerKeyNotSupported{}));
    EXPECT_EQ(LightingPlan::settingEffect(LightEffect::perKey, breathingAt3),
              std::unexpected(LightingError::PerKeyNotSupported{}));
}

TEST(BlockAssembly, CollectsByIndexKeepingTheFirstCopy) {
    auto assembly = BlockAssembly(LightingCommand::readLEDBlock);
    // Index 9 carries the remainder of the block: 9 * 14 = 126, which leaves 2 bytes of 128.
    const auto chunk = [](int index, std::uint8_t fill) {
        return replyWith(readBlock, 10, index, std::vector<std::uint8_t>(index == 9 ? 2 : 14, fill));
    };
    // Chunks arrive out of order and index 3 comes twice. The second copy, filled with 0xEE, must
    // not replace the first.
    for (const LightingReply& reply : {chunk(3, 0x33), chunk(0, 0x00), chunk(3, 0xEE)}) {
        assembly = assembly.adding(reply).value();
    }
    EXPECT_EQ(assembly.packetTotal(), 10);
    EXPECT_EQ(assembly.missingIndices(), (std::vector<int>{1, 2, 4, 5, 6, 7, 8, 9}));
    EXPECT_FALSE(assembly.isComplete());
    for (int index : {1, 2, 4, 5, 6, 7, 8, 9}) {
        assembly = assembly.adding(chunk(index, static_cast<std::uint8_t>(index * 0x11))).value();
    }
    ASSERT_TRUE(assembly.isComplete());
    const auto data = assembly.data();
    ASSERT_TRUE(data);
    ASSERT_EQ(data->size(), 128u);
    // Offset 42 is the first byte of chunk 3 and still holds the first copy. Offset 83 is the last
    // byte of chunk 5, and 127 the last of the short chunk 9, filled with 9 * 0x11 = 0x99.
    EXPECT_EQ((*data)[3 * 14], 0x33);
    EXPECT_EQ((*data)[5 * 14 + 13], 0x55);
    EXPECT_EQ((*data)[127], 0x99);
}

TEST(BlockAssembly, IgnoresOtherCommandsAndRefusesContradictions) {
    const auto empty = BlockAssembly(LightingCommand::readLEDBlock);
    const auto started = empty.adding(replyWith(readBlock, 10, 0, std::vector<std::uint8_t>(14, 1))).value();

    // A reply to another command is not an error: the assembly comes back unchanged, so unrelated
    // traffic can be fed to it.
    EXPECT_EQ(empty.adding(replyWith(0x42, 27, 0, {})), empty);
    EXPECT_EQ(empty.adding(replyWith(readBlock | 0x80, 10, 0, {})),
              std::unexpected(LightingError::KeyboardReportedError{}));
    // Indices count from 0, so a total of 10 allows 0 to 9 and refuses 10. A total of 0 could hold
    // no chunk.
    EXPECT_EQ(empty.adding(replyWith(readBlock, 0, 0, {})), std::unexpected(LightingError::InvalidTotal{0}));
    EXPECT_EQ(empty.adding(replyWith(readBlock, 10, 10, {})),
              std::unexpected((LightingError::IndexOutOfRange{10, 10})));
    // The first accepted reply fixes the total at 10, and a later 9 is refused with both numbers.
    EXPECT_EQ(started.adding(replyWith(readBlock, 9, 1, {})),
              std::unexpected((LightingError::InconsistentTotal{10, 9})));
}

TEST(BlockAssembly, JoiningNeedsEveryChunkAtFullSize) {
    auto assembly = BlockAssembly(LightingCommand::readLEDBlock);
    // Before the first reply the total is unknown, so the list of missing indices is empty
    // although the block is incomplete.
    EXPECT_EQ(assembly.data(), std::unexpected(LightingError::IncompleteBlock{{}}));
    for (int index = 0; index < 9; ++index) {
        // Chunk 4 is one byte short. It is accepted when added, and its size is judged when the
        // chunks are joined.
        const std::size_t size = index == 4 ? 13 : 14;
        assembly =
            assembly.adding(replyWith(readBlock, 10, index, std::vector<std::uint8_t>(size, 0))).value();
    }
    // Missing chunks are reported ahead of malformed ones, so the short chunk 4 shows up only
    // after index 9 has arrived.
    EXPECT_EQ(assembly.data(), std::unexpected(LightingError::IncompleteBlock{{9}}));
    assembly = assembly.adding(replyWith(readBlock, 10, 9, {0x5A, 0xA5})).value();
    EXPECT_EQ(assembly.data(), std::unexpected(LightingError::MalformedChunk{4}));
}

TEST(WholeBlockReplacement, ChecksDevicesThenTheBlock) {
    const LightingDeviceID receiver{0x3554, 0xFA09};
    const LightingDeviceID other{0x3554, 0xFA0A};
    const auto valid = blockWith({{10, 2}});
    struct Row {
        WholeBlockReplacement replacement;
        LEDSettingsBlock snapshot;
        std::expected<void, std::string> expected;
    };
    // Each row holds the target device and the device the snapshot came from. In the first row
    // both differ from what is wanted, and the target is named first. Without a recorded source
    // that comparison is skipped, but the block is still checked: clearing byte 127 breaks the
    // closing 5A A5.
    const Row rows[] = {
        {{other, receiver},
         valid,
         std::unexpected("só o receptor 2.4G 3554:FA09 é aceito, e o dispositivo é 3554:FA0A")},
        {{receiver, LightingDeviceID{0x046D, 0x0C}},
         valid,
         std::unexpected("o retrato foi tirado de 046D:000C, não de 3554:FA09")},
        {{receiver, std::nullopt},
         valid.replacing({{127, 0}}),
         std::unexpected("o retrato não tem 128 bytes com a assinatura 5A A5")},
        {{receiver, receiver},
         blockWith({{10, 30}}),
         std::unexpected("o retrato tem um efeito (30) fora da tabela")},
        {{receiver, std::nullopt}, valid, {}},
        {{receiver, receiver}, valid, {}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.replacement.validate(row.snapshot), row.expected);
    }
}

TEST(LightingHex, FormatsAndParses) {
    const std::uint8_t signature[] = {0x5A, 0xA5, 0x00, 0x0F};
    EXPECT_EQ(LightingHex::format(signature), "5A A5 00 0F");
    EXPECT_EQ(LightingHex::format({}), "");
    struct Row {
        std::string_view text;
        std::optional<std::vector<std::uint8_t>> expected;
    };
    // White space is dropped before digits are paired, so a 5 and an A split by a tab still make
    // 0x5A. Blank text is a valid empty list, while an odd digit count or any other character,
    // such as the x of 0x, gives no value.
    const Row rows[] = {
        {"5a a5", std::vector<std::uint8_t>{0x5A, 0xA5}},
        {" 5\tA\nA5 ", std::vector<std::uint8_t>{0x5A, 0xA5}},
        {"5A\u00A0A5", std::vector<std::uint8_t>{0x5A, 0xA5}}, // a no-break space is white space too
        {"  ", std::vector<std::uint8_t>{}},
        {"5A A", std::nullopt},
        {"5G", std::nullopt},
        {"0x5A", std::nullopt},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(LightingHex::parse(row.text), row.expected) << row.text;
    }
}

} // namespace
} // namespace kestrune

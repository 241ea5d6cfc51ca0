/*
 * Runs batches of decoded key values through the thinning done before the main loop sees them, and
 * compares what is left with what each case expects. An ungrabbed node passes everything; a
 * grabbed one passes taken keys whole and thins the rest to occasional presses. The thinning
 * object remembers earlier batches, so the order of batches within a case matters.
 */
#include "Platform/Hid/Linux/MainLoopKeyValues.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

constexpr std::uint32_t keyboardPage = 0x07;
constexpr std::uint32_t f5Usage = 0x3E;
constexpr std::uint32_t aUsage = 0x04;
constexpr std::uint32_t bUsage = 0x05;
// A taken key is the page in the upper 16 bits and the usage in the lower: F5 is 0x7003E.
const std::unordered_set<std::uint32_t> takingF5{keyboardPage << 16 | f5Usage};

DecodedKeyValue keyValueAt(std::uint32_t usage, std::int64_t value, int milliseconds) {
    return {.usagePage = keyboardPage,
            .usage = usage,
            .value = value,
            .time = ContinuousClock::time_point(std::chrono::milliseconds(milliseconds))};
}

// Batches of one node, in turn, each with the node's state as it was read and what the main loop is
// handed of it.
struct ThinnedBatch {
    std::vector<DecodedKeyValue> values;
    bool isGrabbed;
    // The taken set may differ from batch to batch, so a key can stop being taken while it is
    // down.
    std::unordered_set<std::uint32_t> taken;
    std::vector<DecodedKeyValue> handedOn;
};

// In the second case A at 0 ms is handed on as activity, B at 40 ms is too soon after it, and B at
// 100 ms is far enough. B's release at 60 ms goes too, because its press was held back.
TEST(MainLoopKeyValuesTest, UntakenKeysOfAGrabbedNodeComeAsActivityAndNoActionLosesItsRelease) {
    const DecodedKeyValue aDown = keyValueAt(aUsage, 1, 0);
    const DecodedKeyValue aUp = keyValueAt(aUsage, 0, 20);
    const DecodedKeyValue bDown = keyValueAt(bUsage, 1, 40);
    const DecodedKeyValue bUp = keyValueAt(bUsage, 0, 60);
    const DecodedKeyValue bLater = keyValueAt(bUsage, 1, 100);
    const DecodedKeyValue f5Down = keyValueAt(f5Usage, 1, 50);
    const DecodedKeyValue f5Up = keyValueAt(f5Usage, 0, 70);
    const struct {
        const char* name;
        std::vector<ThinnedBatch> batches;
    } cases[] = {
        {"not grabbed: every value",
         {{{aDown, aUp, f5Down, f5Up}, false, takingF5, {aDown, aUp, f5Down, f5Up}}}},
        {"grabbed: the taken key whole, of the others the first press with its release, and a press "
         "an interval after the first",
         {{{aDown, aUp, bDown, f5Down}, true, takingF5, {aDown, aUp, f5Down}},
          {{bUp, f5Up, bLater}, true, takingF5, {f5Up, bLater}}}},
        {"a taken key let go of while it is down: its release still",
         {{{f5Down}, true, takingF5, {f5Down}}, {{aDown, f5Up}, true, {}, {aDown, f5Up}}}},
        {"a key that went down before the grab: its release",
         {{{bDown}, false, {}, {bDown}}, {{aDown, aUp, bUp}, true, takingF5, {aDown, aUp, bUp}}}},
        {"keys held together and let go of in another order than pressed: each release, even after "
         "an activity value",
         {{{bDown, aDown, f5Down}, false, {}, {bDown, aDown, f5Down}},
          {{bUp, f5Up, bLater, aUp}, true, takingF5, {bUp, f5Up, bLater, aUp}}}},
    };
    for (const auto& [name, batches] : cases) {
        // One object serves all batches of a case, since a release depends on whether its press
        // was handed on earlier; a new one per case keeps cases apart.
        MainLoopKeyValues thinning;
        for (std::size_t index = 0; index < batches.size(); ++index) {
            // Thinning edits the vector in place, so it gets a copy of the const case data.
            std::vector<DecodedKeyValue> values = batches[index].values;
            thinning.thin(values, batches[index].isGrabbed, batches[index].taken);
            EXPECT_EQ(values, batches[index].handedOn) << name << ", batch " << index;
        }
    }
}

} // namespace
} // namespace kestrune

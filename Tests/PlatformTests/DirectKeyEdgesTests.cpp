#include "Platform/Hid/Linux/DirectKeyEdges.hpp"
#include "Platform/Hid/Linux/DirectKeyTable.hpp"
#include "Platform/Hid/Linux/DirectKeyTableSlot.hpp"
#include "Platform/Input/KeyCombinationPoster.hpp"
#include "Platform/Input/RecordingInputSink.hpp"
#include "Platform/Input/SyntheticInputSink.hpp"

#include <atomic>
#include <bitset>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <latch>
#include <linux/input-event-codes.h>
#include <memory>
#include <thread>

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::uint32_t f5 = 0x7003e;
constexpr std::uint32_t f6 = 0x7003f;

std::shared_ptr<const DirectKeyTable> tableOf(const std::shared_ptr<KeyCombinationPoster>& poster,
                                              std::uint32_t usage, DirectKeyTable::Stroke stroke) {
    return std::make_shared<const DirectKeyTable>(
        poster, std::unordered_map<std::uint32_t, DirectKeyTable::Stroke>{{usage, stroke}});
}

class DirectKeyEdgesTest : public ::testing::Test {
protected:
    RecordingInputSink sink;
    std::shared_ptr<KeyCombinationPoster> poster = std::make_shared<KeyCombinationPoster>(sink);
    DirectKeyEdges edges;
    std::shared_ptr<const DirectKeyTable> copy =
        tableOf(poster, f5, {.key = KEY_C, .modifiers = {KEY_LEFTCTRL}});
};

// Which edges are posted here: the table's keys while the main loop is not behind, and every up
// edge of a key whose down edge was; the rest is left to the main loop, posting nothing.
TEST_F(DirectKeyEdgesTest, PostsATablesKeyUnlessTheMainLoopIsBehindAndReleasesWhatItPressed) {
    struct Edge {
        std::uint32_t usage;
        bool isDown;
        bool mainLoopBehind;
        bool posted;
    };
    const struct Case {
        const char* what;
        std::vector<Edge> edges;
    } cases[] = {
        {"a table's key, both edges", {{f5, true, false, true}, {f5, false, false, true}}},
        {"the main loop behind at the release too", {{f5, true, false, true}, {f5, false, true, true}}},
        {"pressed while the main loop is behind", {{f5, true, true, false}, {f5, false, false, false}}},
        {"a key the table lacks", {{f6, true, false, false}, {f6, false, false, false}}},
    };
    for (const Case& c : cases) {
        for (const Edge& edge : c.edges) {
            EXPECT_EQ(edges.post(copy.get(), edge.usage, edge.isDown, edge.mainLoopBehind), edge.posted)
                << c.what;
        }
        const bool anyPosted = c.edges.front().posted;
        if (anyPosted) {
            EXPECT_THAT(sink.lines(), ElementsAre(RecordingInputSink::keyLine(KEY_LEFTCTRL, true),
                                                  RecordingInputSink::keyLine(KEY_C, true),
                                                  RecordingInputSink::keyLine(KEY_C, false),
                                                  RecordingInputSink::keyLine(KEY_LEFTCTRL, false)))
                << c.what;
        } else {
            EXPECT_THAT(sink.lines(), IsEmpty()) << c.what;
        }
        sink.clear();
    }
}

TEST_F(DirectKeyEdgesTest, AnUpEdgeReleasesWhatItsDownPressedWhateverTheTableSaysBythen) {
    const auto paste = tableOf(poster, f5, {.key = KEY_V, .modifiers = {KEY_LEFTALT}});
    ASSERT_TRUE(edges.post(copy.get(), f5, true, false));
    EXPECT_TRUE(edges.post(paste.get(), f5, false, false));
    ASSERT_TRUE(edges.post(copy.get(), f5, true, false));
    EXPECT_TRUE(edges.post(nullptr, f5, false, false));
    EXPECT_THAT(
        sink.lines(),
        ElementsAre(
            RecordingInputSink::keyLine(KEY_LEFTCTRL, true), RecordingInputSink::keyLine(KEY_C, true),
            RecordingInputSink::keyLine(KEY_C, false), RecordingInputSink::keyLine(KEY_LEFTCTRL, false),
            RecordingInputSink::keyLine(KEY_LEFTCTRL, true), RecordingInputSink::keyLine(KEY_C, true),
            RecordingInputSink::keyLine(KEY_C, false), RecordingInputSink::keyLine(KEY_LEFTCTRL, false)));
}

TEST_F(DirectKeyEdgesTest, APressThatCannotBePostedIsLeftToTheMainLoop) {
    sink.failing = true;
    EXPECT_FALSE(edges.post(copy.get(), f5, true, false));
    sink.failing = false;
    EXPECT_FALSE(edges.post(copy.get(), f5, false, false));
    EXPECT_THAT(sink.lines(), IsEmpty());
}

TEST_F(DirectKeyEdgesTest, ANodeGivenBackLetsGoOfWhatItsKeysHold) {
    const auto both = std::make_shared<const DirectKeyTable>(
        poster, std::unordered_map<std::uint32_t, DirectKeyTable::Stroke>{
                    {f5, {.key = KEY_C, .modifiers = {KEY_LEFTCTRL}}},
                    {f6, {.key = KEY_V, .modifiers = {KEY_LEFTCTRL}}}});
    ASSERT_TRUE(edges.post(both.get(), f5, true, false));
    ASSERT_TRUE(edges.post(both.get(), f6, true, false));
    sink.clear();
    edges.releaseAll();
    // Ctrl comes up with the last combination that needs it, after both keys.
    ASSERT_EQ(sink.lines().size(), 3U);
    EXPECT_EQ(sink.lines().back(), RecordingInputSink::keyLine(KEY_LEFTCTRL, false));
    sink.clear();
    EXPECT_FALSE(edges.post(both.get(), f5, false, false));
    EXPECT_THAT(sink.lines(), IsEmpty());
}

// Several taken keys held at once and let go of in another order than pressed: each up edge lets go
// of its own key, and a usage below, between or above the table's finds nothing.
TEST_F(DirectKeyEdgesTest, KeysHeldTogetherComeUpEachWithItsOwnEdgeInAnyOrder) {
    constexpr std::uint32_t f7 = 0x70040;
    constexpr std::uint32_t f9 = 0x70042;
    constexpr std::uint32_t volumeUp = 0xC00E9;
    const std::vector<std::pair<std::uint32_t, std::uint16_t>> keys{
        {f9, KEY_X}, {f5, KEY_C}, {volumeUp, KEY_Z}, {f7, KEY_V}};
    std::unordered_map<std::uint32_t, DirectKeyTable::Stroke> strokes;
    for (const auto& [usage, key] : keys) {
        strokes.emplace(usage, DirectKeyTable::Stroke{.key = key, .modifiers = {}});
    }
    const DirectKeyTable table(poster, strokes);
    for (const std::uint32_t missing : {f5 - 1, f6, volumeUp + 1}) {
        EXPECT_EQ(table.find(missing), nullptr) << std::hex << missing;
    }
    for (const std::vector<std::size_t>& releases :
         {std::vector<std::size_t>{1, 3, 0, 2}, {3, 2, 1, 0}, {0, 1, 2, 3}}) {
        for (const auto& [usage, key] : keys) {
            ASSERT_TRUE(edges.post(&table, usage, true, false));
        }
        sink.clear();
        for (const std::size_t index : releases) {
            EXPECT_TRUE(edges.post(&table, keys[index].first, false, false));
            EXPECT_THAT(sink.lines(), ElementsAre(RecordingInputSink::keyLine(keys[index].second, false)))
                << "release of key " << index;
            sink.clear();
        }
    }
}

// The main loop's side may be torn down, poster and tables, while a key it said to post is down:
// the key's up edge still lets go of it.
TEST_F(DirectKeyEdgesTest, AKeyHeldOutlivesThePosterItsTableNamed) {
    ASSERT_TRUE(edges.post(copy.get(), f5, true, false));
    copy.reset();
    poster.reset();
    sink.clear();
    EXPECT_TRUE(edges.post(nullptr, f5, false, false));
    EXPECT_THAT(sink.lines(), ElementsAre(RecordingInputSink::keyLine(KEY_C, false),
                                          RecordingInputSink::keyLine(KEY_LEFTCTRL, false)));
}

// The keys as the desktop sees them; its calls come one at a time, under the poster's lock.
class KeysDownOnTheDesktop final : public SyntheticInputSink {
public:
    bool mayPost() const override { return true; }
    std::vector<std::uint16_t> heldModifierKeys() const override { return {}; }
    bool key(std::uint16_t keyCode, bool isDown) override {
        down_.set(keyCode, isDown);
        return true;
    }
    bool scroll(std::int32_t, std::int32_t) override { return true; }
    std::optional<char32_t> untypable(std::string_view) override { return std::nullopt; }
    bool text(std::string_view) override { return true; }

    bool anyDown() const { return down_.any(); }

private:
    std::bitset<KEY_CNT> down_;
};

// The main loop swaps tables in while the input thread posts from whichever it took: each press is
// whole, and once every key is up the desktop holds nothing, however the tables changed between a
// key's edges.
TEST(DirectKeyTableSlotTest, TablesSwappedInWhileTheInputThreadPostsLeaveNothingDown) {
    KeysDownOnTheDesktop desktop;
    const auto poster = std::make_shared<KeyCombinationPoster>(desktop);
    DirectKeyTableSlot slot;
    const std::shared_ptr<const DirectKeyTable> tables[] = {
        tableOf(poster, f5, {.key = KEY_C, .modifiers = {KEY_LEFTCTRL}}),
        tableOf(poster, f5, {.key = KEY_V, .modifiers = {KEY_LEFTALT, KEY_LEFTSHIFT}}),
        nullptr,
    };
    slot.publish(tables[0]);
    std::latch start(2);
    std::atomic<bool> done = false;
    std::atomic<std::size_t> swapsSoFar = 0;
    int posted = 0;
    std::jthread input([&] {
        DirectKeyEdges edges;
        start.arrive_and_wait();
        // Until the main loop has swapped tables a thousand times as well: on a loaded machine the
        // rounds alone may all run before it swaps once.
        for (int round = 0; round < 50000 || swapsSoFar < 1000; ++round) {
            for (const bool isDown : {true, false}) {
                posted += edges.post(slot.current().get(), f5, isDown, false) ? 1 : 0;
            }
        }
        done = true;
    });
    start.arrive_and_wait();
    for (std::size_t swaps = 0; !done; ++swaps) {
        slot.publish(tables[swaps % std::size(tables)]);
        swapsSoFar = swaps + 1;
    }
    input.join();
    EXPECT_GT(posted, 0);
    EXPECT_FALSE(desktop.anyDown());
}

} // namespace
} // namespace kestrune

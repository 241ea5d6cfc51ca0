#include "Platform/Hid/Linux/ManagerValueQueue.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

std::vector<DecodedKeyValue> presses(std::initializer_list<std::uint32_t> usages) {
    std::vector<DecodedKeyValue> values;
    for (const std::uint32_t usage : usages) {
        values.push_back({.usagePage = 0x07, .usage = usage, .value = 1});
    }
    return values;
}

// The usages a drain hands on, in order.
std::vector<std::uint32_t> drained(ManagerValueQueue& queue, std::uint64_t ticket) {
    std::vector<std::uint32_t> usages;
    queue.drain(ticket, [&](const ManagerValueQueue::Entry& entry) { usages.push_back(entry.value.usage); });
    return usages;
}

TEST(ManagerValueQueueTest, BatchesQueuedWhileADrainIsPendingGoWithItInOrder) {
    ManagerValueQueue queue;
    const auto behind = std::make_shared<int>(0);
    const auto first = queue.append(nullptr, presses({4, 5}), 0, behind);
    ASSERT_TRUE(first.has_value());
    EXPECT_FALSE(queue.append(nullptr, presses({6}), 0, nullptr).has_value());
    EXPECT_FALSE(queue.append(nullptr, presses({7, 8}), 0, behind).has_value());

    EXPECT_THAT(drained(queue, *first), ElementsAre(4, 5, 6, 7, 8));
    // Handed on, the values let go of what they held.
    EXPECT_EQ(behind.use_count(), 1);

    // The next batch asks for a drain of its own; a drain run twice hands on nothing twice.
    const auto second = queue.append(nullptr, presses({9}), 0, nullptr);
    ASSERT_TRUE(second.has_value());
    EXPECT_THAT(drained(queue, *second), ElementsAre(9));
    EXPECT_THAT(drained(queue, *second), IsEmpty());
}

// Moved to another executor: what was queued is dropped, and the drain posted before finds nothing,
// even what was queued after; the new drain takes that.
TEST(ManagerValueQueueTest, AResetDropsWhatWasQueuedAndEveryDrainPostedBefore) {
    ManagerValueQueue queue;
    const auto behind = std::make_shared<int>(0);
    const auto stale = queue.append(nullptr, presses({4}), 0, behind);
    ASSERT_TRUE(stale.has_value());
    EXPECT_EQ(queue.reset().size(), 1U);
    EXPECT_EQ(behind.use_count(), 1);

    const auto fresh = queue.append(nullptr, presses({5}), 0, nullptr);
    ASSERT_TRUE(fresh.has_value());
    EXPECT_THAT(drained(queue, *stale), IsEmpty());
    EXPECT_THAT(drained(queue, *fresh), ElementsAre(5));
}

// A value's callback may run the loop, and with it the next drain: that one hands on what came
// meanwhile, and the outer one goes on with what it took; each value once.
TEST(ManagerValueQueueTest, ADrainFromInsideAValuesCallbackHandsOnWhatCameMeanwhile) {
    ManagerValueQueue queue;
    const auto first = queue.append(nullptr, presses({4, 5}), 0, nullptr);
    ASSERT_TRUE(first.has_value());
    std::vector<std::uint32_t> usages;
    queue.drain(*first, [&](const ManagerValueQueue::Entry& entry) {
        usages.push_back(entry.value.usage);
        if (entry.value.usage == 4) {
            const auto inner = queue.append(nullptr, presses({6}), 0, nullptr);
            ASSERT_TRUE(inner.has_value());
            queue.drain(*inner,
                        [&](const ManagerValueQueue::Entry& later) { usages.push_back(later.value.usage); });
        }
    });
    EXPECT_THAT(usages, UnorderedElementsAre(4, 5, 6));
    const auto next = queue.append(nullptr, presses({7}), 0, nullptr);
    ASSERT_TRUE(next.has_value());
    EXPECT_THAT(drained(queue, *next), ElementsAre(7));
}

} // namespace
} // namespace kestrune

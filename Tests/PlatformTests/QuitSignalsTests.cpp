#include "Platform/SystemEvents/QuitSignals.hpp"

#include <csignal>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(SignalFdQuitSignals, RaisedSignalsWaitForTheLoopAndArriveInOrder) {
    std::vector<QuitSignal> received;
    {
        SignalFdQuitSignals quitSignals;
        ASSERT_GE(quitSignals.descriptor(), 0);
        quitSignals.setHandler([&](QuitSignal signal) { received.push_back(signal); });

        quitSignals.readPending();
        EXPECT_THAT(received, IsEmpty());

        // Blocked, so neither ends this process: each waits on the descriptor instead.
        ASSERT_EQ(std::raise(SIGTERM), 0);
        ASSERT_EQ(std::raise(SIGINT), 0);
        quitSignals.readPending();
    }
    // Standard quitSignals are kept in number order, one of each, whatever order they came in.
    EXPECT_THAT(received, ElementsAre(QuitSignal::interrupt, QuitSignal::terminate));

    // The mask is restored: SIGTERM is no longer blocked in this thread.
    sigset_t mask;
    pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    EXPECT_EQ(sigismember(&mask, SIGTERM), 0);
}

} // namespace
} // namespace kestrune

/*
 * Checks that a request to stop from the terminal is announced to a handler before the process
 * stops, and that continuing is announced afterwards. Signals wait on a descriptor until
 * readPending takes them, runs the handler and carries out the stop. The first test replaces the
 * stop with a function that records it; the second lets a forked child really stop while its
 * parent watches through waitpid and a pipe.
 */
#include "Platform/SystemEvents/StopSignals.hpp"

#include <csignal>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kestrune {
namespace {

using ::testing::ElementsAre;

TEST(SignalFdStopSignals, EachStopRequestIsHeardBeforeTheProcessStopsAndContinuingIsHeardToo) {
    std::vector<std::string> seen;
    {
        // The function given here takes the place of the real stop, which would suspend the whole
        // test run.
        SignalFdStopSignals signals([&] { seen.emplace_back("stopped"); });
        ASSERT_GE(signals.descriptor(), 0);
        signals.setHandler([&](StopTransition transition) { seen.emplace_back(rawValue(transition)); });
        for (const int request : {SIGTSTP, SIGTTIN, SIGTTOU}) {
            // The signal is blocked, so raising it leaves it waiting on the descriptor instead of
            // stopping the process.
            ASSERT_EQ(std::raise(request), 0);
            signals.readPending();
        }
        ASSERT_EQ(std::raise(SIGCONT), 0);
        signals.readPending();
    }
    EXPECT_THAT(seen, ElementsAre("willStop", "stopped", "willStop", "stopped", "willStop", "stopped",
                                  "didContinue"));
    sigset_t mask;
    // With no new set given, this only reads the mask. The object is gone by now, so its blocking
    // must be undone.
    pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    EXPECT_EQ(sigismember(&mask, SIGTSTP), 0);
}

// In a child of its own, the process really stops, after its handler ran, and goes on when continued.
TEST(SignalFdStopSignals, TheProcessStopsForRealAfterTheHandlerAndContinues) {
    int answers[2];
    ASSERT_EQ(::pipe(answers), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(answers[0]);
        // Built without a function of its own, so reading a stop request really stops this child.
        SignalFdStopSignals signals;
        bool continued = false;
        signals.setHandler([&](StopTransition transition) {
            continued = transition == StopTransition::didContinue;
            const char said = continued ? 'c' : 's';
            [[maybe_unused]] const auto written = ::write(answers[1], &said, 1);
        });
        ::raise(SIGTSTP);
        // The first pass reads SIGTSTP and stops inside readPending; after SIGCONT the loop goes
        // on until the handler has heard of it.
        while (!continued) {
            pollfd ready{.fd = signals.descriptor(), .events = POLLIN, .revents = 0};
            ::poll(&ready, 1, 5000);
            signals.readPending();
        }
        ::_exit(0);
    }
    ::close(answers[1]);
    int status = 0;
    // WUNTRACED makes waitpid return for a child that has stopped; without it the call would wait
    // for an exit that cannot come before SIGCONT.
    ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
    EXPECT_TRUE(WIFSTOPPED(status));
    char said = 0;
    // The byte was written before the stop, so it is already in the pipe. As the parent closed its
    // own writing end, a dead child would give end of file here, not a hang.
    ASSERT_EQ(::read(answers[0], &said, 1), 1);
    EXPECT_EQ(said, 's');

    ::kill(child, SIGCONT);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The pipe keeps the byte after the child has exited, so it can be read this late.
    ASSERT_EQ(::read(answers[0], &said, 1), 1);
    EXPECT_EQ(said, 'c');
    ::close(answers[0]);
}

} // namespace
} // namespace kestrune

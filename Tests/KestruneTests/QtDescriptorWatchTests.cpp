/*
 * Checks that a raised SIGTERM reaches a handler through a descriptor watched by Qt's event loop:
 * the watch calls readPending, which passes the signal on.
 */
#include "Kestrune/QtDescriptorWatch.hpp"
#include "Platform/SystemEvents/QuitSignals.hpp"
#include "Support/Eventually.hpp"

#include <QCoreApplication>
#include <csignal>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using testing::eventually;

TEST(QtDescriptorWatch, SigtermIsReadOnTheEventLoop) {
    SignalFdQuitSignals quitSignals;
    std::vector<QuitSignal> received;
    quitSignals.setHandler([&](QuitSignal signal) { received.push_back(signal); });
    QtDescriptorWatch watch(quitSignals.descriptor(), [&] { quitSignals.readPending(); });

    // The signal source has to exist by now, since SIGTERM's default action would end the test
    // process.
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_TRUE(eventually([&] { return !received.empty(); },
                           [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 5); }));
    EXPECT_THAT(received, ElementsAre(QuitSignal::terminate));
}

} // namespace
} // namespace kestrune

#include "Platform/Unix/DescriptorLimit.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kestrune {
namespace {

// In a child of its own, so that the test binary keeps its limits: a process started with the
// session's low soft limit ends up with all the hard limit allows.
TEST(DescriptorLimit, TheSoftLimitIsRaisedToTheHardOne) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit low{256, DescriptorLimit::current().hard};
        if (::setrlimit(RLIMIT_NOFILE, &low) != 0 || DescriptorLimit::current().soft != 256) {
            ::_exit(2);
        }
        const DescriptorLimit raised = DescriptorLimit::raiseToHardLimit();
        ::_exit(raised.soft == low.rlim_max && raised.hard == low.rlim_max && raised.soft > 256 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
} // namespace kestrune

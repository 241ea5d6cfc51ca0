/*
 * Checks that the environment reports a variable set in this process and an account home that
 * exists.
 */
#include "Platform/Session/Environment.hpp"

#include <cstdlib>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

namespace fs = std::filesystem;

TEST(ProcessEnvironmentTest, ReadsThisProcessAndItsAccount) {
    // The value holds an equals sign, so splitting the entry at its last one would fail.
    ASSERT_EQ(::setenv("KESTRUNE_PROBE", "a=b", 1), 0);
    const ProcessEnvironment environment;
    EXPECT_EQ(environment.variables().at("KESTRUNE_PROBE"), "a=b");
    const auto home = environment.accountHome();
    ASSERT_TRUE(home.has_value());
    EXPECT_TRUE(home->is_absolute());
    EXPECT_TRUE(fs::is_directory(*home)) << *home;
    ::unsetenv("KESTRUNE_PROBE");
}

} // namespace
} // namespace kestrune

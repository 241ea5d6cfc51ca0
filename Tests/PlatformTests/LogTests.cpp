/*
 * Checks that a logger's name is "Kestrune." plus its category, and that asking twice for one
 * category gives the same object.
 */
#include "Platform/Logging/Log.hpp"

#include <gtest/gtest.h>
#include <spdlog/logger.h>

namespace kestrune {
namespace {

TEST(Log, EachCategoryHasItsOwnLoggerUnderTheSubsystem) {
    EXPECT_EQ(logger(LogCategory::device).name(), "Kestrune.device");
    EXPECT_EQ(logger(LogCategory::presets).name(), "Kestrune.presets");
    EXPECT_EQ(&logger(LogCategory::engine), &logger(LogCategory::engine));
}

} // namespace
} // namespace kestrune

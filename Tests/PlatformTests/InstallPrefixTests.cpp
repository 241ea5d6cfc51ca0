/*
 * Checks how the install prefix is derived from a program's path, and that the running program can
 * be found.
 */
#include "Platform/Files/InstallPrefix.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(InstallPrefixTest, AProgramInABinFolderHasThePrefixAboveIt) {
    // An absolute path directly inside bin gives the folder above it, so /usr/bin/kestrune gives
    // /usr. A relative path gives none, even with bin in it.
    const struct {
        const char* program;
        std::optional<std::filesystem::path> prefix;
    } cases[] = {
        {"/usr/bin/kestrune", "/usr"},
        {"/usr/local/bin/kestrune", "/usr/local"},
        {"/tmp/stage/usr/local/bin/kestrune", "/tmp/stage/usr/local"},
        {"/home/ana/kestrune/build/default/Sources/Kestrune/kestrune", std::nullopt},
        {"bin/kestrune", std::nullopt},
        {"/kestrune", std::nullopt},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(installPrefixOf(each.program), each.prefix) << each.program;
    }
    EXPECT_TRUE(runningProgram().has_value());
    // Tied to the name of the test binary.
    EXPECT_EQ(runningProgram()->filename(), "PlatformTests");
}

} // namespace
} // namespace kestrune

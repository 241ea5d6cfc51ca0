/*
 * Runs the key mapping tool inside the test process on a store kept in a temporary folder, then
 * reads that store's records to see what the tool wrote. The tool and the test share nothing but
 * the folder and the error stream. Exit codes tell the outcomes apart: 0 for done, 64 for an
 * unknown command, 65 for unreadable or incomplete texts, and 1 when neither an argument nor the
 * environment leads to a folder.
 */
#include "DeviceSimulator/KeyMappingTool.hpp"
#include "DeviceSimulator/SimulatedKeyMappingStore.hpp"
#include "Support/FixedEnvironment.hpp"
#include "Support/TemporaryFolder.hpp"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace fs = std::filesystem;

class KeyMappingToolTest : public ::testing::Test {
protected:
    // Services 1 and 2 share a vendor and a product, so one matching covers both. Service 3
    // differs in the product alone and starts with an entry, so that a write straying to it shows.
    KeyMappingToolTest() {
        store_.addService(0x3554, 0xFA09, 1);
        store_.addService(0x3554, 0xFA09, 2);
        store_.addService(0x3554, 0xFA0A, 3);
        store_.write(3, {{5, 6}});
    }

    // Puts `--store` and the folder ahead of the given arguments, and passes an empty environment
    // so that the machine's own variables can't change the result.
    int run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--store", folder_.path().string()});
        return runKeyMappingTool(arguments, FixedEnvironment({}), errors_);
    }

    testing::TemporaryFolder folder_;
    SimulatedKeyMappingStore store_{folder_.path()};
    std::ostringstream errors_;
};

TEST_F(KeyMappingToolTest, WritesTheMappingToEveryMatchingService) {
    const std::string mapping =
        R"({"UserKeyMapping":[{"HIDKeyboardModifierMappingSrc":0x70000003A,"HIDKeyboardModifierMappingDst":0x70000003B},)"
        R"({"HIDKeyboardModifierMappingSrc":0xC000000E2,"HIDKeyboardModifierMappingDst":0x0}]})";
    EXPECT_EQ(run({"property", "--matching", R"({"VendorID":0x3554,"ProductID":0xFA09})", "--set", mapping}),
              0);
    // A destination of 0 stays an entry of its own rather than being dropped.
    const std::vector<SimulatedMappingEntry> expected = {{0x70000003A, 0x70000003B}, {0xC000000E2, 0}};
    EXPECT_EQ(store_.record(1)->entries, expected);
    EXPECT_EQ(store_.record(2)->entries, expected);
    EXPECT_THAT(store_.record(3)->entries, ElementsAre(SimulatedMappingEntry{5, 6}));

    // An empty list replaces the two entries written above; it doesn't add to them.
    EXPECT_EQ(run({"property", "--matching", R"({"VendorID":0x3554,"ProductID":0xFA09})", "--set",
                   R"({"UserKeyMapping":[]})"}),
              0);
    EXPECT_THAT(store_.record(1)->entries, IsEmpty());
}

TEST_F(KeyMappingToolTest, RefusesOtherArgumentsAndUnreadableTexts) {
    EXPECT_EQ(run({"list"}), 64);
    EXPECT_EQ(run({"property", "--matching", R"({"VendorID":0x3554})", "--set", R"({"UserKeyMapping":[]})"}),
              65);
    EXPECT_EQ(run({"property", "--matching", R"({"VendorID":0x3554,"ProductID":0xFA09})", "--set",
                   R"({"UserKeyMapping":[{"HIDKeyboardModifierMappingSrc":0xZZ}]})"}),
              65);
    // The matching text lacks its closing brace.
    EXPECT_EQ(run({"property", "--matching", R"({"VendorID":0x3554,"ProductID":0xFA09)", "--set", "{}"}), 65);
    EXPECT_THAT(store_.record(1)->entries, IsEmpty());
    EXPECT_FALSE(errors_.str().empty());
}

// Told no folder, the tool must find the mapping where the application keeps it, or a key the
// application took stays silenced after a crash.
TEST(KeyMappingToolDefaultFolderTest, RestoresTheMappingTheApplicationWrites) {
    const testing::TemporaryFolder home;
    const fs::path configHome = home.path() / "settings";
    SimulatedKeyMappingStore store(
        SimulatedKeyMappingStore::folderIn(configHome / SimulatedKeyMappingStore::supportFolderName));
    store.addService(0x3554, 0xFA09, 1);
    store.write(1, {{5, 6}});
    std::ostringstream errors;

    // The store lies under `settings`, not under a usual name in HOME, so the tool has to follow
    // XDG_CONFIG_HOME to find it.
    const FixedEnvironment environment(
        {{"HOME", home.path().string()}, {"XDG_CONFIG_HOME", configHome.string()}});
    EXPECT_EQ(runKeyMappingTool({"property", "--matching", R"({"VendorID":0x3554,"ProductID":0xFA09})",
                                 "--set", R"({"UserKeyMapping":[]})"},
                                environment, errors),
              0)
        << errors.str();
    EXPECT_THAT(store.record(1)->entries, IsEmpty());

    EXPECT_EQ(runKeyMappingTool({"property", "--matching", R"({"VendorID":0x3554,"ProductID":0xFA09})",
                                 "--set", R"({"UserKeyMapping":[]})"},
                                FixedEnvironment({}), errors),
              1);
}

} // namespace
} // namespace kestrune

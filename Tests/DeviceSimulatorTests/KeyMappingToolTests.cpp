#include "DeviceSimulator/KeyMappingTool.hpp"
#include "DeviceSimulator/SimulatedKeyMappingStore.hpp"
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
    KeyMappingToolTest() {
        store_.addService(0x3554, 0xFA09, 1);
        store_.addService(0x3554, 0xFA09, 2);
        store_.addService(0x3554, 0xFA0A, 3);
        store_.write(3, {{5, 6}});
    }

    int run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--store", folder_.path().string()});
        return runKeyMappingTool(arguments, errors_);
    }

    testing::TemporaryFolder folder_;
    SimulatedKeyMappingStore store_{folder_.path()};
    std::ostringstream errors_;
};

TEST_F(KeyMappingToolTest, WritesTheMappingToEveryMatchingService) {
    EXPECT_EQ(
        run({"property", "--matching", R"({"VendorID":0x3554,"ProductID":0xFA09})", "--set",
             R"({"UserKeyMapping":[{"HIDKeyboardModifierMappingSrc":0x70000003A,"HIDKeyboardModifierMappingDst":0x70000003B},)"
             R"({"HIDKeyboardModifierMappingSrc":0xC000000E2,"HIDKeyboardModifierMappingDst":0x0}]})"}),
        0);
    const std::vector<SimulatedMappingEntry> expected = {{0x70000003A, 0x70000003B}, {0xC000000E2, 0}};
    EXPECT_EQ(store_.record(1)->entries, expected);
    EXPECT_EQ(store_.record(2)->entries, expected);
    EXPECT_THAT(store_.record(3)->entries, ElementsAre(SimulatedMappingEntry{5, 6}));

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
    EXPECT_EQ(run({"property", "--matching", R"({"VendorID":0x3554,"ProductID":0xFA09)", "--set", "{}"}), 65);
    EXPECT_THAT(store_.record(1)->entries, IsEmpty());
    EXPECT_FALSE(errors_.str().empty());
}

} // namespace
} // namespace kestrune

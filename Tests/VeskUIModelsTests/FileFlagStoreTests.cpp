/*
 * Checks a store of boolean flags kept in preferences.json inside a support folder. Each change is
 * written to the file, and a second store opened on the same folder shows what really reached the
 * disk, apart from what the first one holds in memory. The remaining tests cover contents that
 * cannot be used, a file that must not be replaced, and a write that fails.
 */
#include "Support/FaultyFileSystem.hpp"
#include "Support/TemporaryFolder.hpp"
#include "VeskUI/Services/FileFlagStore.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace kestrune {
namespace {

constexpr std::string_view wearKey = "dev.kestrune.lights.wearNoticeAcknowledged";

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before a store reads it.
void writeText(const std::filesystem::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary) << text;
}

TEST(FileFlagStoreTests, FlagsLastAcrossRunsInAPrivateFileOfTheSupportFolder) {
    testing::TemporaryFolder temporary;
    // This subfolder does not exist yet: the store has to create it at the first change.
    const auto support = temporary / "Kestrune";
    {
        FileFlagStore flags(support);
        EXPECT_FALSE(flags.boolForKey(wearKey));
        EXPECT_FALSE(std::filesystem::exists(flags.file())) << "reading alone writes nothing";
        flags.set(true, wearKey);
        flags.set(true, "b");
        flags.set(false, "b");
    }
    // The exact text matters: keys are sorted, and "b" stays as an explicit false although it was
    // switched off again.
    EXPECT_EQ(testing::contentOf(support / "preferences.json"),
              "{\n  \"b\": false,\n  \"dev.kestrune.lights.wearNoticeAcknowledged\": true\n}\n");
    struct stat status{};
    ASSERT_EQ(::stat((support / "preferences.json").c_str(), &status), 0);
    // The mask leaves only the permission bits. 0600 lets the owner read and write and nobody
    // else.
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    const FileFlagStore again(support);
    EXPECT_TRUE(again.boolForKey(wearKey));
    EXPECT_FALSE(again.boolForKey("b"));
    EXPECT_FALSE(again.boolForKey("never set"));
}

// Three kinds of damage: text that does not parse, valid JSON that is not an object, and an object
// with values of other types. In the last, the boolean is still honoured and survives the rewrite,
// while the number 1 does not count as true.
TEST(FileFlagStoreTests, DamagedFileReadsAsNoFlagsAndIsReplacedAtTheNextChange) {
    struct Case {
        std::string_view contents;
        bool keptFlag; // what "kept" reads before the change
    };
    const Case cases[] = {
        {"{not json", false},
        {"[true]", false},
        {"{\"kept\": true, \"number\": 1, \"text\": \"yes\", \"null\": null}", true},
    };
    for (const auto& [contents, keptFlag] : cases) {
        testing::TemporaryFolder support;
        writeText(support / "preferences.json", contents);
        FileFlagStore flags(support.path());
        EXPECT_EQ(flags.boolForKey("kept"), keptFlag) << contents;
        EXPECT_FALSE(flags.boolForKey("number")) << contents;
        flags.set(true, wearKey);
        EXPECT_EQ(FileFlagStore(support.path()).boolForKey(wearKey), true) << contents;
        EXPECT_EQ(FileFlagStore(support.path()).boolForKey("kept"), keptFlag) << contents;
    }
}

// Too large to be ours, or a folder in its place: what is there may matter to someone, so it stays.
TEST(FileFlagStoreTests, FileThatCannotBeReadIsNeverOverwritten) {
    testing::TemporaryFolder large;
    // The text is valid JSON, padded with 300 KiB of spaces, so only its size can be the reason
    // for refusing it.
    const std::string padding = "{\"kept\": true" + std::string(300 * 1024, ' ') + "}";
    writeText(large / "preferences.json", padding);
    testing::TemporaryFolder folder;
    std::filesystem::create_directory(folder / "preferences.json");

    for (const auto* support : {&large, &folder}) {
        FileFlagStore flags(support->path());
        flags.set(true, wearKey);
        EXPECT_TRUE(flags.boolForKey(wearKey)) << "the change holds for this run";
    }
    EXPECT_EQ(testing::contentOf(large / "preferences.json"), padding);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "preferences.json"));
}

TEST(FileFlagStoreTests, FailedWriteKeepsTheOldFileAndTheNewValueForThisRun) {
    testing::TemporaryFolder support;
    auto files = std::make_shared<FaultyFileSystem>();
    FileFlagStore flags(support.path(), files);
    flags.set(true, "a");
    // Set after "a" was written, so the fault hits only the second change. The old file with "a"
    // must come through that failed write whole.
    files->failWritesAfter(0);
    flags.set(true, wearKey);
    EXPECT_TRUE(flags.boolForKey(wearKey));
    files->clearFaults();
    const FileFlagStore again(support.path());
    EXPECT_TRUE(again.boolForKey("a"));
    EXPECT_FALSE(again.boolForKey(wearKey));
}

} // namespace
} // namespace kestrune

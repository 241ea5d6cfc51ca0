// The snapshot file: saved once, never overwritten, the key table added once.

#include "LightingTestValues.hpp"
#include "Support/FaultyFileSystem.hpp"
#include "VeskLighting/Client/LightingSnapshotStore.hpp"
#include "VeskLighting/Failures/LightingFailure.hpp"
#include "VeskLighting/Failures/LightingFailureText.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using testing::blockWith;

// Gives each test a store in a folder of its own, with a clock the test can move and a file system
// that can be made to fail. Members are built in the order declared, so folder, clock and files
// must stay ahead of the store that uses them.
class LightingSnapshotStoreTest : public ::testing::Test {
protected:
    // The seed and the test's name keep tests, and runs with different seeds, out of each other's
    // files.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("kestrune-snapshot-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::chrono::system_clock::time_point clock =
        std::chrono::sys_days{std::chrono::March / 1 / 2025} + 9h + 30min;
    std::shared_ptr<FaultyFileSystem> files = std::make_shared<FaultyFileSystem>();
    // The lambda captures the fixture and reads clock at each call, so a test that advances clock
    // changes the time the store sees.
    LightingSnapshotStore store{folder / "Kestrune", [this] { return clock; }, files};

    // remove_all accepts a folder that was not created, so a test that saved nothing needs no
    // special case.
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Returns the raw text, so that tests can show a file was left exactly as it was; parsing
    // would hide changes in layout.
    std::string fileText() const {
        std::ifstream in(store.fileURL());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    nlohmann::json file() const { return nlohmann::json::parse(fileText()); }
    // Writes past the store to plant records that it would not produce itself. The temporary
    // stream closes at the end of its statement, so the text is on file before the store reads it.
    void writeFile(const nlohmann::json& tree) {
        std::filesystem::create_directories(store.directory());
        std::ofstream(store.fileURL()) << tree.dump();
    }
    // The least that loads: no device identifiers and no key table, which the tests add when they
    // need them.
    nlohmann::json validRecord() const {
        return {{"version", 1},
                {"savedAt", "2025-03-01T09:30:00Z"},
                {"block", LightingHex::format(blockWith({{10, 1}}).bytes())}};
    }
    LightingClientError unreadable(std::string reason) const {
        return LightingClientError::SnapshotUnreadable{std::move(reason)};
    }
};

TEST_F(LightingSnapshotStoreTest, TheFirstSaveWritesTheBlockAndLaterOnesKeepIt) {
    // A missing file is a success holding no snapshot, not an error.
    EXPECT_EQ(store.load().value(), std::nullopt);
    const LEDSettingsBlock first = blockWith({{10, 1}});
    EXPECT_EQ(store.saveIfAbsent(first, LightingDeviceID{0x3554, 0xFA09}).value(),
              SnapshotSaveOutcome::saved());
    const auto json = file();
    EXPECT_EQ(json["version"], 1);
    // 13652 is 0x3554 and 64009 below is 0xFA09: the identifiers are stored as plain numbers.
    EXPECT_EQ(json["vendorID"], 13652);
    EXPECT_EQ(json["productID"], 64009);
    EXPECT_EQ(json["savedAt"], "2025-03-01T09:30:00Z");
    // 128 bytes make 256 hexadecimal digits and 127 spaces between them, 383 characters.
    EXPECT_EQ(json["block"].get<std::string>().size(), 383u);
    EXPECT_FALSE(json.contains("keyColors"));
    // The order is looked up in the text because a parsed nlohmann::json object sorts its keys and
    // would not show how they were written.
    EXPECT_LT(fileText().find("\"block\""), fileText().find("\"version\""));

    const std::string before = fileText();
    const auto savedAt = store.load().value()->savedAt;
    // With the clock an hour on and another block and device offered, a rewrite would show in the
    // text; the outcome must carry the first save's time.
    clock += 1h;
    EXPECT_EQ(store.saveIfAbsent(blockWith({{10, 2}}), LightingDeviceID{1, 2}).value(),
              SnapshotSaveOutcome::keptExisting(savedAt));
    EXPECT_EQ(fileText(), before);
    EXPECT_EQ(store.load().value()->block, first);
}

TEST_F(LightingSnapshotStoreTest, TheDeviceNeedsBothIdentifiers) {
    ASSERT_TRUE(store.saveIfAbsent(blockWith({{10, 1}}), std::nullopt));
    EXPECT_FALSE(file().contains("vendorID"));
    EXPECT_EQ(store.load().value()->device, std::nullopt);
    // A vendor without a product still loads, but as a snapshot with no device.
    auto record = validRecord();
    record["vendorID"] = 13652;
    writeFile(record);
    EXPECT_EQ(store.load().value()->device, std::nullopt);
}

TEST_F(LightingSnapshotStoreTest, TheKeyTableIsAddedOnceAndOnlyBesideABlock) {
    const KeyColorTable table = KeyColorTable::make(std::vector<std::uint8_t>(378, 0x11)).value();
    // The table is refused when there is no block to join, and the attempt must not create a file.
    EXPECT_EQ(store.saveKeyColorsIfAbsent(table).error(),
              LightingClientError(LightingClientError::SnapshotNotSaved{
                  "não há retrato do bloco de luz a que juntar a tabela de cores"}));
    EXPECT_FALSE(std::filesystem::exists(store.fileURL()));

    auto record = validRecord();
    // An unknown key does not stop the record from loading, but it is gone once the table is
    // added: the file is written again from the fields the store knows.
    record["extra"] = true;
    writeFile(record);
    EXPECT_EQ(store.saveKeyColorsIfAbsent(table).value(), SnapshotSaveOutcome::saved());
    const auto json = file();
    // 378 bytes make 756 digits and 377 spaces, 1133 characters.
    EXPECT_EQ(json["keyColors"].get<std::string>().size(), 1133u);
    EXPECT_EQ(json["savedAt"], "2025-03-01T09:30:00Z");
    EXPECT_FALSE(json.contains("extra"));
    EXPECT_EQ(store.load().value()->keyColors, table);
    EXPECT_FALSE(store.saveKeyColorsIfAbsent(table).value().wasSaved());
}

TEST_F(LightingSnapshotStoreTest, AnOutdatedKeyTableReadsAsNoneAndIsReplaced) {
    auto record = validRecord();
    // A table of 384 bytes, where 378 are expected, does not spoil the snapshot: the block loads,
    // the old length is reported, and asking for the colours fails with that length. Saving then
    // treats the table as absent and replaces it.
    record["keyColors"] = LightingHex::format(std::vector<std::uint8_t>(384, 1));
    writeFile(record);
    const auto snapshot = store.load().value();
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->outdatedKeyColorsLength, 384);
    EXPECT_EQ(snapshot->requireKeyColors().error(),
              LightingClientError(LightingClientError::OutdatedKeyColorSnapshot{384}));
    const KeyColorTable table = KeyColorTable::make(std::vector<std::uint8_t>(378, 2)).value();
    EXPECT_TRUE(store.saveKeyColorsIfAbsent(table).value().wasSaved());
    EXPECT_EQ(store.load().value()->requireKeyColors().value(), table);
}

TEST_F(LightingSnapshotStoreTest, AFileThatCannotBeUsedIsReportedAndNeverOverwritten) {
    const auto withBlock = [&](const LEDSettingsBlock& block) {
        auto record = validRecord();
        record["block"] = LightingHex::format(block.bytes());
        return record;
    };
    auto version2 = validRecord();
    version2["version"] = 2;
    auto notHex = validRecord();
    notHex["block"] = "ZZ";
    auto badTable = validRecord();
    // Two bytes are neither the current length nor the outdated 384, so here the whole record is
    // refused.
    badTable["keyColors"] = "01 02";
    auto fractional = validRecord();
    fractional["savedAt"] = "2025-03-01T09:30:00.5Z";
    const struct {
        nlohmann::json record;
        std::string reason;
    } cases[] = {
        {version2, "formato não reconhecido"},
        {notHex, "formato não reconhecido"},
        {badTable, "tabela de cores por tecla inválida: " +
                       LightingFailureText::text(LightingError(LightingError::WrongKeyColorTableLength{2}),
                                                 AppLanguage::portuguese)},
        {withBlock(blockWith({{10, 250}})), "efeito 250 fora da tabela"},
    };
    for (const auto& c : cases) {
        writeFile(c.record);
        const std::string before = fileText();
        EXPECT_EQ(store.load().error(), unreadable(c.reason));
        // Saving meets the same error as loading. Taking an unusable file for a missing one would
        // overwrite what it holds.
        EXPECT_EQ(store.saveIfAbsent(blockWith({{10, 1}}), std::nullopt).error(), unreadable(c.reason));
        EXPECT_EQ(fileText(), before);
    }
    // A time with fractions of a second and a record without a block are refused too; the kind
    // alone is compared, leaving the wording of the reason open.
    for (const auto& record : {fractional, nlohmann::json{{"version", 1}}}) {
        writeFile(record);
        EXPECT_EQ(store.load().error().kind(), LightingClientErrorKind::snapshotUnreadable);
    }
    // Effect 250 was refused above with byte 9 at 0. With byte 9 at 1 the same effect number is
    // accepted.
    writeFile(withBlock(blockWith({{9, 1}, {10, 250}})));
    EXPECT_TRUE(store.load().value());
}

TEST_F(LightingSnapshotStoreTest, ASaveThatCannotBeWrittenLeavesNothingHalfDone) {
    EXPECT_EQ(store.saveIfAbsent(blockWith({{10, 250}}), std::nullopt).error(),
              LightingClientError(LightingClientError::SnapshotNotSaved{"o efeito 250 não está na tabela"}));
    files->failWritesAfter(10);
    const auto failed = store.saveIfAbsent(blockWith({{10, 1}}), std::nullopt);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().kind(), LightingClientErrorKind::snapshotNotSaved);
    // Faults are cleared first so that load() runs normally. It must then find no snapshot, since
    // a partly written file would be reported as unreadable instead.
    files->clearFaults();
    EXPECT_EQ(store.load().value(), std::nullopt);

    // A file where a folder should be: there is no snapshot to check, and none can be made.
    std::ofstream(folder / "blocked") << "not a folder\n";
    const LightingSnapshotStore beneathAFile{folder / "blocked" / "Kestrune", [this] { return clock; },
                                             files};
    // Loading takes a path beneath a plain file as an absent snapshot, so the obstacle shows when
    // saving.
    EXPECT_EQ(beneathAFile.load().value(), std::nullopt);
    const auto blocked = beneathAFile.saveIfAbsent(blockWith({{10, 1}}), std::nullopt);
    ASSERT_FALSE(blocked);
    EXPECT_EQ(blocked.error().kind(), LightingClientErrorKind::snapshotNotSaved);
}

} // namespace
} // namespace kestrune

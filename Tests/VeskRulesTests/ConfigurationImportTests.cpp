/*
 * Checks how a chosen file is read for import and how it replaces the store's configuration. Each
 * test works in a temporary folder of its own, with the store's files under Kestrune and real file
 * access. The reading tests call readForImport() and compare its errors, sentence included. The
 * last two involve the store: an accepted import makes a backup and returns a configuration, and
 * install() then puts it in place and lets saving resume.
 */
#include "ConfigurationSamples.hpp"
#include "Platform/Files/LocalFileSystem.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/Configuration/ConfigurationImport.hpp"
#include "VeskRules/L10n.hpp"

#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

namespace kestrune {
namespace {

namespace fs = std::filesystem;

using testing::noon;

std::string document(int version, std::string_view name = "Trabalho") {
    // Doubled braces are literal braces to fmt; the two single pairs take the version and the
    // name. The name goes in unescaped, so it must hold no quotes or backslashes.
    return fmt::format(
        R"({{"schemaVersion": {}, "inputMap": {{"usages": {{}}}}, "hasCompletedOnboarding": true,
        "showsModeHUD": true, "profiles": [{{"id": "00000000-0000-4000-8000-000000000001",
        "kind": {{"type": "global"}}, "keys": {{}}, "customName": "{}"}}]}})",
        version, name);
}

fs::path temporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "kestrune-import-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a writable buffer, and pattern
    // names the new folder afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("no temporary folder");
    }
    return pattern;
}

class ConfigurationImportTest : public ::testing::Test {
protected:
    void SetUp() override { clock_->setWallNow(noon); }
    void TearDown() override { fs::remove_all(root_); }

    fs::path put(const std::string& name, std::string_view contents) const {
        const fs::path path = root_ / name;
        // Lets a name contain a folder, as in Kestrune/config.json.
        fs::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the contents are written out
        // before the path is returned.
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }
    static std::string contents(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    std::size_t importBackups() const {
        std::size_t count = 0;
        for (const ConfigurationBackup& backup : store_.backups()) {
            count += backup.kind == ConfigurationBackupKind::beforeImport ? 1 : 0;
        }
        return count;
    }
    static std::expected<Configuration, ConfigurationStoreError> read(const fs::path& path) {
        const L10n::LanguageScope english(AppLanguage::english, {});
        return ConfigurationImport::readForImport(LocalFileSystem{}, path);
    }

    // Members are built in declaration order and store_ uses both root_ and clock_, so it must
    // stay below them.
    fs::path root_ = temporaryFolder();
    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
    ConfigurationStore store_{root_ / "Kestrune", std::make_shared<LocalFileSystem>(), clock_,
                              std::make_shared<SequenceUuidGenerator>(500)};
};

TEST_F(ConfigurationImportTest, SizeLimitIsOneMebibyteExactly) {
    const std::string base = document(9);
    // Trailing spaces are valid in JSON, so the padding brings the file to exactly 1024 times 1024
    // bytes without changing what it says.
    const fs::path exact = put("exact.json", base + std::string(1048576 - base.size(), ' '));
    ASSERT_EQ(fs::file_size(exact), 1048576U);
    ASSERT_TRUE(read(exact).has_value());
    EXPECT_EQ(read(exact)->profiles.front().customName, "Trabalho");

    // One byte more is refused. The size shown is rounded up: 1048577 bytes are just over 1024 KB
    // and appear as 1025.
    const fs::path over = put("over.json", base + std::string(1048577 - base.size(), ' '));
    EXPECT_EQ(read(over),
              std::unexpected(ConfigurationStoreError::invalid(
                  "This file is too large to be a configuration (1025 KB; the limit is 1024 KB).")));
}

TEST_F(ConfigurationImportTest, OnlyRegularLocalFilesAreRead) {
    const auto notRegular =
        std::unexpected(ConfigurationStoreError::invalid("This item is not a regular file."));
    const fs::path fifo = root_ / "pipe.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(read(fifo), notRegular); // no writer: a blocking open would hang here
    fs::create_directories(root_ / "folder.json");
    EXPECT_EQ(read(root_ / "folder.json"), notRegular);
    EXPECT_EQ(read("https://example.com/config.json"),
              std::unexpected(ConfigurationStoreError::invalid(
                  "I only open files that are on this computer, not links from the internet.")));
    // A missing file is reported as unreadable, with its path, not as invalid like the cases
    // above.
    const fs::path missing = root_ / "missing.json";
    EXPECT_EQ(read(missing), std::unexpected(ConfigurationStoreError::unreadable(missing.string())));
}

TEST_F(ConfigurationImportTest, RefusesTheFirstTextProblem) {
    const fs::path file = put("long.json", document(9, std::string(101, 'a')));
    EXPECT_EQ(read(file), std::unexpected(ConfigurationStoreError::invalid(
                              "The name of a profile is longer than 100 characters.")));
}

TEST_F(ConfigurationImportTest, NewerSchemaChangesNothing) {
    // Gives the store a current file, so the count of zero backups below does not come from having
    // nothing to back up.
    put("Kestrune/config.json", document(9));
    const fs::path newer = put("newer.json", document(10));
    EXPECT_EQ(ConfigurationImport::importConfiguration(store_, newer, noon),
              std::unexpected(ConfigurationStoreError::unsupportedVersion(10)));
    EXPECT_EQ(importBackups(), 0U);
    EXPECT_FALSE(store_.saveGate().isBlocked());
}

TEST_F(ConfigurationImportTest, TheGateOpensOnlyWhenTheImportIsInstalled) {
    // A file a newer version wrote: the store works on the factory configuration and saves nothing.
    const std::string protectedFile = document(12);
    const fs::path current = put("Kestrune/config.json", protectedFile);
    // Loading the version 12 file is what closes the gate; the remaining steps depend on it.
    const ConfigurationLoadOutcome outcome = store_.loadOutcome(noon);
    ASSERT_TRUE(store_.saveGate().isBlocked());
    const Configuration fallback = store_.load().value_or(Configuration{});

    const fs::path chosen = put("chosen.json", document(9, "Importado"));
    const auto imported = ConfigurationImport::importConfiguration(store_, chosen, noon);
    ASSERT_TRUE(imported.has_value());
    EXPECT_EQ(imported->profiles.front().customName, "Importado");
    // The backup is already made by the import, before install() is called.
    EXPECT_EQ(importBackups(), 1U);

    // The user cancels the review: the fallback configuration still cannot overwrite the file.
    EXPECT_TRUE(store_.saveGate().isBlocked());
    EXPECT_EQ(store_.save(fallback), false);
    // Compares the contents on disk: the refused save must leave the newer file untouched.
    EXPECT_EQ(contents(current), protectedFile);

    // Accepted: installed, and from then on saved as usual.
    const auto installed = ConfigurationImport::install(store_, *imported);
    ASSERT_TRUE(installed.has_value()) << installed.error().description();
    EXPECT_FALSE(store_.saveGate().isBlocked());
    EXPECT_EQ(store_.load(), *imported);
    (void)outcome;
}

} // namespace
} // namespace kestrune

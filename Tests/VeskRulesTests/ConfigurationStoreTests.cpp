/*
 * Checks the configuration store against real files in a temporary folder: saving, decoding,
 * loading at start-up, backups, restoring and the default location. The fixture gives each test
 * its own root, plus a file system that fails on demand, a clock set to noon and a sequence of
 * identifiers, which the stores it makes share. A test usually puts bytes on disk, loads or saves,
 * then compares the outcome, the save gate and the bytes left behind. Order matters: a load
 * settles whether later saves may write, and injected faults have to be cleared before a write is
 * expected to succeed.
 */
#include "ConfigurationSamples.hpp"
#include "Support/FaultyFileSystem.hpp"
#include "Support/FixedEnvironment.hpp"
#include "VeskRules/Configuration/ConfigurationLimits.hpp"
#include "VeskRules/Configuration/ConfigurationRoutines.hpp"
#include "VeskRules/Configuration/ConfigurationStore.hpp"
#include "VeskRules/L10n.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrune {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

using testing::noon;

// A terminal of this process's own, a device that belongs to whoever runs the test.
class OwnTerminal {
public:
    // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test process.
    OwnTerminal()
        : descriptor_(::posix_openpt(O_RDWR | O_NOCTTY)) {
        // The path is set only when the descriptor is open, granted and unlocked, so a failure at
        // any step leaves it empty, which the tests assert against. ptsname returns a buffer that
        // a later call may overwrite, hence the copy into path_ at once.
        if (descriptor_ >= 0 && ::grantpt(descriptor_) == 0 && ::unlockpt(descriptor_) == 0) {
            path_ = ::ptsname(descriptor_);
        }
    }
    // Closing this side takes the terminal away, so the object must outlive each use of its path.
    ~OwnTerminal() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    // A copy would hold the same descriptor and close it a second time.
    OwnTerminal(const OwnTerminal&) = delete;
    OwnTerminal& operator=(const OwnTerminal&) = delete;

    // Empty when none could be opened.
    const fs::path& path() const { return path_; }

private:
    // Negative when no terminal could be opened; the destructor then has nothing to close.
    int descriptor_;
    fs::path path_;
};

// A device of the user's own that a read would never finish: /dev/zero is one for root only, every
// device but a terminal it opens being root's; for another user it is that terminal.
fs::path endlessDeviceOfOwn(const OwnTerminal& terminal) {
    // The path is returned by value, but for a user other than root the device behind it lasts
    // only as long as the terminal passed in.
    return ::geteuid() == 0 ? fs::path("/dev/zero") : terminal.path();
}

// GoogleTest builds a new fixture for each test, so no file, fault, gate or identifier carries
// over from one test to the next.
class ConfigurationStoreTest : public ::testing::Test {
protected:
    // Static because it runs as the initialiser of root_, before the other members exist.
    static fs::path temporaryFolder() {
        std::string pattern = (fs::temp_directory_path() / "kestrune-store-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable string, and the
        // same string then holds the real name.
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("no temporary folder");
        }
        return pattern;
    }
    // Backup names carry the time to the second, so a fixed clock makes them predictable: noon
    // gives the stamp 20250314-120000.
    void SetUp() override { clock_->setWallNow(noon); }
    // remove_all deletes symbolic links themselves and does not follow them, which matters because
    // some tests link to devices or system files outside the root.
    void TearDown() override { fs::remove_all(root_); }

    // A folder below the root that the fixture does not create, so a test can tell whether the
    // store made it.
    fs::path folder() const { return root_ / "Kestrune"; }
    // Stores made here share the file system, the clock and the identifiers, so a fault set
    // through files_ reaches each of them, including one made later to play the next start.
    ConfigurationStore makeStore(fs::path folder) const {
        return ConfigurationStore(std::move(folder), files_, clock_, ids_);
    }
    fs::path configPath() const { return store_.configurationPath(); }

    // Writes with the standard library and not through files_, so injected faults do not touch it.
    // It replaces what was there, creates missing parent folders and, when the path is a link,
    // writes to the link's target.
    void put(const fs::path& path, std::string_view contents) const {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << contents;
    }
    // Also reads past the injected faults. A file that is missing or cannot be opened gives an
    // empty string, not an error.
    static std::string contents(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // The folder's entries, sorted.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder())) {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no defined order, so without the sort the comparisons would
        // depend on the file system.
        std::ranges::sort(names);
        return names;
    }
    // Looks at the folder again on each call, so it also sees copies made by other stores on the
    // same folder. The order of backups(), newest first, is kept.
    std::vector<ConfigurationBackup> backupsOf(ConfigurationBackupKind kind) const {
        std::vector<ConfigurationBackup> found = store_.backups();
        std::erase_if(found, [&](const ConfigurationBackup& backup) { return backup.kind != kind; });
        return found;
    }
    // Left in the store's own order, unlike entries(), so that a test can check the order itself.
    std::vector<std::string> backupNames() const {
        std::vector<std::string> names;
        for (const ConfigurationBackup& backup : store_.backups()) {
            names.push_back(backup.path.filename().string());
        }
        return names;
    }

    // Builds a small document with a single global profile. The extra text goes in right after
    // showsModeHUD and must begin with a comma, as in document(9, ", \"lightStyles\": 3"). Doubled
    // braces are how fmt writes a literal one; only the two single pairs are filled in.
    static std::string document(int version, std::string_view extra = "") {
        return fmt::format(
            R"({{"schemaVersion": {}, "inputMap": {{"usages": {{}}}}, "hasCompletedOnboarding": true,
            "showsModeHUD": true{}, "profiles": [{{"id": "00000000-0000-4000-8000-000000000001",
            "kind": {{"type": "global"}}, "keys": {{}}}}]}})",
            version, extra);
    }

    fs::path root_ = temporaryFolder();
    std::shared_ptr<FaultyFileSystem> files_ = std::make_shared<FaultyFileSystem>();
    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
    std::shared_ptr<SequenceUuidGenerator> ids_ = std::make_shared<SequenceUuidGenerator>(500);
    // Must stay last: makeStore reads root_, files_, clock_ and ids_, and members are initialised
    // in the order they are declared.
    ConfigurationStore store_ = makeStore(folder());
};

// Saving, exporting and the gate.

TEST_F(ConfigurationStoreTest, SaveCreatesPrivateFoldersAndFileAndHonoursTheSharedGate) {
    // Neither "a" nor "b" exists, nor the folder above them, so the save has to create the whole
    // chain.
    const ConfigurationStore nested = makeStore(folder() / "a" / "b");
    const Configuration configuration = testing::richConfiguration();
    // A save has three results: true when it went through, false when the gate held it back, and
    // an error when it was tried and failed. Comparing with true rules out the other two.
    EXPECT_EQ(nested.save(configuration), true);
    EXPECT_EQ(ConfigurationStore::decode(contents(nested.configurationPath())), configuration);
    struct stat status{};
    ASSERT_EQ(::stat(nested.configurationPath().c_str(), &status), 0);
    // The mask drops the file type bits that st_mode also holds, leaving the permissions: owner
    // only, for the file and for its folder.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(nested.directory().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    // A copied store shares the gate of the one it came from, so blocking through the copy must
    // stop a save through the original.
    const ConfigurationStore copy = nested;
    const std::string before = contents(nested.configurationPath());
    copy.saveGate().setBlocked(true);
    EXPECT_EQ(nested.save(Configuration::factory(*ids_)), false);
    EXPECT_EQ(contents(nested.configurationPath()), before);
    // Exporting does not pass through the gate and creates the missing "out" folder. The bytes
    // match those saved earlier because both come from the same configuration.
    EXPECT_TRUE(nested.exportConfiguration(configuration, root_ / "out" / "export.json").has_value());
    EXPECT_EQ(contents(root_ / "out" / "export.json"), before);
}

// A configuration kept in a synced folder and linked from the support folder.
TEST_F(ConfigurationStoreTest, SymlinkedConfigurationIsWrittenThroughToItsTarget) {
    // The target lies in another folder than the link. A save that renamed its new file over the
    // link would turn it into a plain file and leave the target at the old version.
    const fs::path target = root_ / "dotfiles" / "kestrune.json";
    put(target, document(9));
    fs::create_directories(folder());
    fs::create_symlink(target, configPath());
    ASSERT_EQ(store_.save(testing::richConfiguration()), true);
    EXPECT_TRUE(fs::is_symlink(configPath()));
    EXPECT_EQ(ConfigurationStore::decode(contents(target)), testing::richConfiguration());
}

// Covers the two stages where a write can fail: part-way through the bytes, and at the rename that
// puts the finished file in place. Comparing the folder's entries as well as the contents shows
// that neither stage leaves a temporary file, nor a state file from the failed saveModeState.
TEST_F(ConfigurationStoreTest, FailedWritesLeaveTheOldFileWholeAndNoTemporaryFile) {
    ASSERT_EQ(store_.save(testing::richConfiguration()), true);
    const std::string before = contents(configPath());
    const std::vector<std::string> entriesBefore = entries();

    files_->failWritesAfter(100); // the disk fills up part-way
    const auto full = store_.save(Configuration::factory(*ids_));
    ASSERT_FALSE(full.has_value());
    // The error can hold one of several types, and as<T>() gives null when it holds another, so
    // the pointer is checked before the code is read.
    ASSERT_NE(full.error().as<FileError>(), nullptr);
    EXPECT_EQ(full.error().as<FileError>()->code, ENOSPC);
    files_->clearFaults();
    files_->failRename();
    // Here the new bytes were written in full and only the rename fails; the old file must still
    // be the one in place.
    EXPECT_FALSE(store_.save(Configuration::factory(*ids_)).has_value());
    EXPECT_FALSE(store_.saveModeState({}).has_value());
    files_->clearFaults();

    EXPECT_EQ(contents(configPath()), before);
    EXPECT_EQ(entries(), entriesBefore);
}

// JSON has no way to write NaN, and the library's own writer turns it into null, which would lose
// the value without a word. The save must fail with a JsonWriteError before any file appears.
TEST_F(ConfigurationStoreTest, NonFiniteNumbersAreRefusedRatherThanWrittenAsNull) {
    Configuration configuration = Configuration::factory(*ids_);
    configuration.profiles[0].knobRotation = KnobRotation::fixed(
        KnobMode{ids_->next(), KnobFunction::of(KnobFunctionKind::zoom), std::nan(""), true});
    const auto saved = store_.save(configuration);
    ASSERT_FALSE(saved.has_value());
    EXPECT_NE(saved.error().as<JsonWriteError>(), nullptr);
    EXPECT_FALSE(fs::exists(configPath()));
}

// The reader.

TEST_F(ConfigurationStoreTest, ReaderProbesTheVersionBeforeAnythingElse) {
    // The body of this document is the same as a version 9 one, so the number alone causes the
    // refusal. In the next case "profiles" is also malformed, yet the error is still about the
    // version, which shows that it is looked at first.
    EXPECT_EQ(ConfigurationStore::decodeReport(document(10)).error(),
              ConfigurationStoreError::unsupportedVersion(10));
    EXPECT_EQ(ConfigurationStore::decodeReport(R"({"schemaVersion": 11, "profiles": 3})").error(),
              ConfigurationStoreError::unsupportedVersion(11));
    EXPECT_EQ(ConfigurationStore::decodeReport(document(0)).error(),
              ConfigurationStoreError::invalid("Versão de esquema inválida: 0."));
    EXPECT_EQ(ConfigurationStore::decodeReport(document(-1)).error(),
              ConfigurationStoreError::invalid("Versão de esquema inválida: -1."));
    // Empty text, text that is not JSON, a missing version, a version given as a string, and a
    // list at the top. Each must be invalid with some detail; the wording is left open.
    for (const char* text : {"", "not json", R"({"profiles": []})", R"({"schemaVersion": "9"})", "[9]"}) {
        const auto decoded = ConfigurationStore::decodeReport(text);
        ASSERT_FALSE(decoded.has_value()) << text;
        const auto* invalid = decoded.error().as<ConfigurationStoreError::Invalid>();
        ASSERT_NE(invalid, nullptr) << text;
        EXPECT_FALSE(invalid->detail.empty()) << text;
    }
}

// Separates three results of a successful read. A migration and a skipped item both count as
// changing the file; a repair that only tidies a value sets the repaired flag and does not.
TEST_F(ConfigurationStoreTest, ReportSaysWhatChangesTheFileAndWhatWasOnlyRepaired) {
    const auto migrated = ConfigurationStore::decodeReport(document(3));
    ASSERT_TRUE(migrated.has_value());
    EXPECT_EQ(migrated->migratedFrom, 3);
    EXPECT_TRUE(migrated->changesTheFile());

    // The list itself is fine but its one element is a number, so that element is dropped and
    // reported while the rest of the document is kept.
    const auto skipped = ConfigurationStore::decodeReport(document(9, R"(, "lightStyles": [1])"));
    ASSERT_TRUE(skipped.has_value());
    EXPECT_EQ(skipped->migratedFrom, std::nullopt);
    EXPECT_EQ(skipped->ignoredItems,
              std::vector<std::string>{"Ignorei um item que não consegui ler (LightStyle)."});
    EXPECT_TRUE(skipped->changesTheFile());

    // The pinned identifier ends in FF while the only profile ends in 01, so it points at nothing
    // and is cleared.
    const auto repaired = ConfigurationStore::decodeReport(
        document(9, R"(, "pinnedProfileID": "00000000-0000-4000-8000-0000000000FF")"));
    ASSERT_TRUE(repaired.has_value());
    EXPECT_FALSE(repaired->changesTheFile());
    EXPECT_TRUE(repaired->repaired);
    EXPECT_FALSE(repaired->configuration.pinnedProfileID.has_value());
}

TEST_F(ConfigurationStoreTest, HostileDocumentsFailCleanly) {
    // Nesting this deep would exhaust the stack of a reader that recursed once per level without a
    // limit.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string deepInside =
        document(9, R"(, "x": )" + std::string(5000, '{') + std::string(5000, '}'));
    // Each element takes 19 bytes, so 200000 of them come to 3.8 million, above the 3145728
    // checked below. The closing "0]" follows the last comma and keeps the list valid.
    std::string padding;
    for (int index = 0; index < 200000; ++index) {
        padding += R"("0123456789abcdef",)";
    }
    const std::string big = document(9, R"(, "padding": [)" + padding + "0]");
    // After the two deep ones: a key given twice, a version too large for a double, one too large
    // for a 64-bit integer, bytes that are not UTF-8, a vendor number no integer can hold, and a
    // version 1 document with a routine in it. Each must come back as an error, with no crash and
    // no partial result.
    const std::string cases[] = {
        deep,
        deepInside,
        document(9, R"(, "showsModeHUD": false, "showsModeHUD": "duplicate")"),
        R"({"schemaVersion": 1e400})",
        R"({"schemaVersion": 99999999999999999999999})",
        document(9, ", \"deviceNickname\": \"\xff\xfe\""),
        document(9, R"(, "device": {"vendorID": 1e300, "productID": 1, "name": "x"})"),
        document(1, R"(, "routines": [{"type": "showKeyGuide"}])"),
    };
    for (const std::string& text : cases) {
        EXPECT_FALSE(ConfigurationStore::decodeReport(text).has_value()) << text.substr(0, 80);
    }
    EXPECT_GT(big.size(), 3u << 20);
    // Size alone is no reason to refuse: megabytes under an unknown key still decode.
    EXPECT_TRUE(ConfigurationStore::decodeReport(big).has_value());
}

// The state file.

TEST_F(ConfigurationStoreTest, ModeStateRoundTripsCompactlyAndAnyDamageReadsAsEmpty) {
    // No state file exists yet, and that reads as the empty state rather than as an error.
    EXPECT_EQ(store_.loadModeState(), KnobModeState{});
    const KnobModeState state{{{ids_->next(), ids_->next()}}};
    ASSERT_TRUE(store_.saveModeState(state).has_value());
    EXPECT_EQ(store_.loadModeState(), state);
    // Not a single space in the file means it was written in compact form.
    EXPECT_EQ(contents(store_.statePath()).find(' '), std::string::npos);
    // Losing the state costs little, so damage reads as empty instead of as an error. The last
    // check in the loop shows that loading does not rewrite or remove the damaged file.
    for (const char* damaged : {"", "not json", R"({"other": []})", R"({"currentModeByOwner": ["x"]})"}) {
        put(store_.statePath(), damaged);
        EXPECT_EQ(store_.loadModeState(), KnobModeState{}) << damaged;
        EXPECT_EQ(contents(store_.statePath()), damaged);
    }
}

// Loading at start-up.

TEST_F(ConfigurationStoreTest, MissingFileGivesTheFactoryConfigurationAndCreatesNothing) {
    // Blocked beforehand so that the check below proves the load itself opens the gate; an
    // untouched gate would prove nothing.
    store_.saveGate().setBlocked(true);
    const ConfigurationLoadOutcome outcome = store_.loadOutcome(noon);
    EXPECT_EQ(outcome.kind(), ConfigurationLoadOutcome::Kind::missing);
    EXPECT_EQ(outcome.configuration().profiles.size(), 1u);
    EXPECT_FALSE(outcome.isProtected());
    EXPECT_FALSE(store_.saveGate().isBlocked());
    // Loading alone must leave no trace: the folder appears only with the first write.
    EXPECT_FALSE(fs::exists(folder()));
}

TEST_F(ConfigurationStoreTest, CleanFileLoadsUntouchedEvenWhenNormalisationRepairsIt) {
    const std::string text = document(9, R"(, "pinnedProfileID": "00000000-0000-4000-8000-0000000000FF")");
    put(configPath(), text);
    const ConfigurationLoadOutcome outcome = store_.loadOutcome(noon);
    ASSERT_EQ(outcome.kind(), ConfigurationLoadOutcome::Kind::loaded);
    // The report is equal to an empty one although the pinned profile was cleared: the repair
    // lives in memory, is not announced, and leaves the file's bytes alone.
    EXPECT_EQ(*outcome.report(), ConfigurationLoadReport{});
    EXPECT_FALSE(outcome.configuration().pinnedProfileID.has_value());
    EXPECT_EQ(contents(configPath()), text);
    // Read whole, it is the last good copy.
    const std::vector<ConfigurationBackup> backups = store_.backups();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0].kind, ConfigurationBackupKind::lastGood);
    EXPECT_EQ(contents(backups[0].path), text);
}

// A nickname of megabytes (it cost seconds of the start) is cut on load as the editor cuts it, and
// the load says so; a name the editor would keep is read as it is, without a word.
TEST_F(ConfigurationStoreTest, ANicknameLongerThanTheEditorKeepsIsCutOnLoadAndTheLogSaysSo) {
    // Leading spaces, accented letters and an emoji make bytes and characters differ, so a cut
    // made by counting bytes would give another result than the editor's.
    std::string huge = "  Mesa ação 🎹";
    // Adds 8 bytes at a time until the name reaches one mebibyte.
    while (huge.size() < (1u << 20)) {
        huge += " teclado";
    }
    const auto cut = ConfigurationStore::decodeReport(document(9, ", \"deviceNickname\": \"" + huge + "\""));
    ASSERT_TRUE(cut.has_value());
    // The expected value comes from the editor's own function, so the two cannot drift apart
    // unnoticed.
    EXPECT_EQ(cut->configuration.deviceNickname, normalizedNickname(huge));
    EXPECT_EQ(
        cut->ignoredItems,
        std::vector<std::string>{"O nome do teclado tinha mais de 32 caracteres; fiquei com os primeiros."});

    // The spaces around the name are trimmed here too, but trimming is not reported; only cutting
    // is.
    const auto kept =
        ConfigurationStore::decodeReport(document(9, R"(, "deviceNickname": " Mesa ação 🎹 ")"));
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->configuration.deviceNickname, "Mesa ação 🎹");
    EXPECT_TRUE(kept->ignoredItems.empty());
}

// Trimming the nickname is a repair that the load does not write back, so the first save is what
// replaces the original text. It must keep those bytes first, and the second save must not make
// another copy.
TEST_F(ConfigurationStoreTest, FirstSaveAfterARepairingLoadKeepsTheOriginalOnce) {
    const std::string text = document(9, R"(, "deviceNickname": "  Mesa  ")");
    put(configPath(), text);
    const Configuration loaded = store_.loadOutcome(noon).configuration();
    EXPECT_EQ(loaded.deviceNickname, "Mesa");
    ASSERT_EQ(store_.save(loaded), true);
    ASSERT_EQ(store_.save(loaded), true);
    const std::vector<ConfigurationBackup> repairs = backupsOf(ConfigurationBackupKind::beforeRepair);
    ASSERT_EQ(repairs.size(), 1u);
    EXPECT_EQ(contents(repairs[0].path), text);
}

// The load meets two reasons for a copy: lightStyles is not a list, which is reported and backed
// up at once, and the nickname needs trimming, which would otherwise be backed up at the first
// save. The same original must not be kept twice.
TEST_F(ConfigurationStoreTest, ALoadThatBothSkipsAndRepairsKeepsOneBeforeRepairCopy) {
    const std::string text = document(9, R"(, "lightStyles": 3, "deviceNickname": "  Mesa  ")");
    put(configPath(), text);
    const ConfigurationLoadOutcome outcome = store_.loadOutcome(noon);
    ASSERT_EQ(outcome.kind(), ConfigurationLoadOutcome::Kind::loaded);
    ASSERT_EQ(store_.save(outcome.configuration()), true);
    const std::vector<ConfigurationBackup> repairs = backupsOf(ConfigurationBackupKind::beforeRepair);
    ASSERT_EQ(repairs.size(), 1u);
    EXPECT_EQ(contents(repairs[0].path), text);
}

TEST_F(ConfigurationStoreTest, MigratedFileIsBackedUpAndRewritten) {
    const std::string text = document(3);
    put(configPath(), text);
    const ConfigurationLoadOutcome outcome = store_.loadOutcome(noon);
    ASSERT_EQ(outcome.kind(), ConfigurationLoadOutcome::Kind::loaded);
    // A reference into the outcome, so the outcome has to stay alive while the report is used.
    const ConfigurationLoadReport& report = *outcome.report();
    EXPECT_EQ(report.migratedFrom, 3);
    ASSERT_TRUE(report.backup.has_value());
    EXPECT_EQ(report.backup->filename(), "config.before-migration-20250314-120000.json");
    // The copy holds the version 3 text byte for byte, so it was taken before the rewrite.
    EXPECT_EQ(contents(*report.backup), text);
    EXPECT_EQ(Json::parse(contents(configPath())).at("schemaVersion"), 9);
    // The file now holds exactly what encoding the loaded configuration gives, so memory and disk
    // agree after the migration.
    EXPECT_EQ(contents(configPath()), *ConfigurationStore::encode(outcome.configuration()));
}

TEST_F(ConfigurationStoreTest, FileWithIgnoredItemsIsBackedUpBeforeRepair) {
    // The version is current, so nothing is migrated. The skipped item alone makes the load take a
    // copy, and the name of the copy says repair instead of migration.
    put(configPath(), document(9, R"(, "lightStyles": 3)"));
    const ConfigurationLoadOutcome outcome = store_.loadOutcome(noon);
    ASSERT_EQ(outcome.kind(), ConfigurationLoadOutcome::Kind::loaded);
    EXPECT_EQ(outcome.report()->ignoredItems.size(), 1u);
    EXPECT_EQ(outcome.report()->backup->filename(), "config.before-repair-20250314-120000.json");
}

TEST_F(ConfigurationStoreTest, UnusableFilesAreProtectedWithTheirReasons) {
    // An empty problem means that only the protection is checked and not the reason. The last
    // document is well formed JSON of the current version but has two global profiles where
    // exactly one is allowed.
    const std::pair<std::string, std::optional<ConfigurationLoadProblem>> cases[] = {
        {document(10), ConfigurationLoadProblem::NewerVersion{10}},
        {document(0), ConfigurationLoadProblem::Unreadable{"Versão de esquema inválida: 0."}},
        {document(9, R"(, "language": "fr")"), std::nullopt},
        {"not json", std::nullopt},
        {R"({"schemaVersion": 9, "inputMap": {"usages": {}}, "hasCompletedOnboarding": true, "showsModeHUD": true,
            "profiles": [{"id": "00000000-0000-4000-8000-000000000001", "kind": {"type": "global"}, "keys": {}},
                         {"id": "00000000-0000-4000-8000-000000000002", "kind": {"type": "global"}, "keys": {}}]})",
         ConfigurationLoadProblem::Unreadable{
             "A configuração deve ter exatamente um perfil de Todos os apps."}},
    };
    for (const auto& [text, problem] : cases) {
        put(configPath(), text);
        // Each protected load leaves the gate blocked, so it is opened again; otherwise the check
        // below could pass on the state left by the case before.
        store_.saveGate().setBlocked(false);
        const ConfigurationLoadOutcome outcome = store_.loadOutcome(noon);
        EXPECT_TRUE(outcome.isProtected()) << text;
        if (problem) {
            EXPECT_EQ(outcome.problem(), problem) << text;
        }
        // A protected load still hands out a usable configuration with one profile, so the
        // application can run while the file stays untouched.
        EXPECT_EQ(outcome.configuration().profiles.size(), 1u);
        EXPECT_TRUE(store_.saveGate().isBlocked());
        // False and not an error: the gate stops the save before the file is touched.
        EXPECT_EQ(store_.save(Configuration::factory(*ids_)), false);
        EXPECT_EQ(contents(configPath()), text);
    }
}

TEST_F(ConfigurationStoreTest, FileThatCannotBeReadIsUnreadableInTheLanguageInForce) {
    fs::create_directories(configPath()); // exists, but no file can be read there
    // Has to be in place before the load, because the outcome carries the reason as finished text
    // in the language in force at that moment.
    const L10n::LanguageScope english(AppLanguage::english, {});
    const ConfigurationLoadOutcome outcome = store_.loadOutcome(noon);
    EXPECT_EQ(outcome.problem(),
              ConfigurationLoadProblem{ConfigurationLoadProblem::Unreadable{
                  configPath().string() + " is not a regular file (it is a folder, a pipe or a device)."}});
}

TEST_F(ConfigurationStoreTest, FileThatCannotBeLookedAtIsProtectedRatherThanTakenForAFirstRun) {
    const std::string text = document(9);
    put(configPath(), text);
    // None of these errors says that the file is absent. Taking them for a missing file would hand
    // out the factory configuration with the gate open, and the next save would replace a file
    // that is still there.
    for (const int error : {EIO, EACCES, ELOOP}) {
        files_->failStatus(configPath(), error);
        store_.saveGate().setBlocked(false);
        const ConfigurationLoadOutcome outcome = store_.loadOutcome(noon);
        EXPECT_EQ(outcome.kind(), ConfigurationLoadOutcome::Kind::unreadable) << error;
        EXPECT_TRUE(store_.saveGate().isBlocked());
        EXPECT_EQ(store_.save(Configuration::factory(*ids_)), false);
        EXPECT_EQ(store_.load().error().kind(), ConfigurationStoreError::Kind::unreadable);
        // Keeping a copy needs the same look at the file, so it fails too, with its own kind of
        // error.
        EXPECT_EQ(store_.preserveCurrentFile(ConfigurationBackupKind::beforeReplace, noon).error().kind(),
                  ConfigurationStoreError::Kind::backupFailed);
        files_->clearFaults();
        EXPECT_EQ(contents(configPath()), text);
        // No backup of any kind was made, not even a last good copy, since the file could not be
        // read.
        EXPECT_EQ(entries(), std::vector<std::string>{"config.json"});
    }
}

TEST_F(ConfigurationStoreTest, OwnFilesThatAreDevicesOrTooLargeAreNotRead) {
    // Declared first so that it outlives the links that lead to its device.
    const OwnTerminal terminal;
    ASSERT_FALSE(terminal.path().empty());
    const fs::path device = endlessDeviceOfOwn(terminal);
    fs::create_directories(folder());
    fs::create_symlink(device, store_.statePath());
    // The state file follows the same rule as damaged state and reads as empty. A store that
    // opened the device for reading would hang here instead of failing.
    EXPECT_EQ(store_.loadModeState(), KnobModeState{});

    fs::create_symlink(device, configPath());
    EXPECT_EQ(store_.loadOutcome(noon).kind(), ConfigurationLoadOutcome::Kind::unreadable);
    EXPECT_FALSE(store_.load().has_value());

    // Sparse, so the test writes almost nothing.
    fs::remove(configPath());
    put(configPath(), document(9));
    // One byte over the limit, the smallest size that must be refused. The text at the start is a
    // valid document, so only the size can be the cause.
    fs::resize_file(configPath(), ConfigurationLimits::maxStoredFileBytes + 1);
    EXPECT_EQ(store_.loadOutcome(noon).kind(), ConfigurationLoadOutcome::Kind::unreadable);
    // The size is unchanged, so the refused file was neither cut down nor replaced.
    EXPECT_EQ(fs::file_size(configPath()), ConfigurationLimits::maxStoredFileBytes + 1);
}

// An older file in a folder that takes no writes (full, read-only) is still the user's: it is used
// as migrated in memory, says that nothing will be saved, and stays on disk as it was.
TEST_F(ConfigurationStoreTest, MigrationThatCannotBeWrittenIsUsedUnsavedAndLeavesTheFile) {
    const std::string text = document(3);
    put(configPath(), text);
    // Decoded directly from the text, with no file involved, to give the configuration that both
    // failing loads must still hand out.
    const ConfigurationStore::Result<DecodedConfiguration> migrated = ConfigurationStore::decodeReport(text);
    ASSERT_TRUE(migrated.has_value());
    // The load first copies the old file and then rewrites it. Each pass breaks one of the two
    // steps, and the second can start from the same file because the first had to leave it as it
    // was.
    for (const bool backupFails : {true, false}) {
        SCOPED_TRACE(backupFails ? "the backup fails" : "the rewrite fails");
        store_.saveGate().setBlocked(false);
        if (backupFails) {
            files_->failWritesAfter(0);
        } else {
            files_->failRename(EROFS); // the backup is a copy; the rewrite takes the file's place
        }
        const ConfigurationLoadOutcome outcome = store_.loadOutcome(noon);
        // Cleared before the save below, so that its refusal comes from the blocked gate and not
        // from the injected fault.
        files_->clearFaults();
        EXPECT_EQ(outcome.kind(), ConfigurationLoadOutcome::Kind::loaded);
        EXPECT_EQ(outcome.configuration(), migrated->configuration);
        ASSERT_TRUE(outcome.problem().has_value());
        // The configuration is in use, so this is not an unreadable file; the problem says only
        // that changes will not be kept.
        EXPECT_NE(outcome.problem()->as<ConfigurationLoadProblem::Unsavable>(), nullptr);
        EXPECT_TRUE(outcome.isProtected());
        EXPECT_EQ(contents(configPath()), text);
        EXPECT_TRUE(store_.saveGate().isBlocked());
        EXPECT_EQ(store_.save(outcome.configuration()), false);
        EXPECT_EQ(contents(configPath()), text);
    }
}

// Backups.

TEST_F(ConfigurationStoreTest, BackupsOfOneSecondCountUpAndEachKindKeepsItsFiveNewest) {
    put(configPath(), document(9));
    EXPECT_EQ(store_.preserveCurrentFile(ConfigurationBackupKind::beforeImport, noon - 1h).value(),
              folder() / "config.before-import-20250314-110000.json");
    // Far older than the rest but the only one of its kind, so it must survive the trimming of the
    // others.
    put(folder() / "config.corrupt-20000101-000000.json", "old");
    // The first copy of a second takes the plain name and the next ones add -2, -3 and so on up to
    // -11. Five remain, 11 down to 7, compared as numbers: as text, 9 would come after 11. Names
    // freed by trimming are not used again, or the count would not reach 11.
    for (int index = 0; index < 11; ++index) {
        ASSERT_TRUE(store_.preserveCurrentFile(ConfigurationBackupKind::beforeReplace, noon).has_value());
    }
    EXPECT_EQ(backupNames(), (std::vector<std::string>{
                                 "config.before-replace-20250314-120000-11.json",
                                 "config.before-replace-20250314-120000-10.json",
                                 "config.before-replace-20250314-120000-9.json",
                                 "config.before-replace-20250314-120000-8.json",
                                 "config.before-replace-20250314-120000-7.json",
                                 "config.before-import-20250314-110000.json",
                                 "config.corrupt-20000101-000000.json",
                             }));
    // The count belongs to one kind, so the first repair copy of the same second gets the plain
    // name.
    EXPECT_EQ(store_.preserveCurrentFile(ConfigurationBackupKind::beforeRepair, noon).value()->filename(),
              "config.before-repair-20250314-120000.json");
}

TEST_F(ConfigurationStoreTest, BackupFailsWhenEveryNameOfTheSecondIsTaken) {
    put(configPath(), document(9));
    // Together with the loop below this takes all the counters from 1 to 1000, after which the
    // store gives up with an error instead of overwriting a copy.
    put(folder() / ConfigurationBackup::fileName(ConfigurationBackupKind::beforeImport, noon, 1), "x");
    for (int counter = 2; counter <= 1000; ++counter) {
        put(folder() / ConfigurationBackup::fileName(ConfigurationBackupKind::beforeImport, noon, counter),
            "x");
    }
    EXPECT_EQ(store_.preserveCurrentFile(ConfigurationBackupKind::beforeImport, noon).error(),
              ConfigurationStoreError::backupFailed("nenhum nome livre para a cópia"));
    EXPECT_EQ(contents(configPath()), document(9));
}

TEST_F(ConfigurationStoreTest, NewestRestorableBackupSkipsWhatDoesNotDecode) {
    // With no folder at all there is simply nothing to offer.
    EXPECT_FALSE(store_.newestRestorableBackup().has_value());
    // The two newer files are passed over, one for its version 10 and one for not being JSON, so
    // the oldest of the three is offered.
    put(folder() / "config.before-import-20250101-000000.json", document(9));
    put(folder() / "config.before-import-20250102-000000.json", document(10));
    put(folder() / "config.before-import-20250103-000000.json", "garbage");
    EXPECT_EQ(store_.newestRestorableBackup()->path.filename(), "config.before-import-20250101-000000.json");
}

TEST_F(ConfigurationStoreTest, RestoringAndStartingOverReplaceTheFileAndLiftTheGate) {
    const fs::path backupPath = folder() / "config.before-import-20250101-000000.json";
    // An old version on purpose: restoring also migrates, so the result and the file come out as
    // version 9.
    put(backupPath, document(3));
    store_.saveGate().setBlocked(true);
    const auto restored = store_.restore(*ConfigurationBackup::fromPath(backupPath), noon);
    ASSERT_TRUE(restored.has_value());
    EXPECT_EQ(restored->schemaVersion, 9);
    EXPECT_FALSE(store_.saveGate().isBlocked());
    // The backup stays after it has been restored. There is no before-replace copy because no
    // configuration stood in the way, and what was written is kept as the last good copy.
    EXPECT_EQ(entries(), (std::vector<std::string>{"config.before-import-20250101-000000.json", "config.json",
                                                   "config.last-good-20250314-120000.json"}));

    store_.saveGate().setBlocked(true);
    const auto fresh = store_.startFromScratch(noon);
    ASSERT_TRUE(fresh.has_value());
    EXPECT_FALSE(store_.saveGate().isBlocked());
    EXPECT_EQ(ConfigurationStore::decode(contents(configPath())), *fresh);
    // This time there was a file to replace, the one just restored, and it is kept before the
    // factory configuration takes its place.
    ASSERT_EQ(backupsOf(ConfigurationBackupKind::beforeReplace).size(), 1u);
    EXPECT_EQ(ConfigurationStore::decode(contents(backupsOf(ConfigurationBackupKind::beforeReplace)[0].path)),
              *restored);

    // No file with this name exists, so the restore has nothing to read and fails as unreadable.
    const auto unreadable =
        store_.restore(*ConfigurationBackup::fromPath(folder() / "config.corrupt-x.json"), noon);
    EXPECT_EQ(unreadable.error().as<ConfigurationStoreError>()->kind(),
              ConfigurationStoreError::Kind::unreadable);
}

TEST_F(ConfigurationStoreTest, ReplacingAFileThatDoesNotReadAlsoKeepsItAsCorrupt) {
    const std::string newer = document(12);
    put(configPath(), newer);
    ASSERT_TRUE(store_.loadOutcome(noon).isProtected());
    // The first round replaces the version 12 file and the other six replace factory
    // configurations. Seven before-replace copies are trimmed to five, which drops the one holding
    // the newer file; its corrupt copy is counted apart and survives. The seconds differ so that
    // each round has its own stamp.
    for (int second = 0; second < 7; ++second) {
        ASSERT_TRUE(store_.startFromScratch(noon + seconds(second)).has_value());
    }
    const std::vector<ConfigurationBackup> backups = store_.backups();
    const auto kept =
        std::ranges::find(backups, ConfigurationBackupKind::corrupt, &ConfigurationBackup::kind);
    ASSERT_NE(kept, backups.end());
    EXPECT_EQ(contents(kept->path), newer);
    EXPECT_EQ(std::ranges::count(backups, ConfigurationBackupKind::beforeReplace, &ConfigurationBackup::kind),
              5);
}

// A file replaced behind the store's back.

TEST_F(ConfigurationStoreTest, EachSaveKeepsWhatItWroteAsTheLastGoodCopyTrimmedAsTheOthers) {
    // The load comes first so that the store knows there was no file; the saves that follow then
    // only meet files of its own.
    ASSERT_EQ(store_.loadOutcome(noon).kind(), ConfigurationLoadOutcome::Kind::missing);
    Configuration configuration = testing::richConfiguration();
    for (int save = 0; save < 7; ++save) {
        configuration.deviceNickname = fmt::format("Mesa {}", save);
        ASSERT_EQ(store_.save(configuration), true);
        ASSERT_EQ(store_.save(configuration), true); // the same bytes again keep no second copy
    }
    const std::vector<ConfigurationBackup> copies = backupsOf(ConfigurationBackupKind::lastGood);
    ASSERT_EQ(copies.size(), ConfigurationStore::maxBackupsPerKind);
    EXPECT_EQ(contents(copies.front().path), contents(configPath()));
    // The names run from "Mesa 0" to "Mesa 6", and the five newest are 6, 5, 4, 3 and 2, so the
    // last one in the list is 2.
    EXPECT_EQ(ConfigurationStore::decode(contents(copies.back().path))->deviceNickname, "Mesa 2");
    // All the copies are last good ones: the store recognised its own file at each save and kept
    // no before-overwrite copy.
    EXPECT_EQ(backupNames().size(), copies.size()) << "a save of our own file kept another copy";
}

// What the user had survives another program's file put in its place while the application runs,
// whether the application then quits or saves first, and starts again.
TEST_F(ConfigurationStoreTest, AFileReplacedWhileRunningLosesNothingTheUserHad) {
    // A valid configuration, only not the user's. Unlike the other replacements it loads without
    // complaint, so nothing but the backups can tell that something was lost.
    const std::string other = document(9, R"(, "deviceNickname": "De outro")");
    const struct {
        std::string_view name;
        std::string replacement; // what ends up in "config.json"
        bool saveFirst;
    } cases[] = {
        {"truncated, then quit", {}, false},
        {"truncated, then a save", {}, true},
        {"another program's file, then quit", R"({"editor.fontSize": 14, "theme": "dark"})", false},
        {"another program's file, then a save", R"({"editor.fontSize": 14, "theme": "dark"})", true},
        {"another configuration, then quit", other, false},
        {"another configuration, then a save", other, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, so that copies from the case before cannot
        // satisfy the checks.
        fs::remove_all(folder());
        const ConfigurationStore running = makeStore(folder());
        ASSERT_EQ(running.loadOutcome(noon).kind(), ConfigurationLoadOutcome::Kind::missing);
        Configuration mine = testing::richConfiguration();
        mine.deviceNickname = "Minha mesa";
        ASSERT_EQ(running.save(mine), true);
        const std::string saved = contents(configPath());
        // An empty replacement stands for the first half of the saved file, which cannot be
        // written into the table because the saved bytes are not known until now.
        const std::string replacement =
            c.replacement.empty() ? saved.substr(0, saved.size() / 2) : c.replacement;
        // As an editor or a sync tool writes: a new file renamed over the old one.
        put(folder() / "incoming.tmp", replacement);
        fs::rename(folder() / "incoming.tmp", configPath());

        if (c.saveFirst) {
            mine.deviceNickname = "Minha mesa nova";
            ASSERT_EQ(running.save(mine), true);
            const std::vector<ConfigurationBackup> overwritten =
                backupsOf(ConfigurationBackupKind::beforeOverwrite);
            // One copy, holding the foreign bytes, proves that the save noticed the change and
            // kept the file before writing over it.
            ASSERT_EQ(overwritten.size(), 1u);
            EXPECT_EQ(contents(overwritten[0].path), replacement);
        }

        // The next start.
        const ConfigurationStore next = makeStore(folder());
        const ConfigurationLoadOutcome outcome = next.loadOutcome(noon + 1h);
        // A save before quitting puts the user's configuration back in place, so this start is an
        // ordinary one.
        if (c.saveFirst) {
            ASSERT_EQ(outcome.kind(), ConfigurationLoadOutcome::Kind::loaded);
            EXPECT_EQ(outcome.configuration(), mine);
        } else if (outcome.isProtected()) {
            // The file is offered back as it was last saved.
            const auto offered = next.newestRestorableBackup();
            ASSERT_TRUE(offered.has_value());
            EXPECT_EQ(offered->kind, ConfigurationBackupKind::lastGood);
            const auto restored = next.restore(*offered, noon + 1h);
            ASSERT_TRUE(restored.has_value());
            EXPECT_EQ(*restored, mine);
            EXPECT_FALSE(next.saveGate().isBlocked());
        } else {
            // The other configuration is valid and is used as it stands; the user's own is then
            // found only among the copies, which the checks below look for.
            EXPECT_EQ(outcome.configuration().deviceNickname, "De outro");
        }
        // Both files are there: the user's, and the one put in its place.
        std::set<std::string> kept{contents(configPath())};
        for (const ConfigurationBackup& backup : next.backups()) {
            kept.insert(contents(backup.path));
        }
        // After a save first, "mine" has the newer nickname, so this asks for the latest version
        // and not only the earlier one.
        EXPECT_TRUE(kept.contains(*ConfigurationStore::encode(mine)));
        EXPECT_TRUE(kept.contains(replacement));
    }
}

// Another program that wrote the file between two saves, or removed it: its file is kept before
// the save goes ahead, and a save that cannot keep it writes nothing.
TEST_F(ConfigurationStoreTest, ASaveKeepsAFileThatChangedOnDiskOrDoesNotGoAhead) {
    // The store remembers that it found no file, which is how it can tell later that one has
    // appeared.
    ASSERT_EQ(store_.loadOutcome(noon).kind(), ConfigurationLoadOutcome::Kind::missing);
    // A file that appeared since the start found none.
    const std::string appeared = document(9, R"(, "deviceNickname": "Chegou")");
    put(configPath(), appeared);
    ASSERT_EQ(store_.save(testing::richConfiguration()), true);
    ASSERT_EQ(backupsOf(ConfigurationBackupKind::beforeOverwrite).size(), 1u);
    EXPECT_EQ(contents(backupsOf(ConfigurationBackupKind::beforeOverwrite)[0].path), appeared);

    // Removed: nothing to keep, and the save writes the file again.
    fs::remove(configPath());
    ASSERT_EQ(store_.save(testing::richConfiguration()), true);
    // Still the one copy from before: a missing file adds none.
    EXPECT_EQ(backupsOf(ConfigurationBackupKind::beforeOverwrite).size(), 1u);

    // Changed, and the copy cannot be made: the changed file stays as it is.
    const std::string edited = document(9, R"(, "deviceNickname": "Editado")");
    put(configPath(), edited);
    // Fails from the first byte, so the copy cannot be made. The save must stop there, since going
    // ahead would destroy the only version of the edited file.
    files_->failWritesAfter(0);
    const auto refused = store_.save(Configuration::factory(*ids_));
    // The next save has to work, and the text of the refused error is read without needing the
    // fault.
    files_->clearFaults();
    ASSERT_FALSE(refused.has_value());
    ASSERT_NE(refused.error().as<ConfigurationStoreError>(), nullptr);
    EXPECT_EQ(refused.error().as<ConfigurationStoreError>()->kind(),
              ConfigurationStoreError::Kind::backupFailed);
    EXPECT_EQ(contents(configPath()), edited);

    // A file that does not read as a configuration is also kept as corrupt.
    put(configPath(), "{\"schemaVersion\": 9, \"profi");
    ASSERT_EQ(store_.save(testing::richConfiguration()), true);
    const std::vector<ConfigurationBackup> corrupt = backupsOf(ConfigurationBackupKind::corrupt);
    // The cut-off text is kept whole under the corrupt kind, which is trimmed apart from the
    // before-overwrite copies.
    ASSERT_EQ(corrupt.size(), 1u);
    EXPECT_EQ(contents(corrupt[0].path), "{\"schemaVersion\": 9, \"profi");
}

// What can stand at the configuration's place while the application runs, other than a file of its
// own: each save is refused at once, neither copying nor writing through it, and says which file it
// is and why; the ways out (restoring a copy, starting from scratch) put the entry itself aside and
// write a file of the folder's own, leaving what a link led to as it was; a start names it too.
TEST_F(ConfigurationStoreTest, WhatCannotBeKeptIsNeverCopiedNorWrittenThroughAndTheWaysOutStillWork) {
    using Kind = ConfigurationFileProblem::Kind;
    const OwnTerminal terminal;
    ASSERT_FALSE(terminal.path().empty());
    const fs::path shellProfile = root_ / ".bashrc";
    const fs::path terminalPath = terminal.path();
    const fs::path endlessDevice = endlessDeviceOfOwn(terminal);
    // Each case has a function that puts its entry in place, because it runs twice: once before
    // the restore and once before starting from scratch. linkTarget is set only for the links and
    // is what the problem must report.
    const struct {
        std::string_view name;
        std::function<void()> make;
        Kind kind;
        std::optional<fs::path> linkTarget;
    } cases[] = {
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(configPath().c_str(), 0600), 0); }, Kind::notRegularFile, {}},
        {"a link to an endless device", [&] { fs::create_symlink(endlessDevice, configPath()); },
         Kind::notRegularFile, endlessDevice},
        {"a link to a terminal", [&] { fs::create_symlink(terminalPath, configPath()); },
         Kind::notRegularFile, terminalPath},
        {"a link to a shell's start-up file", [&] { fs::create_symlink(shellProfile, configPath()); },
         Kind::notAConfiguration, shellProfile},
        {"a link to nothing", [&] { fs::create_symlink(root_ / "gone.json", configPath()); },
         Kind::notAConfiguration, root_ / "gone.json"},
        {"a file that cannot be read",
         [&] {
             // A real, valid file whose status call fails, so being denied is the only thing wrong
             // with it.
             put(configPath(), document(9));
             files_->failStatus(configPath(), EACCES);
         },
         Kind::readDenied,
         {}},
    };
    const L10n::LanguageScope english(AppLanguage::english, {});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder());
        // Written again for each case with known text, so that any write through the link would
        // show in the comparisons below.
        put(shellProfile, "export PATH=$HOME/bin:$PATH\n");
        const ConfigurationStore running = makeStore(folder());
        ASSERT_EQ(running.loadOutcome(noon).kind(), ConfigurationLoadOutcome::Kind::missing);
        // Leaves a last good copy, which is the one offered and restored further down.
        ASSERT_EQ(running.save(testing::richConfiguration()), true);
        fs::remove(configPath());
        c.make();

        // The store loaded normally and its gate is open, so the refusal comes from looking at the
        // entry at the moment of saving.
        const auto refused = running.save(Configuration::factory(*ids_));
        ASSERT_FALSE(refused.has_value());
        const auto* problem = refused.error().as<ConfigurationFileProblem>();
        ASSERT_NE(problem, nullptr);
        EXPECT_EQ(problem->kind, c.kind);
        EXPECT_EQ(problem->linkTarget, c.linkTarget);
        EXPECT_NE(refused.error().description().find(configPath().string()), std::string::npos)
            << refused.error().description();
        // Neither kind of copy was made: a pipe or a device could block the copying without end,
        // and the shell's file is not the store's to copy.
        EXPECT_EQ(backupsOf(ConfigurationBackupKind::beforeOverwrite).size(), 0u);
        EXPECT_EQ(backupsOf(ConfigurationBackupKind::corrupt).size(), 0u);
        EXPECT_EQ(contents(shellProfile), "export PATH=$HOME/bin:$PATH\n");

        // The next start names it, and both ways out work.
        const ConfigurationStore next = makeStore(folder());
        const ConfigurationLoadOutcome outcome = next.loadOutcome(noon + 1h);
        ASSERT_EQ(outcome.kind(), ConfigurationLoadOutcome::Kind::unreadable);
        // The next start and the refused save give the same sentence. The problem points into
        // "refused", which therefore has to stay alive until here.
        EXPECT_EQ(outcome.as<ConfigurationLoadOutcome::Unreadable>()->reason, problem->sentence());
        const auto offered = next.newestRestorableBackup();
        ASSERT_TRUE(offered.has_value());
        ASSERT_TRUE(next.restore(*offered, noon + 1h).has_value());
        // Cleared only after the restore, which has to succeed while the status of the file still
        // cannot be read.
        files_->clearFaults();
        EXPECT_FALSE(fs::is_symlink(configPath()));
        EXPECT_EQ(ConfigurationStore::decode(contents(configPath())), testing::richConfiguration());
        const std::vector<ConfigurationBackup> aside = backupsOf(ConfigurationBackupKind::corrupt);
        ASSERT_EQ(aside.size(), 1u);
        // What was put aside is the entry itself: still a link when the case made one, and not a
        // copy of what it led to.
        EXPECT_EQ(fs::is_symlink(aside[0].path), c.linkTarget.has_value());
        EXPECT_EQ(contents(shellProfile), "export PATH=$HOME/bin:$PATH\n");
        EXPECT_TRUE(next.save(testing::richConfiguration()).has_value());

        // The restore left a regular file there, so it is removed before the same obstacle is made
        // again for the other way out.
        fs::remove(configPath());
        c.make();
        ASSERT_TRUE(next.startFromScratch(noon + 2h).has_value());
        files_->clearFaults();
        EXPECT_EQ(ConfigurationStore::decode(contents(configPath()))->profiles.size(), 1u);
        // One entry put aside by the restore and one by starting over.
        EXPECT_EQ(backupsOf(ConfigurationBackupKind::corrupt).size(), 2u);
        EXPECT_EQ(contents(shellProfile), "export PATH=$HOME/bin:$PATH\n");
    }
}

// Someone else's file: with another user's routines or commands bound to the keys it would make
// this program act for them. It is refused whole, as a file, through a link, or as a copy to restore.
TEST_F(ConfigurationStoreTest, AFileOfAnotherUserIsNeitherUsedNorOfferedNorSavedOver) {
    // A file that is certainly someone else's: made and handed over when the test may, else the
    // system's own list of accounts, reached through a link.
    const bool canHandOver = ::geteuid() == 0;
    // Only root may give a file away. Any other user links to a file the system owns, which also
    // checks that the owner looked at is that of the link's target and not that of the link.
    const auto anotherUsers = [&](const fs::path& path, std::string_view text) {
        if (canHandOver) {
            put(path, text);
            EXPECT_EQ(::chown(path.c_str(), 65534, 65534), 0);
        } else {
            fs::create_directories(path.parent_path());
            fs::create_symlink("/etc/passwd", path);
        }
    };
    anotherUsers(configPath(), document(9));
    // Taken from the file itself and not from the document, because without root the path leads to
    // the system's file.
    const std::string before = contents(configPath());
    const ConfigurationLoadOutcome outcome = store_.loadOutcome(noon);
    EXPECT_EQ(outcome.kind(), ConfigurationLoadOutcome::Kind::ownedByAnotherUser);
    EXPECT_EQ(outcome.problem(), ConfigurationLoadProblem{ConfigurationLoadProblem::OwnedByAnotherUser{}});
    EXPECT_TRUE(outcome.isProtected());
    // The contents of the refused file are not used: what runs is a fallback with one profile.
    EXPECT_EQ(outcome.configuration().profiles.size(), 1u);
    EXPECT_TRUE(store_.saveGate().isBlocked());
    EXPECT_EQ(store_.save(testing::richConfiguration()), false);
    EXPECT_EQ(contents(configPath()), before);

    // A copy of another user's is not offered; one of this user's is.
    anotherUsers(folder() / "config.last-good-20250314-130000.json", document(9));
    EXPECT_FALSE(store_.newestRestorableBackup().has_value());
    put(folder() / "config.last-good-20250314-110000.json", document(9));
    // The copy of the other user has the later stamp, 130000 against 110000. It is passed over and
    // the search goes on to the older one.
    EXPECT_EQ(store_.newestRestorableBackup()->path.filename(), "config.last-good-20250314-110000.json");
}

// Messages and places.

TEST_F(ConfigurationStoreTest, ErrorMessagesFollowTheLanguageWhereTheyHaveTranslations) {
    const L10n::LanguageScope english(AppLanguage::english, {});
    // The path given to the error does not appear in the message for the user.
    EXPECT_EQ(ConfigurationStoreError::unreadable("/secret/path").userMessage(),
              "I could not read this file.");
    EXPECT_EQ(
        ConfigurationStoreError::unsupportedVersion(12).userMessage(),
        "Esse arquivo foi salvo por uma versão mais nova do Kestrune (formato 12), que esta não entende.");
    EXPECT_EQ(ConfigurationStoreError::invalid("Versão de esquema inválida: 0.").userMessage(),
              "Esse arquivo não serve como configuração: Versão de esquema inválida: 0.");
    // The technical detail stays out of the message.
    EXPECT_EQ(ConfigurationStoreError::backupFailed("disk on fire").userMessage().find("disk"),
              std::string::npos);
}

TEST_F(ConfigurationStoreTest, DefaultFolderFollowsTheXdgConfigHomeThenHomeThenTheAccount) {
    // The home folder from the account record, used only when the variables give no usable path.
    const std::optional<fs::path> account = fs::path("/srv/ana");
    const struct {
        EnvironmentVariables variables;
        std::optional<fs::path> accountHome;
        fs::path expected;
    } cases[] = {
        {{{"XDG_CONFIG_HOME", "/x/cfg"}, {"HOME", "/home/ana"}}, account, "/x/cfg/Kestrune"},
        {{{"XDG_CONFIG_HOME", "relative"}, {"HOME", "/home/ana"}}, account, "/home/ana/.config/Kestrune"},
        {{{"HOME", "/home/ana"}}, account, "/home/ana/.config/Kestrune"},
        {{}, account, "/srv/ana/.config/Kestrune"},
        {{{"HOME", ""}}, account, "/srv/ana/.config/Kestrune"},
        {{{"HOME", "ana"}, {"XDG_CONFIG_HOME", ""}}, account, "/srv/ana/.config/Kestrune"},
    };
    // A relative or empty value counts as not set and the next source is tried. With
    // XDG_CONFIG_HOME "relative" the folder comes from HOME as /home/ana/.config/Kestrune; with
    // HOME "ana" as well as an empty XDG_CONFIG_HOME it comes from the account, under /srv/ana.
    for (const auto& c : cases) {
        EXPECT_EQ(ConfigurationStore::defaultDirectory(FixedEnvironment(c.variables, c.accountHome)),
                  c.expected)
            << c.expected;
    }
    // With a relative HOME and no account home there is no source left. The result is an error in
    // the user's language, not a folder relative to wherever the program was started.
    const L10n::LanguageScope english(AppLanguage::english, {});
    EXPECT_EQ(
        ConfigurationStore::defaultDirectory(FixedEnvironment(EnvironmentVariables{{"HOME", "relative"}})),
        std::unexpected(std::string("I could not find this user's home folder: set HOME and open Kestrune "
                                    "again.")));
}

} // namespace
} // namespace kestrune

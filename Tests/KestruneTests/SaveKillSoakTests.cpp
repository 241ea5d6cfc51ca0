// The real application killed with SIGKILL at random instants while it saves, KILLS times (20 in
// the tests, 1,000 by `make soak`). Each run starts on a desktop of its own, migrates an older
// configuration file (a backup, then a rewrite), steps the knob's modes (the mode state) and takes a
// preset file from a second launch (the presets area); then it dies at once. After every kill each
// file reads with the application's own readers, as its old or its new content: nothing is cut,
// mixed or missing, no temporary file piles up, the backups keep within their trim, the next start
// needs no repair, and the keys are given back (the slowest give-back is reported).

#include "DeviceSimulator/SimulatedKeyboardControl.hpp"
#include "Platform/JsonReader.hpp"
#include "Platform/LocalFileSystem.hpp"
#include "Platform/ProcessSpawn.hpp"
#include "Platform/UuidGenerator.hpp"
#include "SimulatedKeys.hpp"
#include "Support/SandboxedApplication.hpp"
#include "Support/TemporaryFolder.hpp"
#include "Support/XvfbDesktop.hpp"
#include "VeskRules/Catalog/ShortcutNotation.hpp"
#include "VeskRules/Configuration/ConfigurationStore.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/Presets/PresetCodec.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <thread>

namespace kestrune {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using SoakClock = std::chrono::steady_clock;

// How many kills: KILLS from the environment, else the tests' share.
int killCount() {
    const char* given = std::getenv("KILLS");
    const int count = given != nullptr ? std::atoi(given) : 0;
    return count > 0 ? count : 20;
}

// What one look at the folder found wrong.
struct FolderVerdict {
    std::vector<std::string> losses;
    bool needsRepair = false;
};

class SaveKillSoak : public ::testing::Test {
protected:
    fs::path supportFolder() const { return application_.supportFolder(); }
    fs::path controlSocket() const { return supportFolder() / SimulatedKeyboardControl::socketFileName; }
    ConfigurationStore store() const {
        return ConfigurationStore(supportFolder(), std::make_shared<LocalFileSystem>(),
                                  std::make_shared<SystemClock>(), std::make_shared<RandomUuidGenerator>());
    }

    // The configuration file as an older version wrote it, so that the next start backs it up and
    // rewrites it. The first one is the factory configuration with a key bound.
    void writeOlderConfiguration() {
        const fs::path path = store().configurationPath();
        Json document;
        if (auto tree = parseJson(fs::exists(path) ? testing::contentOf(path) : std::string()); tree) {
            document = std::move(*tree);
        } else {
            // The simulated receiver's keyboard with F5 bound, so that its keys are taken while it runs.
            RandomUuidGenerator ids;
            Configuration configuration = Configuration::factory(ids);
            configuration.device = DeviceIdentity{0x3554, 0xFA09, "Vesk R38 Receiver"};
            configuration = settingAction(configuration, Action::shortcut(*ShortcutNotation::combo("⌘R")),
                                          KeyControl::f5, configuration.globalProfile().id);
            document = *parseJson(*ConfigurationStore::encode(configuration));
        }
        document["schemaVersion"] = Configuration::currentSchemaVersion - 1;
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(files_.writeFileAtomically(path, *writeJsonPretty(document) + "\n").has_value());
    }

    void writePresetToOpen(int run) {
        PresetDocument preset;
        preset.id = fmt::format("soak-{}", run % 8);
        preset.name = fmt::format("Soak {}", run % 8);
        preset.keys[KeyControl::f1] = Action::shortcut(*ShortcutNotation::combo("⌘N"));
        fs::create_directories(downloads());
        std::ofstream(downloads() / "soak.veskpreset", std::ios::binary) << *PresetCodec::encode(preset);
    }

    fs::path downloads() const { return application_.root() / "home" / "Downloads"; }

    int control(std::vector<std::string> words) {
        words.insert(words.begin(), {"kestrune-keyboard-control", controlSocket().string()});
        const auto started =
            spawnProcess(SpawnRequest{.path = KESTRUNE_KEYBOARD_CONTROL, .arguments = words});
        return started ? waitForExit(*started) : -1;
    }

    std::size_t silencedKeys() const { return testing::silencedKeysIn(supportFolder()); }

    // Every file the application keeps, read as the application reads it.
    FolderVerdict lookAtTheFolder() {
        FolderVerdict verdict;
        const auto lose = [&](std::string what) { verdict.losses.push_back(std::move(what)); };
        const ConfigurationStore configurations = store();
        if (fs::exists(configurations.configurationPath())) {
            sawConfiguration_ = true;
            const auto decoded =
                ConfigurationStore::decodeReport(testing::contentOf(configurations.configurationPath()));
            if (!decoded) {
                lose("config.json does not read: " + decoded.error().userMessage());
            } else {
                verdict.needsRepair = decoded->repaired || !decoded->ignoredItems.empty();
            }
        } else if (sawConfiguration_) {
            lose("config.json is missing");
        }
        if (fs::exists(configurations.statePath()) &&
            !parseJson(testing::contentOf(configurations.statePath()))) {
            lose("state.json does not read");
        }
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(supportFolder() / "presets", error)) {
            if (entry.path().extension() == ".veskpreset") {
                keptPresets_.insert(entry.path().filename());
                if (!PresetCodec::decode(testing::contentOf(entry.path()))) {
                    lose("the preset " + entry.path().filename().string() + " does not read");
                }
            }
        }
        for (const fs::path& kept : keptPresets_) {
            if (!fs::exists(supportFolder() / "presets" / kept)) {
                lose("the preset " + kept.string() + " is missing");
            }
        }
        std::map<std::string, int> temporaries; // by the file they were to become
        for (const auto& entry : fs::recursive_directory_iterator(supportFolder(), error)) {
            const std::string name = entry.path().filename().string();
            if (const std::size_t mark = name.find(".tmp-");
                name.starts_with('.') && mark != std::string::npos) {
                if (++temporaries[(entry.path().parent_path() / name.substr(1, mark - 1)).string()] > 1) {
                    lose("temporary files pile up beside " + name.substr(1, mark - 1));
                }
            }
        }
        std::map<ConfigurationBackupKind, std::size_t> backups;
        for (const ConfigurationBackup& backup : configurations.backups()) {
            if (backup.kind != ConfigurationBackupKind::corrupt &&
                ++backups[backup.kind] > ConfigurationStore::maxBackupsPerKind) {
                lose("more backups than the trim keeps");
            }
        }
        return verdict;
    }

    XvfbDesktop desktop_;
    testing::SandboxedApplication application_{KESTRUNE_APPLICATION, desktop_.display(), "kestrune-soak"};
    LocalFileSystem files_;
    bool sawConfiguration_ = false;
    std::set<fs::path> keptPresets_;
};

TEST_F(SaveKillSoak, KillsDuringSavesLoseNothing) {
    const int kills = killCount();
    const char* seedText = std::getenv("KESTRUNE_SOAK_SEED");
    const unsigned seed =
        seedText != nullptr ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 84u;
    std::mt19937 random(seed);
    int losses = 0;
    int repairs = 0;
    int keysLeftTaken = 0;
    int killsOfARunningApplication = 0; // its keyboard control was up
    int killsWithKeysTaken = 0;
    std::chrono::milliseconds slowestGiveBack{0};
    // How long a start takes here, learnt from the runs so far: the kills fall within it and a
    // little after, where the saves are.
    SoakClock::duration startTime = 2s;
    const auto tallyAfter = [&](int done) {
        return fmt::format(
            "{} kills, {} losses, {} repairs, {} keys left taken ({} kills once running, {} with "
            "keys taken, the slowest given back after {} ms; seed {})",
            done, losses, repairs, keysLeftTaken, killsOfARunningApplication, killsWithKeysTaken,
            slowestGiveBack.count(), seed);
    };
    for (int run = 0; run < kills; ++run) {
        // A long soak says how far it is.
        if (run > 0 && run % 100 == 0) {
            std::printf("so far: %s\n", tallyAfter(run).c_str());
            std::fflush(stdout);
        }
        if (run % 2 == 0) {
            writeOlderConfiguration();
        }
        writePresetToOpen(run);
        const SoakClock::time_point started = SoakClock::now();
        ASSERT_TRUE(application_.start({"--autostart", "--simulated-keyboard"}).has_value());
        const auto window = std::chrono::duration_cast<std::chrono::milliseconds>(startTime * 3 / 2);
        const SoakClock::time_point killAt =
            started + std::chrono::milliseconds(random() % static_cast<unsigned>(window.count() + 1));
        std::optional<pid_t> second;
        const auto untilTheKill =
            std::chrono::duration_cast<std::chrono::milliseconds>(killAt - SoakClock::now());
        const bool driven = XvfbDesktop::waitUntil([&] { return fs::exists(controlSocket()); }, untilTheKill);
        // Not started by the time a start was expected to be done: starts take longer here (a
        // loaded machine), and the window grows until kills also land in the saves.
        if (!driven && killAt - started >= startTime) {
            startTime = std::min<SoakClock::duration>(startTime * 5 / 4, 60s);
        }
        if (driven) {
            startTime = (startTime + (SoakClock::now() - started)) / 2;
            const std::string address = "file://" + (downloads() / "soak.veskpreset").string();
            if (auto launched = application_.launch({"--simulated-keyboard", address}, "second.log")) {
                second = *launched;
            }
            control({"knob", "press"});
            control({"knob", "release"});
        }
        // The random instant itself.
        std::this_thread::sleep_until(killAt);
        killsOfARunningApplication += driven ? 1 : 0;
        killsWithKeysTaken += silencedKeys() > 0 ? 1 : 0;
        const pid_t killed = application_.process();
        application_.kill();
        // A second launch that came too late to hand its file over runs as the application itself
        // until it is ended here: the keys are looked at once every copy is gone.
        if (second) {
            static_cast<void>(testing::SandboxedApplication::exitOf(*second, 5s));
        }
        const SoakClock::time_point dead = SoakClock::now();
        const bool givenBack = XvfbDesktop::waitUntil([&] { return silencedKeys() == 0; }, 10s);
        const auto giveBack = std::chrono::duration_cast<std::chrono::milliseconds>(SoakClock::now() - dead);
        slowestGiveBack = std::max(slowestGiveBack, giveBack);
        // How fast they come back depends on the machine's load: the tally reports the slowest, and
        // only keys that never come back fail the run.
        if (!givenBack) {
            ++keysLeftTaken;
            ADD_FAILURE() << "after kill " << run + 1 << " the keys were not given back";
        }
        const FolderVerdict verdict = lookAtTheFolder();
        losses += static_cast<int>(verdict.losses.size());
        repairs += verdict.needsRepair ? 1 : 0;
        for (const std::string& loss : verdict.losses) {
            ADD_FAILURE() << "after kill " << run + 1 << " (process " << killed << "): " << loss;
        }
        if (!driven && run > 0 && SoakClock::now() - started > 60s) {
            FAIL() << "the application does not start any more:\n" << application_.log();
        }
    }
    const std::string tally = tallyAfter(kills);
    std::printf("%s\n", tally.c_str());
    // Kills that all came before the start prove nothing of the saves.
    EXPECT_GE(killsOfARunningApplication, (kills + 9) / 10) << tally;
    EXPECT_EQ(losses, 0) << tally;
    EXPECT_EQ(repairs, 0) << tally;
    EXPECT_EQ(keysLeftTaken, 0) << tally;
}

} // namespace
} // namespace kestrune

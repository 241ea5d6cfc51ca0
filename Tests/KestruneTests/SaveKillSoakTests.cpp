// The real application killed with SIGKILL at random instants while it saves, KILLS times (20 in
// the tests, 1,000 by `make soak`). Every run starts on the soak's desktop in the soak's home and
// migrates an older configuration file (a backup, then a rewrite) every other time; once it is up,
// each run does one errand that ends in a save, in turn: a preset file handed over by a second
// launch with the knob's modes stepped (the presets area and the mode state), a light style saved
// from the lights panel (the configuration's styles), and the wear notice acknowledged there (the
// preferences file). The panel is worked with real pointer and key input on the desktop, as a user
// works it, each control found by its name and role as a screen reader finds it, once it holds
// still: no step waits for a time, so a slow build or a loaded machine only makes the runs longer.
// The application dies at a random instant of it. After every kill each file reads with the
// application's own readers, as its old or its new content: nothing is cut, mixed or missing, no
// temporary file piles up, the backups keep within their trim, the next start needs no repair, and
// the keys are given back within two seconds of the kill (the slowest give-back is reported).

#include "DeviceSimulator/SimulatedKeyboardControl.hpp"
#include "Platform/Files/LocalFileSystem.hpp"
#include "Platform/Json/JsonReader.hpp"
#include "Platform/Unix/ProcessSpawn.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "SimulatedKeys.hpp"
#include "Support/ControlFinder.hpp"
#include "Support/DBusStandIn.hpp"
#include "Support/SandboxedApplication.hpp"
#include "Support/TemporaryFolder.hpp"
#include "Support/TestProgress.hpp"
#include "Support/XvfbDesktop.hpp"
#include "VeskDevice/Suppression/CrashWatchdog.hpp"
#include "VeskDevice/Suppression/KeyMappingCommand.hpp"
#include "VeskRules/Catalog/ShortcutNotation.hpp"
#include "VeskRules/Configuration/ConfigurationStore.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/KeyLights/LightStyleEditing.hpp"
#include "VeskRules/KeyLights/LightTheme.hpp"
#include "VeskRules/Presets/PresetCodec.hpp"
#include "VeskUI/Lights/WearNoticeMemory.hpp"
#include "VeskUI/Services/FileFlagStore.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <utility>

namespace kestrune {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using SoakClock = std::chrono::steady_clock;

// As the test run names this test, for the lines that say how far it has come.
constexpr std::string_view soakTestName = "KestruneSaveKillSoak";

// How many kills: KILLS from the environment, else the tests' share.
int killCount() {
    const char* given = std::getenv("KILLS");
    const int count = given != nullptr ? std::atoi(given) : 0;
    return count > 0 ? count : 20;
}

// What a run asks of the running application, in turn; each one ends in a save.
enum class Errand { openPreset, saveStyle, acknowledgeWearNotice };
constexpr std::array errands{Errand::openPreset, Errand::saveStyle, Errand::acknowledgeWearNotice};

std::string_view errandName(Errand errand) {
    switch (errand) {
    case Errand::openPreset:
        return "a preset opened";
    case Errand::saveStyle:
        return "a light style saved";
    case Errand::acknowledgeWearNotice:
        return "the wear notice acknowledged";
    }
    return {};
}

// The controls each errand uses, as a screen reader names them in the English the application runs
// in here.
using Control = testing::ControlFinder::Control;
constexpr Control lightsTab{"check box", "Lights"};
constexpr Control myStyleTab{"check box", "My style"};
constexpr Control saveStyleButton{"push button", "Save"};
// The style's name in the sheet that saving it opens, once it takes the keys.
constexpr Control styleNameField{"text", "Name", "focused"};
constexpr Control moreButton{"push button", "More"};
constexpr Control throughTheDayItem{"menu item", "Colours through the day…"};
// In the "Through the day" sheet: the schemes card's switch that lets the time bands write the colours.
constexpr Control bandsWriteSwitch{"check box", "Schemes by time of day"};
// In the wear notice that turning it on asks first.
constexpr Control turnOnButton{"push button", "Turn on"};

// A user at the soak's desktop: each control found as a screen reader finds it, and then worked
// with real pointer and key input through XTest (xdotool). Every step gives up once `stopped`
// holds: the application is gone.
class UserAtTheDesktop {
public:
    UserAtTheDesktop(const XvfbDesktop& desktop, testing::ControlFinder& finder,
                     const std::atomic<bool>& stopped)
        : desktop_(desktop)
        , finder_(finder)
        , stopped_(stopped) {}

    // A click at the control's centre once it shows and holds still: what did not show, if it did
    // not. Input to a window that went away with the application goes nowhere, which is all right
    // here.
    std::optional<std::string> click(pid_t application, const Control& control) const {
        const auto centre = await(application, control);
        if (centre && !stopped_) {
            desktop_.run(
                {"xdotool", "mousemove", std::to_string(centre->x), std::to_string(centre->y), "click", "1"});
        }
        return centre ? std::nullopt : std::optional(centre.error());
    }

    // The control's centre once it shows and holds still, or what showed instead.
    std::expected<testing::ScreenPoint, std::string> await(pid_t application, const Control& control) const {
        if (stopped_) {
            return std::unexpected("the application is gone");
        }
        return finder_.centreOf(application, control, 20s);
    }

    void press(std::vector<std::string> keys) const {
        keys.insert(keys.begin(), {"xdotool", "key", "--delay", "50"});
        if (!stopped_) {
            desktop_.run(keys);
        }
    }

    void type(const std::string& text) const {
        if (!stopped_) {
            desktop_.run({"xdotool", "type", "--delay", "20", text});
        }
    }

private:
    const XvfbDesktop& desktop_;
    testing::ControlFinder& finder_;
    const std::atomic<bool>& stopped_;
};

// What one look at the folder found wrong.
struct FolderVerdict {
    std::vector<std::string> losses;
    bool needsRepair = false;
};

class SaveKillSoak : public ::testing::Test {
protected:
    // The user finds the controls as a screen reader does.
    SaveKillSoak() { application_.showToScreenReaders(); }

    fs::path supportFolder() const { return application_.supportFolder(); }
    fs::path controlSocket() const { return supportFolder() / SimulatedKeyboardControl::socketFileName; }
    fs::path preferencesFile() const { return supportFolder() / FileFlagStore::fileName; }
    ConfigurationStore store() const {
        return ConfigurationStore(supportFolder(), std::make_shared<LocalFileSystem>(),
                                  std::make_shared<SystemClock>(), std::make_shared<RandomUuidGenerator>());
    }

    // The files as the run finds them: the configuration as the last run left it or, every other
    // run, as an older version wrote it, so that the start backs it up and rewrites it. The first one
    // is the factory configuration of the simulated receiver with F5 bound (so that its keys are
    // taken while it runs) and a theme on the board (so that it can be saved as a style). The bands
    // may not write colours yet and the wear notice is not acknowledged, so that turning them on
    // asks and saves the acknowledgement; the styles stay below the list's limit.
    void prepareFiles(int run) {
        const fs::path path = store().configurationPath();
        Json document;
        if (auto tree = parseJson(fs::exists(path) ? testing::contentOf(path) : std::string()); tree) {
            document = std::move(*tree);
        } else {
            RandomUuidGenerator ids;
            Configuration configuration = Configuration::factory(ids);
            configuration.device = DeviceIdentity{0x3554, 0xFA09, "Vesk R38 Receiver"};
            configuration.hasCompletedOnboarding = true;
            const Uuid everyApp = configuration.globalProfile().id;
            configuration = settingAction(configuration, Action::shortcut(*ShortcutNotation::combo("⌘R")),
                                          KeyControl::f5, everyApp);
            configuration = applyingLightTheme(configuration, LightTheme::catalog().front(), everyApp);
            document = *parseJson(*ConfigurationStore::encode(configuration));
        }
        document["keyLightSchedulingEnabled"] = false;
        Json& styles = document["lightStyles"];
        if (styles.size() + 4 > Configuration::maxLightStyles) {
            styles.erase(styles.begin(), styles.begin() + static_cast<std::ptrdiff_t>(styles.size() / 2));
        }
        document["schemaVersion"] = Configuration::currentSchemaVersion - (run % 2 == 0 ? 1 : 0);
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(files_.writeFileAtomically(path, *writeJsonPretty(document) + "\n").has_value());
        stylesBefore_.clear();
        for (const Json& style : styles) {
            stylesBefore_.push_back(style.at("id").get<std::string>());
        }
        // A killed run leaves its control socket behind: the next run's shows that run is up.
        fs::remove(controlSocket());
        Json preferences = Json::object();
        preferences[std::string(WearNoticeMemory::key)] = false;
        ASSERT_TRUE(files_.writeFileAtomically(preferencesFile(), *writeJsonPretty(preferences) + "\n"));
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
    bool keysGivenBack() const { return testing::keysGivenBackIn(supportFolder()); }

    // A second launch, as the desktop starts the application again: it hands its arguments over
    // and the main window comes up. None starts once the run is killed.
    void launchAgain(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "--simulated-keyboard");
        const std::scoped_lock lock(launching_);
        if (stopped_) {
            return;
        }
        if (auto launched = application_.launch(arguments, "second.log", bus_.address())) {
            second_ = *launched;
        }
    }

    // The kill: the application and, at the same instant, a second launch still running, which
    // becomes the application itself when it comes too late to hand over. No launch starts after it.
    void killEveryCopy() {
        const std::scoped_lock lock(launching_);
        stopped_ = true;
        // A launch that handed a preset over and ended well before the kill had it kept: the
        // preset must be on disk after it.
        int status = 0;
        if (second_ && ::waitpid(*second_, &status, WNOHANG) == *second_) {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
                keptByHandOver_ = handingOver_;
            }
            second_.reset();
        }
        handingOver_.reset();
        if (second_) {
            ::kill(*second_, SIGKILL);
        }
        application_.kill();
        if (second_) {
            waitForExit(*second_);
            second_.reset();
        }
    }

    // The errand, done as a user does it, until it is done or the application (that process) is
    // gone: what the user waited for in vain, if anything.
    std::optional<std::string> doErrand(Errand errand, int run, pid_t application,
                                        const UserAtTheDesktop& user) {
        if (errand == Errand::openPreset) {
            {
                const std::scoped_lock lock(launching_);
                handingOver_ = fmt::format("Soak {}", run % 8);
            }
            launchAgain({"file://" + (downloads() / "soak.veskpreset").string()});
            control({"knob", "press"});
            control({"knob", "release"});
            return std::nullopt;
        }
        launchAgain({});
        std::vector<Control> steps{lightsTab, myStyleTab};
        steps.insert(steps.end(), errand == Errand::saveStyle
                                      ? std::initializer_list<Control>{saveStyleButton}
                                      : std::initializer_list<Control>{moreButton, throughTheDayItem,
                                                                       bandsWriteSwitch, turnOnButton});
        for (const Control& step : steps) {
            if (std::optional<std::string> missed = user.click(application, step)) {
                return missed;
            }
        }
        if (errand == Errand::saveStyle) {
            if (auto field = user.await(application, styleNameField); !field) {
                return field.error();
            }
            user.type(fmt::format("Soak {}", run));
            user.press({"Return"});
        }
        return std::nullopt;
    }

    // Whether the errand's save is on disk: the way a rehearsal knows that the errand works.
    bool saved(Errand errand) const {
        switch (errand) {
        case Errand::openPreset: {
            std::error_code error;
            return !fs::is_empty(supportFolder() / "presets", error) && !error;
        }
        case Errand::saveStyle:
            return styleIDs() && styleIDs()->size() > stylesBefore_.size();
        case Errand::acknowledgeWearNotice:
            return preferences().value_or(false);
        }
        return false;
    }

    // The styles' identifiers in the configuration file, when it reads.
    std::optional<std::vector<std::string>> styleIDs() const {
        const fs::path path = store().configurationPath();
        const auto decoded =
            ConfigurationStore::decodeReport(fs::exists(path) ? testing::contentOf(path) : "");
        if (!decoded) {
            return std::nullopt;
        }
        std::vector<std::string> ids;
        for (const LightStyle& style : decoded->configuration.lightStyles) {
            ids.push_back(style.id.text());
        }
        return ids;
    }

    // The wear notice's flag as the preferences store reads its file: none when the file is not a
    // JSON object of flags holding it.
    std::optional<bool> preferences() const {
        const auto tree =
            parseJson(fs::exists(preferencesFile()) ? testing::contentOf(preferencesFile()) : "");
        if (!tree || !tree->is_object() ||
            !std::ranges::all_of(tree->items(), [](const auto& item) { return item.value().is_boolean(); })) {
            return std::nullopt;
        }
        const auto flag = tree->find(WearNoticeMemory::key);
        return flag != tree->end() ? std::optional(flag->get<bool>()) : std::nullopt;
    }

    // Every file the application keeps, read as the application reads it.
    FolderVerdict lookAtTheFolder() {
        FolderVerdict verdict;
        const auto lose = [&](std::string what) { verdict.losses.push_back(std::move(what)); };
        const ConfigurationStore configurations = store();
        if (fs::exists(configurations.configurationPath())) {
            const auto decoded =
                ConfigurationStore::decodeReport(testing::contentOf(configurations.configurationPath()));
            if (!decoded) {
                lose("config.json does not read: " + decoded.error().userMessage());
            } else {
                verdict.needsRepair = decoded->repaired || !decoded->ignoredItems.empty();
                // The styles the run found, and at most the one it saved after them.
                std::vector<std::string> styles = *styleIDs();
                if (styles.size() == stylesBefore_.size() + 1) {
                    styles.pop_back();
                }
                if (styles != stylesBefore_) {
                    lose(fmt::format(
                        "the light styles are neither the old nor the new ones ({} before, {} now)",
                        stylesBefore_.size(), decoded->configuration.lightStyles.size()));
                }
            }
        } else {
            lose("config.json is missing");
        }
        if (fs::exists(configurations.statePath()) &&
            !parseJson(testing::contentOf(configurations.statePath()))) {
            lose("state.json does not read");
        }
        if (!preferences()) {
            lose("preferences.json is missing or does not read as the flags");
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
        if (const std::optional<std::string> handed = std::exchange(keptByHandOver_, std::nullopt)) {
            bool found = false;
            for (const auto& entry : fs::directory_iterator(supportFolder() / "presets", error)) {
                const auto decoded = PresetCodec::decode(testing::contentOf(entry.path()));
                found = found || (decoded && decoded->document.name == *handed);
            }
            if (!found) {
                lose("a launch that ended well handed over " + *handed + ", which is not on disk");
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
            if (++backups[backup.kind] > ConfigurationStore::maxBackupsPerKind) {
                lose("more backups than the trim keeps");
            }
        }
        return verdict;
    }

    // The second launch of the run, once it ends (one too late to hand over runs as the application
    // itself, and is ended here).
    void endTheSecondLaunch() {
        if (second_) {
            static_cast<void>(testing::SandboxedApplication::exitOf(*second_, 2s));
            second_.reset();
        }
    }

    // The main window opens whole on the desktop.
    XvfbDesktop desktop_{1600, 1000};
    // The session's bus, and with it the accessibility bus the application's windows are read on.
    test::PrivateBus bus_;
    testing::SandboxedApplication application_{KESTRUNE_APPLICATION, desktop_.display(), "kestrune-soak"};
    LocalFileSystem files_;
    std::vector<std::string> stylesBefore_;
    std::set<fs::path> keptPresets_;
    // Whether the run's application is killed; every step of a user's errand gives up then.
    std::atomic<bool> stopped_ = false;
    std::mutex launching_;
    std::optional<pid_t> second_;
    // The preset the run's second launch hands over, and the one a launch that ended well before
    // the kill had kept, until the folder is looked at.
    std::optional<std::string> handingOver_;
    std::optional<std::string> keptByHandOver_;
};

TEST_F(SaveKillSoak, KillsDuringSavesLoseNothing) {
    const int kills = killCount();
    const char* seedText = std::getenv("KESTRUNE_SOAK_SEED");
    const unsigned seed =
        seedText != nullptr ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 1u;
    std::mt19937 random(seed);
    int losses = 0;
    int repairs = 0;
    int keysLeftTaken = 0;
    int killsOfARunningApplication = 0; // its keyboard control was up
    int killsWithKeysTaken = 0;
    std::chrono::milliseconds slowestGiveBack{0};
    // How long a start takes here, learnt from the runs so far, and how long each errand takes
    // after it, learnt from a rehearsal: the kills fall within the two and a little after.
    SoakClock::duration startTime = 2s;
    std::map<Errand, SoakClock::duration> errandTime;
    const auto tallyAfter = [&](int done) {
        return fmt::format(
            "{} kills, {} losses, {} repairs, {} keys left taken ({} kills once running, {} with "
            "keys taken, the slowest given back after {} ms; seed {})",
            done, losses, repairs, keysLeftTaken, killsOfARunningApplication, killsWithKeysTaken,
            slowestGiveBack.count(), seed);
    };
    testing::ControlFinder finder(KESTRUNE_SYSTEM_PYTHON, KESTRUNE_CONTROL_FINDER, bus_.address());
    const UserAtTheDesktop user(desktop_, finder, stopped_);

    // Each errand once through to its save, unhurried: it works on this desktop, and its length.
    // Input on a loaded desktop may miss now and then (a click while a panel still fades in): an
    // errand gets three tries.
    for (const Errand errand : errands) {
        std::optional<std::string> missed;
        bool done = false;
        for (int attempt = 0; attempt < 3 && !done; ++attempt) {
            prepareFiles(1);
            writePresetToOpen(0);
            const auto started = application_.start({"--autostart", "--simulated-keyboard"}, bus_.address());
            ASSERT_TRUE(started.has_value());
            ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return fs::exists(controlSocket()); }, 60s))
                << application_.log();
            const SoakClock::time_point up = SoakClock::now();
            missed = doErrand(errand, 0, *started, user);
            done = !missed && XvfbDesktop::waitUntil([&] { return saved(errand); }, 10s);
            errandTime[errand] = SoakClock::now() - up;
            application_.kill();
            endTheSecondLaunch();
            ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return keysGivenBack(); }, 10s));
        }
        ASSERT_TRUE(done) << errandName(errand) << " never reached the disk"
                          << (missed ? ": " + *missed : std::string()) << "\n"
                          << application_.log();
        testing::reportProgress(soakTestName, fmt::format("rehearsal done: {}", errandName(errand)));
    }

    for (int run = 0; run < kills; ++run) {
        // A long soak says how far it is, each tenth of the way.
        if (run > 0 && run % std::max(1, kills / 10) == 0) {
            testing::reportProgress(soakTestName, fmt::format("so far, of {}: {}", kills, tallyAfter(run)));
        }
        const Errand errand = errands[static_cast<std::size_t>(run) % errands.size()];
        prepareFiles(run);
        writePresetToOpen(run);
        stopped_ = false;
        const SoakClock::time_point started = SoakClock::now();
        const auto application = application_.start({"--autostart", "--simulated-keyboard"}, bus_.address());
        ASSERT_TRUE(application.has_value());
        const auto window =
            std::chrono::duration_cast<std::chrono::milliseconds>((startTime + errandTime[errand]) * 3 / 2);
        const SoakClock::time_point killAt =
            started + std::chrono::milliseconds(random() % static_cast<unsigned>(window.count() + 1));
        std::optional<SoakClock::duration> upAfter;
        std::thread errandOfTheRun([&, errand, run] {
            if (XvfbDesktop::waitUntil([&] { return stopped_ || fs::exists(controlSocket()); }, 60s) &&
                !stopped_) {
                upAfter = SoakClock::now() - started;
                static_cast<void>(doErrand(errand, run, *application, user));
            }
        });
        // The random instant itself.
        std::this_thread::sleep_until(killAt);
        const bool driven = fs::exists(controlSocket());
        killsOfARunningApplication += driven ? 1 : 0;
        killsWithKeysTaken += silencedKeys() > 0 ? 1 : 0;
        const pid_t killed = application_.process();
        // The give-back is timed from the kill itself, as a user would time it, and held to 2 s from
        // there.
        const SoakClock::time_point killedAt = SoakClock::now();
        killEveryCopy();
        // The folder is looked at once the keys are back: until then the watchdog may still be
        // writing. The errand's last steps (a tool it runs, which gives up on a window gone) take the
        // harness's own time, no part of the give-back, and end meanwhile.
        const auto sinceTheKill = [&] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(SoakClock::now() - killedAt);
        };
        const bool givenBack = XvfbDesktop::waitUntil([&] { return keysGivenBack(); }, 2s - sinceTheKill());
        const std::chrono::milliseconds giveBack = sinceTheKill();
        errandOfTheRun.join();
        // Starts take longer here (a loaded machine) or shorter: the window follows them. A kill
        // that came before the start was over tells only that the start takes longer than that.
        if (upAfter) {
            startTime = (startTime + *upAfter) / 2;
        } else if (killAt - started >= startTime) {
            startTime = std::min<SoakClock::duration>(startTime * 5 / 4, 60s);
        }
        slowestGiveBack = std::max(slowestGiveBack, giveBack);
        if (!givenBack) {
            ++keysLeftTaken;
            ADD_FAILURE() << "after kill " << run + 1 << " the keys were not given back within 2 s";
            // The next run starts with them given back, or it would count this one again.
            ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return keysGivenBack(); }, 10s));
        }
        const FolderVerdict verdict = lookAtTheFolder();
        losses += static_cast<int>(verdict.losses.size());
        repairs += verdict.needsRepair ? 1 : 0;
        for (const std::string& loss : verdict.losses) {
            ADD_FAILURE() << "after kill " << run + 1 << " (process " << killed << ", " << errandName(errand)
                          << "): " << loss;
        }
        if (!driven && run > 0 && SoakClock::now() - started > 60s) {
            FAIL() << "the application does not start any more:\n" << application_.log();
        }
    }
    const std::string tally = tallyAfter(kills);
    std::printf("%s\n", tally.c_str());
    for (const Errand errand : errands) {
        std::printf("%s: %lld ms from the start\n", std::string(errandName(errand)).c_str(),
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::milliseconds>(errandTime[errand]).count()));
    }
    // Kills that all came before the start prove nothing of the saves.
    EXPECT_GE(killsOfARunningApplication, (kills + 9) / 10) << tally;
    EXPECT_EQ(losses, 0) << tally;
    EXPECT_EQ(repairs, 0) << tally;
    EXPECT_EQ(keysLeftTaken, 0) << tally;
}

// A kill during the first write that silences keys leaves none silenced on disk and that write's
// temporary file beside the mapping; the watchdog writes its restore a poll later, which clears it.
// The soak looks at the folder only once that is done, or it would count a write still going on.
TEST(KeysGivenBack, AfterAKillDuringTheFirstSilencingWriteOnceTheWatchdogHasWrittenItsRestore) {
    const testing::TemporaryFolder support("kestrune-give-back");
    const fs::path mappingFolder = SimulatedKeyMappingStore::folderIn(support.path());
    const DeviceIdentity receiver{0x3554, 0xFA09, "Vesk R38 Receiver"};
    SimulatedKeyMappingStore(mappingFolder).addService(receiver.vendorID, receiver.productID, 0x11);
    const fs::path leftBehind = mappingFolder / ".service-11.json.tmp-AAAAAAAAAAAA";
    std::ofstream(leftBehind) << "{";

    const auto application = spawnProcess({.path = "/bin/sleep", .arguments = {"sleep", "60"}});
    ASSERT_TRUE(application.has_value());
    const fs::path tool = fs::path(KESTRUNE_APPLICATION).parent_path() / "kestrune-key-mapping";
    std::vector<std::string> restore =
        KeyMappingCommand::setMapping({}, receiver.vendorID, receiver.productID, tool);
    restore.insert(restore.begin() + 1, {"--store", mappingFolder.string()});
    CrashWatchdog watchdog(250ms);
    ASSERT_TRUE(watchdog.ensureRunning(*application, restore).has_value());
    // As long before the kill in the application: the watchdog is up.
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return testing::keyMappingWatchedIn(support.path()); }));
    ::kill(*application, SIGKILL);
    waitForExit(*application);

    EXPECT_EQ(testing::silencedKeysIn(support.path()), 0u);
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return testing::keysGivenBackIn(support.path()); }, 2s));
    EXPECT_FALSE(fs::exists(leftBehind));
}

// A process may end, and be reaped, between the look at /proc and the read of its files: the read
// then fails (ESRCH), where a C++ stream threw and stopped the soak. A failing read is an answer,
// as a process already gone is.
TEST(KeysGivenBack, AProcessFileThatCannotBeReadIsNoAnswerRatherThanAnError) {
    // A read that fails at once, as a process's file does once the process is gone.
    EXPECT_EQ(testing::processFileContents("/proc/self/mem"), std::nullopt);
    const auto ended = spawnProcess({.path = "/bin/true", .arguments = {"true"}});
    ASSERT_TRUE(ended.has_value());
    waitForExit(*ended);
    EXPECT_EQ(testing::processFileContents(fs::path("/proc") / std::to_string(*ended) / "cmdline"),
              std::nullopt);
    const std::optional<std::string> own = testing::processFileContents("/proc/self/cmdline");
    ASSERT_TRUE(own.has_value());
    EXPECT_NE(own->find("KestruneTests"), std::string::npos);
}

} // namespace
} // namespace kestrune

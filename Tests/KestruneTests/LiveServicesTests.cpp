// The live services over a running coordinator: the lights and key colours through the real
// lighting bridge on the simulated receiver (its own threads; answers come back to the manual main
// loop, which the tests turn until they arrive, within a bound), and opening at login through an
// autostart entry in a folder of the test's own.

#include "DeviceSimulator/SimulatedReceiver.hpp"
#include "InMemoryDesktop.hpp"
#include "Kestrune/LiveServices.hpp"
#include "Platform/Executors/SerialExecutor.hpp"
#include "Platform/Time/Calendar.hpp"
#include "VeskContext/LoginItem.hpp"
#include "VeskContext/ShortcutsCatalog.hpp"
#include "VeskLighting/Channel/OnDemandLightingTransport.hpp"
#include "VeskLighting/Control/LightingControllerClock.hpp"
#include "VeskLighting/Keys/KeyColorTable.hpp"
#include "VeskLighting/Keys/LightKeyLEDMap.hpp"
#include "VeskLightsBridge/KeyLightsService.hpp"
#include "VeskLightsBridge/LightingDeviceTarget.hpp"
#include "VeskLightsBridge/LightsBridge.hpp"
#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskRules/KeyLights/ScheduleRule.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRuntime/AppRuntime.hpp"
#include "VeskUI/Store/AppStore.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

class LiveServicesTest : public ::testing::Test, protected testing::InMemoryDesktop {
protected:
    LiveServicesTest()
        : InMemoryDesktop("kestrune-live-services") {
        SequenceUuidGenerator ids;
        Configuration configuration = receiverConfiguration(ids);
        EXPECT_TRUE(configurationStore().save(configuration).has_value());
        lights_ = &bridge_;
        loginItem_ = &autostart_;
        coordinator_ = makeCoordinator();
        coordinator_->start();
        loop_.runUntilIdle();
    }

    ~LiveServicesTest() override { coordinator_.reset(); }

    LiveServices& services() { return coordinator_->services(); }

    // Turns the main loop until `answered` holds.
    template <class Answered> void turnUntil(Answered answered) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!answered() && std::chrono::steady_clock::now() < deadline) {
            loop_.runUntilIdle();
            std::this_thread::sleep_for(2ms);
        }
        ASSERT_TRUE(answered());
    }

    KeyboardLightsState snapshot() {
        std::optional<KeyboardLightsState> answer;
        services().keyboardLightsState([&](KeyboardLightsState given) { answer = std::move(given); });
        turnUntil([&] { return answer.has_value(); });
        return answer.value_or(KeyboardLightsState::unavailable());
    }

    SimulatedReceiver receiver_;
    SerialExecutor timers_;
    SerialExecutor lighting_;
    SerialExecutor worker_;
    SerialExecutor channel_;
    SerialExecutor service_;
    SerialExecutor knob_;
    // Made without a keyboard: the coordinator names it from the configuration it loads.
    LightsBridge bridge_{
        LightsBridge::Executors{loop_, lighting_, worker_, channel_, service_, knob_},
        std::nullopt,
        LightingSnapshotStore(folder_.path() / "lighting"),
        std::make_shared<SystemLightingClock>(lighting_),
        1s,
        [this](std::shared_ptr<LightingChannelGate> gate, std::shared_ptr<LightingDeviceTarget> target) {
            return OnDemandLightingTransport::create(
                lighting_, channel_, std::move(gate), OnDemandLightingTransport::defaultIdleTime,
                OnDemandLightingTransport::receiverOpener(
                    [target] { return target->current(); },
                    HIDChannelEnvironment{.bus = &receiver_, .timers = &timers_, .sendTimeout = 500ms}));
        }};
    LocalFileSystem files_;
    AutostartEntry autostart_{files_, folder_.path() / "autostart", "/opt/kestrune/bin/kestrune"};
    std::unique_ptr<AppCoordinator> coordinator_;
};

TEST_F(LiveServicesTest, TheLightsPanelReadsAndWritesTheConfiguredKeyboard) {
    EXPECT_TRUE(services().supportsLights());
    ASSERT_EQ(snapshot().status, LightsStatus::connected());

    const LightsSettings request{2, {9, 4, 6}};
    std::optional<KeyboardLightsState> written;
    services().applyLights(request, [&](KeyboardLightsState given) { written = std::move(given); });
    turnUntil([&] { return written.has_value(); });
    EXPECT_EQ(written->status, LightsStatus::connected());
    EXPECT_EQ(written->settings, request);
    EXPECT_EQ(snapshot().settings, request);
}

TEST_F(LiveServicesTest, KeyColoursArePaintedFromAPlanOrFromWhatTheConfigurationSelects) {
    KeyLightPlan plan;
    plan.assignments = {{KeyControl::f1, {255, 0, 0}}, {KeyControl::knobPress, {0, 255, 0}}};
    std::optional<KeyLightApplyResult> painted;
    services().applyKeyColors(plan, [&](KeyLightApplyResult given) { painted = std::move(given); });
    turnUntil([&] { return painted.has_value(); });
    EXPECT_EQ(painted, KeyLightApplyResult(KeyLightApplyResult::Applied{1}));

    // The configuration's own plan: what the store would send is what the keyboard gets.
    EXPECT_EQ(services().keyColorsForKeyboard(),
              KeyLightsService::assignments(coordinator_->runtime().explicitKeyLightPlan()));
    painted.reset();
    services().applyKeyColorsToKeyboard([&](KeyLightApplyResult given) { painted = std::move(given); });
    turnUntil([&] { return painted.has_value(); });
    EXPECT_NE(painted->as<KeyLightApplyResult::Applied>(), nullptr);
}

// With no window ever made the running application writes the key colours itself, through the
// lighting to the receiver: the colours of the app in front once switching settles, and a time
// band's scheme at the band's edge.
TEST_F(LiveServicesTest, WithNoWindowTheKeyColoursFollowTheAppInFrontAndSwitchAtATimeBandsEdge) {
    AppRuntime& runtime = coordinator_->runtime();
    ASSERT_TRUE(runtime.status.value().isDeviceConnected);
    const AddedProfile added = addingAppProfile(runtime.configuration().current(), editor, ids_);
    const AddedKeyLightScheme evening = addingKeyLightScheme(added.configuration, "Noite", ids_);
    Configuration colours = settingKeyLightSchemeColor(evening.configuration, KeyColor{0, 0, 255},
                                                       KeyControl::f3, evening.schemeID);
    colours = settingKeyColor(colours, KeyColor{0, 255, 0}, KeyControl::f2, added.profileID);
    colours = settingKeyColorsFollowApp(colours, true);
    runtime.configuration().apply([&](const Configuration&) { return colours; });
    runtime.configurationDidChange();
    // The keyboard was typed on, a while ago.
    keyboard_.press(SimulatedVeskKey::f1);
    keyboard_.release(SimulatedVeskKey::f1);
    loop_.runUntilIdle();
    loop_.advance(KeyColorFollowTiming::quietInterval * 2);
    const auto ledColor = [&](KeyControl control) {
        return KeyColorTable::make(receiver_.keyColors()).value().color(*LightKeyLEDMap::led(control));
    };
    const auto applied = [&](const std::string& name) {
        return runtime.keyFollower().state().value() == KeyColorFollowState::applied(name);
    };

    activations_->activate(editor);
    loop_.advance(KeyColorFollowTiming::settleInterval);
    turnUntil([&] { return applied("Editor"); });
    EXPECT_EQ(ledColor(KeyControl::f2), (LEDColor{0, 255, 0}));

    // A band of the evening scheme that begins two minutes from now, in place of the app's colours.
    const ZonedCalendar calendar = ZonedCalendar::current();
    const std::optional<WallTime> wall = calendar.wallTime(loop_.clock().wallNow());
    ASSERT_TRUE(wall.has_value());
    const int start = (wall->hour * 60 + wall->minute + 2) % (24 * 60);
    ScheduleRule band;
    band.id = ids_.next();
    band.start = *ClockTime::fromMinutes(start);
    band.end = *ClockTime::fromMinutes((start + 60) % (24 * 60));
    band.days = {allCases<Weekday>().begin(), allCases<Weekday>().end()};
    band.schemeID = evening.schemeID;
    runtime.configuration().apply([&](const Configuration& current) {
        const Configuration banded = addingScheduleRule(current, band, current.globalProfile().id);
        return settingKeyLightScheduling(settingKeyColorsFollowApp(banded, false), true);
    });
    runtime.configurationDidChange();
    loop_.runUntilIdle();
    const std::optional<KeyColorFollowClock::Time> wake = runtime.keyScheduler().nextWake().value();
    ASSERT_TRUE(wake.has_value());
    EXPECT_LE(*wake - loop_.clock().wallNow(), 3min);

    loop_.advance(*wake - loop_.clock().wallNow());
    turnUntil([&] { return applied("Noite"); });
    EXPECT_EQ(ledColor(KeyControl::f3), (LEDColor{0, 0, 255}));
    EXPECT_EQ(runtime.keyLightWriter().lastApplied().value(), runtime.keyLightPlan(loop_.clock().wallNow()));
    EXPECT_FALSE(coordinator_->hasMadeStore());
}

// A save onto a full disk is not given up: it is tried again a little later, and the notice says
// so until a try gets through, once space was freed.
TEST_F(LiveServicesTest, ASaveThatFailsIsTriedAgainShortlyAndTheNoticeSaysSoUntilItGetsThrough) {
    Configuration changed = coordinator_->store().configuration.value();
    changed.deviceNickname = "Mesa";
    const auto stored = [&] {
        const auto read =
            ConfigurationStore::decodeReport(testing::contentOf(configurationStore().configurationPath()));
        return read ? read->configuration.deviceNickname : std::nullopt;
    };
    const L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
    // The notice says which file and why, and what mends it.
    const std::string retried =
        "Não consegui salvar a configuração. Não há espaço no disco para gravar " +
        configurationStore().configurationPath().string() +
        ". Libere espaço no disco. Tento de novo daqui a alguns segundos e a cada mudança.";

    supportDisk_->failWritesAfter(0);
    services().save(changed);
    loop_.runUntilIdle();
    EXPECT_EQ(coordinator_->store().runtime().failureMessage(), retried);
    loop_.advance(LiveServices::saveRetryDelay);
    EXPECT_EQ(stored(), std::nullopt) << "the disk is still full";
    EXPECT_EQ(coordinator_->store().runtime().failureMessage(), retried);

    supportDisk_->clearFaults();
    loop_.advance(LiveServices::saveRetryDelay);
    EXPECT_EQ(stored(), "Mesa");
    EXPECT_EQ(coordinator_->store().runtime().failureMessage(), std::nullopt);
}

TEST_F(LiveServicesTest, OpeningAtLoginWritesAndRemovesTheAutostartEntry) {
    EXPECT_FALSE(services().isLaunchAtLoginEnabled());
    ASSERT_TRUE(services().setLaunchAtLogin(true).has_value());
    EXPECT_TRUE(services().isLaunchAtLoginEnabled());
    const auto entry = files_.readFile(autostart_.path(), 4096);
    ASSERT_TRUE(entry.has_value());
    EXPECT_NE(entry->find("Exec=\"/opt/kestrune/bin/kestrune\" --autostart\n"), std::string::npos);

    ASSERT_TRUE(services().setLaunchAtLogin(false).has_value());
    EXPECT_FALSE(services().isLaunchAtLoginEnabled());
    EXPECT_FALSE(files_.exists(autostart_.path()).value_or(true));
}

class LiveServicesIconTest : public ::testing::Test, protected testing::InMemoryDesktop {
protected:
    LiveServicesIconTest()
        : InMemoryDesktop("kestrune-live-icons") {
        write(data_ / "applications/org.example.Editor.desktop",
              "[Desktop Entry]\nType=Application\nName=Editor\nIcon=org.example.Editor\n");
        write(data_ / "applications/org.example.Viewer.desktop",
              "[Desktop Entry]\nType=Application\nName=Viewer\nIcon=org.example.Viewer\n");
        write(icon_, "image");
    }

    void write(const std::filesystem::path& file, std::string_view text) {
        ASSERT_TRUE(files_.createFolder(file.parent_path()).has_value());
        ASSERT_TRUE(files_.writeFileAtomically(file, text).has_value());
    }

    LocalFileSystem files_;
    const std::filesystem::path data_ = folder_.path() / "data";
    const std::filesystem::path icon_ = data_ / "icons/hicolor/48x48/apps/org.example.Editor.png";
    LiveServices services_{loop_,
                           configurationStore(),
                           {data_ / "applications"},
                           nullptr,
                           std::make_shared<InMemoryFlagStore>()};
};

TEST_F(LiveServicesIconTest, AnAppsIconIsFoundOnceAndKeptAndAMissingOneIsLookedForAgain) {
    EXPECT_EQ(services_.iconForBundleID("org.example.Editor"), IconImage{icon_});
    EXPECT_EQ(services_.iconForPath(data_ / "applications/org.example.Editor.desktop"), IconImage{icon_});
    EXPECT_EQ(services_.installedAppName("org.example.Editor"), "Editor");

    // Found icons are kept for the life of the process.
    ASSERT_TRUE(files_.remove(icon_).has_value());
    EXPECT_EQ(services_.iconForBundleID("org.example.Editor"), IconImage{icon_});

    // An app without an icon file is looked for at every call, so it shows once installed.
    const std::filesystem::path viewer = data_ / "icons/hicolor/scalable/apps/org.example.Viewer.svg";
    EXPECT_EQ(services_.iconForBundleID("org.example.Viewer"), std::nullopt);
    write(viewer, "image");
    EXPECT_EQ(services_.iconForBundleID("org.example.Viewer"), IconImage{viewer});
    EXPECT_EQ(services_.iconForBundleID("org.example.Nothing"), std::nullopt);
    EXPECT_EQ(services_.iconForPath(folder_.path() / "notes.txt"), std::nullopt);
}

// The desktop's own folders and icon theme, as the application reads them.
class LiveServicesFileIconTest : public ::testing::Test, protected testing::InMemoryDesktop {
protected:
    LiveServicesFileIconTest()
        : InMemoryDesktop("kestrune-file-icons") {}

    LocalFileSystem files_;
    LiveServices services_{loop_,
                           configurationStore(),
                           {"/usr/share/applications"},
                           nullptr,
                           std::make_shared<InMemoryFlagStore>()};
};

TEST_F(LiveServicesFileIconTest, AFileOrFolderShowsTheIconOfItsTypeFromTheInstalledTheme) {
    const std::filesystem::path notes = folder_.path() / "notes.txt";
    ASSERT_TRUE(files_.writeFileAtomically(notes, "shopping list\n").has_value());
    const std::optional<IconImage> text = services_.iconForPath(notes);
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(text->file.stem().string().starts_with("text-")) << text->file;
    EXPECT_EQ(text->file.parent_path().filename(), "mimetypes") << text->file;
    EXPECT_TRUE(files_.exists(text->file).value_or(false));

    const std::optional<IconImage> folder = services_.iconForPath(folder_.path());
    ASSERT_TRUE(folder.has_value());
    // The theme names a folder's picture by its type, or as a folder.
    const std::string folderIcon = folder->file.stem().string();
    EXPECT_TRUE(folderIcon == "inode-directory" || folderIcon.starts_with("folder")) << folder->file;

    // A file that is not there has no type to show.
    EXPECT_EQ(services_.iconForPath(folder_.path() / "gone.txt"), std::nullopt);
}

TEST_F(LiveServicesTest, ShortcutsComeFromTheSupportFolderAndAnUnreadableFolderIsNoList) {
    const auto list = [this] {
        std::optional<std::optional<std::vector<std::string>>> answer;
        services().availableShortcuts(
            [&](std::optional<std::vector<std::string>> names) { answer = std::move(names); });
        turnUntil([&] { return answer.has_value(); });
        return answer.value_or(std::nullopt);
    };
    // No folder yet: no Shortcuts.
    EXPECT_EQ(list(), std::vector<std::string>{});
    // A file where the folder should be cannot be listed: that says nothing about the Shortcuts.
    const auto folder = ShortcutsCatalog::folder(configurationStore().directory());
    std::filesystem::create_directories(folder.parent_path());
    std::ofstream(folder) << "not a folder";
    EXPECT_EQ(list(), std::nullopt);
}

} // namespace
} // namespace kestrune

/*
 * Follows an imported configuration through the store: it is installed at once when there is
 * nothing to review, else held in pendingImport until it is confirmed or cancelled. The first
 * tests hand a configuration straight to reviewOrApply and look at what the scripted services
 * recorded. The last one puts real files under the same path, with a ConfigurationStore copied
 * from the test into the services. There the save gate, blocked by a damaged file, has to stay
 * blocked until an import is confirmed.
 */
#include "Platform/Files/LocalFileSystem.hpp"
#include "Platform/Time/Clock.hpp"
#include "Support/TemporaryFolder.hpp"
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "VeskRules/Configuration/ConfigurationImport.hpp"
#include "VeskRules/Configuration/ConfigurationStore.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRuntime/AppRuntime.hpp"

#include <fstream>

namespace kestrune {
namespace {

// A configuration as a file would bring it: the global profile and one app profile for the app.
Configuration fileNaming(const AppReference& app) {
    // The fixed seed makes the result repeatable: two calls with the same app give equal
    // configurations.
    SequenceUuidGenerator seed(900);
    Configuration configuration = Configuration::factory(seed);
    Profile profile;
    profile.id = seed.next();
    profile.kind = ProfileKind::app(app);
    configuration.profiles.push_back(profile);
    return configuration;
}

// fileNaming appends the app profile after the global one, so it sits at index 1. The argument
// must have that shape: at throws if there is no second profile, and that profile must belong to
// an app.
const AppReference& appOf(const Configuration& configuration) {
    return *configuration.profiles.at(1).app();
}

class AppStoreImportTest : public AppStoreTest {
protected:
    // With the editor installed under its own name, a file that names it the same way leaves
    // nothing to review, while a different name does.
    AppStoreImportTest() { services.apps = {editorApp}; }
};

TEST_F(AppStoreImportTest, AFileWithNothingToReviewIsInstalledAtOnce) {
    store->selectedProfileID.set(editorID);
    const Configuration imported = fileNaming(editorApp);

    store->configurationFiles().reviewOrApply(imported, "mine.json");

    EXPECT_EQ(store->configurationFiles().pendingImport.value(), std::nullopt);
    EXPECT_EQ(configuration(), imported);
    EXPECT_EQ(services.installedImports, std::vector{imported});
    // The editor profile selected above belonged to the configuration that was replaced, so the
    // selection falls to the global profile of the new one.
    EXPECT_EQ(store->selectedProfileID.value(), imported.globalProfile().id);
}

TEST_F(AppStoreImportTest, AppNamesComeFromThisMachineNeverFromTheFile) {
    // A declared name that differs from the installed one is reviewed, then installed under the
    // installed name.
    store->configurationFiles().reviewOrApply(fileNaming({editorApp.bundleID, "Totally Different"}),
                                              "renamed.json");
    ASSERT_TRUE(store->configurationFiles().pendingImport.value().has_value());
    const PendingConfigurationImport pending = *store->configurationFiles().pendingImport.value();
    EXPECT_EQ(pending.fileName, "renamed.json");
    EXPECT_TRUE(pending.review.hasNameMismatch());
    EXPECT_FALSE(pending.keepsServerDictationOff);
    EXPECT_TRUE(services.installedImports.empty());
    EXPECT_EQ(configuration(), initial);

    store->configurationFiles().confirmPendingImport();
    EXPECT_EQ(store->configurationFiles().pendingImport.value(), std::nullopt);
    EXPECT_EQ(appOf(configuration()), editorApp);
    EXPECT_EQ(services.installedImports.size(), 1u);

    // An app that is not installed carries its bundle identifier.
    store->configurationFiles().reviewOrApply(fileNaming({"org.example.Missing", "Missing"}), "missing.json");
    store->configurationFiles().confirmPendingImport();
    // No installed name can be looked up here, so the declared name, Missing, gives way to the
    // identifier.
    EXPECT_EQ(appOf(configuration()), (AppReference{"org.example.Missing", "org.example.Missing"}));
}

TEST_F(AppStoreImportTest, CancellingKeepsEverythingAndConfirmingNothingDoesNothing) {
    store->selectedProfileID.set(editorID);
    store->selectedControl.set(ControlID::key(KeyControl::f1));
    store->configurationFiles().reviewOrApply(fileNaming({editorApp.bundleID, "Other"}), "a.json");
    const Uuid firstID = store->configurationFiles().pendingImport.value()->id;

    // A second import replaces the first, under a new identity.
    store->configurationFiles().reviewOrApply(fileNaming({editorApp.bundleID, "Another"}), "b.json");
    EXPECT_NE(store->configurationFiles().pendingImport.value()->id, firstID);
    EXPECT_EQ(store->configurationFiles().pendingImport.value()->fileName, "b.json");

    store->configurationFiles().cancelPendingImport();
    // Confirming after the cancel must find nothing left. Were the cancelled import still held, it
    // would be installed here and the checks below would fail.
    store->configurationFiles().confirmPendingImport();
    EXPECT_EQ(store->configurationFiles().pendingImport.value(), std::nullopt);
    EXPECT_EQ(configuration(), initial);
    EXPECT_EQ(store->selectedProfileID.value(), editorID);
    EXPECT_EQ(store->selectedControl.value(), ControlID::key(KeyControl::f1));
    EXPECT_TRUE(services.installedImports.empty());
    EXPECT_TRUE(services.saved.empty());
}

TEST_F(AppStoreImportTest, AnImportNeverTurnsServerDictationOnByItself) {
    Configuration imported = fileNaming(editorApp);
    // The app name matches the installed one, so the server setting alone decides whether this
    // import is reviewed.
    imported.dictationAllowsServers = true;

    // Off here: reviewed, the review says it stays off, and it does.
    store->configurationFiles().reviewOrApply(imported, "servers.json");
    ASSERT_TRUE(store->configurationFiles().pendingImport.value().has_value());
    EXPECT_TRUE(store->configurationFiles().pendingImport.value()->keepsServerDictationOff);
    EXPECT_TRUE(L10n::hasTranslation(PendingConfigurationImport::serverDictationKeptOff));
    store->configurationFiles().confirmPendingImport();
    EXPECT_FALSE(configuration().dictationAllowsServers);

    // On here already: the file's choice stands, with nothing to review.
    store->settings().setDictationAllowsServers(true);
    store->configurationFiles().reviewOrApply(imported, "servers.json");
    EXPECT_EQ(store->configurationFiles().pendingImport.value(), std::nullopt);
    EXPECT_TRUE(configuration().dictationAllowsServers);

    // And a file that turns it off is followed.
    imported.dictationAllowsServers = false;
    store->configurationFiles().reviewOrApply(imported, "quiet.json");
    EXPECT_FALSE(configuration().dictationAllowsServers);
}

// The services over a real configuration folder, as the application saves and imports.
class StorageServices final : public ScriptedAppServices {
public:
    // Takes the store by value. The copy shares the save gate with the one it was made from, so
    // the test can watch through its own copy what an import here does to the gate.
    StorageServices(Executor& mainLoop, ConfigurationStore storage)
        : ScriptedAppServices(mainLoop)
        , storage_(std::move(storage)) {}

    // A refused save is dropped silently; the test learns of it from the gate and from the text
    // left on disk.
    void save(const Configuration& configuration) override { (void)storage_.save(configuration); }
    Result<Configuration> importConfiguration(const std::filesystem::path& file) override {
        auto read = ConfigurationImport::importConfiguration(storage_, file, {});
        // Reading leaves the stored configuration as it was; writing over it is left to
        // installImportedConfiguration. A failure is passed on as the message meant for the
        // person.
        if (!read) {
            return std::unexpected(ServiceError{read.error().userMessage()});
        }
        return *read;
    }
    void installImportedConfiguration(const Configuration& configuration) override {
        (void)ConfigurationImport::install(storage_, configuration);
    }

private:
    ConfigurationStore storage_;
};

TEST(AppStoreImportStorageTests, OnlyInstallingAnImportWritesOverAFileThatCouldNotBeRead) {
    testing::TemporaryFolder folder;
    const auto ids = std::make_shared<SequenceUuidGenerator>(1);
    ConfigurationStore storage(folder.path(), std::make_shared<LocalFileSystem>(),
                               std::make_shared<ManualClock>(), ids);
    const std::string damaged = "{ not a configuration";
    {
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before the load below.
        std::ofstream(storage.configurationPath()) << damaged;
    }
    // The failed load still yields a configuration to run with, but blocks the save gate so that
    // the damaged file is not overwritten.
    const ConfigurationLoadOutcome loaded = storage.loadOutcome({});
    ASSERT_TRUE(storage.saveGate().isBlocked());

    // The name differs from the installed one on purpose: it forces a review, which the test needs
    // in order to cancel once and confirm once.
    Configuration fromFile = fileNaming({"org.example.Editor", "Not the installed name"});
    ASSERT_TRUE(storage.exportConfiguration(fromFile, folder / "shared.json"));

    ManualExecutor mainLoop;
    StorageServices services(mainLoop, storage);
    services.apps = {editorApp};
    SequenceUuidGenerator storeIDs(300);
    SystemKeyColorFollowClock keyClock(mainLoop, mainLoop.clock());
    const ZonedCalendar calendar = *ZonedCalendar::named("UTC");
    AppRuntime runtime(loaded.configuration(), services, keyClock, calendar);
    AppStore store(runtime, services, storeIDs,
                   InterfaceTime{mainLoop, mainLoop.clock(), keyClock, calendar});
    runtime.reportLoad(loaded);

    ASSERT_TRUE(store.configurationFiles().importConfiguration(folder / "shared.json"));
    ASSERT_TRUE(store.configurationFiles().pendingImport.value().has_value());
    store.configurationFiles().cancelPendingImport();
    // Saving stays refused after a cancelled review: an edit does not reach the damaged file.
    store.settings().setLanguage(AppLanguage::english);
    EXPECT_TRUE(storage.saveGate().isBlocked());
    EXPECT_EQ(testing::contentOf(storage.configurationPath()), damaged);

    ASSERT_TRUE(store.configurationFiles().importConfiguration(folder / "shared.json"));
    // Confirming is the step that may replace the damaged file: it opens the gate and writes.
    // Loading then reads back from disk what the store holds, with the app under its installed
    // name.
    store.configurationFiles().confirmPendingImport();
    EXPECT_FALSE(storage.saveGate().isBlocked());
    const auto written = storage.load();
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, store.configuration.value());
    EXPECT_EQ(appOf(*written), editorApp);
}

} // namespace
} // namespace kestrune

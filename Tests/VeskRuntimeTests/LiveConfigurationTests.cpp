/*
 * Checks how LiveConfiguration turns a requested change into a stored value, a call to its
 * services and an announcement to observers. apply() and replace() compare the result with the
 * current configuration and do nothing when the two are equal. An import differs: the services get
 * it even when it equals the current value, while observers hear of it on a real change. Two
 * service fakes record the calls, one of them keeping installs apart from saves.
 */
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRuntime/LiveConfiguration.hpp"
#include "VeskRuntime/RuntimeServices.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace kestrune {
namespace {

// Keeps what was saved; installs go through the default, which saves.
class SavingServices : public RuntimeServices {
public:
    void save(const Configuration& configuration) override { saved.push_back(configuration); }

    std::vector<Configuration> saved;
};

// Keeps installs apart from saves, as a file that saving refuses to overwrite needs.
class InstallingServices final : public SavingServices {
public:
    void installImportedConfiguration(const Configuration& configuration) override {
        installed.push_back(configuration);
    }

    std::vector<Configuration> installed;
};

Configuration withModeHUD(Configuration configuration, bool shows) {
    configuration.showsModeHUD = shows;
    return configuration;
}

struct LiveConfigurationTest : ::testing::Test {
    SequenceUuidGenerator ids;
    Configuration factory = Configuration::factory(ids);
    InstallingServices services;
    LiveConfiguration live{factory, services};
    std::vector<Configuration> heard;
    // Declared last so that it ends first, while heard, which the callback writes to, still
    // exists. Subscribing does not deliver the current value: the tests expect heard to hold
    // changes alone.
    Subscription listening =
        live.observed().observe([this](const Configuration& now) { heard.push_back(now); });
};

TEST_F(LiveConfigurationTest, AChangeIsStoredSavedAndAnnouncedOnceAndAnEqualResultNotAtAll) {
    const Configuration changed = withModeHUD(factory, !factory.showsModeHUD);

    EXPECT_TRUE(
        live.apply([&](const Configuration& current) { return withModeHUD(current, changed.showsModeHUD); }));
    EXPECT_FALSE(live.apply([](const Configuration& current) { return current; }));
    EXPECT_FALSE(live.replace(changed));

    EXPECT_EQ(live.current(), changed);
    EXPECT_EQ(services.saved, std::vector<Configuration>{changed});
    EXPECT_EQ(heard, std::vector<Configuration>{changed});

    EXPECT_TRUE(live.replace(factory));
    EXPECT_EQ(live.current(), factory);
    EXPECT_EQ(services.saved, (std::vector<Configuration>{changed, factory}));
}

TEST_F(LiveConfigurationTest, AnAcceptedImportIsInstalledEvenWhenItChangesNothingAndNeverSaved) {
    const Configuration imported = withModeHUD(factory, !factory.showsModeHUD);

    // False means that nothing changed, not that the import was refused: the factory configuration
    // still lands in installed.
    EXPECT_FALSE(live.installImport(factory));
    EXPECT_TRUE(live.installImport(imported));

    EXPECT_EQ(live.current(), imported);
    EXPECT_EQ(services.installed, (std::vector<Configuration>{factory, imported}));
    EXPECT_TRUE(services.saved.empty());
    EXPECT_EQ(heard, std::vector<Configuration>{imported});
}

TEST(LiveConfigurationDefaultsTest, ServicesWithoutAnInstallOfTheirOwnSaveTheImport) {
    SequenceUuidGenerator ids;
    const Configuration factory = Configuration::factory(ids);
    SavingServices services;
    LiveConfiguration live{factory, services};

    // The default install passes the configuration to save(), so an import that changes nothing
    // still ends up in saved.
    EXPECT_FALSE(live.installImport(factory));

    EXPECT_EQ(services.saved, std::vector<Configuration>{factory});
}

} // namespace
} // namespace kestrune

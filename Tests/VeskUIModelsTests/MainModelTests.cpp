#include "Platform/Executors/ManualExecutor.hpp"
#include "Support/VeskUIModels/ScriptedAppServices.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Actions/MainModel.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace kestrune {
namespace {

// Answers about paths when the test says so, as the background worker would.
struct ScriptedPaths {
    std::map<std::string, bool> onDisk;
    std::vector<std::pair<std::string, std::function<void(bool)>>> asked;

    PathPresence::Probe probe() {
        return [this](std::string path, std::function<void(bool)> answer) {
            asked.emplace_back(std::move(path), std::move(answer));
        };
    }
    void answerAll() {
        auto pending = std::move(asked);
        asked.clear();
        for (auto& [path, answer] : pending) {
            answer(onDisk.contains(path) ? onDisk.at(path) : false);
        }
    }
};

class MainModelTest : public ::testing::Test {
protected:
    void SetUp() override { UIStrings::bootstrap(); }

    ManualExecutor mainLoop;
    ScriptedAppServices services{mainLoop};
    ScriptedPaths paths;
    MainModel model{services, paths.probe()};
    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};

    template <class T> int countChanges(const Observable<T>& field, std::vector<Subscription>& keep) {
        auto count = std::make_shared<int>(0);
        keep.push_back(field.observe([count](const T&) { ++*count; }));
        counters_.push_back(count);
        return static_cast<int>(counters_.size() - 1);
    }
    int changes(int counter) const { return *counters_.at(static_cast<std::size_t>(counter)); }

private:
    std::vector<std::shared_ptr<int>> counters_;
};

TEST_F(MainModelTest, InstalledAppsLoadOnceSortedByNameAndStably) {
    services.apps = {{"beta", "Beta"}, {"alpha.lower", "alpha"}, {"alpha.upper", "Alpha"}};
    std::vector<Subscription> keep;
    const int appsChanged = countChanges(model.installedApps, keep);
    const Action missing = Action::openApp({"com.example.Gone", "Gone"});
    EXPECT_FALSE(model.problem(missing, std::nullopt));

    model.loadInstalledAppsIfNeeded();
    EXPECT_FALSE(model.hasLoadedApps.value());
    mainLoop.runUntilIdle();
    EXPECT_TRUE(model.hasLoadedApps.value());
    EXPECT_EQ(
        model.installedApps.value(),
        (std::vector<AppReference>{{"alpha.lower", "alpha"}, {"alpha.upper", "Alpha"}, {"beta", "Beta"}}));
    EXPECT_EQ(changes(appsChanged), 1);
    EXPECT_EQ(model.problem(missing, std::nullopt), "O app Gone não está mais instalado.");

    model.loadInstalledAppsIfNeeded();
    mainLoop.runUntilIdle();
    EXPECT_EQ(services.appLoads, 1);
}

TEST_F(MainModelTest, OverlappingLoadsBothStoreAndAnEmptyListFlagsNoApp) {
    model.loadInstalledAppsIfNeeded();
    model.loadInstalledAppsIfNeeded();
    mainLoop.runUntilIdle();
    EXPECT_EQ(services.appLoads, 2);
    EXPECT_TRUE(model.hasLoadedApps.value());
    EXPECT_FALSE(model.problem(Action::openApp({"com.example.Gone", "Gone"}), std::nullopt));
}

TEST_F(MainModelTest, ShortcutsPassThroughLoadingToTheirListOrToUnavailable) {
    std::vector<Subscription> keep;
    const int shortcutsChanged = countChanges(model.shortcuts, keep);
    const Action gone = Action::runShortcut("Gone");
    services.shortcutNames = std::vector<std::string>{"zeta", "Backup", "alpha"};

    model.reloadShortcuts();
    EXPECT_EQ(model.shortcuts.value(), ShortcutsLoad::loading());
    EXPECT_FALSE(model.problem(gone, std::nullopt));
    model.reloadShortcuts(); // while loading: stays loading, and stores its own answer too
    mainLoop.runUntilIdle();
    EXPECT_EQ(model.shortcuts.value(), ShortcutsLoad::loaded({"alpha", "Backup", "zeta"}));
    EXPECT_EQ(services.shortcutListings, 2);
    EXPECT_EQ(changes(shortcutsChanged), 2); // loading, then loaded once
    EXPECT_EQ(model.problem(gone, std::nullopt),
              "O Atalho “Gone” não existe mais na pasta Shortcuts do Kestrune.");
    EXPECT_FALSE(model.problem(Action::runShortcut("Backup"), std::nullopt));

    // A folder that cannot be read tells nothing about which Shortcuts exist.
    services.shortcutNames.reset();
    model.reloadShortcuts();
    mainLoop.runUntilIdle();
    EXPECT_EQ(model.shortcuts.value(), ShortcutsLoad::unavailable());
    EXPECT_FALSE(model.problem(gone, std::nullopt));

    services.shortcutNames = std::vector<std::string>{};
    model.reloadShortcuts();
    mainLoop.runUntilIdle();
    EXPECT_EQ(model.shortcuts.value(), ShortcutsLoad::loaded({}));
    EXPECT_TRUE(model.problem(Action::runShortcut("Backup"), std::nullopt));
}

TEST_F(MainModelTest, ModifierSwapIsAskedOnlyWithADeviceAndStoredWhenItChanges) {
    std::vector<Subscription> keep;
    const int swapChanged = countChanges(model.modifierSwap, keep);
    model.refreshModifierSwap(std::nullopt);
    EXPECT_EQ(services.modifierSwapReads, 0);
    EXPECT_EQ(model.modifierSwap.value(), ModifierSwapStatus::unknown);

    const DeviceIdentity r38{0x3554, 0xFA09, "2.4G Wireless Receiver"};
    services.modifierSwap = ModifierSwapStatus::swapped;
    model.refreshModifierSwap(r38);
    model.refreshModifierSwap(r38);
    EXPECT_EQ(services.modifierSwapReads, 2);
    EXPECT_EQ(model.modifierSwap.value(), ModifierSwapStatus::swapped);
    model.refreshModifierSwap(std::nullopt);
    EXPECT_EQ(model.modifierSwap.value(), ModifierSwapStatus::unknown);
    EXPECT_EQ(changes(swapChanged), 2);
}

TEST_F(MainModelTest, RoutinesAreCheckedOnlyWhenGiven) {
    const Routine routine{.id = Uuid::fromString("0C4E4C5B-5D43-4A5A-8F8B-2E5F0E9B1D11").value()};
    const std::vector<Routine> routines = {routine};
    EXPECT_FALSE(model.problem(Action::runRoutine(Uuid{}), std::nullopt));
    EXPECT_TRUE(model.problem(Action::runRoutine(Uuid{}), std::span<const Routine>{}));
    EXPECT_TRUE(model.problem(Action::runRoutine(Uuid{}), std::span<const Routine>(routines)));
    EXPECT_FALSE(model.problem(Action::runRoutine(routine.id), std::span<const Routine>(routines)));
}

TEST_F(MainModelTest, PathsCountAsPresentUntilTheirAnswerComesAndAreAskedOnce) {
    const Action report = Action::openPath("/home/ana/Report.pdf");
    int answersChanged = 0;
    const Subscription watching = model.pathAnswersChanged().subscribe([&] { ++answersChanged; });

    EXPECT_FALSE(model.problem(report, std::nullopt));
    EXPECT_FALSE(model.problem(report, std::nullopt));
    ASSERT_EQ(paths.asked.size(), 1u);
    paths.answerAll();
    EXPECT_EQ(answersChanged, 1);
    EXPECT_EQ(model.problem(report, std::nullopt), "“Report.pdf” não foi encontrado.");
    EXPECT_TRUE(paths.asked.empty());

    paths.onDisk["/home/ana/Report.pdf"] = true;
    model.recheckPaths();
    model.recheckPaths(); // one question at a time per path
    ASSERT_EQ(paths.asked.size(), 1u);
    paths.answerAll();
    EXPECT_FALSE(model.problem(report, std::nullopt));
    EXPECT_EQ(answersChanged, 2);
}

TEST_F(MainModelTest, AnswersAfterTheModelIsGoneAreDropped) {
    auto shortLived = std::make_unique<MainModel>(services, paths.probe());
    shortLived->loadInstalledAppsIfNeeded();
    shortLived->reloadShortcuts();
    EXPECT_FALSE(shortLived->problem(Action::openPath("/tmp/x"), std::nullopt));
    shortLived.reset();
    mainLoop.runUntilIdle();
    paths.answerAll();
    EXPECT_EQ(services.appLoads, 1);
}

} // namespace
} // namespace kestrune

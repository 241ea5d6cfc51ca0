#include "Platform/Executors/ManualExecutor.hpp"
#include "VeskEngine/CommandDispatcher.hpp"
#include "VeskRules/Catalog/Command.hpp"
#include "VeskRules/L10n.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Answers every request with `answer`, keeping the requests.
class ScriptedConfirmation final : public ConfirmationProviding {
public:
    void confirm(const ConfirmationRequest& request, Answer reply) override {
        asked.push_back(request);
        reply(answer);
    }
    bool answer = true;
    std::vector<ConfirmationRequest> asked;
};

// Records what it performed and answers with `result`.
class RecordingCommander final : public WindowManaging, public SystemCommanding {
public:
    void perform(WindowCommand command, ActionCompletion done) override {
        performed.push_back(std::string(rawValue(command)));
        done(result);
    }
    void perform(SystemCommand command, ActionCompletion done) override {
        performed.push_back(std::string(rawValue(command)));
        done(result);
    }
    void perform(WindowManagerAction, ActionCompletion done) override { done(result); }
    void openURL(std::string addressTemplate, ActionCompletion done) override {
        performed.push_back(addressTemplate);
        done(result);
    }
    void show(DesktopView view, ActionCompletion done) override {
        performed.push_back(view == DesktopView::desktop ? "show desktop" : "show app windows");
        done(result);
    }
    ActionResult result;
    std::vector<std::string> performed;
};

class CommandDispatcherTest : public ::testing::Test {
protected:
    CommandDispatcherTest() {
        dispatcher.setOnFailure([this](const ActionFailure& failure) { failures.push_back(failure); });
    }
    void wire() {
        dispatcher.setConfirmations(confirmation);
        dispatcher.setSystem(commander);
        dispatcher.setWindows(commander);
    }

    ManualExecutor loop;
    CommandDispatcher dispatcher{loop};
    ScriptedConfirmation confirmation;
    RecordingCommander commander;
    std::vector<ActionFailure> failures;
};

TEST_F(CommandDispatcherTest, BeforeTheDesktopIsWiredCommandsAreNotAvailable) {
    dispatcher.run(Command::window(WindowCommand::leftHalf));
    dispatcher.openURL("https://s.example/?q={selection}");
    bool ran = false;
    dispatcher.run(ConfirmationRequest{"x", "q", "d"}, [&](ActionCompletion done) {
        ran = true;
        done({});
    });
    EXPECT_THAT(failures, IsEmpty()); // nothing runs during the call
    loop.runUntilIdle();
    EXPECT_THAT(failures, ElementsAre(ActionFailure::notAvailable(), ActionFailure::notAvailable()));
    EXPECT_EQ(failures[0].message(), "Função indisponível");
    EXPECT_FALSE(ran);
}

TEST_F(CommandDispatcherTest, ConfirmationsAskedOnlyForTheCommandsThatWantThem) {
    wire();
    const L10n::LanguageScope english(AppLanguage::english, {});
    dispatcher.run(Command::system(SystemCommand::displayOff));
    dispatcher.run(Command::system(SystemCommand::sleepMac));
    loop.runUntilIdle();
    confirmation.answer = false;
    dispatcher.run(Command::system(SystemCommand::logOut));
    loop.runUntilIdle();
    EXPECT_THAT(commander.performed, ElementsAre("displayOff", "sleepMac"));
    ASSERT_EQ(confirmation.asked.size(), 2U);
    EXPECT_EQ(confirmation.asked[0].question, "Sleep the computer?");
    EXPECT_THAT(failures, IsEmpty());
}

TEST_F(CommandDispatcherTest, FailuresArePassedOnOrWordedAsCommandFailures) {
    wire();
    const std::pair<ActionResult, std::optional<ActionFailure>> cases[] = {
        {std::unexpected(ActionError(ActionFailure::accessibilityDenied())),
         ActionFailure::accessibilityDenied()},
        {std::unexpected(ActionError(EventPostingError{"key 9"})),
         ActionFailure::commandFailed("could not create the event: key 9")},
        {std::unexpected(ActionError::cancelled()), std::nullopt},
        {ActionResult(), std::nullopt},
    };
    for (const auto& [result, expected] : cases) {
        failures.clear();
        commander.result = result;
        dispatcher.run(Command::window(WindowCommand::maximize));
        loop.runUntilIdle();
        EXPECT_EQ(failures, expected ? std::vector{*expected} : std::vector<ActionFailure>{});
    }
    EXPECT_EQ(ActionFailure::commandFailed("could not create the event: key 9").message(),
              "Não consegui executar o comando: could not create the event: key 9");

    dispatcher.setOnFailure(nullptr);
    commander.result = std::unexpected(ActionError(ActionFailure::notAvailable()));
    dispatcher.run(Command::window(WindowCommand::maximize));
    dispatcher.run(Command::window(WindowCommand::center));
    loop.runUntilIdle();
    EXPECT_EQ(commander.performed.size(), 6U); // both ran, the failures were dropped
}

TEST_F(CommandDispatcherTest, TheCollaboratorIsReadWhenTheWorkRuns) {
    dispatcher.run(Command::window(WindowCommand::maximize));
    wire();
    loop.runUntilIdle();
    EXPECT_THAT(commander.performed, ElementsAre("maximize"));
}

TEST_F(CommandDispatcherTest, TasksOutlivingTheDispatcherDoNothing) {
    auto shortLived = std::make_unique<CommandDispatcher>(loop);
    shortLived->setWindows(commander);
    shortLived->run(Command::window(WindowCommand::maximize));
    shortLived.reset();
    loop.runUntilIdle();
    EXPECT_THAT(commander.performed, IsEmpty());
}

} // namespace
} // namespace kestrune

/*
 * Drives the add-on offer through fakes and two hand-run executors, so a test decides when worker
 * jobs and main loop jobs happen and can check the state between them. Starting an offer asks the
 * add-on for its standing on the worker, then puts a question or a notice to the prompt on the
 * main loop; a yes sends the install back to the worker and its outcome to the main loop. Offers
 * made by one fixture share its add-on, preferences and prompt, so a second offer stands for the
 * next run of the application. The last tests click through real message boxes instead.
 */
#include "Kestrune/DesktopAddOnDialog.hpp"
#include "Kestrune/DesktopAddOnOffer.hpp"
#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Files/UserFolders.hpp"
#include "VeskContext/DesktopAddOnStrings.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Services/FlagStore.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <gtest/gtest.h>
#include <optional>

namespace kestrune {
namespace {

// Stands in for the desktop's add-on: tests set its state through the public fields and read back
// how often it was asked and installed.
class FakeAddOn final : public DesktopAddOnOffer::AddOn {
public:
    std::optional<Standing> standing() const override {
        // Counted before the early return, so a query about an installed add-on shows up in the
        // count too.
        ++asked;
        if (installed) {
            return std::nullopt;
        }
        // Reached only while not installed, so a successful install overrides whatever standing a
        // test had set.
        return standingBefore.value_or(Standing{"Install the add-on?", true});
    }
    std::string installedNotice() const override { return "The add-on is installed."; }
    std::expected<void, std::string> install() override {
        ++installs;
        // A failure leaves `installed` false, which is why the next run finds the add-on still
        // missing and offers it again.
        if (failure) {
            return std::unexpected(*failure);
        }
        installed = true;
        return {};
    }

    bool installed = false;
    // Where it stands until installed; not in place unless a test says otherwise.
    std::optional<Standing> standingBefore;
    std::optional<std::string> failure;
    int installs = 0;
    // Mutable because standing() is const and still has to count its calls.
    mutable int asked = 0;
};

// Records what the user would see and holds the answer callback until the test calls it, so the
// time between question and answer is under the test's control.
class RecordingPrompt final : public DesktopAddOnOffer::Prompt {
public:
    void ask(const std::string& question, std::function<void(bool)> answer) override {
        questions.push_back(question);
        // The callback stays here after the offer is destroyed, which lets a test answer too late.
        // A further question replaces it.
        answered = std::move(answer);
    }
    void tell(const std::string& sentence) override { told.push_back(sentence); }

    std::vector<std::string> questions;
    std::function<void(bool)> answered;
    std::vector<std::string> told;
};

class DesktopAddOnOfferTest : public ::testing::Test {
protected:
    // The failure callback captures the fixture, so an offer must not outlive it; the tests keep
    // theirs in local variables.
    std::unique_ptr<DesktopAddOnOffer> makeOffer() {
        return std::make_unique<DesktopAddOnOffer>(DesktopAddOnOffer::Parts{
            .addOn = addOn,
            .preferences = preferences,
            .prompt = prompt,
            .mainLoop = mainLoop,
            .worker = worker,
            .reportFailure = [this](const std::string& sentence) { failures.push_back(sentence); }});
    }
    // Started, the desktop asked on the worker and its answer taken in on the main loop.
    std::unique_ptr<DesktopAddOnOffer> startedOffer() {
        auto offer = makeOffer();
        offer->start();
        // The worker has to run first, because its job is what queues the answer for the main
        // loop. In the other order the main loop would find nothing to do and no question would be
        // recorded.
        worker.runUntilIdle();
        mainLoop.runUntilIdle();
        return offer;
    }

    std::shared_ptr<FakeAddOn> addOn = std::make_shared<FakeAddOn>();
    std::shared_ptr<InMemoryFlagStore> preferences = std::make_shared<InMemoryFlagStore>();
    RecordingPrompt prompt;
    ManualExecutor mainLoop;
    ManualExecutor worker;
    std::vector<std::string> failures;
};

TEST_F(DesktopAddOnOfferTest, AsksOnceAndInstallsAwayFromTheMainLoopOnAYes) {
    auto offer = startedOffer();
    // A second start on the same offer, run through both executors, must not add a second
    // question.
    offer->start();
    worker.runUntilIdle();
    mainLoop.runUntilIdle();
    ASSERT_EQ(prompt.questions, std::vector<std::string>{"Install the add-on?"});

    prompt.answered(true);
    EXPECT_EQ(addOn->installs, 0) << "the install waits for the worker";
    EXPECT_TRUE(offer->isInstalling());
    worker.runUntilIdle();
    EXPECT_EQ(addOn->installs, 1);
    EXPECT_TRUE(prompt.told.empty()) << "the notice comes on the main loop";
    mainLoop.runUntilIdle();
    EXPECT_EQ(prompt.told, std::vector<std::string>{"The add-on is installed."});
    EXPECT_TRUE(failures.empty());
    // A yes must not leave the declined flag behind.
    EXPECT_FALSE(preferences->boolForKey(DesktopAddOnOffer::declinedKey));

    // Next run: in place, so nothing is asked.
    const auto nextRun = startedOffer();
    EXPECT_EQ(prompt.questions.size(), 1u);
}

TEST_F(DesktopAddOnOfferTest, NotNowIsRememberedAndNeverAskedAgain) {
    auto offer = startedOffer();
    prompt.answered(false);
    worker.runUntilIdle();
    EXPECT_EQ(addOn->installs, 0);
    EXPECT_TRUE(preferences->boolForKey(DesktopAddOnOffer::declinedKey));

    const auto nextRun = startedOffer();
    // One query per run: the refusal suppresses the question, not the look at the desktop, whose
    // standing may still call for a notice.
    EXPECT_EQ(addOn->asked, 2);
    EXPECT_EQ(prompt.questions.size(), 1u);
}

TEST_F(DesktopAddOnOfferTest, AnInstalledAddOnIsNeverOffered) {
    addOn->installed = true;
    const auto offer = startedOffer();
    EXPECT_EQ(addOn->asked, 1);
    EXPECT_TRUE(prompt.questions.empty());
}

// Where no install helps (a Shell newer than the extension, a login still to come), the sentence
// is told and nothing is asked, even after a "not now".
TEST_F(DesktopAddOnOfferTest, AStandingNoInstallHelpsIsToldWithoutAQuestion) {
    addOn->standingBefore = DesktopAddOnOffer::AddOn::Standing{"Update Kestrune.", false};
    // Set beforehand to show that a refusal silences the question but not a notice.
    preferences->set(true, DesktopAddOnOffer::declinedKey);
    const auto offer = startedOffer();
    EXPECT_TRUE(prompt.questions.empty());
    EXPECT_EQ(prompt.told, std::vector<std::string>{"Update Kestrune."});
    EXPECT_EQ(addOn->installs, 0);
}

TEST_F(DesktopAddOnOfferTest, AFailedInstallShowsItsSentenceAndIsOfferedAgainNextTime) {
    addOn->failure = "The add-on could not be copied.";
    auto offer = startedOffer();
    prompt.answered(true);
    worker.runUntilIdle();
    mainLoop.runUntilIdle();
    EXPECT_EQ(failures, std::vector<std::string>{"The add-on could not be copied."});
    EXPECT_TRUE(prompt.told.empty());
    EXPECT_FALSE(offer->isInstalling());
    // A failed install does not count as a refusal, so the next run asks again and the questions
    // go from one to two.
    EXPECT_FALSE(preferences->boolForKey(DesktopAddOnOffer::declinedKey));

    const auto nextRun = startedOffer();
    EXPECT_EQ(prompt.questions.size(), 2u);
}

// The desktop is asked on the worker, which may wait on it, and the user on the main loop; an
// answer that comes back after the offer went asks nobody.
TEST_F(DesktopAddOnOfferTest, AsksTheDesktopOnTheWorkerAndTheUserOnTheMainLoop) {
    auto offer = makeOffer();
    offer->start();
    EXPECT_EQ(addOn->asked, 0) << "the desktop is asked on the worker";
    mainLoop.runUntilIdle();
    EXPECT_EQ(addOn->asked, 0);
    worker.runUntilIdle();
    EXPECT_EQ(addOn->asked, 1);
    EXPECT_TRUE(prompt.questions.empty()) << "the question comes on the main loop";
    mainLoop.runUntilIdle();
    EXPECT_EQ(prompt.questions, std::vector<std::string>{"Install the add-on?"});

    auto gone = makeOffer();
    gone->start();
    worker.runUntilIdle();
    // Destroyed between the two executors: the desktop has already answered, but the job waiting
    // on the main loop must find the offer gone and ask nothing. Hence two queries in all and
    // still one question.
    gone.reset();
    mainLoop.runUntilIdle();
    EXPECT_EQ(addOn->asked, 2);
    EXPECT_EQ(prompt.questions.size(), 1u);
}

TEST_F(DesktopAddOnOfferTest, AnInstallThatEndsAfterTheOfferTellsNobody) {
    auto offer = startedOffer();
    prompt.answered(true);
    offer.reset();
    // A late answer to an offer that no longer exists must do no harm and queue no install; the
    // single install counted below comes from the first yes, already queued when the offer went.
    prompt.answered(true);
    worker.runUntilIdle();
    mainLoop.runUntilIdle();
    EXPECT_EQ(addOn->installs, 1);
    EXPECT_TRUE(prompt.told.empty());
}

TEST(DesktopAddOnOfferDesktops, OnlyPlasmaAndGnomeNeedAnAddOn) {
    // Folders that do not exist, so no add-on files can be found in them and the GNOME standing
    // below must be one that an install fixes.
    const UserFolders home{.home = "/nonexistent-home", .dataHome = "/nonexistent-data"};
    for (DesktopKind desktop : allCases<DesktopKind>()) {
        const bool needsOne = desktop == DesktopKind::plasma || desktop == DesktopKind::gnome;
        EXPECT_EQ(
            DesktopAddOnOffer::forDesktop(
                DesktopSession{.kind = desktop, .waylandDisplay = {}, .x11Display = {}, .swaySocket = {}},
                home, {}, nullptr) != nullptr,
            needsOne)
            << rawValue(desktop);
    }
    auto gnome = DesktopAddOnOffer::forDesktop(
        {.kind = DesktopKind::gnome, .waylandDisplay = {}, .x11Display = {}, .swaySocket = {}}, home, {},
        nullptr);
    const auto standing = gnome->standing();
    ASSERT_TRUE(standing);
    EXPECT_TRUE(standing->installFixes) << "not in place";
}

// The real question, on the offscreen platform.
class DesktopAddOnDialogTest : public ::testing::Test {
protected:
    // The button texts are looked up through L10n, so the table has to be registered before the
    // first test searches for one.
    static void SetUpTestSuite() { L10n::registerTable(DesktopAddOnStrings::table()); }

    // Finds a button by its translated text, and gives null when none matches, so callers check
    // before clicking.
    static QAbstractButton* button(QMessageBox* box, std::string_view text) {
        const QString wanted = QString::fromStdString(L10n::tr(text));
        for (QAbstractButton* candidate : box->buttons()) {
            if (candidate->text() == wanted) {
                return candidate;
            }
        }
        return nullptr;
    }
};

TEST_F(DesktopAddOnDialogTest, AsksWithoutBlockingAndAnswersWithTheButtonClicked) {
    struct Case {
        std::string_view button;
        bool install;
    };
    for (const Case& clicked :
         {Case{DesktopAddOnStrings::install, true}, Case{DesktopAddOnStrings::notNow, false}}) {
        DesktopAddOnDialog dialog;
        std::vector<bool> answers;
        // Markup in the question shows that the text is taken literally: with the plain text
        // format the tags appear as typed.
        dialog.ask("Install <b>it</b>?", [&answers](bool install) { answers.push_back(install); });
        ASSERT_EQ(dialog.openBoxes().size(), 1u);
        QMessageBox* box = dialog.openBoxes().front();
        EXPECT_EQ(box->text(), QStringLiteral("Install <b>it</b>?"));
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_FALSE(box->isModal());
        QAbstractButton* answer = button(box, clicked.button);
        ASSERT_NE(answer, nullptr) << clicked.button;
        // No event loop runs here, so the answer has to arrive and the box has to leave the open
        // list before click() returns.
        answer->click();
        EXPECT_EQ(answers, std::vector<bool>{clicked.install});
        EXPECT_TRUE(dialog.openBoxes().empty());
    }
}

TEST_F(DesktopAddOnDialogTest, ClosingTheQuestionIsANotNowAndANoticeIsShown) {
    DesktopAddOnDialog dialog;
    std::vector<bool> answers;
    dialog.ask("Install?", [&answers](bool install) { answers.push_back(install); });
    // reject() is what Escape does to a dialog, and it must still answer, with false, rather than
    // leave the caller waiting.
    dialog.openBoxes().front()->reject();
    EXPECT_EQ(answers, std::vector<bool>{false});

    dialog.tell("Installed.");
    // A count of one also shows that the rejected question is no longer listed, so front() is the
    // notice.
    ASSERT_EQ(dialog.openBoxes().size(), 1u);
    EXPECT_EQ(dialog.openBoxes().front()->text(), QStringLiteral("Installed."));
}

} // namespace
} // namespace kestrune

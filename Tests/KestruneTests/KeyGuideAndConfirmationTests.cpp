/*
 * Drives the key guide's trigger logic and the confirmation sheets through real Qt widgets, with
 * time moved by hand. A press and release of the trigger go to the controller, whose delayed work
 * waits in a manual executor, so each test decides to the millisecond what has run before it looks
 * at the panel. The confirmation tests share one panel controller between presenters, click or
 * type into the open sheet, and collect the answers in the order they arrive.
 */
#include "Kestrune/Floating/ConfirmationPresenter.hpp"
#include "Kestrune/Floating/HeadsUpPanel.hpp"
#include "Kestrune/Floating/KeyGuideController.hpp"
#include "Platform/Executors/ManualExecutor.hpp"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

// The two state helpers leave a gap on purpose: a panel that is on screen with an alpha of 0 is
// neither shown nor ordered out, which is how the tests recognise the fade.
class KeyGuide : public ::testing::Test {
protected:
    // The guide as each showing builds it, sized by its layout as the real guide is: the number of
    // the showing, so a rebuild can be seen.
    std::unique_ptr<QWidget> makeContent() {
        auto content = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(content.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The fixed-size constraint makes the widget follow its layout's size hint, so resizing
        // the label later resizes the whole content.
        layout->setSizeConstraint(QLayout::SetFixedSize);
        auto* number = new QLabel(QString::number(++showings));
        number->setFixedSize(600, 400);
        layout->addWidget(number);
        return content;
    }
    // Needs a panel that already has content, so call it only after a first showing.
    QLabel* shownNumber() const { return guide.panel()->content()->findChild<QLabel*>(); }
    bool isShown() const {
        return guide.panel() != nullptr && guide.panel()->isOnScreen() && guide.panel()->alpha() > 0;
    }
    bool isOrderedOut() const { return guide.panel() == nullptr || !guide.panel()->isOnScreen(); }
    // Work that falls due within the held time runs before the release is delivered.
    void tap(std::chrono::milliseconds held) {
        guide.triggerPressed();
        mainLoop.advance(held);
        guide.triggerReleased();
    }

    int showings = 0;
    // Declared before the guide, which holds on to the executor and its clock, so both outlive it
    // at teardown.
    ManualExecutor mainLoop;
    KeyGuideController guide{[this] { return makeContent(); }, mainLoop, mainLoop.clock(),
                             [] { return std::optional(Rect{0, 0, 500, 800}); }};
};

// The four seconds count from the release: the guide is up at 3999 ms, fades from 4000 ms and
// leaves the screen 200 ms later.
TEST_F(KeyGuide, AShortTapShowsItForFourSecondsAndAHoldUntilTheRelease) {
    tap(200ms);
    EXPECT_TRUE(isShown());
    mainLoop.advance(3999ms);
    EXPECT_TRUE(isShown());
    mainLoop.advance(1ms);
    EXPECT_FALSE(isShown()) << "fading out";
    EXPECT_FALSE(isOrderedOut());
    mainLoop.advance(200ms);
    EXPECT_TRUE(isOrderedOut());

    guide.triggerPressed();
    mainLoop.advance(500ms);
    EXPECT_TRUE(isShown());
    guide.triggerReleased();
    EXPECT_FALSE(isShown()) << "a hold of 0.5 s hides at the release";
    mainLoop.advance(200ms);
    EXPECT_TRUE(isOrderedOut());
    EXPECT_EQ(mainLoop.pendingCount(), 0u);
}

TEST_F(KeyGuide, AGuideThatChangesItsSizeWhileShownIsPlacedAgain) {
    tap(200ms);
    const QRect before = guide.panel()->geometry();
    // The guide's body changes as it follows the app in front: its layout takes the new size, and
    // the guide then asks the panel for room.
    shownNumber()->setFixedSize(400, 400);
    // No event loop runs here, so the posted layout requests are delivered by hand, the content's
    // first because its new size is what the panel then has to follow.
    QCoreApplication::sendPostedEvents(guide.panel()->content(), QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(guide.panel(), QEvent::LayoutRequest);
    const QRect after = guide.panel()->geometry();
    EXPECT_EQ(after.size(), QSize(400, 400));
    EXPECT_EQ(after.center().y(), before.center().y());
    // At 600 wide the guide starts at -30; at 400 wide it fits the 500-wide screen, so the old
    // left edge can't be right.
    EXPECT_NE(after.left(), before.left()) << "kept on the screen as a show keeps it";
}

// The first release at 200 ms sets a hide for 4200 ms. The second press comes at 3200 ms and its
// release at 4200 ms, just when that hide would have run.
TEST_F(KeyGuide, ATapWhileItIsUpPutsItAwayAndItsReleaseDoesNothing) {
    tap(200ms);
    mainLoop.advance(3s);
    // A one-second press that dismisses: its release neither shows it again nor hides it later.
    tap(1000ms);
    EXPECT_FALSE(isShown());
    mainLoop.advance(200ms);
    EXPECT_TRUE(isOrderedOut());
    EXPECT_EQ(mainLoop.pendingCount(), 0u) << "the first tap's hide was not cancelled";
    EXPECT_EQ(showings, 1);

    // A release after no press changes nothing.
    guide.triggerReleased();
    EXPECT_EQ(mainLoop.pendingCount(), 0u);

    // Shown again, the content is made again.
    tap(100ms);
    EXPECT_TRUE(isShown());
    EXPECT_EQ(shownNumber()->text(), QStringLiteral("2"));
}

TEST_F(KeyGuide, IsCentredAtFiftyEightPercentAndKeptOnANarrowScreenUpToItsMargin) {
    tap(100ms);
    // 600 wide on a 500-wide screen: it starts 30 left of the screen.
    EXPECT_EQ(guide.panel()->geometry(), QRect(-30, static_cast<int>(800 - 800 * 0.58 - 200), 600, 400));
}

TEST(ConfirmationPresenter, AsksOneQuestionAtATimeAndAnswersOnceForEachAsker) {
    ConfirmationPanelController panels;
    ConfirmationPresenter presenter(panels);
    ConfirmationPresenter another(panels);
    std::vector<std::pair<int, bool>> answers;
    const ConfirmationRequest request{"power", "Desligar o Mac?", "Os apps abertos serão fechados."};

    presenter.confirm(request, [&](bool accepted) { answers.emplace_back(1, accepted); });
    ConfirmationSheet* first = panels.sheet();
    ASSERT_NE(first, nullptr);
    another.confirm(request, [&](bool accepted) { answers.emplace_back(2, accepted); });
    // Only the second asker has been answered; the first stays open without an answer.
    EXPECT_THAT(answers, ElementsAre(std::pair(2, false))) << "a second question is declined at once";
    EXPECT_EQ(panels.sheet(), first) << "and leaves the open one alone";

    first->confirmButton()->click();
    EXPECT_THAT(answers, ElementsAre(std::pair(2, false), std::pair(1, true)));
    EXPECT_EQ(panels.sheet(), nullptr);

    // The next question gets a panel of its own; Escape cancels, Return confirms.
    another.confirm(request, [&](bool accepted) { answers.emplace_back(3, accepted); });
    ASSERT_NE(panels.sheet(), nullptr);
    // Escape has to close this sheet before the next question is asked, or that one would be
    // declined as a second question.
    QTest::keyClick(panels.sheet(), Qt::Key_Escape);
    presenter.confirm(request, [&](bool accepted) { answers.emplace_back(4, accepted); });
    QTest::keyClick(panels.sheet(), Qt::Key_Return);
    EXPECT_THAT(answers, ElementsAre(std::pair(2, false), std::pair(1, true), std::pair(3, false),
                                     std::pair(4, true)));
}

// The sheet must already be out of the way when the answer is called, or the question asked inside
// it would be declined.
TEST(ConfirmationPresenter, AnAnswerMayAskTheNextQuestionAndTheSheetShowsTheTextsAsGiven) {
    ConfirmationPanelController panels;
    ConfirmationPresenter presenter(panels);
    const ConfirmationRequest request{"lock", "<b>Bloquear?</b>", "Uma frase. Outra frase, bem mais longa."};
    std::vector<bool> answers;
    presenter.confirm(request, [&](bool accepted) {
        answers.push_back(accepted);
        presenter.confirm(request, [&](bool again) { answers.push_back(again); });
    });
    panels.sheet()->cancelButton()->click();
    ASSERT_NE(panels.sheet(), nullptr) << "the question asked from the answer was refused";
    const QList<QLabel*> labels = panels.sheet()->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[0]->text(), QStringLiteral("<b>Bloquear?</b>"));
    // The text alone reads the same under any format; plain text is what keeps Qt from rendering
    // the tags as bold.
    EXPECT_EQ(labels[0]->textFormat(), Qt::PlainText);
    EXPECT_EQ(panels.sheet()->width(), 340);
    panels.sheet()->confirmButton()->click();
    EXPECT_THAT(answers, ElementsAre(false, true));
}

} // namespace
} // namespace kestrune

#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/ThemeMetrics.hpp"
#include "VeskUI/Design/Views/FocusRing.hpp"
#include "VeskUI/Design/Views/InfoButton.hpp"
#include "VeskUI/Design/Views/PillButton.hpp"
#include "VeskUI/Design/Views/SearchField.hpp"
#include "VeskUI/Onboarding/Views/OnboardingStepLayout.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

// A window as a sheet's footer is: a field, "Voltar" and a default "Continuar".
class FocusRingTests : public ::testing::Test {
protected:
    void SetUp() override {
        UIStrings::bootstrap();
        Animations::setInstant(true);
        FocusRing::install();
        auto* row = new QHBoxLayout(&window);
        row->addWidget(field);
        row->addWidget(back);
        row->addWidget(next);
        makeReturnDefault(next);
        QObject::connect(back, &QAbstractButton::clicked, [this] { ++backs; });
        QObject::connect(next, &QAbstractButton::clicked, [this] { ++nexts; });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void TearDown() override {
        FocusRing::remove();
        Animations::setInstant(false);
    }

    // The ring's overlay: the window's child that neither the test nor the layout made.
    const QWidget* ring() const {
        for (const QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child != field && child != back && child != next && child->isVisible()) {
                return child;
            }
        }
        return nullptr;
    }

    QWidget window;
    SearchField* field = new SearchField(QStringLiteral("Buscar"), [] {});
    PillButton* back = new PillButton(QStringLiteral("Voltar"), false);
    PillButton* next = new PillButton(QStringLiteral("Continuar"), true);
    int backs = 0;
    int nexts = 0;
};

TEST_F(FocusRingTests, TheKeyboardsFocusIsRingedAroundTheWholeControlAndAClickIsNot) {
    back->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(FocusRing::ringed(), back);
    ASSERT_NE(ring(), nullptr);
    const QRect around(back->mapTo(&window, QPoint()), back->size());
    EXPECT_TRUE(ring()->geometry().contains(around)) << "the ring lies outside the button's edge";
    EXPECT_GT(ring()->width(), back->width());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(FocusRing::ringed(), next);

    // A click moves the focus without a ring.
    back->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(FocusRing::ringed(), nullptr);
    EXPECT_EQ(ring(), nullptr);

    // A field keeps it even when clicked.
    field->editor()->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(FocusRing::ringed(), field->editor());
    ASSERT_NE(ring(), nullptr);
}

TEST_F(FocusRingTests, ReturnAndSpacePressTheFocusedButtonAndTheDefaultOnlyFromElsewhere) {
    back->setFocus(Qt::TabFocusReason);
    QTest::keyClick(back, Qt::Key_Return);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(nexts, 0) << "the default button took Return from the focused one";
    QTest::keyClick(back, Qt::Key_Space);
    QTest::keyClick(back, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(backs, 3);
    EXPECT_EQ(nexts, 0);

    // From a field, Return goes to the default button.
    field->editor()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field->editor(), Qt::Key_Return);
    EXPECT_EQ(nexts, 1);
    EXPECT_EQ(backs, 3);
}

// A scrolled column of six buttons under a field, with the ring's room round them as a view leaves
// it, the view as high as three of them: the third one ends on the view's bottom edge, its ring
// past it.
class FocusRingScrollingTests : public ::testing::Test {
protected:
    static constexpr int rowHeight = 32;
    static constexpr int rowGap = 8;
    static constexpr int room = Theme::Focus::ringRoom;

    void SetUp() override {
        UIStrings::bootstrap();
        Animations::setInstant(true);
        FocusRing::install();
        auto* column = new QVBoxLayout(&window);
        column->addWidget(field);
        column->addWidget(scroller);
        auto* content = new QWidget;
        auto* rows = new QVBoxLayout(content);
        rows->setContentsMargins(room, room, room, room);
        rows->setSpacing(rowGap);
        for (int row = 0; row < 6; ++row) {
            buttons.push_back(new PillButton(QStringLiteral("Linha %1").arg(row + 1), false));
            buttons.back()->setFixedHeight(rowHeight);
            rows->addWidget(buttons.back());
        }
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller->setWidgetResizable(true);
        scroller->setWidget(content);
        scroller->setFixedHeight(room + 3 * rowHeight + 2 * rowGap);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void TearDown() override {
        FocusRing::remove();
        Animations::setInstant(false);
    }

    // The ring's room round the control, in the window.
    QRect ringedArea(const QWidget* control) const {
        return QRect(control->mapTo(&window, QPoint()), control->size()).adjusted(-room, -room, room, room);
    }
    QRect shownArea() const {
        return {scroller->viewport()->mapTo(&window, QPoint()), scroller->viewport()->size()};
    }

    QWidget window;
    SearchField* field = new SearchField(QStringLiteral("Buscar"), [] {});
    QScrollArea* scroller = new QScrollArea;
    std::vector<PillButton*> buttons;
};

TEST_F(FocusRingScrollingTests, AControlTabbedToIsScrolledIntoSightWithItsWholeRing) {
    buttons[1]->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(scroller->verticalScrollBar()->value(), 0);
    ASSERT_TRUE(shownArea().contains(QRect(buttons[2]->mapTo(&window, QPoint()), buttons[2]->size())))
        << "the third button shows whole before it has the focus";

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(FocusRing::ringed(), buttons[2]);
    EXPECT_TRUE(shownArea().contains(ringedArea(buttons[2]))) << "the ring was cut at the view's edge";
    EXPECT_EQ(scroller->verticalScrollBar()->value(), room) << "the view moved other than just far enough";

    // Further down, and back up to the top.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(FocusRing::ringed(), buttons[4]);
    EXPECT_TRUE(shownArea().contains(ringedArea(buttons[4])));
    buttons[1]->setFocus(Qt::BacktabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(FocusRing::ringed(), buttons[0]);
    EXPECT_TRUE(shownArea().contains(ringedArea(buttons[0])));

    // A click leaves the view where the user put it.
    scroller->verticalScrollBar()->setValue(rowHeight + 2);
    buttons[1]->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(scroller->verticalScrollBar()->value(), rowHeight + 2);
}

TEST_F(FocusRingScrollingTests, AScrollAreaHoldingControlsIsNoTabStopAndStillScrollsFromThem) {
    EXPECT_EQ(scroller->focusPolicy(), Qt::NoFocus);
    field->editor()->setFocus(Qt::TabFocusReason);
    for (int step = 0; step < 10; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), scroller);
        EXPECT_NE(QApplication::focusWidget(), scroller->viewport());
    }
    // Page Down, which a button leaves unused, reaches the view round it.
    buttons[0]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(buttons[0], Qt::Key_PageDown);
    EXPECT_GT(scroller->verticalScrollBar()->value(), 0);
    EXPECT_EQ(QApplication::focusWidget(), buttons[0]);

    // A page made, and its controls polished, before it goes into its scroll area.
    auto* page = new QWidget;
    auto* control = new PillButton(QStringLiteral("Antes"), false, page);
    control->ensurePolished();
    QScrollArea late;
    late.setWidget(page);
    EXPECT_EQ(late.focusPolicy(), Qt::NoFocus);

    // A view of text alone stays a stop, for the keys that scroll it.
    QScrollArea text;
    text.setWidget(new QLabel(QStringLiteral("Só texto")));
    text.show();
    EXPECT_NE(text.focusPolicy() & Qt::TabFocus, 0);
}

// Rows flush with the view's edges: at the view's top the first one's ring shows past the edge,
// over nothing hidden; scrolled partly away, its ring stops at the edge it is scrolled past.
TEST_F(FocusRingScrollingTests, TheRingShowsPastAViewsEdgeOnlyWhereNothingIsScrolledAway) {
    scroller->widget()->layout()->setContentsMargins(0, 0, 0, 0);
    scroller->widget()->layout()->activate();
    buttons[0]->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(FocusRing::ringed(), buttons[0]);
    EXPECT_EQ(scroller->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(FocusRing::showsWhole());

    scroller->verticalScrollBar()->setValue(10);
    EXPECT_FALSE(FocusRing::showsWhole()) << "the ring showed over the part scrolled away";
}

} // namespace
} // namespace kestrune

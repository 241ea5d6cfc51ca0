#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/Views/FocusRing.hpp"
#include "VeskUI/Design/Views/InfoButton.hpp"
#include "VeskUI/Design/Views/PillButton.hpp"
#include "VeskUI/Design/Views/SearchField.hpp"
#include "VeskUI/Onboarding/Views/OnboardingStepLayout.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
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
        QApplication::setActiveWindow(&window);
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

} // namespace
} // namespace kestrune

#include "VeskUI/Design/Views/ChoiceBar.hpp"
#include "VeskUI/Design/Views/NeonSwitch.hpp"
#include "VeskUI/Design/Views/SegmentedControl.hpp"
#include "VeskUI/Keyboard/Views/KeyboardKeyButton.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QAccessible>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

QAccessibleInterface* spokenOf(QWidget* widget) {
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(widget);
    EXPECT_NE(spoken, nullptr);
    return spoken;
}

QStringList actionsOf(QAccessibleInterface* spoken) {
    return spoken->actionInterface() != nullptr ? spoken->actionInterface()->actionNames() : QStringList();
}

// A reader's user works a control by its first action. A toggle that flipped the button alone would
// show a choice its owner never heard of: each action must reach the owner as a click does, and the
// button then shows what the owner decided.
TEST(ControlButtonAccessibleTests, CheckableKitButtonsToggleThroughTheirOwnerAndSayWhetherTheyAreChecked) {
    UIStrings::bootstrap();
    QWidget window;
    std::vector<std::string> chosen;
    const auto choose = [&](const std::string& value) { chosen.push_back(value); };
    SegmentedControl tabs(
        {{"keys", QStringLiteral("Funções"), "keyboard"}, {"lights", QStringLiteral("Luzes"), "lightbulb"}},
        "keys", true, std::nullopt, SegmentedControl::Size::navigation, choose, &window);
    ChoiceBar bar({{"one", {}, "Um"}, {"two", {}, "Dois"}}, "one", QStringLiteral("Quantos"), choose,
                  &window);
    NeonSwitch onOff(QStringLiteral("Luzes acesas"), false, &window);
    int switchClicks = 0;
    QObject::connect(&onOff, &QAbstractButton::clicked, [&] { ++switchClicks; });

    struct Case {
        const char* what;
        QAbstractButton* button;
        bool checkedBefore;
    };
    const std::vector<Case> cases{
        {"the segment in force", tabs.segments()[0], true},
        {"another segment", tabs.segments()[1], false},
        {"a choice", bar.segments()[1], false},
        {"a switch", &onOff, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        QAccessibleInterface* spoken = spokenOf(each.button);
        EXPECT_EQ(spoken->role(), QAccessible::CheckBox);
        EXPECT_TRUE(spoken->state().checkable);
        EXPECT_EQ(spoken->state().checked, each.checkedBefore);
        ASSERT_FALSE(actionsOf(spoken).isEmpty());
        EXPECT_EQ(actionsOf(spoken).front(), QAccessibleActionInterface::toggleAction());
        EXPECT_FALSE(spoken->text(QAccessible::Name).isEmpty());
    }

    spokenOf(tabs.segments()[1])->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(chosen, std::vector<std::string>{"lights"});
    EXPECT_TRUE(spokenOf(tabs.segments()[1])->state().checked);
    EXPECT_FALSE(spokenOf(tabs.segments()[0])->state().checked);

    // The bar's owner keeps its selection until it sets another one.
    spokenOf(bar.segments()[1])->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(chosen.back(), "two");
    EXPECT_FALSE(spokenOf(bar.segments()[1])->state().checked) << "the owner has not chosen it yet";

    // The switch turns itself, and says so to its owner.
    spokenOf(&onOff)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(switchClicks, 1);
    EXPECT_TRUE(spokenOf(&onOff)->state().checked);

    // A control that cannot be used now offers nothing to do but its focus.
    onOff.setEnabled(false);
    EXPECT_FALSE(actionsOf(spokenOf(&onOff)).contains(QAccessibleActionInterface::toggleAction()));
    spokenOf(&onOff)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(switchClicks, 1);
}

// The drawing's keys are what a reader's user selects: Press selects the key as a click does.
TEST(ControlButtonAccessibleTests, AKeyOfTheDrawingIsPressedToBeSelected) {
    UIStrings::bootstrap();
    QWidget drawing;
    KeyboardKeyButton key("r0-5", false, 4, [] {}, &drawing);
    key.setAccessibleName(QStringLiteral("F5, Tecla original"));
    int clicks = 0;
    QObject::connect(&key, &QAbstractButton::clicked, [&] {
        ++clicks;
        key.setSelected(true);
    });

    QAccessibleInterface* spoken = spokenOf(&key);
    EXPECT_EQ(spoken->role(), QAccessible::Button);
    EXPECT_TRUE(spoken->state().selectable);
    EXPECT_FALSE(spoken->state().selected);
    ASSERT_FALSE(actionsOf(spoken).isEmpty());
    EXPECT_EQ(actionsOf(spoken).front(), QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(actionsOf(spoken).contains(QAccessibleActionInterface::setFocusAction()));

    spoken->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(spoken->state().selected);
}

} // namespace
} // namespace kestrune

/*
 * Checks where the keyboard focus lands when the widgets holding it are rebuilt, deleted or hidden
 * inside a shown main window. The fixture puts a page of its own into the window's keyboard area,
 * and the cases fill it with rows of named buttons. A case focuses "Desfazer", changes the rows,
 * lets the event loop run with settle(), then compares the focused widget and the ringed one with
 * what it expects. The loop has to run first, since deferred deletions and queued work are part of
 * what is tested.
 */
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "VeskRules/LanguageApplying.hpp"
#include "VeskUI/Design/DesktopLook.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/ThemeCenter.hpp"
#include "VeskUI/Design/Views/FocusRing.hpp"
#include "VeskUI/Design/Views/FocusSuccession.hpp"
#include "VeskUI/Design/Views/PillButton.hpp"
#include "VeskUI/Store/UIStrings.hpp"
#include "VeskUI/Window/MainWindowView.hpp"

#include <QApplication>
#include <QHBoxLayout>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

// The main window with a page of the test's own in its keyboard area: a row of buttons that the
// cases rebuild, hide or replace while one of them has the focus, as the real pages do.
class FocusSuccessionTest : public AppStoreTest {
protected:
    struct IgnoringLanguages final : LanguageApplying {
        void apply(AppLanguage) override {}
    };

    void SetUp() override {
        UIStrings::bootstrap();
        Animations::setInstant(true);
        FocusRing::install();
        store->settings().completeOnboarding();
        MainWindowAreas areas;
        // Fills `page` and `column` when the window asks for its keyboard area; row() uses both,
        // so the window must have built that area first.
        areas.keyboard = [this](AppStore&, MainModel&) {
            page = new QWidget;
            column = new QVBoxLayout(page);
            return page;
        };
        // Questions the window asks are answered yes at once, so no dialog can take the focus.
        root = std::make_unique<MainWindowView>(
            *store, theme, [](std::string, auto answer) { answer(true); }, std::move(areas));
        root->resize(MainWindowView::minimumSize);
        root->show();
        root->activateWindow();
        // Qt reports no focus widget while the application has no active window. A failure here
        // also keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));
    }
    void TearDown() override {
        // The window goes while the ring and the instant animations are still in place.
        root.reset();
        FocusRing::remove();
        Animations::setInstant(false);
    }

    // A row of buttons named as given, shown in the page.
    QWidget* row(std::initializer_list<const char*> names) {
        auto* made = new QWidget(page);
        auto* buttons = new QHBoxLayout(made);
        for (const char* name : names) {
            buttons->addWidget(new PillButton(QString::fromUtf8(name), false, made));
        }
        column->addWidget(made);
        // A child added to a parent already on screen stays hidden until shown, and a hidden
        // button cannot take the focus.
        made->show();
        return made;
    }
    // Callers use the result without a check, so the name must be one given to row().
    static PillButton* button(QWidget* in, const char* name) {
        for (auto* each : in->findChildren<PillButton*>()) {
            if (each->text() == QString::fromUtf8(name)) {
                return each;
            }
        }
        return nullptr;
    }
    // The turns of the loop that follow a change: what was queued, then what was left to go.
    static void settle() {
        QCoreApplication::processEvents();
        // processEvents() by itself can leave deferred deletions waiting, so they are sent by
        // hand; the second pass handles what the deletions queued.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // Hiding acts at once, while the object itself lives until settle() delivers its deletion.
    static void goes(QWidget* widget) {
        widget->hide();
        widget->deleteLater();
    }

    FixedDesktopLook desktop;
    IgnoringLanguages languages;
    // Takes `desktop` and `languages`, so it must be declared after them.
    ThemeCenter theme{desktop, false, languages};
    std::unique_ptr<MainWindowView> root;
    QWidget* page = nullptr;
    QVBoxLayout* column = nullptr;
};

TEST_F(FocusSuccessionTest, TheFocusStaysWhereThePersonWasOrGoesToWhatTheChangeOpened) {
    struct Case {
        const char* what;
        // Makes the change with the focus on "Desfazer" of `first`; gives where the focus belongs.
        std::function<QWidget*(QWidget* first)> change;
    };
    const std::vector<Case> cases = {
        {"a panel rebuilt after a choice",
         [this](QWidget* first) {
             // The new row comes before the old one goes, so for a while two buttons are called
             // "Desfazer".
             QWidget* again = row({"Cor", "Desfazer", "Fechar"});
             goes(first);
             return static_cast<QWidget*>(button(again, "Desfazer"));
         }},
        {"a panel deleted at once",
         [this](QWidget* first) {
             QWidget* again = row({"Cor", "Desfazer", "Fechar"});
             // No hiding and no deferred deletion: the focused button is destroyed within this
             // call.
             delete first;
             return static_cast<QWidget*>(button(again, "Desfazer"));
         }},
        {"a page opened in place of the one used",
         [this](QWidget* first) {
             // Nothing here is called "Desfazer", so the focus belongs on the first button.
             QWidget* opened = row({"Voltar", "Adicionar", "Duplicar"});
             first->hide();
             return static_cast<QWidget*>(button(opened, "Voltar"));
         }},
        {"a step that starts over, though a button of the same name comes",
         [this](QWidget* first) {
             // Marked as its pages are made, before the focus comes to them.
             FocusSuccession::startsOver(first);
             // Focusing a widget that already has the focus does nothing, so it is cleared first
             // and arrives again after the mark.
             button(first, "Desfazer")->clearFocus();
             button(first, "Desfazer")->setFocus(Qt::TabFocusReason);
             QWidget* next = row({"Permitir", "Desfazer"});
             goes(first);
             return static_cast<QWidget*>(button(next, "Permitir"));
         }},
        {"a control the change gave the focus to",
         [this](QWidget* first) {
             QWidget* again = row({"Cor", "Desfazer", "Fechar"});
             goes(first);
             // Set before settle(), so the queued work must leave this choice alone.
             button(again, "Fechar")->setFocus(Qt::OtherFocusReason);
             return static_cast<QWidget*>(button(again, "Fechar"));
         }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        QWidget* first = row({"Cor", "Desfazer", "Fechar"});
        // Tab counts as keyboard focus, which is what makes the ring appear.
        button(first, "Desfazer")->setFocus(Qt::TabFocusReason);
        QWidget* expected = each.change(first);
        settle();
        EXPECT_EQ(QApplication::focusWidget(), expected);
        EXPECT_EQ(FocusRing::ringed(), expected) << "the keyboard's focus shows its ring";
        // Empties the page for the next case, including the row that was merely hidden. The list
        // is a copy, so deleting while walking it is fine.
        for (QWidget* left : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            delete left;
        }
    }
}

TEST_F(FocusSuccessionTest, AClickedControlsSuccessorTakesTheFocusWithoutARing) {
    QWidget* first = row({"Cor", "Desfazer"});
    // Same change as the first case above, but the focus came from the mouse, so the successor
    // must get it unringed.
    button(first, "Desfazer")->setFocus(Qt::MouseFocusReason);
    QWidget* again = row({"Cor", "Desfazer"});
    goes(first);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), button(again, "Desfazer"));
    EXPECT_EQ(FocusRing::ringed(), nullptr);
}

} // namespace
} // namespace kestrune

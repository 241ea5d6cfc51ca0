/*
 * Drives the help sheet, the legal notices, the about card and the quit row with real clicks and
 * keys, and checks what they show and what they ask of their surroundings. The help sheet gets its
 * links and callbacks from makeHelp(), which records closings, copies and opened addresses in the
 * fixture instead of acting on them. The about card and quit row report to the fixture's
 * `services` instead. Time moves when a test advances `mainLoop`, so the copy button's mark can be
 * checked to the millisecond.
 */
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/Views/Hairline.hpp"
#include "VeskUI/Design/Views/IconButton.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/SearchField.hpp"
#include "VeskUI/Design/Views/SheetHeader.hpp"
#include "VeskUI/Help/LegalNotice.hpp"
#include "VeskUI/Help/Views/HelpView.hpp"
#include "VeskUI/Help/Views/LegalView.hpp"
#include "VeskUI/Settings/Views/SettingsAboutSection.hpp"
#include "VeskUI/Settings/Views/SettingsQuitRow.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

// The arguments go site, support, feedback, privacy, terms. The footer shows them in another
// order, which the footer test spells out.
const AboutLinks everyHelpLink =
    AboutLinks::make("https://k.example", "https://k.example/apoie", "https://k.example/feedback",
                     "https://k.example/privacidade", "https://k.example/termos");

class HelpViewsTest : public AppStoreTest {
protected:
    void SetUp() override {
        UIStrings::bootstrap();
        Animations::setInstant(true);
    }
    void TearDown() override { Animations::setInstant(false); }

    // The callbacks hold `this`, so a view made here must not outlive the fixture. Details are
    // numbered as they are asked for: "details 1", then "details 2", which shows that each copy
    // fetches them anew.
    std::unique_ptr<HelpView> makeHelp(AboutLinks links = {},
                                       std::optional<HelpTopicID> open = std::nullopt) {
        return std::make_unique<HelpView>(
            HelpView::Setup{.links = std::move(links),
                            .initiallyExpanded = open,
                            .technicalDetails = [this] { return "details " + std::to_string(++copies); },
                            .onClose = [this] { ++closes; },
                            .openURL = [this](const std::string& address) { opened.push_back(address); }},
            mainLoop);
    }

    // A failed ASSERT leaves just this helper; the calling test is marked as failed but carries
    // on.
    static void showActive(QWidget& widget) {
        widget.show();
        widget.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    }

    // Reads accessible names, so buttons that draw an icon instead of text can be compared too.
    static std::vector<QString> titles(const std::vector<QAbstractButton*>& buttons) {
        std::vector<QString> shown;
        for (const QAbstractButton* button : buttons) {
            shown.push_back(button->accessibleName());
        }
        return shown;
    }

    static std::vector<HelpTopicID> shownTopics(const HelpView& help) {
        std::vector<HelpTopicID> shown;
        for (const HelpTopicRow* row : help.rows()) {
            // isHidden() tells whether the row itself was hidden, whatever the state of its
            // parents, so it reflects the search and not the window.
            if (!row->isHidden()) {
                shown.push_back(row->topic().id);
            }
        }
        return shown;
    }

    int copies = 0;
    int closes = 0;
    std::vector<std::string> opened;
};

TEST_F(HelpViewsTest, SearchShowsTheMatchingRowsWithHairlinesBetweenThemOrNothingFound) {
    // Sets the language for as long as it lives; the search words and "Nada encontrado" below
    // depend on it.
    const L10n::LanguageScope portuguese(AppLanguage::portuguese, {});
    // Privacy starts open so that the end of the test can check it survived the searches.
    std::unique_ptr<HelpView> help = makeHelp({}, HelpTopicID::privacy);
    help->show();
    EXPECT_EQ(help->size(), HelpView::fixedSize);
    // One hairline fewer than rows: 10 topics give 9, the two matches below give 1, and a single
    // match gives 0.
    EXPECT_EQ(help->shownHairlines(), 9);
    EXPECT_TRUE(help->noResults()->isHidden());

    QLineEdit* field = help->search()->editor();
    // Help opens to look something up: the search has the focus, the copy button does not.
    EXPECT_EQ(help->focusWidget(), field);
    // Typed key by key through the editor, while the later searches replace the whole text at
    // once.
    QTest::keyClicks(field, "luzes cores");
    EXPECT_EQ(shownTopics(*help), (std::vector{HelpTopicID::lights, HelpTopicID::undo}));
    EXPECT_EQ(help->shownHairlines(), 1);
    field->setText("2.4g windows");
    EXPECT_EQ(shownTopics(*help), std::vector{HelpTopicID::keysNotResponding});
    EXPECT_EQ(help->shownHairlines(), 0);

    field->setText("xyz");
    EXPECT_TRUE(shownTopics(*help).empty());
    EXPECT_FALSE(help->noResults()->isHidden());
    EXPECT_EQ(help->noResults()->text(), "Nada encontrado");

    // The open topic stayed open while hidden.
    field->clear();
    EXPECT_EQ(shownTopics(*help).size(), 10u);
    EXPECT_TRUE(help->noResults()->isHidden());
    EXPECT_EQ(help->accordion().expanded, HelpTopicID::privacy);
    // The open topic's row, ninth of the ten, must show its answer again and not merely be
    // remembered as expanded.
    EXPECT_FALSE(help->rows().at(8)->answer()->isHidden());
}

TEST_F(HelpViewsTest, OpeningATopicClosesTheOneThatWasOpen) {
    std::unique_ptr<HelpView> help = makeHelp();
    help->show();
    // Rows are picked by position, so the accessible name is checked first to prove that index 3
    // is the lights topic.
    HelpTopicRow& lights = *help->rows().at(3);
    HelpTopicRow& knob = *help->rows().at(4);
    EXPECT_EQ(lights.header()->accessibleName(), "Como mudo as luzes e as cores?");
    EXPECT_EQ(lights.header()->accessibleDescription(), "Fechada");

    QTest::mouseClick(lights.header(), Qt::LeftButton);
    EXPECT_TRUE(lights.isExpanded());
    EXPECT_EQ(lights.header()->accessibleDescription(), "Aberta");
    EXPECT_FALSE(lights.answer()->isHidden());
    // Plain text keeps characters that look like markup from being interpreted.
    EXPECT_EQ(lights.answer()->textFormat(), Qt::PlainText);

    // From the keyboard as well.
    knob.header()->setFocus();
    QTest::keyClick(knob.header(), Qt::Key_Space);
    EXPECT_TRUE(knob.isExpanded());
    EXPECT_FALSE(lights.isExpanded());
    EXPECT_TRUE(lights.answer()->isHidden());

    // Pressing the header of the open topic closes it, leaving none expanded.
    QTest::mouseClick(knob.header(), Qt::LeftButton);
    EXPECT_EQ(help->accordion().expanded, std::nullopt);
}

TEST_F(HelpViewsTest, CopyingReplacesTheClipboardAndMarksTheButtonForAMomentAfterTheFirstCopy) {
    std::unique_ptr<HelpView> help = makeHelp();
    help->show();
    // Known content that differs from the details, so the check below cannot pass on what an
    // earlier copy left behind.
    QGuiApplication::clipboard()->setText("something else");
    EXPECT_EQ(help->copyButton()->accessibleName(), "Copiar dados técnicos");

    QTest::mouseClick(help->copyButton(), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "details 1");
    EXPECT_EQ(help->copyButton()->symbolName(), "checkmark");
    mainLoop.advance(1s);
    QTest::mouseClick(help->copyButton(), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "details 2");
    // The mark lasts 1.5 s from the first copy, and the second does not extend it: 1 s + 499 ms is
    // still marked, and 1 ms later the symbol is back, just 500 ms after the second press.
    mainLoop.advance(499ms);
    EXPECT_EQ(help->copyButton()->symbolName(), "checkmark");
    mainLoop.advance(1ms);
    EXPECT_EQ(help->copyButton()->symbolName(), "doc.on.doc");
    EXPECT_EQ(help->copyButton()->accessibleName(), "Copiar dados técnicos");

    // A reset still pending when the sheet goes does nothing.
    QTest::mouseClick(help->copyButton(), Qt::LeftButton);
    help.reset();
    // Two seconds go past the 1.5 s at which the reset would come due, with the button already
    // destroyed.
    mainLoop.advance(2s);
}

TEST_F(HelpViewsTest, TheFooterOffersOnlyThePagesThereAreAndTheLegalNotices) {
    {
        // Without links the legal notices remain, as they need no address.
        std::unique_ptr<HelpView> help = makeHelp();
        EXPECT_EQ(titles(help->footerButtons()), std::vector<QString>{"Avisos legais"});
    }
    std::unique_ptr<HelpView> help = makeHelp(everyHelpLink);
    help->show();
    EXPECT_EQ(titles(help->footerButtons()),
              (std::vector<QString>{"Enviar feedback ou sugestão", "Apoie o projeto", "Site", "Privacidade",
                                    "Termos", "Avisos legais"}));
    for (QAbstractButton* button : help->footerButtons()) {
        // The last button opens the legal sheet instead of an address, so it is left out and five
        // addresses are expected.
        if (button != help->footerButtons().back()) {
            QTest::mouseClick(button, Qt::LeftButton);
        }
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"https://k.example/feedback", "https://k.example/apoie",
                                                "https://k.example", "https://k.example/privacidade",
                                                "https://k.example/termos"}));
}

TEST_F(HelpViewsTest, TheLegalSheetOpensOverTheHelpAndEscapeClosesOnlyIt) {
    QWidget window;
    // The raw pointer is handed to the window, which deletes it as its child. The sheet needs a
    // parent window here, so that Escape can be sent there later.
    auto* help = makeHelp().release();
    help->setParent(&window);
    window.resize(HelpView::fixedSize);
    showActive(window);
    QTest::mouseClick(help->footerButtons().back(), Qt::LeftButton);
    QDialog* legal = help->legalSheet();
    ASSERT_NE(legal, nullptr);
    EXPECT_TRUE(legal->isModal() || legal->windowModality() != Qt::NonModal);
    ASSERT_TRUE(QTest::qWaitForWindowActive(legal));

    QTest::keyClick(legal, Qt::Key_Escape);
    // The closed sheet is deleted through the event loop, so its deletion is delivered before the
    // pointer is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(help->legalSheet(), nullptr);
    EXPECT_EQ(closes, 0);
    // The first Escape must have been used up by the legal sheet, leaving `closes` at 0; the
    // second one closes the help.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(closes, 1);
}

TEST_F(HelpViewsTest, TheLegalNoticesComeInOrderInEachLanguageAndWrapInsideTheSheet) {
    struct Case {
        AppLanguage language;
        QString title;
    };
    for (const Case& example :
         {Case{AppLanguage::portuguese, "Avisos legais"}, Case{AppLanguage::english, "Legal notices"},
          Case{AppLanguage::spanish, "Avisos legales"}}) {
        // In place before the view is built, as its texts are compared in this language, and
        // undone at the end of each round.
        const L10n::LanguageScope scope(example.language, {});
        // Hides the fixture's counter of the same name, so each language starts from 0.
        int closes = 0;
        LegalView legal([&closes] { ++closes; });
        legal.show();
        EXPECT_EQ(legal.width(), LegalView::sheetWidth);
        EXPECT_NE(legal.header()->findChild<QLabel*>(), nullptr);
        EXPECT_EQ(legal.header()->findChild<QLabel*>()->text(), example.title);
        // Has to stop the test on a mismatch, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(legal.rows().size(), legalNoticeRows.size());
        for (std::size_t at = 0; at < legal.rows().size(); ++at) {
            EXPECT_EQ(legal.rows()[at]->accessibleName(), qTranslated(legalNoticeRows[at].text));
        }
        EXPECT_EQ(legal.findChildren<Hairline*>().size(), 6);
        // The independence statement is longer than a line at this width.
        const QLabel* longest = legal.rows().front()->findChild<QLabel*>();
        // Asks for two lines of text, less 2 px of slack. With a line of 16 px the label must be
        // taller than 30, which a single line would not reach.
        EXPECT_GT(longest->height(), 2 * longest->fontMetrics().height() - 2);
        EXPECT_LE(legal.rows().front()->geometry().right(), LegalView::sheetWidth);
        // The view does not count as closed by itself: the button reports through the callback
        // given to the constructor.
        QTest::mouseClick(legal.header()->closeButton(), Qt::LeftButton);
        EXPECT_EQ(closes, 1);
    }
}

TEST_F(HelpViewsTest, TheAboutCardShowsTheShortVersionAndAButtonPerLink) {
    // Support is the one address given, so the card must leave out feedback without leaving a gap
    // in the order.
    const AboutLinks noFeedback =
        AboutLinks::make(std::nullopt, "https://k.example/apoie", std::nullopt, std::nullopt, std::nullopt);
    struct Case {
        AboutLinks links;
        std::vector<QString> buttons;
    };
    for (const Case& example : {Case{AboutLinks{}, {"Ajuda"}}, Case{noFeedback, {"Ajuda", "Apoiar"}},
                                Case{AboutLinks::shipped(), {"Ajuda", "Feedback", "Apoiar"}}}) {
        SettingsAboutSection about(services, [] {}, example.links, AppVersion::make("1.4", "212"));
        // The build number "212" is given but must not show in the name line.
        EXPECT_EQ(about.nameLine()->text(), "Kestrune 1.4");
        EXPECT_EQ(titles(about.linkButtons()), example.buttons);
    }

    SettingsAboutSection about(
        services, [this] { store->presentHelp(); }, everyHelpLink, AppVersion::make("1.4", "212"));
    about.show();
    int presentations = 0;
    // Observed after the card is built, so the count covers what the presses cause.
    const Subscription watch = store->isHelpPresented.observe([&](bool) { ++presentations; });
    for (int press = 0; press < 2; ++press) {
        QTest::mouseClick(about.linkButtons().front(), Qt::LeftButton);
    }
    EXPECT_TRUE(store->isHelpPresented.value());
    // The second press finds the help already presented and notifies nobody, yet each press brings
    // the main window up, hence 2 shows.
    EXPECT_EQ(presentations, 1);
    EXPECT_EQ(services.mainWindowShows, 2);
    // The last button is support even with all links given; site, privacy and terms do not follow
    // it here.
    QTest::mouseClick(about.linkButtons().back(), Qt::LeftButton);
    EXPECT_EQ(services.openedURLs, std::vector<std::string>{"https://k.example/apoie"});
}

TEST_F(HelpViewsTest, TheQuitRowAsksFirstAndQuitsOnlyOnQuit) {
    QWidget window;
    // Owned by the window through its parent, so it is never deleted by hand.
    auto* row = new SettingsQuitRow(services, &window);
    window.resize(400, 60);
    showActive(window);
    EXPECT_EQ(row->button()->accessibleName(), "Encerrar o Kestrune");

    QTest::mouseClick(row->button(), Qt::LeftButton);
    // The press must only ask: a confirmation exists and `quits` is still 0.
    ASSERT_NE(row->confirmation(), nullptr);
    EXPECT_TRUE(row->request().isAsking);
    EXPECT_EQ(row->confirmation()->windowTitle(), "Encerrar o Kestrune?");
    EXPECT_EQ(services.quits, 0);
    // A stray Return answers no to a destructive question.
    ASSERT_TRUE(QTest::qWaitForWindowActive(row->confirmation()));
    QTest::keyClick(row->confirmation(), Qt::Key_Return);
    EXPECT_EQ(services.quits, 0);
    EXPECT_FALSE(row->request().isAsking);
    // Either outcome counts as closed, since the dialog may be hidden and not yet deleted.
    EXPECT_TRUE(row->confirmation() == nullptr || row->confirmation()->isHidden());

    // Asking again after a no must bring up a usable question, and this time its confirm button
    // quits once.
    QTest::mouseClick(row->button(), Qt::LeftButton);
    ASSERT_NE(row->confirmation(), nullptr);
    QTest::mouseClick(row->confirmation()->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(services.quits, 1);
    EXPECT_FALSE(row->request().isAsking);

    // The row was built before this scope, so a Spanish title shows that the question is worded
    // when it is asked.
    const L10n::LanguageScope spanish(AppLanguage::spanish, {});
    QTest::mouseClick(row->button(), Qt::LeftButton);
    EXPECT_EQ(row->confirmation()->windowTitle(), "¿Salir de Kestrune?");
    QTest::mouseClick(row->confirmation()->cancelButton(), Qt::LeftButton);
    // Still the one quit from before: cancelling adds nothing.
    EXPECT_EQ(services.quits, 1);
}

} // namespace
} // namespace kestrune

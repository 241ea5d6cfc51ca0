#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/LanguageApplying.hpp"
#include "VeskUI/Design/DesktopLook.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/ThemeCenter.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/InfoButton.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/NeonSwitch.hpp"
#include "VeskUI/Design/Views/Overlays.hpp"
#include "VeskUI/Lights/Views/KeyLightWhyView.hpp"
#include "VeskUI/Lights/Views/LightsFollowStatusLine.hpp"
#include "VeskUI/Lights/Views/LightsInfoViews.hpp"
#include "VeskUI/Lights/Views/LightsStateView.hpp"
#include "VeskUI/Lights/Views/LightsWearToggle.hpp"
#include "VeskUI/Lights/WearNoticeMemory.hpp"
#include "VeskUI/Services/FlagStore.hpp"
#include "VeskUI/Snapshots/SnapshotCatalog.hpp"
#include "VeskUI/Snapshots/SnapshotKeyLightClock.hpp"
#include "VeskUI/Snapshots/SnapshotLook.hpp"
#include "VeskUI/Snapshots/SnapshotTool.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kestrune {
namespace {

// Shared setup for widgets tested without an application store: strings are loaded and animations
// finish at once.
class LightsViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIStrings::bootstrap();
        // This is a process-wide switch, so TearDown sets it back to false; otherwise tests that
        // run later would inherit it.
        Animations::setInstant(true);
    }
    void TearDown() override { Animations::setInstant(false); }

    // Reads the palette role a label draws its text with, so the colour is checked without
    // rendering.
    static QColor textColour(const QLabel* label) { return label->palette().color(QPalette::WindowText); }
};

// Keeps the switch's surroundings in the fixture: the notice memory it consults, the window that
// owns it and a log of what it reports.
class WearToggleTest : public LightsViewsTest {
protected:
    // The window is the parent and deletes the switch, so callers must not. The callback merely
    // records the value and never calls setOn, which lets tests see that a click alone does not
    // move the switch.
    LightsWearToggle* makeToggle(bool isOn) {
        auto* toggle = new LightsWearToggle(
            QStringLiteral("Ao longo do dia"), isOn, memory, [this](bool on) { calls.push_back(on); },
            &window);
        // No layout manages the window, so the switch needs its size set by hand. mouseClick aims
        // at the widget's centre and depends on that geometry.
        toggle->resize(toggle->sizeHint());
        window.show();
        return toggle;
    }

    // Declaration order matters: memory is built from flags, and window comes after memory, so the
    // switches it owns are destroyed while memory still exists.
    std::shared_ptr<InMemoryFlagStore> flags = std::make_shared<InMemoryFlagStore>();
    WearNoticeMemory memory{flags};
    QWidget window;
    // One entry per report. Comparing the whole vector proves both the value and that it was sent
    // exactly once.
    std::vector<bool> calls;
};

TEST_F(WearToggleTest, TheFirstTurnOnAsksAndCancelKeepsNothing) {
    LightsWearToggle* toggle = makeToggle(false);
    // The title names the bare switch; the owner's own heading stands beside it.
    EXPECT_EQ(toggle->toggle()->accessibleName(), "Ao longo do dia");
    // The switch is narrower than its title would be, so the title is not drawn and serves as the
    // accessible name alone.
    EXPECT_LT(toggle->toggle()->sizeHint().width(),
              toggle->fontMetrics().horizontalAdvance("Ao longo do dia"));
    // The click opens the question and stops there: the switch stays off and nothing is reported
    // until an answer comes.
    QTest::mouseClick(toggle->toggle(), Qt::LeftButton);
    ASSERT_NE(toggle->confirmation(), nullptr);
    EXPECT_FALSE(toggle->toggle()->isChecked());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(toggle->confirmation()->windowTitle(), "Gravar na memória do teclado?");
    EXPECT_EQ(toggle->confirmation()->confirmButton()->text(), "Ligar");

    toggle->confirmation()->cancelButton()->click();
    // The confirmation is gone as soon as its button is clicked, with no event loop turn needed in
    // between.
    EXPECT_EQ(toggle->confirmation(), nullptr);
    EXPECT_FALSE(toggle->toggle()->isChecked());
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(memory.isAcknowledged());

    // Asked again, since nothing was kept.
    QTest::mouseClick(toggle->toggle(), Qt::LeftButton);
    ASSERT_NE(toggle->confirmation(), nullptr);
    toggle->confirmation()->confirmButton()->click();
    EXPECT_TRUE(memory.isAcknowledged());
    // One entry in total: neither of the two clicks on the switch nor the cancel added a report.
    EXPECT_EQ(calls, std::vector<bool>{true});
    // The owner decides what the switch shows.
    EXPECT_FALSE(toggle->toggle()->isChecked());
    // The test takes the owner's part here; this call is what finally moves the switch.
    toggle->setOn(true);
    EXPECT_TRUE(toggle->toggle()->isChecked());
}

TEST_F(WearToggleTest, OnceConfirmedEverySwitchTurnsOnAtOnce) {
    // Acknowledged directly in the shared memory, as if another switch had already been confirmed.
    // The new switch has never asked, yet it must skip the question.
    memory.acknowledge();
    LightsWearToggle* other = makeToggle(false);
    QTest::mouseClick(other->toggle(), Qt::LeftButton);
    EXPECT_EQ(other->confirmation(), nullptr);
    EXPECT_EQ(calls, std::vector<bool>{true});
    // Skipping the question does not change who decides: the wish is reported and the switch waits
    // for its owner.
    EXPECT_FALSE(other->toggle()->isChecked());
}

TEST_F(WearToggleTest, TurningOffNeverAsks) {
    // The unacknowledged round has to come first, because nothing here takes an acknowledgement
    // back.
    for (bool acknowledged : {false, true}) {
        if (acknowledged) {
            memory.acknowledge();
        }
        // The log belongs to the fixture and outlives a round, so without this the second round
        // would see two entries.
        calls.clear();
        LightsWearToggle* toggle = makeToggle(true);
        QTest::mouseClick(toggle->toggle(), Qt::LeftButton);
        EXPECT_EQ(toggle->confirmation(), nullptr) << acknowledged;
        EXPECT_EQ(calls, std::vector<bool>{false}) << acknowledged;
        // Still on after the click, for the same reason as when turning on: setOn was not called.
        EXPECT_TRUE(toggle->toggle()->isChecked()) << acknowledged;
    }
}

TEST_F(LightsViewsTest, TheFollowLineShowsTheStateInAFewWordsAndNothingWhileOff) {
    const std::string limit = "Muitas gravações seguidas.";
    const std::string failure = "O teclado não respondeu à gravação.";
    // Pairs a state and the scheduling flag with what the line must show: its text, whether it
    // uses the caution colour and whether it has an info button.
    struct Case {
        KeyColorFollowState state;
        bool schedulingOn;
        QString label;
        bool isCaution;
        bool hasInfo;
    };
    // An empty app name gives "Seguindo" with no colon, while "Figma" is appended after one. With
    // scheduling on, the same name gives way to "Seguindo horários". The limited case must stay
    // last, because the check after the loop reads the info button it leaves behind.
    const std::vector<Case> cases = {
        {KeyColorFollowState::following(""), false, "Seguindo", false, false},
        {KeyColorFollowState::waiting("Figma"), false, "Seguindo: Figma", false, false},
        {KeyColorFollowState::following("Figma"), true, "Seguindo horários", false, false},
        {KeyColorFollowState::applied(std::nullopt), false, "Aplicado", false, false},
        {KeyColorFollowState::failed(failure), false, QString::fromStdString(failure), true, false},
        {KeyColorFollowState::limited(limit), false, "Limite por hora", true, true},
    };
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* line = new LightsFollowStatusLine(KeyColorFollowState::off(), false, &window);
    column->addWidget(line);
    window.show();
    EXPECT_FALSE(line->isVisible());
    // While off the label does not exist at all, so code using it must test for null rather than
    // for an empty text.
    EXPECT_EQ(line->label(), nullptr);
    for (const Case& c : cases) {
        // One line goes through all the cases in turn, so anything left over from the previous
        // state would show up in the next.
        line->setState(c.state, c.schedulingOn);
        ASSERT_NE(line->label(), nullptr) << c.label.toStdString();
        EXPECT_TRUE(line->isVisible()) << c.label.toStdString();
        EXPECT_EQ(line->label()->text(), c.label);
        EXPECT_EQ(line->accessibleName(), c.label);
        const QColor tint = colorOf(c.isCaution ? Palette::caution() : Palette::textSecondary());
        EXPECT_EQ(textColour(line->label()), tint) << c.label.toStdString();
        // Compares the button's presence with the expected flag, so a button that should not be
        // there fails as well as a missing one.
        EXPECT_EQ(line->infoButton() != nullptr, c.hasInfo) << c.label.toStdString();
    }
    // The hourly limit's info button holds the follower's sentence.
    EXPECT_EQ(line->infoButton()->accessibleDescription(), QString::fromStdString(limit));

    // While a write is under way the mark is a spinner, and the app's name is not part of the
    // text.
    line->setState(KeyColorFollowState::applying("Figma"), false);
    EXPECT_NE(qobject_cast<ActivitySpinner*>(line->mark()), nullptr);
    EXPECT_EQ(line->label()->text(), "Gravando…");
    // Off wins over scheduling: the line hides even though the flag is true.
    line->setState(KeyColorFollowState::off(), true);
    EXPECT_FALSE(line->isVisible());
}

TEST_F(LightsViewsTest, LabelsShowTheirInfoOnlyWhenGivenAndItsPopoverToggles) {
    // Without an info text no button is created, not even a hidden one.
    LightsLabelWithInfo bare("Efeito", std::nullopt, Theme::Typography::headline);
    EXPECT_EQ(bare.title()->text(), "Efeito");
    EXPECT_EQ(bare.infoButton(), nullptr);

    QWidget window;
    auto* labelled =
        new LightsLabelWithInfo("Efeito", "<b>Explica</b>", Theme::Typography::headline, &window);
    window.show();
    InfoButton* info = labelled->infoButton();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->accessibleName(), "Mais informações");
    EXPECT_EQ(info->accessibleDescription(), "<b>Explica</b>");
    QTest::mouseClick(info, Qt::LeftButton);
    ASSERT_TRUE(info->isShowing());
    const QLabel* text = info->popover()->findChild<QLabel*>();
    EXPECT_EQ(text->width(), 280);
    // Plain text shows the tags as they were written; "<b>Explica</b>" is not turned into bold.
    EXPECT_EQ(text->textFormat(), Qt::PlainText);
    // The popover was opened by the click, so one toggle has to close it, and the button must
    // notice.
    info->popover()->toggle();
    EXPECT_FALSE(info->isShowing());
    const L10n::LanguageScope spanish(AppLanguage::spanish, {});
    // Created inside the Spanish scope, so its name follows the language in force at that moment.
    EXPECT_EQ(lightsInfoButton("x")->accessibleName(), "Más información");
}

// A title cut at a word keeps its info button right after the words it shows, not after the
// width the title was given; a whole title is followed by it the same way.
TEST_F(LightsViewsTest, TheInfoButtonFollowsTheShownTitle) {
    // Covers both cases at the same width: a title too long for 180 pixels and one that fits
    // whole.
    for (const std::string title : {"Sombra que se desvanece", "Onda"}) {
        QWidget window;
        auto* labelled = new LightsLabelWithInfo(title, "Explica", Theme::Typography::title, &window);
        labelled->resize(180, labelled->sizeHint().height());
        window.show();
        const QLabel* shown = labelled->title();
        EXPECT_TRUE(shown->isVisible()) << title;
        // Works out the drawn words with the word-cutting helper, from the label's own text, font
        // and width.
        const QString drawn = elidedAtWord(shown->text(), shown->font(), shown->width());
        // Less than a pixel of slack allows for rounding up to a whole width: words 120.4 pixels
        // wide in a label of 121 leave 0.6. A label keeping its full given width would fail.
        EXPECT_LT(shown->width() - QFontMetricsF(shown->font()).horizontalAdvance(drawn), 1) << title;
        // The button starts four pixels after the title's width, so a title 121 wide puts it at
        // 125.
        EXPECT_EQ(labelled->infoButton()->x(), shown->width() + 4) << title;
        EXPECT_LE(labelled->infoButton()->geometry().right(), labelled->width()) << title;
    }
}

TEST_F(LightsViewsTest, TheStateViewStandsInForEachStateWithReadAgainWhereGiven) {
    // Declared before the views because their callbacks capture it by reference.
    int retries = 0;
    // No callback means no button: loading gets null here, and retryButton() is null in turn.
    const LightsStateView loading(LightsScreenState::loading(), nullptr);
    EXPECT_NE(qobject_cast<ActivitySpinner*>(loading.symbol()), nullptr);
    EXPECT_EQ(loading.title()->text(), "Lendo as luzes do teclado…");
    EXPECT_EQ(loading.detail(), nullptr);
    EXPECT_EQ(loading.retryButton(), nullptr);

    // Lasts to the end of the test, so both views below are built in English, while the loading
    // one above was checked in Portuguese.
    const L10n::LanguageScope english(AppLanguage::english, {});
    LightsStateView away(LightsScreenState::unavailable(), [&] { ++retries; });
    away.resize(400, 400);
    const auto* moon = qobject_cast<SymbolMark*>(away.symbol());
    ASSERT_NE(moon, nullptr);
    EXPECT_EQ(moon->symbolName(), "moon.zzz");
    EXPECT_EQ(textColour(away.title()), colorOf(Palette::textPrimary()));
    EXPECT_TRUE(away.detail()->text().startsWith("Press a key on the R38"));
    ASSERT_NE(away.retryButton(), nullptr);
    EXPECT_EQ(away.retryButton()->accessibleName(), "Read again");
    // The click is sent before the view is ever shown; click() needs an enabled button, not a
    // visible one.
    away.retryButton()->click();
    EXPECT_EQ(retries, 1);
    // A narrow panel wraps the sentences onto as many lines as they need, none cut off.
    away.resize(300, 500);
    // Showing the view makes the layout settle at the new size, so the heights below are real
    // ones.
    away.show();
    for (const QLabel* wrapped : {away.title(), away.detail()}) {
        EXPECT_GE(wrapped->height(), wrapped->heightForWidth(wrapped->width()));
        // More than one and a half lines proves that the text wrapped. With a line height of 20
        // the bar is 30, which one line misses and two lines, at 40, clear.
        EXPECT_GT(wrapped->height(), QFontMetrics(wrapped->font()).height() * 3 / 2);
    }

    // The failure's sentence arrives in the user's language already and is shown as it came.
    const LightsStateView failed(LightsScreenState::failed("Falhou <b>agora</b>"), [&] { ++retries; });
    EXPECT_EQ(qobject_cast<SymbolMark*>(failed.symbol())->symbolName(), "exclamationmark.triangle");
    // The title is the view's own sentence and follows the English scope, unlike the detail passed
    // in.
    EXPECT_EQ(failed.title()->text(), "Could not talk to the keyboard's lights");
    EXPECT_EQ(failed.detail()->text(), "Falhou <b>agora</b>");
    EXPECT_EQ(failed.detail()->textFormat(), Qt::PlainText);
    EXPECT_LE(failed.detail()->maximumWidth(), 380);
}

TEST_F(LightsViewsTest, TheWhyPanelListsTheLayersWithTheOneInForceMarked) {
    using State = KeyLightLayerState;
    // One row for each state, the last with an empty detail, so the three ways a line is spoken
    // and drawn are all covered.
    const std::vector<KeyLightLayerRow> rows = {
        {"manual", "pin.fill", "Forçado", "Nada forçado", State::skipped},
        {"selectedSchedule", "clock", "Faixa de horário", "Trabalho", State::active},
        {"profileDefault", "globe", "Cores padrão", "", State::covered},
    };
    KeyLightWhyView view(rows);
    // The view is never shown, so its size has to be asked for before its width can be read.
    view.adjustSize();
    EXPECT_EQ(view.width(), 320);
    ASSERT_EQ(view.lines().size(), 3u);
    std::vector<QString> spoken;
    for (const KeyLightWhyLine* line : view.lines()) {
        EXPECT_EQ(line->objectName().toStdString(), line->row().id);
        // Dimming marks a skipped layer. A covered one stays at full strength, since it does hold
        // something but is overruled.
        EXPECT_EQ(line->drawnOpacity(), line->row().state == State::skipped ? 0.55 : 1.0);
        spoken.push_back(line->accessibleName());
    }
    // The spoken name joins title, detail and state word with commas. A skipped row gets no state
    // word, and an empty detail is left out whole: "Cores padrão, Coberta" has no gap between its
    // commas.
    EXPECT_EQ(spoken, (std::vector<QString>{"Forçado, Nada forçado", "Faixa de horário, Trabalho, Em vigor",
                                            "Cores padrão, Coberta"}));
    // Collects the texts of all labels inside a line, however deeply nested, so the checks do not
    // depend on its layout.
    const auto texts = [](const QWidget* line) {
        QStringList shown;
        for (const QLabel* label : line->findChildren<QLabel*>()) {
            shown << label->text();
        }
        return shown;
    };
    // The exact list, not just contains, proves that a skipped line shows no state label.
    EXPECT_EQ(texts(view.lines()[0]), (QStringList{"Forçado", "Nada forçado"}));
    EXPECT_TRUE(texts(view.lines()[1]).contains("Em vigor"));
    EXPECT_TRUE(texts(view.lines()[2]).contains("Coberta"));
}

TEST_F(LightsViewsTest, TheWhyScreenShowsTheWorkBandRulingOnMondayMorning) {
    const std::vector<SnapshotScreen> screens = SnapshotCatalog::screens();
    // Searches by the name member. The check after it has to stop the test, because the result is
    // dereferenced from there on.
    const auto why = std::ranges::find(screens, "main-luzes-por-que", &SnapshotScreen::name);
    ASSERT_NE(why, screens.end());
    EXPECT_EQ(why->size, QSize(360, 460));
    EXPECT_TRUE(why->inKeyWindow);

    // The context is put together by hand, with the clock fixed at the snapshot moment so that the
    // schedule's outcome is the same on each run. The view is declared after these objects and is
    // thus destroyed before them.
    ManualExecutor mainLoop({}, SnapshotTime::moment());
    SequenceUuidGenerator ids;
    FixedDesktopLook desktop;
    DiscardingLanguageApplier languages;
    ThemeCenter theme(desktop, true, languages);
    SnapshotContext context{mainLoop, mainLoop.clock(), SnapshotTime::calendar(), theme, ids};
    const SnapshotView view = why->build(context);
    const auto* panel = view.widget->findChild<KeyLightWhyView*>();
    ASSERT_NE(panel, nullptr);
    // Pairing id with state lets one comparison cover the layers, their order and which one rules.
    std::vector<std::pair<std::string, KeyLightLayerState>> layers;
    for (const KeyLightWhyLine* line : panel->lines()) {
        layers.emplace_back(line->row().id, line->row().state);
    }
    using State = KeyLightLayerState;
    // Layers are listed from strongest to weakest: the three before the active one are skipped,
    // and the one after it is covered. Just one may be active.
    EXPECT_EQ(layers, (std::vector<std::pair<std::string, State>>{{"manual", State::skipped},
                                                                  {"appSchedule", State::skipped},
                                                                  {"appColors", State::skipped},
                                                                  {"selectedSchedule", State::active},
                                                                  {"profileDefault", State::covered}}));
    // Index 3 is selectedSchedule, as the list above has just confirmed, and its detail names the
    // schedule in force.
    EXPECT_EQ(panel->lines()[3]->row().detail, "Trabalho");

    // Rendered afresh through the renderer, apart from the view built above. The 360 by 460 screen
    // comes out doubled, at 720 by 920 pixels.
    const QImage image = SnapshotRenderer().render(*why, SnapshotLook::all()[0]);
    EXPECT_EQ(image.size(), QSize(720, 920));
}

} // namespace
} // namespace kestrune

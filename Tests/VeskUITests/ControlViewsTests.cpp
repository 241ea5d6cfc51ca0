/*
 * Builds single controls, layouts and a list model in memory, works them with simulated clicks,
 * key presses and direct calls, and checks the state, text, sizes and callbacks that follow. The
 * tests share a fixture that loads the interface strings and makes animations instant, so a result
 * can be read on the line after the action that caused it. Callbacks append to local vectors or
 * counters, which shows both what was reported and how often. Tests that care about drawing render
 * the widget to an image and look for a second colour. The expected wording is Portuguese unless a
 * language scope is open.
 */
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/Views/ApplicationKeyTaps.hpp"
#include "VeskUI/Design/Views/Callout.hpp"
#include "VeskUI/Design/Views/ChoiceBar.hpp"
#include "VeskUI/Design/Views/ChoiceItem.hpp"
#include "VeskUI/Design/Views/FlowLayout.hpp"
#include "VeskUI/Design/Views/IconButton.hpp"
#include "VeskUI/Design/Views/IconDisc.hpp"
#include "VeskUI/Design/Views/InfoButton.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/MenuPicker.hpp"
#include "VeskUI/Design/Views/NeonSwitch.hpp"
#include "VeskUI/Design/Views/Overlays.hpp"
#include "VeskUI/Design/Views/ShortcutRecorderField.hpp"
#include "VeskUI/Design/Views/StatusLamp.hpp"
#include "VeskUI/Device/Views/StatusBadge.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

// Both settings reach past a single test: strings must be loaded before a control asks for its
// text, and the animation switch is static, so it is turned back off after each test and does not
// leak into other fixtures of the same run.
class ControlViewsTests : public ::testing::Test {
protected:
    void SetUp() override {
        UIStrings::bootstrap();
        Animations::setInstant(true);
    }
    void TearDown() override { Animations::setInstant(false); }
};

// Whether anything but the first pixel's colour was painted.
bool paintsSomething(QWidget& widget) {
    // Grabbing renders the widget even if it was never shown. An empty image skips both loops and
    // counts as nothing painted, so callers give the widget a size first.
    const QImage image = widget.grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != image.pixel(0, 0)) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(ControlViewsTests, TextStylesDrawWithTheirFamiliesAndSubtreesTakeAProfilesDesign) {
    QWidget outer;
    QWidget inner(&outer);
    EXPECT_EQ(QFontInfo(fontOf(Theme::Typography::body, &inner)).family(), "Inter");
    EXPECT_EQ(QFontInfo(fontOf(Theme::Typography::body, &inner)).pixelSize(), 15);
    // The design is set on the parent after the child exists, and the child's next font lookup
    // must already follow it. The child's own design, set below, then wins over the parent's.
    setTypeDesign(&outer, ProfileTypeDesign::rounded);
    EXPECT_EQ(QFontInfo(fontOf(Theme::Typography::headline, &inner)).family(), "Quicksand");
    setTypeDesign(&inner, ProfileTypeDesign::monospaced);
    EXPECT_EQ(QFontInfo(fontOf(Theme::Typography::caption, &inner)).family(), "JetBrains Mono");
    // With no widget given there is no tree to take a design from, so the one carried by the style
    // itself decides.
    EXPECT_EQ(QFontInfo(fontOf(Theme::Typography::caption.designed(ProfileTypeDesign::serif))).family(),
              "Noto Serif");
}

TEST_F(ControlViewsTests, TextShrinksToItsLimitThenElides) {
    const QFont font = fontOf(Theme::Typography::body);
    const QString title = QStringLiteral("Configurações do teclado");
    const double natural = QFontMetricsF(font).horizontalAdvance(title);
    EXPECT_EQ(fitText(title, font, natural + 1, 0.8).text, title);
    // Nine tenths of the natural width is above the 0.8 limit, so a smaller font is enough and the
    // text stays whole. Half the width, tried below, is under the limit, so the text must be cut
    // and end in an ellipsis.
    const FittedText shrunk = fitText(title, font, natural * 0.9, 0.8);
    EXPECT_EQ(shrunk.text, title);
    // Qt gives a point size of -1 for a font sized in pixels, hence the fallback bound of 100.
    EXPECT_LT(shrunk.font.pointSizeF(), font.pointSizeF() > 0 ? font.pointSizeF() : 100);
    EXPECT_LE(QFontMetricsF(shrunk.font).horizontalAdvance(shrunk.text), natural * 0.9 + 0.5);
    const FittedText elided = fitText(title, font, natural * 0.5, 0.8);
    EXPECT_TRUE(elided.text.endsWith(QChar(0x2026)));
    EXPECT_LE(QFontMetricsF(elided.font).horizontalAdvance(elided.text), natural * 0.5);
}

TEST_F(ControlViewsTests, ShadowsAreMadeOncePerLook) {
    const QImage first = blurredShadow({40, 20}, 10, 7, QColor(255, 0, 0, 128));
    // The 7 is added on each side: 40 + 2 * 7 = 54 wide and 20 + 2 * 7 = 34 high.
    EXPECT_EQ(first.size(), QSize(54, 34));
    // Copies of one QImage share a cache key and a newly rendered image gets its own, so equal
    // keys prove that the second call drew nothing. The colour is part of the look: blue must give
    // another image.
    EXPECT_EQ(blurredShadow({40, 20}, 10, 7, QColor(255, 0, 0, 128)).cacheKey(), first.cacheKey());
    EXPECT_NE(blurredShadow({40, 20}, 10, 7, QColor(0, 0, 255, 128)).cacheKey(), first.cacheKey());
    // The blur spreads the shape past its edge and softens it inside.
    EXPECT_GT(qAlpha(first.pixel(4, 17)), 0);
    // The shape starts 7 pixels in, so the pixel at x = 4 above lies 3 pixels outside its left
    // edge at mid height and still gets some shadow, while the far corner stays clear.
    EXPECT_EQ(qAlpha(first.pixel(0, 0)), 0);
}

TEST_F(ControlViewsTests, SwitchTogglesOnPressButNotWhenDisabled) {
    NeonSwitch toggle(QStringLiteral("Brilho neon"), false);
    toggle.resize(toggle.sizeHint());
    EXPECT_EQ(toggle.sizeHint(), QSize(40, 23));
    EXPECT_EQ(toggle.accessibleName(), "Brilho neon");
    QTest::mouseClick(&toggle, Qt::LeftButton);
    EXPECT_TRUE(toggle.isChecked());
    // The knob runs from 0 to 1 and is at its end right after the click only because animations
    // are instant.
    EXPECT_EQ(toggle.knobPosition(), 1);
    toggle.setSmall(true);
    EXPECT_EQ(toggle.sizeHint(), QSize(32, 19));
    toggle.setEnabled(false);
    QTest::mouseClick(&toggle, Qt::LeftButton);
    EXPECT_TRUE(toggle.isChecked());
    toggle.setEnabled(true);
    // A change made in code has to move the knob just as a click does.
    toggle.setChecked(false);
    EXPECT_EQ(toggle.knobPosition(), 0);
    EXPECT_TRUE(paintsSomething(toggle));
}

TEST_F(ControlViewsTests, ChoiceBarReportsEveryPressAndHighlightsOnlyWhatItIsTold) {
    std::vector<std::string> pressed;
    ChoiceBar bar({{"light", {ChoiceItem::Mark::Kind::symbol, "sun.max"}, "Claro"},
                   {"dark", {ChoiceItem::Mark::Kind::badge, "ES"}, "Escuro"}},
                  "none", QStringLiteral("Modo"),
                  [&](const std::string& value) { pressed.push_back(value); });
    bar.resize(300, 46);
    EXPECT_EQ(bar.accessibleName(), "Modo");
    // The selection "none" matches no item, which is allowed and leaves the whole bar without a
    // highlight.
    EXPECT_FALSE(bar.segments()[0]->isChecked() || bar.segments()[1]->isChecked());
    QTest::mouseClick(bar.segments()[0], Qt::LeftButton, {}, QPoint(2, 2)); // the padding takes clicks too
    // The press was reported, but the highlight waits for setSelection: the bar does not choose by
    // itself.
    EXPECT_FALSE(bar.segments()[0]->isChecked());
    bar.setSelection("light");
    // Pressing the segment already in force is reported again, so "light" arrives twice.
    // MenuPicker differs here and stays silent for its current choice.
    QTest::mouseClick(bar.segments()[0], Qt::LeftButton);
    EXPECT_TRUE(bar.segments()[0]->isChecked());
    EXPECT_EQ(pressed, (std::vector<std::string>{"light", "light"}));
    EXPECT_EQ(bar.segments()[1]->accessibleName(), "Escuro");
    EXPECT_TRUE(paintsSomething(bar));
}

// A bar too narrow for a mark and its title side by side stacks the mark above: every title
// shows whole, in its own type, and the bar is as tall as its width lets it be; the selection
// never changes the arrangement.
TEST_F(ControlViewsTests, ChoiceBarStacksItsMarksRatherThanShrinkItsTitles) {
    struct Case {
        int width;
        bool marksAbove;
    };
    const std::vector<Case> cases{{420, false}, {277, true}};
    const std::vector<ChoiceItem> items{
        {"system", {ChoiceItem::Mark::Kind::symbol, "laptopcomputer"}, "Sistema"},
        {"light", {ChoiceItem::Mark::Kind::symbol, "sun.max.fill"}, "Claro"},
        {"dark", {ChoiceItem::Mark::Kind::symbol, "moon.fill"}, "Oscuro"}};
    const int type = fontOf(Theme::Typography::body, nullptr).pixelSize();
    for (const Case& c : cases) {
        for (const std::string selection : {"system", "dark"}) {
            ChoiceBar bar(items, selection, QStringLiteral("Modo"), [](const std::string&) {});
            // The height has to come from the same width, since stacked marks need a taller bar.
            bar.resize(c.width, bar.heightForWidth(c.width));
            // Qt holds back the resize event of a hidden widget until it is shown, so the
            // arrangement is read after this.
            bar.show();
            SCOPED_TRACE(c.width);
            EXPECT_EQ(bar.showsMarksAbove(), c.marksAbove);
            // At 420 the height is compared with itself and must not be greater; at 277 it must
            // exceed the height at 420.
            EXPECT_EQ(bar.heightForWidth(c.width) > bar.heightForWidth(420), c.marksAbove);
            for (std::size_t index = 0; index < items.size(); ++index) {
                const FittedText shown = bar.shownTitle(index);
                EXPECT_EQ(shown.text.toStdString(), items[index].title);
                EXPECT_EQ(shown.font.pixelSize(), type) << items[index].title;
            }
        }
    }
    ChoiceBar natural(items, "system", QStringLiteral("Modo"), [](const std::string&) {});
    natural.resize(natural.sizeHint().width(), 46);
    natural.show();
    EXPECT_FALSE(natural.showsMarksAbove()) << "its natural width holds every mark beside its title";
}

TEST_F(ControlViewsTests, MenuPickerCallsOnlyForAnotherChoice) {
    std::vector<std::string> chosen;
    // Two entries share the value "en". The first match is the current one, so the title is
    // "English", yet the menu still lists all three.
    MenuPicker picker({{"pt", {}, "Português"}, {"en", {}, "English"}, {"en", {}, "Duplicate"}}, "en",
                      QStringLiteral("Idioma"), [&](const std::string& value) { chosen.push_back(value); });
    EXPECT_EQ(picker.current()->title, "English");
    EXPECT_EQ(picker.accessibleDescription(), "English");
    const auto entries = picker.menu()->actions();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_TRUE(entries[1]->isChecked());
    // Triggering the entry already chosen must not reach the callback; only "pt", triggered next,
    // does.
    entries[1]->trigger();
    EXPECT_TRUE(chosen.empty());
    entries[0]->trigger();
    EXPECT_EQ(chosen, std::vector<std::string>{"pt"});
    // An unknown value is accepted: there is then no current item, so callers must check the
    // pointer, and the description becomes empty.
    picker.setSelection("none");
    EXPECT_EQ(picker.current(), nullptr);
    EXPECT_EQ(picker.accessibleDescription(), "");
    EXPECT_EQ(picker.sizeHint().height(), 32);
}

TEST_F(ControlViewsTests, MenuPickerShowsTheChoicesMarksOnItsFaceAndSymbolsInItsMenu) {
    const auto picker = [](std::string selection) {
        return std::make_unique<MenuPicker>(
            std::vector<ChoiceItem>{{"auto", {ChoiceItem::Mark::Kind::symbol, "globe"}, "Auto"},
                                    {"pt", {ChoiceItem::Mark::Kind::badge, "PT"}, "Auto"},
                                    {"plain", {}, "Auto"}},
            std::move(selection), QStringLiteral("Idioma"), [](const std::string&) {});
    };
    // All three titles are the same, so any extra width can come only from the mark on the face.
    const int plain = picker("plain")->sizeHint().width();
    EXPECT_GT(picker("auto")->sizeHint().width(), plain);
    EXPECT_GT(picker("pt")->sizeHint().width(), plain);
    // The picker is kept in a variable because its menu's actions are used below; the ones above
    // are gone at the end of their statements.
    const auto globe = picker("auto");
    const auto entries = globe->menu()->actions();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_FALSE(entries[0]->icon().isNull());
    EXPECT_TRUE(entries[2]->icon().isNull());
}

TEST_F(ControlViewsTests, InfoButtonOpensAndClosesItsPopover) {
    QWidget window;
    auto* info = new InfoButton(QStringLiteral("<b>not bold</b>"), &window);
    info->resize(22, 22);
    window.show();
    // The text is escaped before it is wrapped as rich text, so markup in it shows as typed
    // instead of being applied.
    EXPECT_EQ(info->toolTip(), "<p>&lt;b&gt;not bold&lt;/b&gt;</p>");
    {
        const L10n::LanguageScope english(AppLanguage::english, {});
        EXPECT_EQ(InfoButton(QStringLiteral("x")).accessibleName(), "More info");
    }
    QTest::mouseClick(info, Qt::LeftButton);
    EXPECT_TRUE(info->isShowing());
    EXPECT_EQ(info->popover()->findChild<QLabel*>()->width(), 250);
    // The popover is hidden directly, not through the button, and the button must still notice
    // that it closed.
    info->popover()->hide();
    EXPECT_FALSE(info->isShowing());
}

TEST_F(ControlViewsTests, RoundButtonsTakeClicksOnlyInsideTheirCircle) {
    int presses = 0;
    IconButton button("xmark", QStringLiteral("Fechar"), IconProminence::quiet(), 28);
    button.resize(28, 28);
    QObject::connect(&button, &QAbstractButton::clicked, [&] { ++presses; });
    // The circle has its centre at (14, 14) and a radius of 14. The point (1, 1) is about 18.4
    // away, inside the square widget but outside the circle.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(presses, 0);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(14, 14));
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(button.pressScale(), 1);
    button.setEnabled(false);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(14, 14));
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(button.toolTip(), "Fechar");

    MainIconButton main("gearshape", QStringLiteral("Ajustes"), {std::nullopt, false, true}, 30);
    main.resize(30, 30);
    QObject::connect(&main, &QAbstractButton::clicked, [&] { ++presses; });
    QTest::mouseClick(&main, Qt::LeftButton, {}, QPoint(29, 29));
    // The counter is shared with the first button, so it still reads 1 after a click in this one's
    // corner and 2 after one at its centre.
    EXPECT_EQ(presses, 1);
    QTest::mouseClick(&main, Qt::LeftButton, {}, QPoint(15, 15));
    EXPECT_EQ(presses, 2);
    IconDisc disc("keyboard", IconProminence::accent(), 40, false);
    disc.resize(40, 40);
    EXPECT_TRUE(paintsSomething(disc));
}

TEST_F(ControlViewsTests, FlowLayoutPlacesItsWidgetsLikeTheArrangement) {
    QWidget host;
    auto* flow = new FlowLayout(8, 4, false, &host);
    std::vector<QWidget*> chips;
    for (int i = 0; i < 3; ++i) {
        auto* chip = new QWidget;
        chip->setFixedSize(40, 10);
        flow->addWidget(chip);
        chips.push_back(chip);
    }
    host.resize(100, 100);
    // The host is never shown, so the layout is run by hand. The second chip starts at 40 + 8 = 48
    // and ends at 88; a third would end at 136, past 100, so it wraps to y = 10 + 4 = 14.
    flow->setGeometry(QRect(0, 0, 100, 100));
    EXPECT_EQ(chips[0]->geometry(), QRect(0, 0, 40, 10));
    EXPECT_EQ(chips[1]->geometry(), QRect(48, 0, 40, 10));
    EXPECT_EQ(chips[2]->geometry(), QRect(0, 14, 40, 10));
    EXPECT_EQ(flow->heightForWidth(100), 24);
    // The hint is for a single row: 3 * 40 + 2 * 8 = 136. Wrapped at 100, the height is 14 + 10 =
    // 24.
    EXPECT_EQ(flow->sizeHint(), QSize(136, 10));
}

TEST_F(ControlViewsTests, ShortcutFieldRecordsFromTheKeyboard) {
    // Declared before the window, so it is destroyed after the field that was given it.
    ApplicationKeyTaps taps;
    std::vector<KeyCombo> recorded;
    QWidget window;
    auto* field = new ShortcutRecorderField(
        std::nullopt, QStringLiteral("Clique para gravar"),
        [&](KeyCombo combo) { recorded.push_back(combo); }, taps, &window);
    field->resize(200, 34);
    window.show();
    EXPECT_EQ(field->shownText(), "Clique para gravar");
    EXPECT_EQ(field->accessibleName(), "Nenhum atalho gravado");
    QTest::mouseClick(field, Qt::LeftButton);
    EXPECT_TRUE(field->recording().isActive());
    EXPECT_EQ(field->shownText(), "Pressione o atalho…");
    EXPECT_EQ(field->accessibleName(), "Gravando atalho");
    // A modifier alone does not finish the recording; it only shows as the start of a shortcut.
    QTest::keyPress(field, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(field->shownText(), "Ctrl+…");
    QTest::keyClick(field, Qt::Key_K, Qt::ControlModifier);
    ASSERT_EQ(recorded.size(), 1u);
    // Ctrl on the keyboard is stored as the command modifier with a ⌘ label, while the field shows
    // the same combination as Ctrl+K.
    EXPECT_EQ(recorded[0], (KeyCombo{40, Modifiers::command(), "⌘K"}));
    EXPECT_FALSE(field->recording().isActive());
    // What was just recorded shows without the host passing it back.
    EXPECT_EQ(field->shownText(), "Ctrl+K");
    EXPECT_EQ(field->accessibleName(), "Atalho Ctrl+K");

    // Escape alone cancels; hiding the field ends a recording.
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(field->recording().isActive());
    // The cancelled recording adds nothing, and the count stays at the one from before.
    EXPECT_EQ(recorded.size(), 1u);
    QTest::mouseClick(field, Qt::LeftButton);
    field->hide();
    EXPECT_FALSE(field->recording().isActive());
}

TEST_F(ControlViewsTests, StatusBadgeAndCallout) {
    {
        const L10n::LanguageScope english(AppLanguage::english, {});
        EXPECT_EQ(StatusBadge(AppStatus::Summary::active).title(), "Active");
    }
    // The English scope ended with its block, so this one alone sets the language for the rest of
    // the test.
    const L10n::LanguageScope spanish(AppLanguage::spanish, {});
    StatusBadge badge(AppStatus::Summary::active);
    EXPECT_EQ(badge.title(), "Activo");
    EXPECT_EQ(badge.accessibleName(), "Activo");

    auto* trailing = new QPushButton(QStringLiteral("Permitir"));
    Callout callout("exclamationmark.triangle.fill", Tone{1, 0.6, 0, 1}, QStringLiteral("Falta permitir"),
                    trailing);
    callout.resize(400, 60);
    EXPECT_EQ(callout.trailing(), trailing);
    EXPECT_TRUE(paintsSomething(callout));
}

TEST_F(ControlViewsTests, LazyRowsAreMadeOnlyAsTheyAreNeeded) {
    int made = 0;
    LazyRowsModel model(
        1000,
        [&](int row, int role) -> QVariant {
            // Other roles return before the counter, so it counts only the titles that were really
            // built.
            if (role != Qt::DisplayRole) {
                return {};
            }
            ++made;
            return QStringLiteral("App %1").arg(row);
        },
        64);
    EXPECT_EQ(model.rowCount(), 64);
    EXPECT_TRUE(model.canFetchMore({}));
    model.fetchMore({});
    EXPECT_EQ(model.rowCount(), 128);
    EXPECT_EQ(model.data(model.index(100), Qt::DisplayRole).toString(), "App 100");
    // Fetching 128 rows built no title; only the single read of row 100 did.
    EXPECT_EQ(made, 1);
    while (model.canFetchMore({})) {
        model.fetchMore({});
    }
    // Fifteen steps of 64 reach 960, and the next is cut to the 40 rows left instead of going to
    // 1024.
    EXPECT_EQ(model.rowCount(), 1000);
}

TEST_F(ControlViewsTests, ConfirmationHoldsItsWindowAndAnswersOnce) {
    QWidget window;
    window.show();
    WindowConfirmation confirmation(&window,
                                    {QStringLiteral("Encerrar o Kestrune?"), QStringLiteral("<i>x</i>"),
                                     QStringLiteral("Encerrar"), QStringLiteral("Cancelar"), true});
    std::vector<bool> answers;
    QObject::connect(&confirmation, &WindowConfirmation::answered, [&](bool yes) { answers.push_back(yes); });
    EXPECT_EQ(confirmation.windowModality(), Qt::WindowModal);
    EXPECT_TRUE(confirmation.cancelButton()->isDefault());
    confirmation.open();
    confirmation.confirmButton()->click();
    // Confirming also closes the dialog, and that closing must not add a second answer.
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(confirmation.isVisible());
}

} // namespace
} // namespace kestrune

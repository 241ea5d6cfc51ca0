/*
 * Checks the pieces that settings cards are built from, at two levels: plain functions that turn a
 * tint, a state or a search text into values, and live widgets driven by synthetic clicks and
 * keys. The widget tests share a fixture that bootstraps UIStrings and makes animations instant,
 * so a change can be read on the line after the event that caused it. The handlers given to the
 * widgets count or record their calls, and the checks read those records next to the widgets' own
 * state.
 */
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/ThemeResolver.hpp"
#include "VeskUI/Design/Views/InfoButton.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/NeonSwitch.hpp"
#include "VeskUI/Design/Views/PickerPopoverContent.hpp"
#include "VeskUI/Design/Views/PillButton.hpp"
#include "VeskUI/Design/Views/RowDivider.hpp"
#include "VeskUI/Design/Views/SectionCard.hpp"
#include "VeskUI/Design/Views/SectionRow.hpp"
#include "VeskUI/Design/Views/SheetHeader.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

ResolvedTheme theme(bool glow) {
    AppearanceSettings settings = AppearanceSettings::defaults();
    // The mode in the settings and the scheme passed below agree on dark, so both halves of the
    // input point to the same palette.
    settings.mode = AppearanceMode::dark;
    settings.glow = glow;
    return ThemeResolver::resolve(settings, ThemeScheme::dark, fallbackAccent);
}

TEST(PillStylesTests, VariantsByTintRolePressAndEnabledState) {
    const ResolvedTheme t = theme(true);
    // With no tint given, the true flag yields the theme's danger tone. An explicit tint wins over
    // the same flag, as the green one below shows.
    const auto danger = pillTint(std::nullopt, true, t);
    ASSERT_EQ(danger, t.status.danger);
    EXPECT_EQ(pillTint(Tone{0, 1, 0, 1}, true, t), (Tone{0, 1, 0, 1}));

    // The arguments run: solid, tint, pressed, enabled, theme. A plain pill answers a press with a
    // stronger fill, from 0.13 to 0.22 of the tint, and its brightness stays at 0.
    const PillLook plainDanger = pillLook(false, danger, false, true, t);
    EXPECT_EQ(plainDanger.foreground, t.status.danger);
    EXPECT_EQ(plainDanger.fillTop, faded(t.status.danger, 0.13));
    EXPECT_EQ(plainDanger.border->first, faded(t.status.danger, 0.3));
    EXPECT_EQ(pillLook(false, danger, true, true, t).fillTop, faded(t.status.danger, 0.22));
    EXPECT_EQ(pillLook(false, danger, true, true, t).brightness, 0);

    // A solid pill is already filled with the full tint, so a press has to show through
    // brightness, down by 0.07. With a tint of its own it has neither border nor glow.
    const PillLook solidDanger = pillLook(true, danger, true, true, t);
    EXPECT_EQ(solidDanger.foreground, t.text.ink);
    EXPECT_EQ(solidDanger.fillTop, t.status.danger);
    EXPECT_FALSE(solidDanger.border);
    EXPECT_EQ(solidDanger.glow.wide.alpha, 0);
    EXPECT_DOUBLE_EQ(solidDanger.brightness, -0.07);

    // Without a tint the solid pill takes the accent and glows. An accent glow alpha of 1 would
    // give 1 * 0.62 * 0.55 = 0.341; the tolerance absorbs rounding that depends on the order of
    // the factors.
    const PillLook prominent = pillLook(true, std::nullopt, false, true, t);
    EXPECT_NEAR(prominent.glow.tight.alpha, t.accent.glow.alpha * 0.62 * 0.55, 1e-12);
    EXPECT_DOUBLE_EQ(prominent.glow.tightRadius, 2.7);
    EXPECT_EQ(prominent.border->first, faded(t.accent.hot, 0.55));
    // Disabling the same pill removes the wide glow and dims it to 0.42.
    const PillLook disabled = pillLook(true, std::nullopt, false, false, t);
    EXPECT_EQ(disabled.glow.wide.alpha, 0);
    EXPECT_DOUBLE_EQ(disabled.opacity, 0.42);
    EXPECT_EQ(pillLook(false, std::nullopt, false, true, t).fillTop, t.overlays.fillHover);

    EXPECT_EQ(pillMetrics(ControlSize::small).horizontalPadding, 10);
    EXPECT_EQ(pillMetrics(ControlSize::regular).verticalPadding, 5);
    EXPECT_EQ(pillMetrics(ControlSize::extraLarge).font.weight, Theme::FontWeight::semibold);
}

TEST(PickerMatchTests, IgnoresCaseAccentsAndSurroundingBlanks) {
    const std::vector<std::string> names = {"Calendário", "Configurações", "Música", "Ação rápida"};
    // Matches are positions in the list passed in, not names: the query loses its outer blanks,
    // case and accents, then finds "Configurações" at position 1.
    EXPECT_EQ(pickerMatches("  CONFIGURACOES ", names), std::vector<std::size_t>{1});
    EXPECT_EQ(pickerMatches("acao", names), std::vector<std::size_t>{3});
    EXPECT_EQ(pickerMatches("a", names), (std::vector<std::size_t>{0, 1, 2, 3}));
    // A query of blanks is empty once trimmed and filters nothing out, unlike "zz" below, which is
    // a real query without a match.
    EXPECT_EQ(pickerMatches("   ", names), (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_EQ(pickerMatches("zz", names), std::vector<std::size_t>{});
}

class CardViewsTests : public ::testing::Test {
protected:
    void SetUp() override {
        UIStrings::bootstrap();
        Animations::setInstant(true);
    }
    // The flag is set through a static call and outlives the fixture, so it is put back for
    // whatever test runs next in the process.
    void TearDown() override { Animations::setInstant(false); }
};

TEST_F(CardViewsTests, PillButtonsTakeTheirSizeFromTheControlSize) {
    PillButton button(QStringLiteral("Exportar"), true);
    const QSize regular = button.sizeHint();
    button.setControlSize(ControlSize::large);
    EXPECT_GT(button.sizeHint().width(), regular.width());
    // The button is not in a layout, so it gets its size by hand; mouseClick aims at the widget's
    // centre.
    button.resize(button.sizeHint());
    int presses = 0;
    QObject::connect(&button, &QAbstractButton::clicked, [&] { ++presses; });
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(presses, 1);
    // Grabbing renders the widget into a pixmap, which runs its painting although the button is
    // not shown.
    EXPECT_FALSE(button.grab().isNull());
}

TEST_F(CardViewsTests, SectionHeadingsFollowTheirPage) {
    QWidget page;
    auto* titled =
        new SectionCard(QStringLiteral("Aparência"), QStringLiteral("Como o app se mostra"), &page);
    auto* untitled = new SectionCard(std::nullopt, std::nullopt, &page);
    // The two empty optionals are the row's subtitle and its explanation. With no explanation this
    // row adds no info button, so the single one found below comes from the card's own text.
    titled->addRow(new SectionRow("paintpalette", Tone{0.6, 0.4, 1, 1}, QStringLiteral("Cor de destaque"),
                                  std::nullopt, std::nullopt, new NeonSwitch(QStringLiteral("x"), false)));
    titled->addRow(new RowDivider);
    EXPECT_TRUE(titled->isHeadingShown());
    EXPECT_FALSE(untitled->isHeadingShown());
    // Each info button is read out as more on what it explains.
    const QList<InfoButton*> infos = titled->findChildren<InfoButton*>();
    ASSERT_EQ(infos.size(), 1);
    EXPECT_EQ(infos.front()->accessibleName(), "Saiba mais: Aparência");
    auto* explained = new SectionRow("globe", Tone{0.2, 0.4, 1, 1}, QStringLiteral("Modo Windows"),
                                     std::nullopt, QStringLiteral("Aperte Fn+W."), nullptr);
    titled->addRow(explained);
    EXPECT_EQ(explained->findChild<InfoButton*>()->accessibleName(), "Saiba mais: Modo Windows");
    // Set on the page, the switch reaches a card that already exists beneath it.
    setShowsSectionHeadings(&page, false);
    EXPECT_FALSE(titled->isHeadingShown());
    const auto* row = titled->findChild<SectionRow*>();
    ASSERT_NE(row, nullptr);
    EXPECT_GE(row->minimumHeight(), 52);
}

// Neither a row's title nor its subtitle is cut beside the row's control: the one too long goes
// onto another line and the row grows.
TEST_F(CardViewsTests, ARowTextTooLongForItsControlGoesOntoAnotherLineAndTheRowGrows) {
    struct Case {
        QString title;
        std::optional<QString> subtitle;
        // Which of the row's texts takes two lines.
        int wrapped;
    };
    // The number is a position among the row's labels, title first and subtitle second. The first
    // case has no subtitle, so its title must be the text that wraps.
    const std::vector<Case> cases{
        {QStringLiteral("Idioma do ditado em uso agora"), std::nullopt, 0},
        {QStringLiteral("Bateria"),
         QStringLiteral("Última lectura: hace un momento · Se puede leer otra vez en 40 s"), 1},
    };
    for (const Case& c : cases) {
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        auto* card = new SectionCard(std::nullopt, std::nullopt);
        // Laid out by its size hint alone, as the settings columns are.
        column->addWidget(card, 0, Qt::AlignTop);
        auto* row = new SectionRow("globe", Tone{0.2, 0.4, 1, 1}, c.title, c.subtitle, std::nullopt,
                                   new PillButton(QStringLiteral("Igual ao app"), false));
        card->addRow(row);
        page.resize(300, 400);
        page.show();
        // Layout work travels as posted events. Two rounds let a height that follows from the new
        // width reach the widgets around the row.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const QList<QLabel*> texts = row->findChildren<QLabel*>();
        // Guards the indexing on the next line.
        ASSERT_GT(texts.size(), c.wrapped);
        const QLabel* text = texts[c.wrapped];
        SCOPED_TRACE(text->text().toStdString());
        EXPECT_EQ(text->text(), c.wrapped == 0 ? c.title : *c.subtitle) << "shown whole, not elided";
        // First the text must need more than one line at the width it got, then the label must
        // really have that height. Without the first check, a text that fits would pass for
        // nothing.
        EXPECT_GT(text->heightForWidth(text->width()), QFontMetrics(text->font()).height());
        EXPECT_GE(text->height(), text->heightForWidth(text->width()));
        EXPECT_GT(row->height(), 52);
    }
}

TEST_F(CardViewsTests, SheetHeaderClosesOnItsButtonAndOnEscape) {
    int closes = 0;
    QWidget sheet;
    auto* header = new SheetHeader(QStringLiteral("Ajuda"), [&] { ++closes; }, nullptr, &sheet);
    sheet.resize(400, 60);
    sheet.show();
    {
        // The scope ends with the braces, so Spanish applies to the temporary header alone and not
        // to the one built before it.
        const L10n::LanguageScope spanish(AppLanguage::spanish, {});
        EXPECT_EQ(SheetHeader(QStringLiteral("x"), [] {}).closeButton()->accessibleName(), "Cerrar");
    }
    header->closeButton()->click();
    EXPECT_EQ(closes, 1);
    // The key press is sent after the window has become active, since Qt ties shortcuts to the
    // active window. The count then goes from 1 to 2.
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    QTest::keyClick(&sheet, Qt::Key_Escape);
    EXPECT_EQ(closes, 2);
}

TEST_F(CardViewsTests, PickerFiltersMarksAndPicksTheFirstMatchOnReturn) {
    const std::vector<std::string> apps = {"Calendário", "Configurações", "Música"};
    // Declared before the window, as the app list is, so both outlive the picker whose callbacks
    // refer to them.
    std::vector<std::size_t> picked;
    QWidget window;
    // The picker knows its items by position alone: it gets a count and asks the callbacks for
    // text, selection and row.
    auto* picker = new PickerPopoverContent(
        QStringLiteral("App"), QStringLiteral("Buscar app"), apps.size(),
        {.searchText = [&](std::size_t item) { return apps[item]; },
         .isSelected = [](std::size_t item) { return item != 1; },
         .onPick = [&](std::size_t item) { picked.push_back(item); },
         .row = [&](std::size_t item) { return new QLabel(QString::fromStdString(apps[item])); }},
        &window);
    window.show();
    EXPECT_EQ(picker->shown().size(), 3u);
    EXPECT_EQ(picker->emptyText(), "");
    QTest::keyClicks(picker->search()->editor(), QStringLiteral(" musica"));
    EXPECT_EQ(picker->shown(), std::vector<std::size_t>{2});
    // Return picks the first row shown and reports its position in the full list: 2, not its place
    // 0 among the matches.
    QTest::keyClick(picker->search()->editor(), Qt::Key_Return);
    EXPECT_EQ(picked, std::vector<std::size_t>{2});
    // The message quotes the query as typed, blanks included, although matching ignores them.
    // Return then has nothing to pick, so the record keeps its one entry.
    picker->search()->editor()->setText(QStringLiteral(" zz "));
    EXPECT_EQ(picker->emptyText(), "Nada com “ zz ”");
    QTest::keyClick(picker->search()->editor(), Qt::Key_Return);
    EXPECT_EQ(picked.size(), 1u);

    // With a count of 0 there is no item to ask about, so the callbacks can stay empty. The
    // message also differs from the one for a search without matches.
    PickerPopoverContent empty(QStringLiteral("App"), QStringLiteral("Buscar app"), 0,
                               {.searchText = {}, .isSelected = {}, .onPick = {}, .row = {}});
    empty.show();
    EXPECT_EQ(empty.emptyText(), "Nada por aqui");
}

} // namespace
} // namespace kestrune

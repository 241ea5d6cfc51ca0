/*
 * Checks the small views that panels are built from, at two levels. Plain functions that turn
 * flags and regions into colours, borders and rectangles are compared with values from one
 * resolved dark theme; real widgets are then built, clicked and typed into through QTest.
 * Callbacks write into local counters and vectors, so a test can tell what a view reports from
 * what it shows. The widget tests share a fixture that loads the interface strings and makes
 * animations instant, so that a state can be read straight after the event that caused it.
 */
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/ThemeResolver.hpp"
#include "VeskUI/Design/Views/ColorSwatch.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/NoticeSurface.hpp"
#include "VeskUI/Design/Views/PanelTile.hpp"
#include "VeskUI/Design/Views/SearchField.hpp"
#include "VeskUI/Design/Views/SegmentedControl.hpp"
#include "VeskUI/Design/Views/SwatchRow.hpp"
#include "VeskUI/Design/Views/WindowDiagram.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

// Resolved on the first call and kept until the process ends, so callers may hold the reference.
// Both the mode and the scheme are set to dark, which leaves nothing to the desktop the tests run
// on.
const ResolvedTheme& darkTheme() {
    static const ResolvedTheme theme = [] {
        AppearanceSettings settings = AppearanceSettings::defaults();
        settings.mode = AppearanceMode::dark;
        return ThemeResolver::resolve(settings, ThemeScheme::dark, fallbackAccent);
    }();
    return theme;
}

TEST(PanelStylesTests, DiagramRegionsFieldBordersAndTilePlates) {
    // The full region leaves 2 on each side of the 26 by 18 diagram: 2 + 22 + 2 and 2 + 14 + 2.
    // The right half starts at 2 + 22 / 2 = 13 and is 11 wide.
    EXPECT_EQ(windowDiagramRegion(ScreenRegion::full()), (Rect{2, 2, 22, 14}));
    EXPECT_EQ(windowDiagramRegion(ScreenRegion::rightHalf()), (Rect{13, 2, 11, 14}));
    const ResolvedTheme& t = darkTheme();
    EXPECT_EQ(windowDiagramColours(true, t).outline, faded(t.accent.onAccent, 0.85));
    EXPECT_EQ(windowDiagramColours(false, t).region, t.accent.bright);

    // The two flags act separately on the width and together on the colour: the second alone makes
    // the border 2 wide instead of 1, while the first picks the danger colour and wins over the
    // accent when both are set.
    EXPECT_EQ(fieldBorder(false, false, t), (FieldBorder{t.overlays.stroke, 1}));
    EXPECT_EQ(fieldBorder(false, true, t), (FieldBorder{t.accent.bright, 2}));
    EXPECT_EQ(fieldBorder(true, true, t), (FieldBorder{t.status.danger, 2}));
    EXPECT_EQ(fieldBorder(true, false, t), (FieldBorder{t.status.danger, 1}));

    // The first flag wins over the second: with both set the plate is the accent at 0.14, not the
    // hover fill. With neither set it is fully transparent, so only the alpha is compared.
    EXPECT_EQ(panelTilePlate(true, true, t), faded(t.accent.accent, 0.14));
    EXPECT_EQ(panelTilePlate(false, true, t), t.overlays.fillHover);
    EXPECT_EQ(panelTilePlate(false, false, t).alpha, 0);
}

class PanelViewsTests : public ::testing::Test {
protected:
    void SetUp() override {
        UIStrings::bootstrap();
        Animations::setInstant(true);
    }
    // The switch is static and outlives the fixture, so it is put back for tests that run later in
    // the same process.
    void TearDown() override { Animations::setInstant(false); }
};

TEST_F(PanelViewsTests, TileDescribesItselfAndTakesPressesOnlyWithAnAction) {
    // English lasts as long as this object. Tests here that open no scope expect Portuguese words,
    // such as "Limpar busca".
    const L10n::LanguageScope english(AppLanguage::english, {});
    int presses = 0;
    PanelTile tile({.symbolName = "speaker.wave.2",
                    .caption = QStringLiteral("Volume"),
                    .label = QStringLiteral("Change the volume"),
                    .isActive = true,
                    .number = -3,
                    .needsAccessibility = true},
                   [&] { ++presses; });
    // The text starts from the label, not the caption, and the permission sentence is joined on
    // after a full stop.
    EXPECT_EQ(tile.helpText(), "Change the volume. Needs the typing permission (/dev/uinput or the X "
                               "display), which the app already asks for.");
    EXPECT_EQ(tile.size(), QSize(92, 94));
    EXPECT_TRUE(tile.isChecked()); // active reads as selected
    QTest::mouseClick(&tile, Qt::LeftButton, {}, QPoint(46, 47));
    EXPECT_EQ(presses, 1);
    // A press runs the action but does not toggle the tile: the checked state still follows the
    // isActive it was given.
    EXPECT_TRUE(tile.isChecked());

    // Without a label the help text falls back to the caption, and without an action a press
    // leaves the tile unchecked.
    PanelTile picture({.symbolName = "lock", .caption = QStringLiteral("Bloquear")}, nullptr);
    EXPECT_EQ(picture.helpText(), "Bloquear");
    QTest::mouseClick(&picture, Qt::LeftButton, {}, QPoint(46, 47));
    EXPECT_FALSE(picture.isChecked());
    EXPECT_FALSE(picture.grab().isNull());
}

TEST_F(PanelViewsTests, SegmentedControlWritesEveryPress) {
    std::vector<std::string> written;
    const std::vector<SegmentedControl::Option> options = {
        {"functions", QStringLiteral("Funções"), "keyboard"},
        {"lights", QStringLiteral("Luzes"), "lightbulb"}};
    // "none" matches no option's value, so the control starts with no segment checked.
    SegmentedControl regular(options, "none", false, std::nullopt, SegmentedControl::Size::regular,
                             [&](const std::string& value) { written.push_back(value); });
    EXPECT_EQ(regular.sizeHint().height(), 32);
    regular.resize(regular.sizeHint());
    EXPECT_FALSE(regular.segments()[0]->isChecked() || regular.segments()[1]->isChecked());
    EXPECT_EQ(regular.segments()[1]->toolTip(), "Luzes");
    EXPECT_EQ(regular.segments()[0]->sizeHint().width(), 13 + 20);
    QTest::mouseClick(regular.segments()[1], Qt::LeftButton);
    // The second press lands on the segment that is already selected and is still written: the
    // callback follows presses, not changes of value.
    QTest::mouseClick(regular.segments()[1], Qt::LeftButton);
    EXPECT_EQ(written, (std::vector<std::string>{"lights", "lights"}));
    EXPECT_TRUE(regular.segments()[1]->isChecked());

    SegmentedControl navigation(options, "functions", true, 120.0, SegmentedControl::Size::navigation,
                                [](const std::string&) {});
    // Two segments of the fixed width 120, with 4 before, between and after them, make 252.
    EXPECT_EQ(navigation.sizeHint(), QSize(4 + 120 + 4 + 120 + 4, 46));
}

TEST_F(PanelViewsTests, SwatchesReportPressesAndKeepTheRingTheirOwnerGives) {
    int presses = 0;
    ColorSwatch swatch(SwatchKind::off(), true, QStringLiteral("Sem luz"));
    swatch.resize(36, 36);
    QObject::connect(&swatch, &QAbstractButton::clicked, [&] { ++presses; });
    QTest::mouseClick(&swatch, Qt::LeftButton, {}, QPoint(2, 18)); // the ring's padding takes clicks
    EXPECT_EQ(presses, 1);
    // The swatch was built with its ring on. A button that toggled itself would be unchecked after
    // this click.
    EXPECT_TRUE(swatch.isChecked());
    EXPECT_EQ(SwatchKind::of(RGBColor(0xFF8A1F)), SwatchKind::of(RGBColor(0xFF8A1F)));
    EXPECT_NE(SwatchKind::of(RGBColor(0xFF8A1F)), SwatchKind::off());

    std::vector<RGBColor> picked;
    // An empty list of colours makes no swatches, yet the well for another colour is still there
    // and carries the given name.
    SwatchRow row(
        {}, RGBColor(0x123456), [&](RGBColor colour) { picked.push_back(colour); }, false,
        SwatchRow::otherColourFor("Corpo"));
    EXPECT_EQ(row.findChildren<ColorSwatch*>().size(), 0);
    EXPECT_EQ(row.well()->accessibleName(), "Outra cor: Corpo");
    EXPECT_EQ(row.well()->toolTip(), "Outra cor: Corpo");
    row.pickCustom(RGBColor(0xABCDEF));
    // Just the picked colour arrives; the current one, 0x123456, is not reported when the row is
    // built.
    EXPECT_EQ(picked, std::vector{RGBColor(0xABCDEF)});
}

TEST_F(PanelViewsTests, SearchFieldClearsWithoutSubmitting) {
    int submitted = 0;
    QWidget window;
    // The window owns the field as its parent, so nothing deletes it here. The counter is declared
    // before the window and therefore outlives the callback that refers to it.
    auto* field = new SearchField(QStringLiteral("Buscar"), [&] { ++submitted; }, &window);
    field->resize(240, 36);
    window.show();
    EXPECT_EQ(field->editor()->placeholderText(), "Buscar");
    // isVisibleTo asks whether the button would show if the field did, so the answer does not
    // depend on when the window reaches the screen.
    EXPECT_FALSE(field->clearButton()->isVisibleTo(field));
    QTest::keyClicks(field->editor(), QStringLiteral("a"));
    EXPECT_TRUE(field->clearButton()->isVisibleTo(field));
    EXPECT_EQ(field->clearButton()->accessibleName(), "Limpar busca");
    // Clearing empties the text and hides the button again, but must not count as a submit.
    QTest::mouseClick(field->clearButton(), Qt::LeftButton);
    EXPECT_EQ(field->editor()->text(), "");
    EXPECT_FALSE(field->clearButton()->isVisibleTo(field));
    EXPECT_EQ(submitted, 0);
    // Return submits even though the field is now empty.
    QTest::keyClick(field->editor(), Qt::Key_Return);
    EXPECT_EQ(submitted, 1);
    EXPECT_EQ(field->minimumHeight(), 36);
}

TEST_F(PanelViewsTests, NoticeSurfaceInsetsItsContentUnevenly) {
    NoticeSurface notice;
    // The left margin is 16 against 10 on the other sides, and the room for the shadow is added on
    // top of these.
    EXPECT_EQ(notice.contentsMargins(), QMargins(16, 10, 10, 10) + NoticeSurface::shadowRoom);
    WindowDiagram diagram({ScreenRegion::leftHalf(), HorizontalSide::left}, true);
    EXPECT_EQ(diagram.size(), QSize(26, 18));
}

} // namespace
} // namespace kestrune

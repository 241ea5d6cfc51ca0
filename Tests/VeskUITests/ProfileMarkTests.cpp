/*
 * Checks which mark stands for a profile and how that mark is drawn. ProfileMark::resolve picks
 * the mark from kind, name and emoji, and the geometry and logo tests cover the measures and
 * images it is drawn with. The view tests then render ProfileMarkView off screen and search the
 * pixels for palette colours, since colour is what tells a selected glyph from a resting one. The
 * last test applies the same pixel search to the presets button and also covers its hover, click
 * and keyboard handling.
 */
#include "VeskRules/Configuration/Profile.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Presets/PresetMarkGeometry.hpp"
#include "VeskUI/Presets/Views/PresetMarks.hpp"
#include "VeskUI/Profiles/ProfileMark.hpp"
#include "VeskUI/Profiles/Views/ProfileMarkView.hpp"
#include "VeskUI/Profiles/Views/ProfilePresetsButton.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace kestrune {
namespace {

// One row of the table below: the three profile fields that resolve() is tested on, and the mark
// they must give.
struct ProfileMarkCase {
    const char* what;
    ProfileKind kind;
    std::optional<std::string> customName;
    std::optional<std::string> emoji;
    ProfileMark expected;
};

TEST(ProfileMarkTests, EachProfileGetsTheMarkOfItsKindNameAndEmoji) {
    const AppReference editor{"org.example.Editor", "Editor"};
    const AppReference figmaApp{"com.figma.Desktop", "Figma"};
    // The order differs by kind. Global ignores its emoji. An app profile takes a non-empty emoji,
    // then its app. A group takes the logo of the service it is named after, then a non-empty
    // emoji, then the tag. Names match without regard to case or outer spaces, so "  nOTION\t"
    // finds Notion. The apps inside a group do not matter: one holding Figma but named "Trabalho"
    // still gets the tag.
    const ProfileMarkCase cases[] = {
        {"the global profile", ProfileKind::global(), std::nullopt, "🌍", ProfileMark::allApps()},
        {"an app profile's emoji wins over its app", ProfileKind::app(figmaApp), std::nullopt, "🎨",
         ProfileMark::emoji("🎨")},
        {"an empty emoji is none", ProfileKind::app(figmaApp), std::nullopt, "",
         ProfileMark::application("com.figma.Desktop", "Figma", PresetService::figma)},
        {"an app of no service", ProfileKind::app(editor), std::nullopt, std::nullopt,
         ProfileMark::application("org.example.Editor", "Editor", std::nullopt)},
        {"a group named after a service shows its logo over its emoji", ProfileKind::custom({editor}),
         "  nOTION\t", "🚀", ProfileMark::service(PresetService::notion)},
        {"a service without a logo leaves the emoji", ProfileKind::custom({}), "ChatGPT", "🤖",
         ProfileMark::emoji("🤖")},
        {"a service without a logo and no emoji", ProfileKind::custom({}), "granola", std::nullopt,
         ProfileMark::tag()},
        {"a group of another name with an empty emoji", ProfileKind::custom({figmaApp}), "Trabalho", "",
         ProfileMark::tag()},
        {"a group without a name", ProfileKind::custom({}), std::nullopt, "☕", ProfileMark::emoji("☕")},
    };
    for (const ProfileMarkCase& test : cases) {
        Profile profile;
        profile.kind = test.kind;
        profile.customName = test.customName;
        profile.emoji = test.emoji;
        EXPECT_EQ(ProfileMark::resolve(profile), test.expected) << test.what;
    }
}

// The measures scale with the side: 0.77 and 0.62 of 22 give the emoji's 16.94 and the glyph's
// 13.64, and 0.14 and 0.22 give the inset 3.08 and the corner radius 4.84.
TEST(ProfileMarkTests, AMarkOfTwentyTwoPointsHasTheChipsMeasures) {
    const ProfileMarkGeometry mark{22};
    const PresetMarkGeometry tile{22};
    EXPECT_DOUBLE_EQ(mark.emojiSize(), 16.94);
    EXPECT_DOUBLE_EQ(mark.glyphSize(), 13.64);
    EXPECT_DOUBLE_EQ(tile.logoInset(), 3.08);
    EXPECT_DOUBLE_EQ(tile.tileCornerRadius(), 4.84);
}

TEST(ProfileMarkTests, EveryServiceWithALogoShipsOneThatReads) {
    for (const PresetService service : allCases<PresetService>()) {
        const auto logo = ServiceLogo::image(service);
        // Compared in both directions, so a service flagged without an image fails, and so does an
        // image whose service is not flagged.
        EXPECT_EQ(logo.has_value(), info(service).hasBundledLogo) << rawValue(service);
        if (logo) {
            // Only the shape counts: some of it is drawn and some left clear.
            int drawn = 0;
            for (int y = 0; y < logo->height(); ++y) {
                for (int x = 0; x < logo->width(); ++x) {
                    drawn += qAlpha(logo->pixel(x, y)) > 128 ? 1 : 0;
                }
            }
            // Strict bounds with integer division: of 100 pixels, 11 to 89 must be drawn. A blank
            // image and a filled square both fail.
            const int all = logo->width() * logo->height();
            EXPECT_GT(drawn, all / 10) << rawValue(service);
            EXPECT_LT(drawn, all * 9 / 10) << rawValue(service);
        }
    }
}

class ProfileMarkViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIStrings::bootstrap();
        Animations::setInstant(true);
    }
    void TearDown() override { Animations::setInstant(false); }

    // The view has no layout to size it, so it takes its own size hint before being grabbed. One
    // fixed pixel format lets images be compared directly and keeps the alpha that shows() reads.
    static QImage rendered(const ProfileMark& mark, bool isSelected, double size = 22) {
        ProfileMarkView view(mark, std::nullopt, isSelected, size);
        view.resize(view.sizeHint());
        return view.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }

    // Whether some pixel is close to the colour.
    static bool shows(const QImage& image, const QColor& colour) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Mostly opaque pixels count, which leaves out faint antialiased edges. Each
                // channel may differ by at most 11, so a red of 100 accepts 89 to 111.
                if (pixel.alpha() > 200 && std::abs(pixel.red() - colour.red()) < 12 &&
                    std::abs(pixel.green() - colour.green()) < 12 &&
                    std::abs(pixel.blue() - colour.blue()) < 12) {
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_F(ProfileMarkViewTest, OnlyTheGlyphsChangeWithTheSelection) {
    const QColor bright = colorOf(Palette::accentBright());
    const QColor secondary = colorOf(Palette::textSecondary());
    // Both colours are checked in both states, so a glyph that mixed them would fail as well as
    // one that never changed.
    for (const ProfileMark& glyph : {ProfileMark::allApps(), ProfileMark::tag()}) {
        EXPECT_TRUE(shows(rendered(glyph, true), bright));
        EXPECT_FALSE(shows(rendered(glyph, true), secondary));
        EXPECT_TRUE(shows(rendered(glyph, false), secondary));
        EXPECT_FALSE(shows(rendered(glyph, false), bright));
    }
    for (const ProfileMark& mark : {ProfileMark::emoji("🎨"), ProfileMark::service(PresetService::figma),
                                    ProfileMark::service(PresetService::chatGPT),
                                    ProfileMark::application("org.example.Editor", "Editor", std::nullopt)}) {
        const QImage selected = rendered(mark, true);
        // Exact equality, so selection must not alter a single pixel of marks that bring their own
        // look.
        EXPECT_EQ(selected, rendered(mark, false));
        EXPECT_FALSE(shows(selected, bright));
    }
    // A logo is drawn in the primary text colour; a monogram's letters in the secondary one.
    EXPECT_TRUE(shows(rendered(ProfileMark::service(PresetService::figma), false, 44),
                      colorOf(Palette::textPrimary())));
    EXPECT_TRUE(shows(rendered(ProfileMark::service(PresetService::granola), false, 44), secondary));
}

TEST_F(ProfileMarkViewTest, TheMarkIsNeitherClickedNorReadOut) {
    ProfileMarkView view(ProfileMark::tag(), std::nullopt, false, 22);
    EXPECT_EQ(view.sizeHint(), QSize(22, 22));
    EXPECT_TRUE(view.accessibleName().isEmpty());
    // With this attribute Qt passes mouse events to the widget beneath, so a mark placed on a
    // button does not swallow its clicks.
    EXPECT_TRUE(view.testAttribute(Qt::WA_TransparentForMouseEvents));
    view.setSelected(true);
    EXPECT_TRUE(view.isSelected());
}

TEST_F(ProfileMarkViewTest, ThePresetsButtonBrightensWhileHoveredAndOpensTheGallery) {
    // In force before the button is built and until the test ends, so the name and tooltip are
    // compared in English.
    const L10n::LanguageScope english(AppLanguage::english, {});
    int opened = 0;
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* button = new ProfilePresetsButton([&opened] { ++opened; }, &window);
    row->addWidget(button);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    EXPECT_EQ(button->sizeHint().height(), 34);
    EXPECT_EQ(button->accessibleName(), "Presets");
    EXPECT_EQ(button->toolTip(), "Ready-made profiles: pick from the library or import a file.");
    // Kept in its grabbed format because the last hover check compares it with another plain grab;
    // the conversion is just for the colour search.
    const QImage resting = button->grab().toImage();
    EXPECT_FALSE(shows(resting.convertToFormat(QImage::Format_ARGB32), colorOf(Palette::textPrimary())));

    // The events are sent by hand, so the result does not depend on where the real pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(button, &enter);
    EXPECT_TRUE(button->isHovering());
    const QImage hovered = button->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_TRUE(shows(hovered, colorOf(Palette::textPrimary())));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_FALSE(button->isHovering());
    EXPECT_EQ(button->grab().toImage(), resting);

    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    EXPECT_EQ(opened, 1);
    // The capsule's round ends are outside it.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(opened, 1);
    // Key events act on the focused button, and Space has to open the gallery just as a click
    // does.
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(opened, 2);
}

} // namespace
} // namespace kestrune

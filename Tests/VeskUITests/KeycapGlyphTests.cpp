/*
 * Checks what a keycap shows for an action and how app icons are painted. The first tests pass
 * actions to KeycapGlyph::resolve, which picks a text, a symbol or an icon with a name, and take
 * the icons from a map instead of a desktop. The later ones paint into images and read single
 * pixels back. They cover an icon that reaches past its widget, icon files that are kept once
 * read, and the lettered tile drawn when there is no icon to show.
 */
#include "Platform/Executors/ManualExecutor.hpp"
#include "Support/TemporaryFolder.hpp"
#include "Support/VeskUIModels/BareServices.hpp"
#include "VeskRules/Actions/Action.hpp"
#include "VeskRules/Catalog/ActionCatalog.hpp"
#include "VeskUI/Actions/KeycapGlyph.hpp"
#include "VeskUI/Actions/Views/KeycapGlyphView.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/AppIconView.hpp"
#include "VeskUI/Design/Views/IconPixmaps.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

namespace kestrune {
namespace {

// Icons by bundle identifier and by path, as a desktop would answer.
class IconServices final : public BareServices {
public:
    using BareServices::BareServices;
    // Bundle identifiers and paths share this one map. std::less<> lets find() look up a
    // string_view without making a string of it first.
    std::map<std::string, IconImage, std::less<>> icons;

    std::optional<IconImage> iconForBundleID(std::string_view bundleID) const override {
        return find(bundleID);
    }
    std::optional<IconImage> iconForPath(const std::filesystem::path& path) const override {
        return find(path.string());
    }

private:
    std::optional<IconImage> find(std::string_view key) const {
        const auto found = icons.find(key);
        return found == icons.end() ? std::nullopt : std::optional(found->second);
    }
};

constexpr std::uint16_t keyA = 0, keyReturn = 36, keyF5 = 96, keyPageUp = 116;

Action combo(std::uint16_t keyCode, Modifiers modifiers, std::string label = "") {
    return Action::shortcut(KeyCombo{keyCode, modifiers, std::move(label)});
}

TEST(KeycapGlyphTests, ShortCombinationsShowTheirTextAndLongOnesTheActionsSymbol) {
    ManualExecutor loop;
    const IconServices services(loop);
    const auto command = Modifiers::command();
    const auto text = [](std::string shown) { return KeycapGlyph(KeycapGlyph::Text{std::move(shown)}); };
    // Takes the expected name from symbolName, so these cases say that the symbol form is chosen,
    // whichever symbol the action has.
    const auto symbolOf = [](const Action& action) {
        return KeycapGlyph(KeycapGlyph::Symbol{std::string(symbolName(action))});
    };
    const struct {
        Action action;
        KeycapGlyph glyph;
    } cases[] = {
        {combo(keyA, command, "⌘A"), text("Ctrl+A")},
        // What is shown is what is posted, whatever the label says.
        {combo(keyA, command, "Copiar"), text("Ctrl+A")},
        {combo(keyPageUp, Modifiers::control(), "⌃⇞"), text("Ctrl+PgUp")},
        // The function flag never reaches the desktop.
        {combo(keyF5, {command, Modifiers::function()}), text("Ctrl+F5")},
        {combo(keyReturn, {command, Modifiers::function()}),
         symbolOf(combo(keyReturn, {command, Modifiers::function()}))},
        {combo(keyA, {Modifiers::option(), Modifiers::shift(), command}),
         symbolOf(combo(keyA, {Modifiers::option(), Modifiers::shift(), command}))},
        // Characters as a reader counts them: a flag a layout gives the key is one.
        {combo(keyA, command, "⌘🇧🇷"), text("Ctrl+🇧🇷")},
        {Action::openURL("https://example.com"), symbolOf(Action::openURL("https://example.com"))},
        {Action::original(), symbolOf(Action::original())},
    };
    // The flag case shows why the count is by visible characters: "Ctrl+🇧🇷" is 6 of them but 13
    // bytes, more than the 9 of "Ctrl+PgUp", which still counts as short.
    for (const auto& [action, glyph] : cases) {
        EXPECT_EQ(KeycapGlyph::resolve(action, services), glyph) << rawValue(action.kind());
    }
}

TEST(KeycapGlyphTests, AppsAndFilesShowTheDesktopsIconNamedByTheAppOrTheLastPathComponent) {
    ManualExecutor loop;
    IconServices services(loop);
    services.icons.emplace("org.example.Editor", IconImage{"/icons/editor.png"});
    services.icons.emplace("/home/ana/Notas/plano.txt", IconImage{"/icons/text.png"});

    EXPECT_EQ(KeycapGlyph::resolve(Action::openApp({"org.example.Editor", "Editor"}), services),
              KeycapGlyph(KeycapGlyph::Icon{IconImage{"/icons/editor.png"}, "Editor"}));
    // A failed lookup still gives an Icon glyph, with no image but with the name.
    EXPECT_EQ(KeycapGlyph::resolve(Action::openApp({"org.example.Gone", "Gone"}), services),
              KeycapGlyph(KeycapGlyph::Icon{std::nullopt, "Gone"}));
    EXPECT_EQ(KeycapGlyph::resolve(Action::openPath("/home/ana/Notas/plano.txt"), services),
              KeycapGlyph(KeycapGlyph::Icon{IconImage{"/icons/text.png"}, "plano.txt"}));
    // A path that ends in a slash has an empty filename() in std::filesystem, so the name has to
    // come from the component before the slash.
    EXPECT_EQ(KeycapGlyph::resolve(Action::openPath("/home/ana/Notas/"), services),
              KeycapGlyph(KeycapGlyph::Icon{std::nullopt, "Notas"}));

    // The monogram is the first character in upper case, not the first byte: "é" takes two bytes
    // in UTF-8. An empty name gives an empty monogram.
    EXPECT_EQ(monogram("editor"), "E");
    EXPECT_EQ(monogram("ébano"), "É");
    EXPECT_EQ(monogram(""), "");
}

// Allows 3 steps of 255 in each channel, alpha included, for rounding in blended colours.
bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 &&
           std::abs(a.blue() - b.blue()) <= 3 && std::abs(a.alpha() - b.alpha()) <= 3;
}

// What the icon view paints in a square of `side` points at twice the pixels.
QImage paintedIcon(const std::optional<IconImage>& image, std::string_view name, double side) {
    // A side of 40 gives 80 by 80 pixels. With the ratio set before the painter starts, drawing is
    // in points while pixelColor() in the tests counts pixels. The fill is needed because a new
    // QImage has undefined contents.
    QImage canvas(QSize(int(side * 2), int(side * 2)), QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(2);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    drawAppIcon(painter, QRectF(0, 0, side, side), image, name);
    painter.end();
    return canvas;
}

TEST(AppIconViewTests, TheIconDrawnLargerThanItsPlaceReachesPastItsEdgesUncut) {
    // The window icon belongs to the whole application, so it is kept here and put back as soon as
    // the picture is taken, before any check runs.
    const QIcon shipped = QApplication::windowIcon();
    QPixmap red(64, 64);
    red.fill(Qt::red);
    QApplication::setWindowIcon(QIcon(red));
    QWidget parent;
    parent.resize(200, 200);
    // The parent owns the view and deletes it at the end of the test.
    auto* view = new AppIconView(100, false, &parent);
    view->move(50, 50);
    parent.show();
    // Grabs the parent because a picture of the view alone would end at its own edges. The view
    // covers 50 to 149 on both axes and the icon about 38 to 161, so 40 and 159 lie outside the
    // view but on the icon, while 35 is past both.
    const QImage drawn = parent.grab().toImage();
    QApplication::setWindowIcon(shipped);

    EXPECT_EQ(view->size(), QSize(100, 100));
    // 12 points past each edge, at 1.24 times the side.
    for (const QPoint inside : {QPoint(40, 100), QPoint(100, 40), QPoint(159, 100), QPoint(100, 159)}) {
        EXPECT_EQ(drawn.pixelColor(inside), QColor(Qt::red)) << inside.x() << "," << inside.y();
    }
    EXPECT_NE(drawn.pixelColor(35, 100), QColor(Qt::red));
}

TEST(AppIconViewTests, AnIconFileFillsTheSquareOnceReadAndAMissingOneShowsTheMonogramTile) {
    const testing::TemporaryFolder folder("kestrune-app-icons");
    const std::filesystem::path png = folder / "editor.png";
    QImage red(64, 64, QImage::Format_ARGB32);
    red.fill(QColor(255, 0, 0));
    ASSERT_TRUE(red.save(QString::fromStdString(png.string())));
    const std::filesystem::path svg = folder / "viewer.svg";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is drawn.
    std::ofstream(svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">)"
                          R"(<rect width="16" height="16" fill="#0000ff"/></svg>)";

    // Stretched over the whole square, corner to corner; a vector icon drawn at the size asked.
    const QImage drawnPng = paintedIcon(IconImage{png}, "Editor", 40);
    EXPECT_EQ(drawnPng.pixelColor(1, 1), QColor(255, 0, 0));
    EXPECT_EQ(drawnPng.pixelColor(78, 78), QColor(255, 0, 0));
    EXPECT_EQ(paintedIcon(IconImage{svg}, "Viewer", 40).pixelColor(40, 40), QColor(0, 0, 255));
    // 40 points at a ratio of 2 make 80 pixels, although the SVG gives its own size as 16.
    EXPECT_EQ(IconPixmaps::pixmap(svg, 40, 2).size(), QSize(80, 80));

    // Read once per size: the file may go, the pixmap stays.
    std::filesystem::remove(png);
    // Has to ask for the same side of 40 as before, since a pixmap is kept for each size and the
    // file is gone by now.
    EXPECT_EQ(paintedIcon(IconImage{png}, "Editor", 40).pixelColor(40, 40), QColor(255, 0, 0));

    // No image, or a file that is no image: the tile, inset by 9 % of the side, with the letter.
    for (const std::optional<IconImage>& missing :
         {std::optional<IconImage>(), std::optional(IconImage{folder / "absent.png"})}) {
        const QImage tile = paintedIcon(missing, "editor", 40);
        // The inset is 9 % of 40 = 3.6 points, or 7.2 pixels, so x = 4 is still outside the tile
        // and x = 12 is on it. Row 40 is the middle of the 80, where the fill is an even mix of
        // its two colours.
        EXPECT_EQ(tile.pixelColor(4, 40).alpha(), 0) << "outside the tile";
        EXPECT_TRUE(
            near(tile.pixelColor(12, 40), colorOf(Palette::surfaceHigh().mixed(Palette::surface(), 0.5))))
            << "the tile's fill halfway down";
        // Where the letter's strokes fall depends on the font, so the scan takes any pixel of the
        // accent colour in the middle half of the row.
        bool hasLetter = false;
        for (int x = 20; x < 60 && !hasLetter; ++x) {
            hasLetter = near(tile.pixelColor(x, 40), colorOf(Palette::accentBright()));
        }
        EXPECT_TRUE(hasLetter);
    }
}

} // namespace
} // namespace kestrune

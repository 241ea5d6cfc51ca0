/*
 * Draws one key of the guide per widget: a keycap in the chosen look, with its caption below it
 * (KeyGuideKeyTile) or to its left (KeyGuideColumnRow). The base KeyGuideKey stores the entry, the
 * look and the services and sets the accessible name; the two subclasses give a size and paint.
 * Both go through paintKeyGuideKeycap(), which lays out the face by arrangement and leaves icons
 * to drawKeyGuideIcon(). Captions are fitted during painting, so their length does not affect a
 * widget's size.
 */
#include "VeskUI/Floating/Views/KeyGuideTiles.hpp"

#include "VeskRules/Catalog/ActionCatalog.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/IconPixmaps.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Keyboard/Views/LookKeycap.hpp"
#include "VeskUI/Services/AppServices.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kestrune {

namespace {

constexpr double keyGuideKeycapRadius = 9;
constexpr double keyGuideStackedHeight = 60, keyGuideSideBySideHeight = 46;
constexpr double keyGuideTileSpacing = 6;
constexpr double keyGuideCaptionHeight = 36;
constexpr double keyGuideRowSpacing = 12;
constexpr double keyGuideCaptionMinimumScale = 0.82;
constexpr int keyGuideTileCaptionLines = 2;

enum class KeyGuideArrangement { stacked, sideBySide };

// Icons are requested at the device's pixel density so that they stay sharp on a scaled screen; a
// painter without a device counts as 1.
double keyGuidePixelRatio(const QPainter& painter) {
    return painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
}

// An app's or file's image, or the symbol that stands for it when there is none.
void drawKeyGuideIcon(QPainter& painter, const QRectF& square, const KeyGuideIcon& icon,
                      const AppServices& services, const QColor& ink) {
    std::optional<IconImage> image;
    std::string_view fallback;
    if (const auto* app = icon.as<KeyGuideIcon::App>()) {
        image = services.iconForBundleID(app->bundleID);
        fallback = "app";
    } else if (const auto* file = icon.as<KeyGuideIcon::File>()) {
        image = services.iconForPath(file->path);
        fallback = "folder";
    } else {
        // Dereferenced without a check, so an icon has to be an App, a File or a Symbol.
        fallback = icon.as<KeyGuideIcon::Symbol>()->name;
    }
    // Two misses lead to the fallback symbol below: the service returning no image, and an image
    // that yields a null pixmap.
    const QPixmap pixmap =
        image ? IconPixmaps::pixmap(image->file, square.width(), keyGuidePixelRatio(painter)) : QPixmap();
    if (pixmap.isNull()) {
        // The symbol is drawn smaller than the square an image would fill: 27 * 0.74 is about 20.
        drawSymbol(painter, square, fallback, square.width() * 0.74, ink);
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The source rectangle is in the pixmap's own pixels and the target in the painter's units, so
    // a pixmap made for a dense screen is scaled back into the square.
    painter.drawPixmap(square, pixmap, QRectF(QPointF(0, 0), QSizeF(pixmap.size())));
    painter.restore();
}

QFont keyGuideNameFont() {
    return fontOf(Theme::Typography::footnote.weighted(Theme::FontWeight::bold));
}

// The keycap in the look, dimmed unless its key performs an action of the profile, with the key's
// name and the icon of its function on its face.
void paintKeyGuideKeycap(QPainter& painter, const QRectF& rect, const KeyGuideEntry& entry,
                         const KeyboardLook& look, const AppServices& services,
                         KeyGuideArrangement arrangement) {
    const QString name = qText(shortKeyName(entry.key));
    const bool dimmed = entry.emphasis != KeyGuideEntry::Emphasis::assigned;
    // paintLookKeycap() calls back with the face's rectangle and its ink colour, so the name and a
    // symbol take the colour the look gives them.
    paintLookKeycap(
        painter, rect, look, keyGuideKeycapRadius, dimmed, [&](const QRectF& face, const QColor& ink) {
            painter.setPen(ink);
            if (!entry.icon) {
                painter.setFont(fontOf(Theme::Typography::headline));
                painter.drawText(face, Qt::AlignCenter, name);
                return;
            }
            const QFont nameFont = keyGuideNameFont();
            const double nameHeight = std::ceil(QFontMetricsF(nameFont).height());
            painter.setFont(nameFont);
            if (arrangement == KeyGuideArrangement::stacked) {
                constexpr double iconSide = 27, leading = 6, bottom = 5;
                // Centres the name, the icon and 5 pixels of space below them as one block, so the
                // visible part sits 2.5 pixels above the face's centre. With a name 15 high the
                // block is 47 high and starts 23.5 above the centre.
                const double top = face.center().y() - (nameHeight + iconSide + bottom) / 2;
                painter.drawText(QRectF(face.left() + leading, top, face.width() - leading, nameHeight),
                                 Qt::AlignLeft | Qt::AlignVCenter, name);
                drawKeyGuideIcon(
                    painter, QRectF(face.center().x() - iconSide / 2, top + nameHeight, iconSide, iconSide),
                    *entry.icon, services, ink);
                return;
            }
            constexpr double iconSide = 22, spacing = 5;
            const double nameWidth = std::ceil(QFontMetricsF(nameFont).horizontalAdvance(name));
            // Centres name, gap and icon as a group: a name 30 wide makes it 30 + 5 + 22 = 57,
            // starting 28.5 left of the middle.
            const double left = face.center().x() - (nameWidth + spacing + iconSide) / 2;
            painter.drawText(QRectF(left, face.top(), nameWidth, face.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, name);
            drawKeyGuideIcon(
                painter,
                QRectF(left + nameWidth + spacing, face.center().y() - iconSide / 2, iconSide, iconSide),
                *entry.icon, services, ink);
        });
}

// Uses the same test as the keycap's dimming, so a key and its caption are toned down together.
Tone keyGuideCaptionTone(const KeyGuideEntry& entry) {
    return entry.emphasis == KeyGuideEntry::Emphasis::assigned ? Palette::textPrimary()
                                                               : Palette::textTertiary();
}

struct KeyGuideCaptionLines {
    QFont font;
    QStringList lines;
};

// The tile's caption: up to two lines, shrinking down to 0.82 of its size before it is cut.
KeyGuideCaptionLines keyGuideTileCaption(const QString& title, double width) {
    const Theme::TextStyle style = Theme::Typography::caption.weighted(Theme::FontWeight::medium);
    // Tries 1, 0.98, 0.96 and so on. The max stops the steps at exactly 0.82, where the loop
    // returns whether the text fits or not, so it is certain to end.
    for (double scale = 1;; scale = std::max(keyGuideCaptionMinimumScale, scale - 0.02)) {
        Theme::TextStyle scaled = style;
        scaled.size = style.size * scale;
        const QFont font = fontOf(scaled);
        const QFontMetricsF metrics(font);
        // Asks for one line more than may be shown: three lines back mean that two are not enough,
        // which a limit of two would hide. The width test below catches a line that is still too
        // wide after wrapping.
        const QStringList lines = wrappedLines(title, font, width, keyGuideTileCaptionLines + 1);
        const bool fits =
            lines.size() <= keyGuideTileCaptionLines && std::ranges::all_of(lines, [&](const QString& line) {
                return metrics.horizontalAdvance(line) <= width;
            });
        if (fits || scale <= keyGuideCaptionMinimumScale) {
            // Wraps again at the real limit of two and cuts any line that is still too wide, which
            // matters when even the smallest size did not fit.
            QStringList shown = wrappedLines(title, font, width, keyGuideTileCaptionLines);
            for (QString& line : shown) {
                line = elidedAtWord(line, font, width);
            }
            return {font, shown};
        }
    }
}

} // namespace

std::string_view shortKeyName(KeyControl key) {
    return label(key);
}

QString keyGuideSpokenLabel(const KeyGuideEntry& entry) {
    // A key without a title is read out with the original action's title, although no caption is
    // painted for it.
    const std::string does = entry.title.value_or(title(Action::original()));
    return qText(L10n::tr("%@: %@", shortKeyName(entry.key), does));
}

KeyGuideKey::KeyGuideKey(KeyGuideEntry entry, KeyboardLook look, const AppServices& services, QWidget* parent)
    : QWidget(parent)
    , entry_(std::move(entry))
    , look_(look)
    , services_(services) {
    // Fixed both ways, so a layout keeps the widget at its size hint and the fixed measures used
    // in painting hold.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The constructor's entry has been moved from by now, so the label has to be made from entry_.
    setAccessibleName(keyGuideSpokenLabel(entry_));
}

KeyGuideKeyTile::KeyGuideKeyTile(KeyGuideEntry entry, KeyboardLook look, const AppServices& services,
                                 QWidget* parent)
    : KeyGuideKey(std::move(entry), look, services, parent) {}

QSize KeyGuideKeyTile::sizeHint() const {
    // An overhang on each side lets the caption be wider than the key. The height is 60 + 6 + 36 =
    // 102 with or without a caption, so tiles in a row stay alike and an untitled one leaves its
    // lower part blank.
    return QSizeF(keycapWidth + 2 * captionOverhang,
                  keyGuideStackedHeight + keyGuideTileSpacing + keyGuideCaptionHeight)
        .toSize();
}

void KeyGuideKeyTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintKeyGuideKeycap(painter, QRectF(captionOverhang, 0, keycapWidth, keyGuideStackedHeight), entry_,
                        look_, services_, KeyGuideArrangement::stacked);
    if (!entry_.title) {
        return;
    }
    const QRectF box(0, keyGuideStackedHeight + keyGuideTileSpacing, width(), keyGuideCaptionHeight);
    const KeyGuideCaptionLines caption = keyGuideTileCaption(qText(*entry_.title), box.width());
    painter.setFont(caption.font);
    painter.setPen(colorOf(keyGuideCaptionTone(entry_)));
    const double lineHeight = std::ceil(QFontMetricsF(caption.font).height());
    // Lines start at the top of the box, so a one-line caption begins level with the first of two.
    double top = box.top();
    for (const QString& line : caption.lines) {
        painter.drawText(QRectF(box.left(), top, box.width(), lineHeight), Qt::AlignCenter, line);
        top += lineHeight;
    }
}

KeyGuideColumnRow::KeyGuideColumnRow(KeyGuideEntry entry, KeyboardLook look, const AppServices& services,
                                     double width, QWidget* parent)
    : KeyGuideKey(std::move(entry), look, services, parent)
    , width_(width) {}

QSize KeyGuideColumnRow::sizeHint() const {
    return QSizeF(width_, keyGuideSideBySideHeight).toSize();
}

void KeyGuideColumnRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The keycap is held to the right edge. The caption ends 12 pixels before it and is
    // right-aligned, so it stays beside its key however wide the row is.
    const QRectF keycap(width() - keycapWidth, 0, keycapWidth, keyGuideSideBySideHeight);
    paintKeyGuideKeycap(painter, keycap, entry_, look_, services_, KeyGuideArrangement::sideBySide);
    if (!entry_.title) {
        return;
    }
    const double captionWidth = keycap.left() - keyGuideRowSpacing;
    // Drawn on a single line, unlike the tile's caption, with 0.82 again as the smallest scale.
    // The returned font and text belong together: the text was fitted for that font, so neither
    // can be replaced alone.
    const FittedText caption = fitText(qText(*entry_.title), fontOf(Theme::Typography::headline, this),
                                       captionWidth, keyGuideCaptionMinimumScale);
    painter.setFont(caption.font);
    painter.setPen(colorOf(keyGuideCaptionTone(entry_)));
    painter.drawText(QRectF(0, 0, captionWidth, height()), Qt::AlignRight | Qt::AlignVCenter, caption.text);
}

} // namespace kestrune

#include "moc_KeyGuideTiles.cpp"

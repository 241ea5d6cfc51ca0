/*
 * Draws a tile: a round icon over a caption of at most two lines, with an optional number at the
 * top left and a mark at the top right. PanelTile holds the content and paints everything but the
 * icon, which is a child widget that lets the mouse through to the tile. Whether an action was
 * given decides for good if the tile can be pressed. A change of the active state goes through
 * setActive, which keeps content, icon and checked state in step, while the caption is fitted anew
 * on each paint.
 */
#include "VeskUI/Design/Views/PanelTile.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/WindowDiagram.hpp"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QTextLayout>
#include <cmath>
#include <vector>

namespace kestrune {

namespace {

// The lines were broken for this very font and must be drawn with it.
struct PanelTileCaption {
    QFont font;
    std::vector<QString> lines;
};

// The caption wrapped at word breaks into two lines at most: the font shrinks to three quarters
// while that helps, and what still does not fit ends the second line with "…".
PanelTileCaption panelTileCaption(const QString& text, const QFont& natural, double width) {
    constexpr int maximumLines = 2;
    constexpr double smallestScale = 0.75, scaleStep = 0.05;
    // The lines, and whether a break fell inside a word ("Notificacione / s"), which the caption
    // shrinks to avoid as it does a third line; a break after "/" or "-" is a word's own.
    struct Wrapped {
        std::vector<QString> lines;
        bool cutsAWord = false;
    };
    const auto wrap = [&](const QFont& font) {
        QTextLayout layout(text, font);
        QTextOption option(Qt::AlignHCenter);
        // Breaks inside a word only where no word boundary fits the width.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        Wrapped wrapped;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            const int end = line.textStart() + line.textLength();
            // A line cuts a word when there is a letter or digit on both sides of its end.
            // "Notificaciones" broken after 13 of its 14 characters has "e" before the break and
            // "s" after it; after a space or "/" the test fails, and the last line, whose end is
            // the text's size, is never a cut.
            wrapped.cutsAWord =
                wrapped.cutsAWord || (end > 0 && end < text.size() && text[end - 1].isLetterOrNumber() &&
                                      text[end].isLetterOrNumber());
            wrapped.lines.push_back(text.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
        return wrapped;
    };
    QFont font = natural;
    Wrapped wrapped = wrap(font);
    // Tries 0.95, 0.90, 0.85, 0.80 and 0.75 and stops at the first that fits. The 1e-9 keeps
    // rounding in 1 - 5 * 0.05 from losing the last step. A word still cut at 0.75 stays cut.
    for (int step = 1; (wrapped.lines.size() > maximumLines || wrapped.cutsAWord) &&
                       1 - step * scaleStep >= smallestScale - 1e-9;
         ++step) {
        const double scale = 1 - step * scaleStep;
        // A font has its size in pixels or in points, and the other unit reads -1, so the one in
        // use is scaled. Each step starts from the natural size, so rounding does not add up: 11
        // pixels at 0.75 give 8.25, hence 8.
        if (natural.pixelSize() > 0) {
            font.setPixelSize(static_cast<int>(std::lround(natural.pixelSize() * scale)));
        } else {
            font.setPointSizeF(natural.pointSizeF() * scale);
        }
        wrapped = wrap(font);
    }
    std::vector<QString>& lines = wrapped.lines;
    if (lines.size() > maximumLines) {
        QString rest;
        // Starts at the second line: the first stays as wrapped, and the rest is joined into one
        // text for elidedAtWord to cut to the width.
        for (std::size_t index = maximumLines - 1; index < lines.size(); ++index) {
            rest += (rest.isEmpty() ? QString() : QStringLiteral(" ")) + lines[index];
        }
        lines.resize(maximumLines);
        lines.back() = elidedAtWord(rest, font, width);
    }
    return {font, lines};
}

} // namespace

PanelTileIcon::PanelTileIcon(std::string symbolName, std::optional<WindowDiagramSpec> diagram, bool isActive,
                             double size, double symbolSize, QWidget* parent)
    : QWidget(parent)
    , symbolName_(std::move(symbolName))
    , diagram_(diagram)
    , isActive_(isActive)
    , size_(size)
    , symbolSize_(symbolSize) {
    if (diagram_) {
        auto* drawing = new WindowDiagram(*diagram_, isActive_, this);
        // Centres a box of 26 × 18: on a disc of 40 it starts at 7, 11. The diagram paints itself
        // as a child, so paintEvent leaves the symbol out.
        drawing->move(static_cast<int>((size_ - 26) / 2), static_cast<int>((size_ - 18) / 2));
    }
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void PanelTileIcon::setActive(bool isActive) {
    isActive_ = isActive;
    update();
}

QSize PanelTileIcon::sizeHint() const {
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

void PanelTileIcon::paintEvent(QPaintEvent*) {
    const ResolvedTheme theme = Palette::theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(0, 0, size_, size_);
    const Glow glow =
        neonGlow(theme.accent.glow, size_ * 0.22, isActive_ ? 0.5 : 0, Palette::glowStrength(theme));
    // The glows go under the disc, so only what reaches beyond its edge is seen.
    drawShadow(painter, disc, size_ / 2, glow.wideRadius, colorOf(glow.wide));
    drawShadow(painter, disc, size_ / 2, glow.tightRadius, colorOf(glow.tight));
    if (isActive_) {
        QLinearGradient fill(disc.topLeft(), disc.bottomLeft());
        fill.setColorAt(0, colorOf(theme.accent.fill));
        fill.setColorAt(1, colorOf(theme.accent.deep));
        painter.fillPath(roundedPath(disc, size_ / 2), fill);
    } else {
        painter.fillPath(roundedPath(disc, size_ / 2), colorOf(theme.overlays.fillHover));
    }
    if (!diagram_) {
        drawSymbol(painter, disc, symbolName_, symbolSize_,
                   colorOf(isActive_ ? theme.accent.onAccent : theme.text.primary));
    }
}

PanelTile::PanelTile(Content content, std::function<void()> action, QWidget* parent)
    : ControlButton(parent)
    , content_(std::move(content))
    , isButton_(static_cast<bool>(action)) {
    // The size is fixed, and paintEvent works with the same 92 and 94; the icon's left edge is (92
    // - 40) / 2 = 26. Change them together.
    setFixedSize(92, 94);
    icon_ = new PanelTileIcon(content_.symbolName, content_.diagram, content_.isActive, 40, 17, this);
    icon_->setFixedSize(40, 40);
    icon_->move(26, 8);
    icon_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setToolTip(plainToolTip(helpText()));
    setAccessibleName(helpText());
    // Active or selected reads as selected.
    setCheckable(true);
    setChecked(content_.isActive || content_.isSelected);
    // A refusal does not disable the tile: it is drawn fainter, and the help text gives the
    // reason.
    setEnabled(true);
    if (isButton_) {
        connect(this, &QAbstractButton::clicked, this, [this, action] {
            // A checkable button has already toggled itself when `clicked` arrives. The content's
            // state is put back first, so a press alone never changes what reads as selected.
            setChecked(content_.isActive || content_.isSelected);
            action();
        });
    } else {
        setFocusPolicy(Qt::NoFocus);
    }
}

// The content is changed first because the checked state is worked out from it; a selected tile
// stays checked when it turns inactive.
void PanelTile::setActive(bool isActive) {
    content_.isActive = isActive;
    icon_->setActive(isActive);
    setChecked(content_.isActive || content_.isSelected);
    update();
}

QString PanelTile::helpText() const {
    QString text = content_.label.value_or(content_.caption);
    // A refusal ends the text here, so the hint about the permission is never added to it.
    if (content_.refusal) {
        return text + QStringLiteral(". ") + *content_.refusal;
    }
    if (content_.needsAccessibility) {
        // A caption that is a sentence already ends with its own full stop.
        const bool endsSentence = text.endsWith(u'.') || text.endsWith(u'?') || text.endsWith(u'!');
        text +=
            (endsSentence ? QStringLiteral(" ") : QStringLiteral(". ")) +
            qTranslated("Precisa da permissão para digitar (/dev/uinput ou a tela X), que o app já pede.");
    }
    return text;
}

// Tests the centre of the pixel, hence the half, against the rounded plate: a click in the cut-off
// corners misses, and a tile without an action is never hit.
bool PanelTile::hitButton(const QPoint& position) const {
    return isButton_ && roundedPath(rect(), 14).contains(QPointF(position) + QPointF(0.5, 0.5));
}

void PanelTile::paintEvent(QPaintEvent*) {
    const ResolvedTheme theme = Palette::theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(content_.isFaint || content_.refusal ? 0.55 : 1);
    const QRectF bounds = rect();
    const bool hovered = isButton_ && controlState().isHovered;
    painter.fillPath(roundedPath(bounds, 14), colorOf(panelTilePlate(content_.isSelected, hovered, theme)));
    if (content_.isSelected) {
        strokeInside(painter, roundedPath(bounds, 14), colorOf(theme.accent.bright, 0.55), 1.5);
    }
    const Theme::TextStyle captionStyle = Theme::Typography::caption.weighted(
        content_.isActive ? Theme::FontWeight::semibold : Theme::FontWeight::regular);
    // Starts below the icon, at 8 + 40 + 6 = 54, and leaves 4 at the bottom, which makes it 36
    // high.
    const QRectF captionRect(4, 8 + 40 + 6, 84, 94 - 8 - 40 - 6 - 4);
    const QFont font = fontOf(captionStyle, this);
    painter.setPen(
        colorOf(content_.isActive || content_.isSelected ? theme.text.primary : theme.text.secondary));
    const PanelTileCaption caption = panelTileCaption(content_.caption, font, captionRect.width());
    painter.setFont(caption.font);
    // Taken from the fitted font, so the lines of a shrunk caption move closer together.
    const double lineHeight = QFontMetricsF(caption.font).lineSpacing();
    for (std::size_t index = 0; index < caption.lines.size(); ++index) {
        painter.drawText(QRectF(captionRect.left(),
                                captionRect.top() + lineHeight * static_cast<double>(index),
                                captionRect.width(), lineHeight),
                         Qt::AlignHCenter | Qt::AlignTop, caption.lines[index]);
    }
    if (content_.number) {
        const QRectF badge(6, 6, 18, 18);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colorOf(theme.overlays.fillHover));
        painter.drawEllipse(badge);
        painter.setFont(fontOf(Theme::Typography::footnote, this));
        painter.setPen(colorOf(theme.text.secondary));
        painter.drawText(badge, Qt::AlignCenter, QString::number(*content_.number));
    }
    // Both marks share the corner that starts at 75, 5, so only one is drawn and the refusal comes
    // first.
    if (content_.refusal) {
        drawSymbol(painter, QRectF(92 - 5 - 12, 5, 12, 12), "nosign", 10, colorOf(theme.text.secondary));
    } else if (content_.needsAccessibility) {
        drawSymbol(painter, QRectF(92 - 5 - 12, 5, 12, 12), "keyboard", 10, colorOf(theme.text.tertiary));
    }
}

} // namespace kestrune

#include "moc_PanelTile.cpp"

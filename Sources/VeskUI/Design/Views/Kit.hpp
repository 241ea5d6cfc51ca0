#pragma once

// The shared pieces the controls are drawn with: colours from tones, shapes, text that fits, glow
// shadows from a cache, the fonts of the text styles, and a base button that tracks its state and
// repaints when the theme changes. Views only; include it in the controls' sources.

#include "VeskRules/ProfileStyle.hpp"
#include "VeskUI/Design/ControlState.hpp"
#include "VeskUI/Design/ThemeMetrics.hpp"
#include "VeskUI/Design/Tone.hpp"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPainterPath>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <functional>
#include <string_view>

class QIcon;
class QPainter;
class QVariantAnimation;

namespace kestrune {

class ThemeCenter;

// Tells the views that the theme in force changed, so that they repaint.
class ThemeNotifier final : public QObject {
    Q_OBJECT

public:
    static ThemeNotifier& shared();
    // Repaints the views whenever the center resolves a new theme.
    static void follow(ThemeCenter& center);
    void announce() { emit changed(); }

signals:
    void changed();
};

QColor colorOf(const Tone& tone, double opacity = 1);
QString qText(std::string_view text);
// A text of the program's own in the language in force.
QString qTranslated(std::string_view source);
// Qt reads a tooltip that looks like markup as rich text; outside texts are shown as written.
QString plainToolTip(const QString& text);

// Strokes the outline inside the shape's edge only, so that a border never grows the shape.
void strokeInside(QPainter& painter, const QPainterPath& path, const QColor& colour, double width);
// The same in dashes: `drawn` points of line, then `gap` points left out.
void strokeDashedInside(QPainter& painter, const QPainterPath& path, const QColor& colour, double width,
                        double drawn, double gap);

// A rounded rectangle whose corner radius is at most half its shorter side.
QPainterPath roundedPath(const QRectF& rect, double radius);
// The pill: the rectangle inset on every edge, corners of half the shorter side (less a hair).
QPainterPath pillPath(const QRectF& rect, double inset = 0);

// The font of a text style; its design is the style's own unless the widget's subtree has one.
QFont fontOf(const Theme::TextStyle& style, const QWidget* widget = nullptr);
// Gives a widget and everything inside it a font design (a profile's own).
void setTypeDesign(QWidget* widget, ProfileTypeDesign design);
ProfileTypeDesign typeDesignOf(const QWidget* widget);
// The family each design draws with.
QString familyOf(ProfileTypeDesign design);

// Text that shrinks down to a scale of its font to fit a width, then is elided.
struct FittedText {
    QFont font;
    QString text;
};
FittedText fitText(const QString& text, const QFont& font, double width, double minimumScale);
// The narrowest width in which `fitText` still shows the whole text.
double narrowestFit(const QString& text, const QFont& font, double minimumScale);
// A text on one line in a width: whole, or ending after its last whole word that fits, with "…".
QString elidedAtWord(const QString& text, const QFont& font, double width);
// The lines a text takes at a width, at most `maxLines`; the last one shown ends at a word, with
// "…", when the text goes on.
QStringList wrappedLines(const QString& text, const QFont& font, double width, int maxLines);
// A name under a tile's picture: on one line, shrunk down to a scale of its font to fit the width;
// when even the shrunk one would be cut, at its own size on up to `maxLines` lines.
struct FittedLines {
    QFont font;
    QStringList lines;
};
FittedLines fitLines(const QString& text, const QFont& font, double width, double minimumScale, int maxLines);

// The icon font drawing one symbol id; an unknown id draws nothing.
void drawSymbol(QPainter& painter, const QRectF& rect, std::string_view symbolName, double pixelSize,
                const QColor& color);
// The symbol as an icon for a menu's entry, in a square of `side` logical pixels, sharp on screens of
// twice the density.
QIcon symbolIcon(std::string_view symbolName, double side, const QColor& color);

// The blur of a rounded shape in white, made once per shape and kept, for tinting: the image is the
// shape's size plus the blur radius on every side.
QImage blurredMask(const QSizeF& shapeSize, double cornerRadius, double blurRadius);
// A blurred shadow of a rounded shape, made once per look and kept: the mask in one colour. The
// masks and shadows are kept per thread, so that pictures made away from the GUI thread blur too.
QImage blurredShadow(const QSizeF& shapeSize, double cornerRadius, double blurRadius, const QColor& color);
// Draws the shadow under a shape at its place, with an offset.
void drawShadow(QPainter& painter, const QRectF& shape, double cornerRadius, double blurRadius,
                const QColor& color, QPointF offset = {});
// The same with a shadow `blurredShadow` made before (elsewhere, say).
void drawBlurredShadow(QPainter& painter, const QRectF& shape, double blurRadius, const QImage& shadow,
                       QPointF offset = {});
// The same for a glow whose colour changes from frame to frame (the simulated lights): the shape's
// one mask is tinted at each draw, so no colour is ever kept.
void drawGlow(QPainter& painter, const QRectF& shape, double cornerRadius, double blurRadius,
              const QColor& color, QPointF offset = {});
// A glow in the shape of what `paint` draws inside `bounds` (a legend, a symbol), to draw under
// it: its blur, in `color`. `content` tells contents apart (a hash of what `paint` draws); the blur
// of one content at one size is made once and kept, so `paint` runs only for a new one.
void drawContentGlow(QPainter& painter, const QRectF& bounds, double blurRadius, const QColor& color,
                     std::size_t content, const std::function<void(QPainter&)>& paint);

// A value that moves to its target with a spring or an ease; when animations are instant it jumps
// there.
class AnimatedValue final {
public:
    AnimatedValue(QObject* owner, Theme::Movement movement, std::function<void()> onStep);
    ~AnimatedValue();
    AnimatedValue(const AnimatedValue&) = delete;
    AnimatedValue& operator=(const AnimatedValue&) = delete;

    double value() const { return value_; }
    void setTarget(double target);
    void jumpTo(double target);

private:
    Theme::Movement movement_;
    std::function<void()> onStep_;
    QVariantAnimation* animation_;
    double from_ = 0;
    double target_ = 0;
    double value_ = 0;
};

// A button that draws itself: it knows whether the pointer is over it, whether it is pressed and
// whether it has the keyboard focus, and repaints when any of these or the theme change.
class ControlButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit ControlButton(QWidget* parent = nullptr);
    ControlState controlState() const;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Circular controls take clicks only inside their circle.
    bool hitButton(const QPoint& position) const override;
    void setCircular(bool circular) { circular_ = circular; }

private:
    bool hovered_ = false;
    bool circular_ = false;
};

} // namespace kestrune

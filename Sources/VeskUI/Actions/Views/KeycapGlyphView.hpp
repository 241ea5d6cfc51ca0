#pragma once

// Drawing a keycap's glyph, and the icon of an app or file with a monogram tile in its place when
// the desktop has none. The icon's pixmap comes from the shared icon cache.

#include "VeskUI/Actions/KeycapGlyph.hpp"
#include "VeskUI/Services/AppServices.hpp"

#include <QColor>
#include <QWidget>
#include <optional>
#include <string>
#include <string_view>

class QPainter;

namespace kestrune {

// The icon filling `square`, or the monogram tile of `name`, inset in it, when there is no image
// or it cannot be read.
void drawAppIcon(QPainter& painter, const QRectF& square, const std::optional<IconImage>& image,
                 std::string_view name);

// The glyph centred on `center`, `size` high: symbols and texts in `color`, icons in their own
// colours, a little larger than `size`.
void drawKeycapGlyph(QPainter& painter, QPointF center, const KeycapGlyph& glyph, double size,
                     const QColor& color);
// The glow that the same glyph at the same place casts, in `glow`, to draw under it.
void drawKeycapGlyphGlow(QPainter& painter, QPointF center, const KeycapGlyph& glyph, double size,
                         const QColor& glow, double blurRadius);

// An app's or file's icon in a square of `size` points. It names nothing itself: the view that
// shows it names the app.
class MainAppIcon final : public QWidget {
    Q_OBJECT

public:
    MainAppIcon(std::optional<IconImage> image, std::string name, double size, QWidget* parent = nullptr);
    void setIcon(std::optional<IconImage> image, std::string name);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<IconImage> image_;
    std::string name_;
    double size_;
};

} // namespace kestrune

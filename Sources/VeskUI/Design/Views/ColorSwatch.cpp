/*
 * Paints a round swatch for a fixed colour, the desktop's accent or an off choice, with a ring
 * when selected. The owner sets the selection through setSelected, and the button's own toggling
 * is reverted to that stored flag. The desktop accent comes from one function shared by all
 * swatches and is read again at each paint.
 */
#include "VeskUI/Design/Views/ColorSwatch.hpp"

#include "VeskUI/Design/Palette.hpp"

#include <QPainter>

namespace kestrune {

namespace {

// Returned by reference so that setDesktopAccent can replace it. What is put in must be callable,
// since an empty std::function throws when called.
std::function<RGBColor()>& desktopAccentSource() {
    static std::function<RGBColor()> source = [] { return fallbackAccent; };
    return source;
}

} // namespace

ColorSwatch::ColorSwatch(SwatchKind kind, bool isSelected, QString title, QWidget* parent)
    : ControlButton(parent)
    , kind_(kind)
    , isSelected_(isSelected) {
    setCircular(true);
    setCheckable(true);
    setChecked(isSelected);
    setToolTip(plainToolTip(title));
    setAccessibleName(title);
    // The owner decides what is selected: a press never changes the ring by itself.
    connect(this, &QAbstractButton::toggled, this, [this](bool) {
        // Without the blocker, putting the check back would emit toggled a second time.
        const QSignalBlocker quiet(this);
        setChecked(isSelected_);
    });
}

void ColorSwatch::setSelected(bool isSelected) {
    isSelected_ = isSelected;
    // Keeps the owner's own change from being announced as toggled.
    const QSignalBlocker quiet(this);
    setChecked(isSelected);
}

void ColorSwatch::setDesktopAccent(std::function<RGBColor()> accent) {
    desktopAccentSource() = std::move(accent);
}

RGBColor ColorSwatch::desktopAccent() {
    return desktopAccentSource()();
}

void ColorSwatch::paintEvent(QPaintEvent*) {
    const ResolvedTheme theme = Palette::theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centred in the 36 square: it spans 5 to 31, with a radius of 13.
    const QRectF disc(5, 5, 26, 26);
    switch (kind_.kind) {
    case SwatchKind::Kind::color:
        painter.fillPath(roundedPath(disc, 13), colorOf(Tone::of(kind_.color)));
        break;
    case SwatchKind::Kind::desktopAccent:
        painter.fillPath(roundedPath(disc, 13), colorOf(Tone::of(desktopAccentSource()())));
        drawSymbol(painter, disc, "display", 13, colorOf(theme.accent.onAccent));
        break;
    case SwatchKind::Kind::off:
        painter.fillPath(roundedPath(disc, 13), colorOf(theme.overlays.fill));
        drawSymbol(painter, disc, "lightbulb.slash", 13, colorOf(theme.text.secondary));
        break;
    }
    const Tone edge = kind_.kind == SwatchKind::Kind::color ? swatchEdge(Tone::of(kind_.color), theme)
                                                            : theme.overlays.stroke;
    painter.strokePath(roundedPath(disc.adjusted(0.5, 0.5, -0.5, -0.5), 12.5), QPen(colorOf(edge), 1));
    if (isChecked()) {
        // At radius 17 and 2 wide the ring covers 16 to 18: it ends at the widget's edge and
        // leaves 3 clear round the disc.
        painter.strokePath(roundedPath(QRectF(1, 1, 34, 34), 17), QPen(colorOf(theme.accent.accent), 2));
    }
}

} // namespace kestrune

#include "moc_ColorSwatch.cpp"

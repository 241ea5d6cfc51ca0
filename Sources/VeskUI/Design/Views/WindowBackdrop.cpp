#include "VeskUI/Design/Views/WindowBackdrop.hpp"

#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <vector>

namespace kestrune {

WindowBackdrop::WindowBackdrop(QWidget* parent)
    : QWidget(parent) {
    followTheme();
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, [this] {
        followTheme();
        update();
    });
}

// Painting every pixel in opaque tones, the backdrop spares the window the fill of its background
// beneath it, which each frame of a light moving over it would pay again.
void WindowBackdrop::followTheme() {
    const std::vector<Tone>& stops = Palette::theme().surfaces.backdrop;
    setAttribute(Qt::WA_OpaquePaintEvent, !stops.empty() && std::ranges::all_of(stops, [](const Tone& stop) {
                     return stop.alpha >= 1;
                 }));
}

void WindowBackdrop::paintEvent(QPaintEvent*) {
    const ResolvedTheme theme = Palette::theme();
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    const auto& stops = theme.surfaces.backdrop;
    for (std::size_t index = 0; index < stops.size(); ++index) {
        gradient.setColorAt(stops.size() == 1 ? 0 : double(index) / double(stops.size() - 1),
                            colorOf(stops[index]));
    }
    painter.fillRect(rect(), gradient);
    if (theme.haze.alpha > 0) {
        QRadialGradient haze(QPointF(width() * 0.5, height() * 0.36), 640);
        haze.setColorAt(0, colorOf(theme.haze));
        haze.setColorAt(1, colorOf(faded(theme.haze, 0)));
        painter.fillRect(rect(), haze);
    }
}

} // namespace kestrune

#include "moc_WindowBackdrop.cpp"

#include "VeskUI/Design/Views/NoticeSurface.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QPainter>

namespace kestrune {

NoticeSurface::NoticeSurface(QWidget* parent)
    : QWidget(parent) {
    setContentsMargins(QMargins(16, 10, 10, 10) + shadowRoom);
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void NoticeSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = QRectF(rect().marginsRemoved(shadowRoom));
    drawShadow(painter, bounds, 20, 18, colorOf(Palette::shadow(), 0.5), {0, 8});
    painter.fillPath(roundedPath(bounds, 20), colorOf(Palette::surfaceHigh()));
    strokeInside(painter, roundedPath(bounds, 20), colorOf(Palette::warning(), 0.4), 1);
}

NoticeIcon::NoticeIcon(QWidget* parent)
    : QWidget(parent) {}

void NoticeIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawSymbol(painter, rect(), "exclamationmark.circle.fill", 15, colorOf(Palette::warning()));
}

} // namespace kestrune

#include "moc_NoticeSurface.cpp"

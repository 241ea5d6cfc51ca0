#include "Kestrune/TrayIcon.hpp"

#include "Kestrune/ShellStrings.hpp"
#include "VeskRules/L10n.hpp"

#include <QPainter>
#include <QPixmap>

namespace kestrune {
namespace {

// A keyboard with its knob, light on a dark outline so that it reads on light and dark panels.
QIcon drawnIcon() {
    constexpr int side = 64;
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x20, 0x20, 0x24), 3));
    painter.setBrush(QColor(0xEE, 0xEE, 0xF2));
    painter.drawRoundedRect(QRectF(4, 16, 56, 34), 7, 7);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x20, 0x20, 0x24));
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column) {
            painter.drawRoundedRect(QRectF(10 + column * 9, 22 + row * 10, 6, 6), 1.5, 1.5);
        }
    }
    painter.drawEllipse(QPointF(50, 33), 6, 6);
    return QIcon(pixmap);
}

} // namespace

TrayIcon::TrayIcon(QObject* parent)
    : QObject(parent) {
    connect(menu_.addAction(QString::fromStdString(L10n::tr(ShellStrings::openWindow))), &QAction::triggered,
            this, &TrayIcon::showWindowRequested);
    menu_.addSeparator();
    connect(menu_.addAction(QString::fromStdString(L10n::tr(ShellStrings::quit))), &QAction::triggered, this,
            &TrayIcon::quitRequested);
    icon_.setIcon(drawnIcon());
    icon_.setToolTip(QStringLiteral("Kestrune"));
    icon_.setContextMenu(&menu_);
}

void TrayIcon::sayTheKeyboardIsSimulated() {
    const QString notice = QString::fromStdString(L10n::tr(ShellStrings::simulatedKeyboard));
    auto* line = new QAction(notice, &menu_);
    line->setEnabled(false);
    menu_.insertAction(menu_.actions().value(0), line);
    icon_.setToolTip(QStringLiteral("Kestrune — ") + notice);
}

void TrayIcon::show() {
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        icon_.show();
    }
}

} // namespace kestrune

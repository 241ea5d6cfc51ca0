#include "Kestrune/TrayIcon.hpp"

#include "Kestrune/ShellStrings.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <array>

namespace kestrune {

namespace {

// The sizes trays ask for, from a small panel to a high-density one.
constexpr std::array traySymbolSizes{16, 22, 24, 32, 48, 64};

QPixmap symbolPixmap(std::string_view symbolName, int side, const QColor& ink) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawSymbol(painter, QRectF(0, 0, side, side), symbolName, side, ink);
    // Painting ends here because the painter's own destructor would run only after the pixmap is
    // returned.
    painter.end();
    return pixmap;
}

QIcon traySymbolIcon(std::string_view symbolName) {
    QIcon icon;
    const QColor ink = colorOf(Palette::textPrimary());
    for (const int side : traySymbolSizes) {
        icon.addPixmap(symbolPixmap(symbolName, side, ink));
    }
    return icon;
}

} // namespace

TrayIcon::TrayIcon(QObject* parent)
    : QObject(parent) {
    openWindow_ = menu_.addAction(QString());
    connect(openWindow_, &QAction::triggered, this, &TrayIcon::showWindowRequested);
    menu_.addSeparator();
    quit_ = menu_.addAction(QString());
    connect(quit_, &QAction::triggered, this, &TrayIcon::quitRequested);
    // The actions were made without text; this gives them their first one, so both must exist by
    // now.
    retranslate();
}

void TrayIcon::sayTheKeyboardIsSimulated() {
    // A second call adds no second entry and only sets the texts again.
    if (simulated_ == nullptr) {
        simulated_ = new QAction(&menu_);
        simulated_->setEnabled(false);
        menu_.insertAction(openWindow_, simulated_);
    }
    retranslate();
}

void TrayIcon::showLook(const MenuBarIconLook& look) {
    // Drawing makes one pixmap for each tray size, so it is skipped when only the label changed;
    // the tooltip is redone either way.
    if (!look_ || look_->symbolName != look.symbolName) {
        symbol_ = traySymbolIcon(look.symbolName);
        if (icon_) {
            icon_->setIcon(symbol_);
        }
    }
    look_ = look;
    showToolTip();
}

std::string TrayIcon::symbolPng(int side) const {
    // Drawn afresh in white at the size asked for, not taken from symbol_, whose ink follows the
    // palette.
    const QPixmap pixmap = look_ ? symbolPixmap(look_->symbolName, side, Qt::white)
                                 : QGuiApplication::windowIcon().pixmap(side, side);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    pixmap.save(&buffer, "PNG");
    return png.toStdString();
}

void TrayIcon::retranslate() {
    openWindow_->setText(QString::fromStdString(L10n::tr(ShellStrings::openWindow)));
    quit_->setText(QString::fromStdString(L10n::tr(ShellStrings::quit)));
    if (simulated_ != nullptr) {
        simulated_->setText(QString::fromStdString(L10n::tr(ShellStrings::simulatedKeyboard)));
    }
    // Comes last because the tooltip reads the text just set on the simulated keyboard's entry.
    showToolTip();
}

void TrayIcon::showToolTip() {
    QString tip = look_ ? QString::fromStdString(look_->accessibilityLabel) : QStringLiteral("Kestrune");
    if (simulated_ != nullptr) {
        // Before any look, in Portuguese, the tip reads "Kestrune — Teclado simulado".
        tip += QStringLiteral(" — ") + simulated_->text();
    }
    toolTip_ = tip;
    if (icon_) {
        icon_->setToolTip(toolTip_);
    }
}

void TrayIcon::show() {
    if (!icon_) {
        // Until a look is shown, the application's icon.
        icon_ = std::make_unique<QSystemTrayIcon>(symbol_.isNull() ? QGuiApplication::windowIcon() : symbol_);
        icon_->setToolTip(toolTip_);
        // The icon does not take ownership of the menu; menu_ is declared before icon_, so it is
        // destroyed after it.
        icon_->setContextMenu(&menu_);
        connect(icon_.get(), &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) {
                    // Other reasons, such as a middle click or the request for the context menu,
                    // do not open the panel.
                    if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
                        emit panelRequested(icon_->geometry());
                    }
                });
    }
    // Shown even while no tray runs: Qt docks the icon in a tray that starts later (a panel that
    // comes up after the login item, or one started again).
    icon_->show();
}

} // namespace kestrune

#include "moc_TrayIcon.cpp"

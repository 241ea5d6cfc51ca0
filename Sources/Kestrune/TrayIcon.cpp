#include "Kestrune/TrayIcon.hpp"

#include "Kestrune/ApplicationIcon.hpp"
#include "Kestrune/ShellStrings.hpp"
#include "VeskRules/L10n.hpp"

namespace kestrune {

TrayIcon::TrayIcon(QObject* parent)
    : QObject(parent) {
    connect(menu_.addAction(QString::fromStdString(L10n::tr(ShellStrings::openWindow))), &QAction::triggered,
            this, &TrayIcon::showWindowRequested);
    menu_.addSeparator();
    connect(menu_.addAction(QString::fromStdString(L10n::tr(ShellStrings::quit))), &QAction::triggered, this,
            &TrayIcon::quitRequested);
    icon_.setIcon(applicationIcon());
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

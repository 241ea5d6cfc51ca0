/*
 * Hands out the X11 connection that Qt opened, or null without an application or on another
 * platform.
 */
#include "VeskUI/Design/Views/QtX11Connection.hpp"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

namespace kestrune {

xcb_connection_t* qtX11Connection() {
    const auto* x11 =
        qGuiApp == nullptr ? nullptr : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 == nullptr ? nullptr : x11->connection();
}

} // namespace kestrune

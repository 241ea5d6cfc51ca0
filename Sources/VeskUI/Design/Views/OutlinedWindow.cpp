#include "VeskUI/Design/Views/OutlinedWindow.hpp"

#include "Platform/X11/XcbReply.hpp"
#include "VeskUI/Design/Views/QtX11Connection.hpp"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <charconv>
#include <cstdlib>
#include <string>

namespace kestrune {

namespace {

xcb_atom_t atom(xcb_connection_t* connection, const std::string& name) {
    const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    return reply == nullptr ? xcb_atom_t{XCB_ATOM_NONE} : reply->atom;
}

// The X screen of $DISPLAY (":0.1" is screen 1).
int x11ScreenNumber() {
    const char* display = std::getenv("DISPLAY");
    const std::string name = display == nullptr ? "" : display;
    const auto colon = name.rfind(':');
    const auto dot = name.find('.', colon == std::string::npos ? 0 : colon);
    int screen = 0;
    if (dot != std::string::npos) {
        // Anything but a number there is read as screen 0.
        (void)std::from_chars(name.data() + dot + 1, name.data() + name.size(), screen);
    }
    return screen;
}

} // namespace

bool desktopComposites() {
    xcb_connection_t* connection = qtX11Connection();
    if (connection == nullptr) {
        return true;
    }
    const xcb_atom_t selection = atom(connection, "_NET_WM_CM_S" + std::to_string(x11ScreenNumber()));
    if (selection == XCB_ATOM_NONE) {
        return false;
    }
    const XcbReply<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr));
    return reply != nullptr && reply->owner != XCB_NONE;
}

OutlinedWindow::OutlinedWindow(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags) {
    setAttribute(Qt::WA_TranslucentBackground, desktopComposites());
}

void OutlinedWindow::setVisible(bool visible) {
    // One that never shows on the screen is drawn for a surface that blends it: it stays as it is.
    if (visible && !isVisible() && !testAttribute(Qt::WA_DontShowOnScreen)) {
        const bool composites = desktopComposites();
        if (composites != isTranslucent()) {
            // A native window keeps the kind of buffer it was made with: it is made again.
            if (testAttribute(Qt::WA_WState_Created)) {
                destroy();
            }
            setAttribute(Qt::WA_TranslucentBackground, composites);
        }
        reshape();
    }
    QWidget::setVisible(visible);
}

void OutlinedWindow::reshape() {
    const QPainterPath shape = isTranslucent() ? QPainterPath() : outline();
    if (shape.isEmpty()) {
        clearMask();
    } else {
        setMask(QRegion(shape.toFillPolygon().toPolygon()));
    }
    update();
}

void OutlinedWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    reshape();
}

bool isCutToOutline(const QWidget& widget) {
    const QWidget& window = *widget.window();
    return !window.testAttribute(Qt::WA_TranslucentBackground) && !window.mask().isEmpty();
}

void fillOutline(QPainter& painter, const QWidget& widget, const QPainterPath& outline, const QBrush& brush) {
    if (isCutToOutline(widget)) {
        painter.fillRect(widget.rect(), brush);
    } else {
        painter.fillPath(outline, brush);
    }
}

} // namespace kestrune

#include "moc_OutlinedWindow.cpp"

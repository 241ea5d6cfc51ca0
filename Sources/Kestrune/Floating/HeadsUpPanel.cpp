#include "Kestrune/Floating/HeadsUpPanel.hpp"

#include "VeskUI/Floating/FloatingCard.hpp"

#include <QGuiApplication>
#include <QPainterPath>
#include <QRegion>
#include <QVariantAnimation>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <string>
#include <xcb/xcb.h>

namespace kestrune {

namespace {

xcb_connection_t* x11Connection() {
    const auto* x11 =
        qGuiApp == nullptr ? nullptr : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 == nullptr ? nullptr : x11->connection();
}

xcb_atom_t atom(xcb_connection_t* connection, const std::string& name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr);
    const xcb_atom_t result = reply == nullptr ? xcb_atom_t{XCB_ATOM_NONE} : reply->atom;
    std::free(reply);
    return result;
}

// The X screen of $DISPLAY (":0.1" is screen 1).
int x11ScreenNumber() {
    const char* display = std::getenv("DISPLAY");
    const std::string name = display == nullptr ? "" : display;
    const auto colon = name.rfind(':');
    const auto dot = name.find('.', colon == std::string::npos ? 0 : colon);
    return dot == std::string::npos ? 0 : std::atoi(name.c_str() + dot + 1);
}

} // namespace

bool desktopComposites() {
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QStringLiteral("wayland"))) {
        return true;
    }
    xcb_connection_t* connection = x11Connection();
    if (connection == nullptr) {
        return false;
    }
    const xcb_atom_t selection = atom(connection, "_NET_WM_CM_S" + std::to_string(x11ScreenNumber()));
    if (selection == XCB_ATOM_NONE) {
        return false;
    }
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool owned = reply != nullptr && reply->owner != XCB_NONE;
    std::free(reply);
    return owned;
}

HeadsUpPanel::HeadsUpPanel()
    // Left unmanaged on X11: a window manager would frame the panel, and its frame would take the
    // clicks the panel lets through; unmanaged, it is also on every workspace and never focused.
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint)
    , fade_(new QVariantAnimation(this)) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground, desktopComposites());
    connect(fade_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setWindowOpacity(value.toDouble()); });
}

HeadsUpPanel::~HeadsUpPanel() = default;

void HeadsUpPanel::setContent(std::unique_ptr<QWidget> content) {
    delete content_;
    content_ = content.release();
    if (content_ == nullptr) {
        return;
    }
    content_->setParent(this);
    content_->setAttribute(Qt::WA_TransparentForMouseEvents);
    content_->setGeometry(QRect(QPoint(0, 0), size()));
    content_->show();
    updateShape();
}

QSize HeadsUpPanel::fittingSize() const {
    return content_ == nullptr ? QSize() : content_->sizeHint();
}

void HeadsUpPanel::place(const Rect& frame) {
    setGeometry(QRectF(frame.x, frame.y, frame.width, frame.height).toAlignedRect());
    update();
}

void HeadsUpPanel::setAlpha(double alpha) {
    fade_->stop();
    alpha_ = alpha;
    setWindowOpacity(alpha);
}

void HeadsUpPanel::fadeTo(double alpha, std::chrono::milliseconds duration) {
    fade_->stop();
    alpha_ = alpha;
    fade_->setStartValue(windowOpacity());
    fade_->setEndValue(alpha);
    fade_->setDuration(static_cast<int>(duration.count()));
    fade_->start();
}

void HeadsUpPanel::orderFront() {
    if (!isVisible()) {
        matchDesktopCompositing();
        show();
    }
    raise();
}

void HeadsUpPanel::orderOut() {
    fade_->stop();
    hide();
}

// A content without a layout of the panel's asks its parent for room this way.
bool HeadsUpPanel::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest && refit_ && content_ != nullptr && fittingSize() != size()) {
        refit_();
    }
    return QWidget::event(event);
}

void HeadsUpPanel::resizeEvent(QResizeEvent*) {
    if (content_ != nullptr) {
        content_->setGeometry(QRect(QPoint(0, 0), size()));
    }
    updateShape();
}

// A compositor may have come or gone since the window was made: an existing window keeps the
// kind of buffer it was made with, so it is made again.
void HeadsUpPanel::matchDesktopCompositing() {
    const bool composites = desktopComposites();
    if (composites == isTranslucent()) {
        return;
    }
    if (testAttribute(Qt::WA_WState_Created)) {
        destroy();
    }
    setAttribute(Qt::WA_TranslucentBackground, composites);
    updateShape();
}

// Opaque, the panel is cut to its card, so that the shadow margin does not show as a box, and the
// card is drawn solid, as nothing shows through it.
void HeadsUpPanel::updateShape() {
    auto* card = qobject_cast<FloatingCard*>(content_);
    if (card != nullptr) {
        card->setOpaque(!isTranslucent());
    }
    if (isTranslucent() || card == nullptr || size().isEmpty()) {
        clearMask();
        return;
    }
    setMask(QRegion(card->cardPath().toFillPolygon().toPolygon()));
}

} // namespace kestrune

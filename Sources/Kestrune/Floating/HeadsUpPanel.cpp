#include "Kestrune/Floating/HeadsUpPanel.hpp"

#include "VeskUI/Design/Views/OutlinedWindow.hpp"
#include "VeskUI/Floating/Views/FloatingCard.hpp"

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPainterPath>
#include <QScreen>
#include <QSignalBlocker>
#include <QVariantAnimation>
#include <algorithm>
#include <cstdint>

namespace kestrune {

namespace {

// The device pixels per logical pixel of the screen that holds most of `frame`.
double ratioAt(const Rect& frame) {
    const QScreen* screen = QGuiApplication::screenAt(QPointF(frame.midX(), frame.midY()).toPoint());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen == nullptr ? 1.0 : screen->devicePixelRatio();
}

} // namespace

HeadsUpPanel::HeadsUpPanel(HeadsUpSurfaceFactory surfaces)
    // Left unmanaged on X11: a window manager would frame the panel, and its frame would take the
    // clicks the panel lets through; unmanaged, it is also on every workspace and never focused.
    : OutlinedWindow(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                  Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus |
                                  Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint)
    , surfaces_(std::move(surfaces))
    , fade_(new QVariantAnimation(this)) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    if (surfaces_) {
        // The surface blends the picture, whatever the X server does with windows.
        setAttribute(Qt::WA_TranslucentBackground);
    }
    connect(fade_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { applyAlpha(value.toDouble()); });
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
    fitContent();
    content_->show();
    reshape();
}

QSize HeadsUpPanel::fittingSize() const {
    return content_ == nullptr ? QSize() : content_->sizeHint();
}

void HeadsUpPanel::place(const Rect& frame) {
    frame_ = frame;
    setGeometry(QRectF(frame.x, frame.y, frame.width, frame.height).toAlignedRect());
    update();
    refresh();
}

void HeadsUpPanel::setAlpha(double alpha) {
    fade_->stop();
    alpha_ = alpha;
    applyAlpha(alpha);
}

void HeadsUpPanel::applyAlpha(double alpha) {
    opacity_ = alpha;
    if (onSurface_) {
        surface_->setOpacity(alpha);
    } else {
        setWindowOpacity(alpha);
    }
}

void HeadsUpPanel::fadeTo(double alpha, std::chrono::milliseconds duration) {
    fade_->stop();
    alpha_ = alpha;
    {
        // A finished fade stands at its end: new ends would tell their value at once, a flash of
        // the new end before the fade starts from where the panel stands.
        const QSignalBlocker quiet(fade_);
        fade_->setStartValue(opacity_);
        fade_->setEndValue(alpha);
        fade_->setDuration(static_cast<int>(duration.count()));
    }
    fade_->start();
}

void HeadsUpPanel::orderFront() {
    if (surfaces_ && !surface_) {
        surface_ = surfaces_();
    }
    if (surface_ && !onSurface_) {
        // Shown as far as Qt goes, so that the content makes its entrance and repaints, but never
        // on the screen.
        setAttribute(Qt::WA_DontShowOnScreen);
        show();
        surface_->setOpacity(opacity_);
        if (present()) {
            onSurface_ = true;
            return;
        }
        useWindow();
    }
    if (onSurface_) {
        return;
    }
    if (!isVisible()) {
        show();
    }
    raise();
}

void HeadsUpPanel::orderOut() {
    fade_->stop();
    if (onSurface_) {
        surface_->hide();
        onSurface_ = false;
        shown_ = {};
    }
    hide();
}

OverlayImage HeadsUpPanel::picture(double ratio) {
    QImage image((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    OverlayImage picture{.width = image.width(), .height = image.height(), .scale = ratio, .pixels = {}};
    picture.pixels.resize(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
    // Qt's premultiplied ARGB32 is one 0xAARRGGBB word a pixel, as the surfaces take it.
    for (int row = 0; row < image.height(); ++row) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(row));
        std::copy_n(line, image.width(),
                    picture.pixels.begin() + static_cast<std::ptrdiff_t>(row) * image.width());
    }
    return picture;
}

bool HeadsUpPanel::present() {
    OverlayImage image = picture(ratioAt(frame_));
    if (onSurface_ && image == shown_) {
        return true;
    }
    if (!surface_->show(image, frame_)) {
        return false;
    }
    shown_ = std::move(image);
    return true;
}

void HeadsUpPanel::refresh() {
    if (onSurface_ && !present()) {
        onSurface_ = false;
        useWindow();
        show();
        raise();
    }
}

// The desktop refused the surface: the window stands in from now on, as the panel stands.
void HeadsUpPanel::useWindow() {
    hide();
    surface_.reset();
    surfaces_ = nullptr;
    shown_ = {};
    setAttribute(Qt::WA_DontShowOnScreen, false);
    setWindowOpacity(opacity_);
}

bool HeadsUpPanel::event(QEvent* event) {
    // The content asked to be painted again: its picture changed.
    if (event->type() == QEvent::UpdateRequest && onSurface_) {
        refresh();
    }
    // A content without a layout of the panel's asks its parent for room this way.
    if (event->type() == QEvent::LayoutRequest && refit_ && content_ != nullptr && fittingSize() != size()) {
        refit_();
    }
    return OutlinedWindow::event(event);
}

void HeadsUpPanel::resizeEvent(QResizeEvent* event) {
    fitContent();
    OutlinedWindow::resizeEvent(event);
}

void HeadsUpPanel::fitContent() {
    if (content_ != nullptr) {
        content_->setGeometry(QRect(QPoint(0, 0), size()));
    }
}

QPainterPath HeadsUpPanel::outline() const {
    // The card's path can be used as it is, since the content sits at the panel's origin. No
    // content, or one that is not a card, gives an empty path.
    const auto* card = qobject_cast<const FloatingCard*>(content_);
    return card == nullptr ? QPainterPath() : card->cardPath();
}

} // namespace kestrune

#include "moc_HeadsUpPanel.cpp"

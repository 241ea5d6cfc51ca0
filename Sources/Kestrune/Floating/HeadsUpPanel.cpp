/*
 * Wraps one content widget in a window that can be placed, faded and hidden. An owner sets the
 * content, measures it with fittingSize() and passes the resulting frame to place(); resizing the
 * window then stretches the content over it. All opacity changes stop the single animation first,
 * so an old fade cannot overwrite a newer value.
 */
#include "Kestrune/Floating/HeadsUpPanel.hpp"

#include "VeskUI/Design/Views/OutlinedWindow.hpp"
#include "VeskUI/Floating/Views/FloatingCard.hpp"

#include <QEvent>
#include <QPainterPath>
#include <QVariantAnimation>

namespace kestrune {

HeadsUpPanel::HeadsUpPanel()
    // Left unmanaged on X11: a window manager would frame the panel, and its frame would take the
    // clicks the panel lets through; unmanaged, it is also on every workspace and never focused.
    : OutlinedWindow(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                  Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus |
                                  Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint)
    , fade_(new QVariantAnimation(this)) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    connect(fade_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setWindowOpacity(value.toDouble()); });
}

HeadsUpPanel::~HeadsUpPanel() = default;

void HeadsUpPanel::setContent(std::unique_ptr<QWidget> content) {
    // The panel owns its content as a Qt child: the old widget is deleted here, and the new one is
    // released from its pointer and then given this parent. Null just leaves the panel empty.
    delete content_;
    content_ = content.release();
    if (content_ == nullptr) {
        return;
    }
    content_->setParent(this);
    content_->setAttribute(Qt::WA_TransparentForMouseEvents);
    content_->setGeometry(QRect(QPoint(0, 0), size()));
    // Qt keeps a child hidden when it is added to a parent that is already visible, so it is shown
    // explicitly.
    content_->show();
    reshape();
}

QSize HeadsUpPanel::fittingSize() const {
    return content_ == nullptr ? QSize() : content_->sizeHint();
}

void HeadsUpPanel::place(const Rect& frame) {
    // Rounds outwards so that no part is cut off: x = 10.5 with a width of 100 becomes 10 to 111.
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
    // Starts from the opacity actually on screen, not from alpha_, which already holds the target.
    // A fade-in stopped at 0.4 thus fades out from 0.4 without a jump.
    fade_->setStartValue(windowOpacity());
    fade_->setEndValue(alpha);
    fade_->setDuration(static_cast<int>(duration.count()));
    fade_->start();
}

void HeadsUpPanel::orderFront() {
    if (!isVisible()) {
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
    // Comparing the sizes keeps layout requests that change nothing from making the owner place
    // the panel again.
    if (event->type() == QEvent::LayoutRequest && refit_ && content_ != nullptr && fittingSize() != size()) {
        refit_();
    }
    return OutlinedWindow::event(event);
}

void HeadsUpPanel::resizeEvent(QResizeEvent* event) {
    if (content_ != nullptr) {
        content_->setGeometry(QRect(QPoint(0, 0), size()));
    }
    OutlinedWindow::resizeEvent(event);
}

QPainterPath HeadsUpPanel::outline() const {
    // The card's path can be used as it is, since the content sits at the panel's origin. No
    // content, or one that is not a card, gives an empty path.
    const auto* card = qobject_cast<const FloatingCard*>(content_);
    return card == nullptr ? QPainterPath() : card->cardPath();
}

} // namespace kestrune

#include "moc_HeadsUpPanel.cpp"

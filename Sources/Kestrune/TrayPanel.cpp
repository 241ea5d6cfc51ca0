#include "Kestrune/TrayPanel.hpp"

#include "VeskUI/Design/PopupPlacement.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/MenuBar/Views/MenuBarContentView.hpp"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr double trayPanelGap = 6;

Rect trayRect(const QRect& rect) {
    return {double(rect.x()), double(rect.y()), double(rect.width()), double(rect.height())};
}

} // namespace

TrayPanel::TrayPanel(std::function<MenuBarStore&()> content)
    : content_(std::move(content)) {}

TrayPanel::~TrayPanel() = default;

bool TrayPanel::isOpen() const {
    return window_ != nullptr && window_->isVisible();
}

void TrayPanel::openBeside(const QRect& iconGeometry) {
    if (window_ == nullptr) {
        // Made on first use, so that a session that never opens the panel never builds it.
        window_ = std::make_unique<QWidget>(nullptr, Qt::Popup | Qt::FramelessWindowHint);
        window_->setAccessibleName(qText("Kestrune"));
        auto* frame = new QVBoxLayout(window_.get());
        frame->setContentsMargins(0, 0, 0, 0);
        frame->setSizeConstraint(QLayout::SetFixedSize);
        frame->addWidget(new MenuBarContentView(content_(), window_.get()));
        window_->installEventFilter(this);
    }
    anchor_ = iconGeometry.isEmpty() ? QRect(QCursor::pos(), QSize(1, 1)) : iconGeometry;
    // A click on the icon while the panel is open comes through the tray host, not as a press
    // outside the popup, so nothing closed it: hide it first, so that it opens afresh at the new
    // click as it does after a click that closed it.
    if (window_->isVisible()) {
        window_->hide();
    }
    window_->adjustSize();
    place();
    window_->show();
    window_->raise();
    window_->activateWindow();
    window_->setFocus(Qt::PopupFocusReason);
}

bool TrayPanel::eventFilter(QObject* watched, QEvent* event) {
    // A notice that comes or goes while the panel is open changes its height: opened above the
    // icon, it would otherwise grow past the screen's edge.
    if (watched == window_.get() && event->type() == QEvent::Resize && window_->isVisible()) {
        place();
    }
    return false;
}

void TrayPanel::place() {
    const QScreen* screen = QGuiApplication::screenAt(anchor_.center());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    const Rect frame = popupFrame(trayRect(anchor_), {double(window_->width()), double(window_->height())},
                                  trayRect(screen->availableGeometry()), trayPanelGap);
    window_->move(static_cast<int>(frame.x), static_cast<int>(frame.y));
}

} // namespace kestrune

#include "VeskUI/Design/Views/WindowDim.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QEvent>
#include <QPainter>

namespace kestrune {

namespace {
// Of the look's shadow: a light window greys a little, a dark one sinks further.
constexpr double windowDimShare = 0.5;
} // namespace

WindowDim::WindowDim(QWidget* window)
    : QWidget(window) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    parentWidget()->installEventFilter(this);
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
    setGeometry(parentWidget()->rect());
    raise();
    show();
}

bool WindowDim::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
        } else if (event->type() == QEvent::ChildAdded) {
            // A view shown later must not come out above the veil.
            raise();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void WindowDim::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), colorOf(Palette::shadow(), windowDimShare));
}

} // namespace kestrune

#include "moc_WindowDim.cpp"

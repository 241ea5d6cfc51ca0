#include "VeskUI/Design/Views/AppIconView.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QApplication>
#include <QPainter>
#include <cmath>

namespace kestrune {

namespace {

// The icon is drawn this much larger than the place it takes, centred on it.
constexpr double appIconScale = 1.24;
// The glow's radius, as a share of the place's side.
constexpr double appIconGlowShare = 0.22;

} // namespace

class AppIconView::Drawing final : public QWidget {
public:
    Drawing(double size, bool glows, QWidget* parent)
        : QWidget(parent)
        , size_(size)
        , glows_(glows) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
    }

    // How far the drawing reaches past each edge of the view.
    static int reach(double size) {
        return static_cast<int>(std::ceil(size * (appIconScale - 1) / 2 + size * appIconGlowShare));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const double drawn = size_ * appIconScale;
        const QRectF icon(QRectF(rect()).center() - QPointF(drawn / 2, drawn / 2), QSizeF(drawn, drawn));
        drawShadow(painter, icon, drawn / 2, size_ * appIconGlowShare,
                   colorOf(Palette::glow(), glows_ ? 0.45 : 0));
        const QIcon appIcon = QApplication::windowIcon();
        if (!appIcon.isNull()) {
            painter.drawPixmap(icon.toRect(), appIcon.pixmap(icon.size().toSize(), devicePixelRatioF()));
        }
    }

private:
    double size_;
    bool glows_;
};

AppIconView::AppIconView(double size, bool glows, QWidget* parent)
    : QWidget(parent)
    , size_(size)
    , glows_(glows) {
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

AppIconView::~AppIconView() {
    delete drawing_;
}

QSize AppIconView::sizeHint() const {
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

bool AppIconView::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ParentChange:
        placeDrawing();
        break;
    case QEvent::Hide:
        if (drawing_) {
            drawing_->hide();
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void AppIconView::placeDrawing() {
    QWidget* parent = parentWidget();
    if (parent == nullptr || size_ <= 0) {
        delete drawing_;
        return;
    }
    if (drawing_ == nullptr || drawing_->parentWidget() != parent) {
        delete drawing_;
        drawing_ = new Drawing(size_, glows_, parent);
    }
    const int reach = Drawing::reach(size_);
    drawing_->setGeometry(geometry().adjusted(-reach, -reach, reach, reach));
    drawing_->raise();
    drawing_->setVisible(isVisible());
}

} // namespace kestrune

#include "moc_AppIconView.cpp"

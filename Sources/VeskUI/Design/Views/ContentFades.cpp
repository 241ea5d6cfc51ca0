/*
 * Fades run here by two short-lived objects, each driven by an animated value that calls its
 * step(). One puts an opacity effect on the new content and raises it from 0 to 1; the other is a
 * widget holding a snapshot of the old content, lowered from 1 to 0. Both belong to a Qt parent
 * and delete themselves at the end value, so callers keep no handle on them.
 */
#include "VeskUI/Design/Views/ContentFades.hpp"

#include "VeskUI/Design/MotionScope.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace kestrune {

namespace {

// Fades its content in once, then takes the fade away so that the content draws as usual.
class MotionReveal final : public QObject {
public:
    MotionReveal(QWidget* content, Theme::Movement movement)
        : QObject(content)
        , content_(content)
        , fading_(new QGraphicsOpacityEffect(content))
        , opacity_(this, movement, [this] { step(); }) {
        content->setGraphicsEffect(fading_);
        opacity_.jumpTo(0);
        opacity_.setTarget(1);
    }
    ~MotionReveal() override {
        // The content may be on its way out, its effect gone with it.
        if (fading_ && content_->graphicsEffect() == fading_) {
            content_->setGraphicsEffect(nullptr);
        }
    }

private:
    void step() {
        // Setting another effect on the content deletes this one, and the QPointer then reads
        // null.
        if (!fading_) {
            return;
        }
        fading_->setOpacity(opacity_.value());
        if (opacity_.value() >= 1) {
            // Deferred because this runs inside a callback of opacity_, a member that an immediate
            // delete would destroy under its own call.
            deleteLater();
        }
    }

    QWidget* content_;
    QPointer<QGraphicsOpacityEffect> fading_;
    AnimatedValue opacity_;
};

// A picture of content that has gone, fading out over where it was, then gone itself.
class FadingPicture final : public QWidget {
public:
    FadingPicture(QPixmap picture, QWidget* parent, const QRect& geometry, Theme::Movement movement)
        : QWidget(parent)
        , picture_(std::move(picture))
        , opacity_(this, movement, [this] { step(); }) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The geometry is in the parent's coordinates, and this widget has the same parent, so the
        // picture lands exactly where the content was.
        setGeometry(geometry);
        show();
        raise();
        opacity_.jumpTo(1);
        opacity_.setTarget(0);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setOpacity(opacity_.value());
        painter.drawPixmap(0, 0, picture_);
    }

private:
    void step() {
        update();
        if (opacity_.value() <= 0) {
            deleteLater();
        }
    }

    QPixmap picture_;
    AnimatedValue opacity_;
};

} // namespace

void revealWithMotion(QWidget* content) {
    const std::optional<Theme::Movement> movement = motionInForce();
    if (movement && !Animations::areInstant()) {
        new MotionReveal(content, *movement);
    }
}

void crossFade(QWidget* outgoing, QWidget* incoming, const Theme::Movement& movement) {
    if (Animations::areInstant()) {
        return;
    }
    if (outgoing && outgoing->parentWidget() && outgoing->isVisible()) {
        // The snapshot is taken now, before the caller deletes or changes the outgoing widget.
        new FadingPicture(outgoing->grab(), outgoing->parentWidget(), outgoing->geometry(), movement);
    }
    if (incoming != nullptr) {
        new MotionReveal(incoming, movement);
    }
}

} // namespace kestrune

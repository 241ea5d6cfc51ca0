#pragma once

// The badge under the keyboard drawing while it shows lights the keyboard itself does not show (an
// effect under the pointer, edited settings not yet applied). It fades in and out, and clicks pass
// through it to the keycaps beneath.

#include "VeskUI/Design/Tone.hpp"
#include "VeskUI/Design/Views/KeptPainting.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QWidget>

namespace kestrune {

class LightsPreviewSeal final : public QWidget {
    Q_OBJECT

public:
    explicit LightsPreviewSeal(QWidget* parent = nullptr);

    // Fades to shown or hidden with the quick spring; at once when animations are instant.
    void setShown(bool shown);
    bool isShown() const { return shown_; }
    double opacity() const { return opacity_.value(); }
    // Aligned to the bottom centre of the drawing's rectangle (in the parent's coordinates), and
    // hung 8 points below it.
    void placeUnder(const QRect& drawing);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What the seal shows; the keys' lights move beneath it, and each frame that repaints a key
    // under it repaints it too.
    struct Look {
        QString text;
        Tone surface, accent, ink;
        QSize size;
        bool operator==(const Look&) const = default;
    };

    QString text() const;
    void paintSeal(QPainter& painter, const Look& look) const;

    AnimatedValue opacity_;
    bool shown_ = false;
    KeptPainting<Look> painted_;
};

} // namespace kestrune

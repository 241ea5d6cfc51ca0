#pragma once

// The kit's floating windows (the heads-up displays, popovers, the question card) are rounded
// cards that let the desktop show around their corners. Where a compositing manager blends the
// windows they are translucent; without one an X server shows a window's transparent pixels
// black, so there they are opaque instead, cut to their outline by a shape mask, and draw
// themselves solid. The desktop is asked again before every showing, so a compositor that comes
// or goes counts from the next one; a window shown only to Qt (Qt::WA_DontShowOnScreen), whose
// picture another surface blends, keeps what it was given.

#include <QWidget>

class QBrush;
class QPainter;
class QPainterPath;

namespace kestrune {

// False only on X11 while no compositing manager owns the screen's `_NET_WM_CM_S<n>` selection
// (Wayland desktops always composite, and so do renders off screen). One round trip.
bool desktopComposites();

class OutlinedWindow : public QWidget {
    Q_OBJECT

public:
    OutlinedWindow(QWidget* parent, Qt::WindowFlags flags);

    bool isTranslucent() const { return testAttribute(Qt::WA_TranslucentBackground); }
    // Follows the desktop as it is now before it shows.
    void setVisible(bool visible) override;

protected:
    // What shows of the window, in its own coordinates; empty: all of it.
    virtual QPainterPath outline() const = 0;
    // Cuts the window again, after its outline changed.
    void reshape();
    void resizeEvent(QResizeEvent* event) override;
};

// Whether the widget's window is opaque and cut to an outline: it shows nothing of what lies below.
bool isCutToOutline(const QWidget& widget);

// Fills the part of `widget` that shows: `outline`, or all of the widget in a window cut to its
// outline, so that no fringe of what the window draws first shows where the cut and the smooth
// edge part.
void fillOutline(QPainter& painter, const QWidget& widget, const QPainterPath& outline, const QBrush& brush);

} // namespace kestrune

#pragma once

// Whether the pictures that take long to make (a large blurred shadow, the keyboard drawn with every
// legend shaped) are made away from the GUI thread the first time a widget shows them, so that the
// window's first frame holds the event loop only briefly and they come in the frames after. Off
// unless turned on: tests and renders make every picture at once, and so see what a person sees
// once the window has settled. The running application turns it on for the window's first frames
// and off once they have settled.
//
// It also counts the pictures asked for and not yet drawn, and says when none is left: the window
// has settled, every picture its first frames went without drawn in it.
//
// GUI thread only.

#include <QObject>

namespace kestrune {

class DeferredPictures final : public QObject {
    Q_OBJECT

public:
    static DeferredPictures& shared();

    void setDeferring(bool deferring) { deferring_ = deferring; }
    bool isDeferring() const { return deferring_; }

    // No picture asked for waits to be drawn.
    bool isSettled() const { return awaited_ == 0; }
    // A picture is asked for; it is drawn or given up later.
    void await();
    // An awaited picture was drawn, or is no longer wanted.
    void arrive();

signals:
    // The last awaited picture was drawn; told once the paint that drew it is over.
    void settled();

private:
    DeferredPictures() = default;

    bool deferring_ = false;
    int awaited_ = 0;
};

} // namespace kestrune

#pragma once

// The one focus ring of the application: an accent outline around whichever control has the
// keyboard focus, drawn over the control's window so that no control paints a ring of its own.
// It shows when the focus came from the keyboard (Tab, a shortcut, a window's activation) and
// around text fields always; a click on a button moves the focus without a ring. It is never cut:
// a control the keyboard moves to is scrolled into sight with the ring's room round it, and a
// scroll area holding controls is no Tab stop of its own.

#include <QPointer>
#include <QWidget>

namespace kestrune {

class FocusRing final : public QObject {
    Q_OBJECT

public:
    // Follows the focus in every window of the application from now on; once is enough.
    static void install();
    // Stops following it, the ring gone (a test's window closing before the next one's).
    static void remove();
    // The control draws where the focus is itself (a list's current row, a key's selection ring).
    static void leaveTo(QWidget* control);
    // The ring's corner radius around the control, where its shape is not the default one.
    static void setCornerRadius(QWidget* control, double radius);
    // The control the ring is drawn around, when it is drawn.
    static QWidget* ringed();
    // Whether the ring is drawn and shows whole: nothing of it cut off at the window's edge or a
    // scrolled view's.
    static bool showsWhole();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FocusRing();
    void focusMoved(QWidget* now, Qt::FocusReason reason);
    // Puts the ring around the control again, where it is now.
    void place();

    QPointer<QWidget> control_;
    QPointer<QWidget> overlay_;
};

} // namespace kestrune

#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

namespace kestrune {

// Follows whether the user can see a widget: the widget shown, in a window that is shown, not
// minimised, exposed by the window system and not covered whole by others (`WindowCoverage`); and
// whether that window is the active one. Qt's X11 platform stops exposing a window that is
// minimised or on another workspace, but keeps one that other windows cover whole exposed, which
// the X server tells apart only to a client that asks. A window not on screen yet (about to be
// mapped, or drawn off the screen for a render) counts as exposed until the window system tells
// otherwise. The window is found again whenever the widget moves or its window gets its handle. A
// child of the widget, it lives as long as it.
class WidgetSight final : public QObject {
    Q_OBJECT

public:
    explicit WidgetSight(QWidget* widget);

    // The widget itself on screen in its window.
    bool isShown() const { return isShown_; }
    // Its window shown, not minimised and exposed.
    bool isWindowSeen() const { return isWindowSeen_; }
    bool isSeen() const { return isShown_ && isWindowSeen_; }
    bool isWindowActive() const { return isWindowActive_; }

signals:
    // The widget's showing or its window's being seen changed. Seen after it, the widget has just
    // come into sight: any change from seen leaves it unseen.
    void sightChanged();
    void windowActiveChanged(bool isActive);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Watches the window the widget is now in and its handle, once it has one.
    void watchWindow();
    void followSight();
    void followActivation(bool isActive);
    bool isWindowSeenNow() const;

    QWidget* widget_;
    QPointer<QWidget> window_;
    QPointer<QWindow> handle_;
    bool isExposed_ = true;
    bool isShown_ = false;
    bool isWindowSeen_ = false;
    bool isWindowActive_ = false;
};

} // namespace kestrune

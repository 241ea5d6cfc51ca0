#pragma once

// Whether the X server tells that other windows cover a window of the kit whole. Qt's X11 platform
// asks only for exposures, and a window covered whole stays exposed for it; the server tells
// covering apart, to a client that asks (its visibility events). Followed for the windows asked
// for, once they are on screen; a window's new exposure uncovers it too, should Qt ever set the
// window's events anew. Off X11, and under a compositing window manager (whose windows the server
// never counts as covered), no window is covered.

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <map>

class QCoreApplication;
class QWindow;

namespace kestrune {

class WindowCoverage final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    static WindowCoverage& shared();

    // Starts following `window`, whose platform window exists; a window followed already is left.
    void follow(QWindow* window);
    bool isCovered(const QWindow* window) const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void coverageChanged(QWindow* window);

private:
    WindowCoverage() = default;
    void setCovered(std::uint32_t windowID, bool isCovered);

    struct Followed {
        QPointer<QWindow> window;
        bool isCovered = false;
    };
    // By the X window's id.
    std::map<std::uint32_t, Followed> followed_;
    // The application whose X11 events the coverage hears.
    QPointer<QCoreApplication> filtered_;
};

} // namespace kestrune

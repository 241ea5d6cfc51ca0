#pragma once

// The tray's panel on screen: a frameless popup that holds the panel's content and opens beside
// the tray icon, or at the pointer where the tray does not say where its icon is, kept inside the
// screen's free area, also when what it shows grows or shrinks while it is open. A click elsewhere
// closes it. Main thread only.

#include <QObject>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>

namespace kestrune {

class MenuBarStore;
class MenuBarContentView;

class TrayPanel final : public QObject {
public:
    // The façade `content` gives, asked for when the panel first opens, outlives the panel.
    explicit TrayPanel(std::function<MenuBarStore&()> content);
    ~TrayPanel();
    TrayPanel(const TrayPanel&) = delete;
    TrayPanel& operator=(const TrayPanel&) = delete;

    // Opens beside the icon's place (an empty one: the pointer), with the keyboard focus.
    void openBeside(const QRect& iconGeometry);
    bool isOpen() const;
    QWidget& window() { return *window_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Beside the anchor, at the window's present size.
    void place();

    std::function<MenuBarStore&()> content_;
    std::unique_ptr<QWidget> window_;
    // The icon's place, or the pointer's, that the panel opened at.
    QRect anchor_;
};

} // namespace kestrune

#pragma once

// What the running application asks of its main window beyond showing it: the window's colours
// follow the theme, the profile being edited lends the theme its accent while the window is open,
// files opened with the application go to the presets area before the window shows, and whoever
// depends on the window being on screen hears whenever that may have changed (closed, shown,
// minimised or restored). The window itself is the shell's, made on first use and kept; the
// controller learns of it whenever the shell presents it, however that was asked for (the tray,
// another launch, the application). The window's store is asked for only once the window or the
// files need it, so that a session that never shows the window never makes it. Main thread only.

#include <QObject>
#include <functional>

namespace kestrune {

class AppStore;
class ApplicationShell;
class MainWindow;
class ThemeCenter;

class MainWindowController final : public QObject {
    Q_OBJECT

public:
    // The shell, the theme and the store `store` gives must outlive the controller.
    MainWindowController(ApplicationShell& shell, std::function<AppStore&()> store, ThemeCenter& theme);
    ~MainWindowController() override;

    // Makes the window if needed, shows it and brings it forward.
    void show();

    // None until the window is first shown.
    MainWindow* window() const;
    // From the moment the window is closed until it is shown again.
    bool isClosing() const { return isClosing_; }
    // The window is open, visible and not minimised, and not on its way out.
    bool isWindowShowing() const;

    void setOnVisibilityChange(std::function<void()> callback) { onVisibilityChange_ = std::move(callback); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void windowPresented();
    void followTheme();
    // Logs once the window's first frame and every picture it went without are drawn.
    void tellOnceSettled();
    void visibilityMayHaveChanged();

    ApplicationShell& shell_;
    std::function<AppStore&()> store_;
    ThemeCenter& theme_;
    MainWindow* followed_ = nullptr;
    bool isClosing_ = false;
    std::function<void()> onVisibilityChange_;
};

} // namespace kestrune

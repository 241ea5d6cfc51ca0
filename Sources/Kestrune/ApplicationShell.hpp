#pragma once

#include "Kestrune/TrayIcon.hpp"
#include "Platform/Instance/ActivationReply.hpp"

#include <QObject>
#include <QSettings>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kestrune {

class ActivationChannel;
class MainWindow;

// The running application: its tray icon and its main window, and how they come and go. Closing
// the window leaves the application running in the tray; only quitting ends it. Needs a
// QApplication.
class ApplicationShell final : public QObject {
    Q_OBJECT

public:
    // Whether the desktop shows tray icons now (a StatusNotifier host, or an X11 tray).
    using TrayHostRuns = std::function<bool()>;

    // `windowFrameFile` keeps the main window's frame between runs. `trayHostRuns` is Qt's own
    // answer unless a test gives another.
    explicit ApplicationShell(const std::filesystem::path& windowFrameFile, TrayHostRuns trayHostRuns = {});
    ~ApplicationShell() override;

    // Shows the main window, unless the session opened the application at login; then, at once
    // without a window, else after the window's first frame, which they would only delay: the
    // theme's application icon in the built-in one's place, where the theme has one, and the tray
    // icon.
    enum class Launch { byTheUser, atLogin };
    void start(Launch launch = Launch::byTheUser);
    // Where the desktop shows no tray icon, how a sentence reaches the user while no window of the
    // application is open (a notification of the desktop's): at login the application says so
    // once, since it would otherwise run unseen.
    void setTellWithoutWindow(std::function<void(const std::string&)> tell) {
        tellWithoutWindow_ = std::move(tell);
    }
    // Whether the desktop shows tray icons now.
    bool trayHostRuns() const { return trayHostRuns_(); }
    // Where something stands in for the tray (GNOME Shell's panel indicator, through the desktop's
    // add-on), it says here whether it shows, each time the desktop takes it; before it first says,
    // the application does not say at login that it runs unseen. Call before `start`.
    void expectTrayStandIn() { standIn_ = StandIn::awaited; }
    void trayStandInShows(bool shows);

    // Runs just before the tray icon first shows, so that it shows the application's state from
    // its first appearance.
    void setBeforeTrayShows(std::function<void()> beforeTrayShows) {
        beforeTrayShows_ = std::move(beforeTrayShows);
    }

    // Takes up what another launch asks for: the files it was given, then the main window, and
    // answers it whether the files were kept. `channel` must outlive the shell.
    void listenForActivation(ActivationChannel& channel);

    // Who takes up the files opened with the application, and says whether they were kept.
    using FileOpener = std::function<ActivationAnswer(const std::vector<std::filesystem::path>&)>;
    void setFileOpener(FileOpener opener) { fileOpener_ = std::move(opener); }

    // Files opened with the application, at its launch or by another launch: the file opener takes
    // them up, then the main window is shown, whatever the files were. Whether they were kept (none
    // to keep is as good as kept).
    ActivationAnswer openFiles(const std::vector<std::filesystem::path>& files);

    // The application runs on the simulated keyboard: the tray says so.
    void sayTheKeyboardIsSimulated() { tray_.sayTheKeyboardIsSimulated(); }

    // Makes the main window on first use, then shows it and brings it forward.
    void showMainWindow();

    // Ends the event loop; the tray's quit item comes here.
    void quit();
    // Runs before the event loop ends, whichever way it ends (quit, or the session closing the
    // application): what must be given back is given back then. Harmless when it runs twice.
    void setBeforeQuit(std::function<void()> beforeQuit) { beforeQuit_ = std::move(beforeQuit); }

    // The main window is open, visible and not minimised.
    bool isWindowShowing() const;

    // None until the window is first shown.
    MainWindow* mainWindow() const { return window_.get(); }
    const TrayIcon& trayIcon() const { return tray_; }
    TrayIcon& trayIcon() { return tray_; }

signals:
    // The main window was just shown and brought forward, whoever asked for it.
    void windowPresented();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void afterFirstFrame();
    // Where the desktop shows no tray icon, says once a run where the application went when its
    // window closes, and how to get it back.
    void sayWhereItWentOnce();
    // The tray's menu is within reach: in the desktop's tray, or in its stand-in.
    bool trayReachable() const;
    void sayRunningWithoutTray();

    QSettings frameSettings_;
    TrayIcon tray_;
    // Until the window's first frame is drawn, or the longest wait for it is over.
    QTimer firstFrameWait_;
    // Until the work a start or a closed window leaves behind has given its memory back to the heap.
    QTimer heapSettle_;
    std::unique_ptr<MainWindow> window_;
    std::function<void()> beforeQuit_;
    std::function<void()> beforeTrayShows_;
    FileOpener fileOpener_;
    TrayHostRuns trayHostRuns_;
    std::function<void(const std::string&)> tellWithoutWindow_;
    bool saidWhereItWent_ = false;
    enum class StandIn { none, awaited, shown, missing };
    StandIn standIn_ = StandIn::none;
    // At login, what to say once the stand-in proves missing.
    bool loginNoticeWaits_ = false;
};

} // namespace kestrune

#pragma once

#include "Kestrune/WindowFit.hpp"

#include <QMainWindow>

class QSettings;

namespace kestrune {

// The application's one main window. It is made once and kept for the life of the process:
// closing only hides it, so that showing it again brings back the same window where it was.
class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    // The size the window opens at, and the least it shrinks to, where the screen's free area
    // has room for them; on a smaller screen both are cut to fit, and the content scrolls.
    static constexpr QSize contentSize{1120, 860};
    static constexpr QSize minimumContentSize{1040, 800};

    // The frame the user last left is read from, and later written to, `frameSettings`, which
    // must outlive the window. Without one the window opens centred on the screen's free area.
    explicit MainWindow(QSettings& frameSettings);

    // Shows the window (restoring it when minimised) and brings it to the front.
    void present();

    void saveFrame();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Cuts the least size and the frame to the screen's free area, with the frame the window
    // manager draws (until it has drawn one, the one it is taken to draw).
    void fitToScreen(bool centres, FrameMargins frame = WindowFit::assumedFrame);

    QSettings& frameSettings_;
    FrameMargins fittedFrame_;
    bool centred_ = false;
};

} // namespace kestrune

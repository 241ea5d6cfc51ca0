#pragma once

#include <QMainWindow>

class QSettings;

namespace kestrune {

// The application's one main window. It is made once and kept for the life of the process:
// closing only hides it, so that showing it again brings back the same window where it was.
class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    static constexpr QSize contentSize{1120, 860};
    static constexpr QSize minimumContentSize{1040, 800};

    // The frame the user last left is read from, and later written to, `frameSettings`, which
    // must outlive the window. Without one the window opens centred at its default size.
    explicit MainWindow(QSettings& frameSettings);

    // Shows the window (restoring it when minimised) and brings it to the front.
    void present();

    void saveFrame();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void centreOnScreen();

    QSettings& frameSettings_;
};

} // namespace kestrune

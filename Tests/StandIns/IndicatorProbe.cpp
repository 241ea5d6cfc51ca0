// Shows the onboarding's detection hint, its radio waves stepping, in a window of its own on the
// display it is started on, for tests that work the window from outside as a user's window
// manager would. It prints
//     window <window id>
// once the window is on screen, then a line each time the waves start or stop stepping
//     stepping <0|1>
// and one each time they are painted
//     painted
// It ends when its standard input closes.

#include "VeskRules/LanguageApplying.hpp"
#include "VeskUI/Design/DesktopLook.hpp"
#include "VeskUI/Design/ThemeCenter.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Device/Views/DeviceChoiceList.hpp"

#include <QApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <cstdio>
#include <unistd.h>

namespace {

// Tells each paint of the widget it watches.
class PaintReporter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            std::printf("painted\n");
            std::fflush(stdout);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char** argv) {
    using namespace kestrune;
    QApplication application(argc, argv);
    FixedDesktopLook desktop;
    DiscardingLanguageApplier languages;
    ThemeCenter theme(desktop, false, languages);
    ThemeNotifier::follow(theme);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Indicator probe"));
    window.resize(480, 120);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(deviceDetectionHint(true, std::nullopt));
    auto* waves = window.findChild<DetectionWaves*>();
    PaintReporter reporter;
    waves->installEventFilter(&reporter);
    window.show();

    // Polled rather than told, so that the probe learns only what the waves show.
    bool wasStepping = false;
    bool isAnnounced = false;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!isAnnounced && window.windowHandle() != nullptr && window.windowHandle()->isExposed()) {
            isAnnounced = true;
            std::printf("window %llu\n", static_cast<unsigned long long>(window.winId()));
            std::fflush(stdout);
        }
        if (isAnnounced && waves->isPulsing() != wasStepping) {
            wasStepping = waves->isPulsing();
            std::printf("stepping %d\n", wasStepping ? 1 : 0);
            std::fflush(stdout);
        }
    });
    watch.start();

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            QApplication::quit();
        }
    });
    return QApplication::exec();
}

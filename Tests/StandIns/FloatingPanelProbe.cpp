// Shows one heads-up panel on the display it is started on, for tests that check from outside how
// the window behaves on a real desktop. Once the panel is on screen it prints
//     shown <window id> <translucent 0|1>
// and then waits; it ends when standard input closes.

#include "Kestrune/Floating/HeadsUpPanel.hpp"
#include "Kestrune/Floating/HeadsUpViews.hpp"
#include "VeskRules/Knob/KnobMode.hpp"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <memory>
#include <unistd.h>

int main(int argc, char** argv) {
    using namespace kestrune;
    QApplication application(argc, argv);
    HeadsUpPanel panel;
    panel.setContent(std::make_unique<KnobHUDView>(KnobMode{}));
    const QSize size = panel.fittingSize();
    panel.place(Rect{400, 300, static_cast<double>(size.width()), static_cast<double>(size.height())});
    panel.setAlpha(1);
    panel.orderFront();

    QTimer announce;
    announce.setInterval(10);
    QObject::connect(&announce, &QTimer::timeout, [&] {
        if (panel.isVisible() && panel.windowHandle() != nullptr && panel.windowHandle()->isExposed()) {
            announce.stop();
            std::printf("shown %llu %d\n", static_cast<unsigned long long>(panel.winId()),
                        panel.isTranslucent() ? 1 : 0);
            std::fflush(stdout);
        }
    });
    announce.start();

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            QApplication::quit();
        }
    });
    return QApplication::exec();
}

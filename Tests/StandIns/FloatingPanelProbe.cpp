// Shows the knob's heads-up display on the display it is started on, through the application's
// own controller, for tests that check from outside how the window behaves on a real desktop. Its
// main loop is a manual one that the test drives. Once the panel is on screen it prints
//     shown <window id> <translucent 0|1> <x> <y> <width> <height>
// then answers each line `advance <milliseconds>` read from standard input, after moving the main
// loop on by that much, with `advanced`. It ends when standard input closes.

#include "Kestrune/Floating/HeadsUpControllers.hpp"
#include "Kestrune/Floating/HeadsUpPanel.hpp"
#include "Platform/ManualExecutor.hpp"
#include "VeskRules/Knob/KnobMode.hpp"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    using namespace kestrune;
    QApplication application(argc, argv);
    ManualExecutor mainLoop;
    KnobHUDController knob(mainLoop);
    knob.show(KnobMode{});
    const HeadsUpPanel& panel = *knob.presenter().panel();

    QTimer announce;
    announce.setInterval(10);
    QObject::connect(&announce, &QTimer::timeout, [&] {
        if (panel.isVisible() && panel.windowHandle() != nullptr && panel.windowHandle()->isExposed()) {
            announce.stop();
            const QRect frame = panel.geometry();
            std::printf("shown %llu %d %d %d %d %d\n", static_cast<unsigned long long>(panel.winId()),
                        panel.isTranslucent() ? 1 : 0, frame.x(), frame.y(), frame.width(), frame.height());
            std::fflush(stdout);
        }
    });
    announce.start();

    std::string pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[64];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) {
            QApplication::quit();
            return;
        }
        pending.append(buffer, static_cast<std::size_t>(count));
        for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            int milliseconds = 0;
            if (std::sscanf(line.c_str(), "advance %d", &milliseconds) == 1) {
                mainLoop.advance(std::chrono::milliseconds(milliseconds));
                QApplication::processEvents();
                std::printf("advanced\n");
                std::fflush(stdout);
            }
        }
    });
    return QApplication::exec();
}

// Shows a floating window of the application's on the display it is started on, for tests that
// check from outside how the window behaves on a real desktop: the knob's heads-up display,
// through the application's own controller over a manual main loop that the test drives, with the
// argument `popover`, a popover open under a control of a window, or with `menu`, a menu drawn by
// the kit's style open over the window. Once the window is on screen
// it prints
//     shown <window id> <translucent 0|1> <x> <y> <width> <height>
// then answers each line read from standard input: `advance <milliseconds>` moves the main loop
// on by that much and answers `advanced`; `show` shows the knob's display again and prints the
// line above once it is on screen. It ends when standard input closes.

#include "Kestrune/Floating/HeadsUpControllers.hpp"
#include "Kestrune/Floating/HeadsUpPanel.hpp"
#include "Platform/Executors/ManualExecutor.hpp"
#include "VeskRules/Knob/KnobMode.hpp"
#include "VeskUI/Design/Views/KitStyle.hpp"
#include "VeskUI/Design/Views/Overlays.hpp"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSocketNotifier>
#include <QTimer>
#include <QVBoxLayout>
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
    const QWidget* shown = nullptr;

    // Unmanaged, so that no frame lies where the popover opens: under the window, with its control
    // at the window's lower edge.
    QWidget window(nullptr, Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint);
    window.setGeometry(200, 200, 300, 60);
    auto* anchor = new QWidget(&window);
    anchor->setGeometry(20, 38, 22, 22);
    if (argc > 1 && std::string(argv[1]) == "popover") {
        window.show();
        auto* popover = new AnchoredPopup(anchor);
        auto* layout = new QVBoxLayout(popover);
        layout->setContentsMargins(12, 12, 12, 12);
        layout->addWidget(new QLabel(QStringLiteral("What this setting does, in a few words."), popover));
        popover->showAtAnchor();
        shown = popover;
    } else if (argc > 1 && std::string(argv[1]) == "menu") {
        KitStyle::install();
        window.show();
        auto* menu = new QMenu(&window);
        menu->addAction(QStringLiteral("Duplicate"));
        menu->addAction(QStringLiteral("Rename"));
        menu->addAction(QStringLiteral("Delete"));
        menu->popup(QPoint(220, 300));
        shown = menu;
    } else {
        knob.show(KnobMode{});
        shown = knob.presenter().panel();
    }

    QTimer announce;
    announce.setInterval(10);
    QObject::connect(&announce, &QTimer::timeout, [&] {
        if (shown->isVisible() && shown->windowHandle() != nullptr && shown->windowHandle()->isExposed()) {
            announce.stop();
            const QRect frame = shown->geometry();
            std::printf("shown %llu %d %d %d %d %d\n", static_cast<unsigned long long>(shown->winId()),
                        shown->testAttribute(Qt::WA_TranslucentBackground) ? 1 : 0, frame.x(), frame.y(),
                        frame.width(), frame.height());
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
            } else if (line == "show") {
                knob.show(KnobMode{});
                shown = knob.presenter().panel();
                announce.start();
            }
        }
    });
    return QApplication::exec();
}

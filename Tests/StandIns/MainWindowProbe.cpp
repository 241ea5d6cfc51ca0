// Opens the application's main window, followed by its controller, on the display it is started
// on, for tests that work the window from outside as a user's window manager would. It prints
//     window <window id>
// once the window is on screen, and once the window manager has framed it
//     placed <frame x y w h> inside <w h> in <the screen's free area x y w h> least <w h>
// then a line on every change the controller reports:
//     showing <0|1> closing <0|1>
// A line "show" on standard input shows the window again; the probe ends when its input closes.
// Its one argument is the file that keeps the window's frame.

#include "Kestrune/ApplicationShell.hpp"
#include "Kestrune/MainWindow.hpp"
#include "Kestrune/MainWindowController.hpp"
#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/LanguageApplying.hpp"
#include "VeskUI/Design/DesktopLook.hpp"
#include "VeskUI/Design/ThemeCenter.hpp"
#include "VeskUI/Snapshots/PreviewAppStore.hpp"

#include <QApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <string_view>
#include <unistd.h>

int main(int argc, char** argv) {
    using namespace kestrune;
    if (argc != 2) {
        return 2;
    }
    QApplication application(argc, argv);
    ManualExecutor mainLoop;
    SequenceUuidGenerator ids;
    const PreviewAppStore preview = PreviewAppStore::make(Configuration::factory(ids), mainLoop, ids);
    FixedDesktopLook desktop;
    DiscardingLanguageApplier languages;
    ThemeCenter theme(desktop, false, languages);
    ApplicationShell shell(argv[1]);
    MainWindowController controller(shell, *preview.store, theme);
    controller.setOnVisibilityChange([&] {
        std::printf("showing %d closing %d\n", controller.isWindowShowing() ? 1 : 0,
                    controller.isClosing() ? 1 : 0);
        std::fflush(stdout);
    });
    controller.show();

    QTimer announce;
    announce.setInterval(10);
    QObject::connect(&announce, &QTimer::timeout, [&] {
        const MainWindow* window = controller.window();
        if (window->windowHandle() != nullptr && window->windowHandle()->isExposed()) {
            announce.stop();
            std::printf("window %llu\n", static_cast<unsigned long long>(window->winId()));
            std::fflush(stdout);
        }
    });
    announce.start();

    // Framed: the frame is larger than the window's inside. A moment more lets the window settle
    // where it fits.
    QTimer framed;
    framed.setInterval(50);
    QObject::connect(&framed, &QTimer::timeout, [&] {
        const MainWindow* window = controller.window();
        if (window->frameGeometry().size() == window->size() || window->screen() == nullptr) {
            return;
        }
        framed.stop();
        QTimer::singleShot(300, [window] {
            const QRect frame = window->frameGeometry();
            const QRect free = window->screen()->availableGeometry();
            std::printf("placed %d %d %d %d inside %d %d in %d %d %d %d least %d %d\n", frame.x(), frame.y(),
                        frame.width(), frame.height(), window->width(), window->height(), free.x(), free.y(),
                        free.width(), free.height(), window->minimumWidth(), window->minimumHeight());
            std::fflush(stdout);
        });
    });
    framed.start();

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[64];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) {
            QApplication::quit();
        } else if (std::string_view(buffer, static_cast<std::size_t>(count)).starts_with("show")) {
            controller.show();
        }
    });
    return QApplication::exec();
}

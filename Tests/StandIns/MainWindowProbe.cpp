// Opens the application's main window, followed by its controller, on the display it is started
// on, for tests that work the window from outside as a user's window manager would. It prints
//     window <window id>
// once the window is on screen, and once the window manager has framed it
//     placed <frame x y w h> inside <w h> in <the screen's free area x y w h> least <w h>
// then a line on every change the controller reports:
//     showing <0|1> closing <0|1>
// A line "show" on standard input shows the window again; the probe ends when its input closes.
// Its first argument is the file that keeps the window's frame. A second one, a settings page
// ("keyboard", "appearance", "general"), opens the window on that page past the onboarding, and
// each move of the focus prints, once the window has answered it,
//     focus <control's id> <control|scroll-area> ring <whole|cut|none> start <hidden|shown> <class>
// whether the focus is on a control or on a scroll area itself; whether its ring shows whole, or is
// cut at the window's edge or a scrolled view's, or is not drawn; and whether, with the views round
// it at their tops, its ring would reach past the bottom of the part one of them shows.

#include "Kestrune/ApplicationShell.hpp"
#include "Kestrune/MainWindow.hpp"
#include "Kestrune/MainWindowController.hpp"
#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/LanguageApplying.hpp"
#include "VeskUI/Design/DesktopLook.hpp"
#include "VeskUI/Design/ThemeCenter.hpp"
#include "VeskUI/Design/ThemeMetrics.hpp"
#include "VeskUI/Design/Views/FocusRing.hpp"
#include "VeskUI/Snapshots/PreviewAppStore.hpp"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <optional>
#include <string_view>
#include <unistd.h>

namespace {

void reportFocus(const QWidget& control) {
    using namespace kestrune;
    bool startsHidden = false;
    for (const QWidget* each = control.parentWidget(); each != nullptr && !each->isWindow();
         each = each->parentWidget()) {
        if (const auto* scroller = qobject_cast<const QScrollArea*>(each)) {
            const int bottom = control.mapTo(scroller->widget(), QPoint(0, 0)).y() + control.height() +
                               Theme::Focus::ringRoom;
            startsHidden = startsHidden || bottom > scroller->viewport()->height();
        }
    }
    const char* drawn = FocusRing::ringed() != &control ? "none" : FocusRing::showsWhole() ? "whole" : "cut";
    const char* kind = qobject_cast<const QScrollArea*>(&control) != nullptr ? "scroll-area" : "control";
    std::printf("focus %p %s ring %s start %s %s\n", static_cast<const void*>(&control), kind, drawn,
                startsHidden ? "hidden" : "shown", control.metaObject()->className());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    using namespace kestrune;
    if (argc != 2 && argc != 3) {
        return 2;
    }
    const std::optional<SettingsPage> page = argc == 3 ? fromRaw<SettingsPage>(argv[2]) : std::nullopt;
    if (argc == 3 && !page) {
        return 2;
    }
    QApplication application(argc, argv);
    ManualExecutor mainLoop;
    SequenceUuidGenerator ids;
    Configuration configuration = Configuration::factory(ids);
    if (page) {
        configuration.hasCompletedOnboarding = true;
    }
    const PreviewAppStore preview = PreviewAppStore::make(configuration, mainLoop, ids);
    if (page) {
        preview.store->mainArea.set(MainArea::settings);
        preview.store->settingsPage.set(*page);
        QObject::connect(&application, &QApplication::focusChanged, [](QWidget*, QWidget* now) {
            QTimer::singleShot(0, [now = QPointer(now)] {
                if (now != nullptr) {
                    reportFocus(*now);
                }
            });
        });
    }
    FocusRing::install();
    FixedDesktopLook desktop;
    DiscardingLanguageApplier languages;
    ThemeCenter theme(desktop, false, languages);
    ApplicationShell shell(argv[1]);
    MainWindowController controller(shell, [&preview]() -> AppStore& { return *preview.store; }, theme);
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

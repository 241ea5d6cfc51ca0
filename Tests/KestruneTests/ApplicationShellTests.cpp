#include "Kestrune/ApplicationShell.hpp"
#include "Kestrune/MainWindow.hpp"
#include "Kestrune/ShellStrings.hpp"
#include "Kestrune/WindowFit.hpp"
#include "Platform/Instance/ActivationChannel.hpp"
#include "Platform/Instance/InstanceLock.hpp"
#include "VeskContext/ApplicationIdentity.hpp"
#include "VeskRules/L10n.hpp"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <set>

namespace kestrune {
namespace {

namespace fs = std::filesystem;

class KestruneShell : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kestrune-shell-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path frameFile() const { return folder / "support" / "MainWindow.ini"; }

    static QAction* menuItem(const ApplicationShell& shell, const QString& text) {
        for (QAction* action : shell.trayIcon().menu().actions()) {
            if (action->text() == text) {
                return action;
            }
        }
        return nullptr;
    }

    // The room the window's inside has on the screen (the test platform's is 800 × 600) inside
    // its frame: the one the platform draws, or before it has, the one it is taken to draw.
    static QRect room(const MainWindow& window) {
        const QMargins drawn =
            window.windowHandle() != nullptr ? window.windowHandle()->frameMargins() : QMargins();
        const FrameMargins frame =
            drawn.isNull()
                ? WindowFit::assumedFrame
                : FrameMargins{static_cast<double>(drawn.left()), static_cast<double>(drawn.top()),
                               static_cast<double>(drawn.right()), static_cast<double>(drawn.bottom())};
        return QGuiApplication::primaryScreen()->availableGeometry().adjusted(
            static_cast<int>(frame.left), static_cast<int>(frame.top), -static_cast<int>(frame.right),
            -static_cast<int>(frame.bottom));
    }

    // A desktop that shows tray icons, as the tests of the tray take it.
    static bool withTray() { return true; }

    fs::path folder;
};

TEST_F(KestruneShell, OpenedAtLoginItShowsNoWindowUntilAskedFor) {
    ApplicationShell shell(frameFile(), withTray);
    shell.start(ApplicationShell::Launch::atLogin);
    EXPECT_EQ(shell.mainWindow(), nullptr);
    EXPECT_FALSE(shell.isWindowShowing());

    shell.showMainWindow();
    ASSERT_NE(shell.mainWindow(), nullptr);
    EXPECT_TRUE(shell.isWindowShowing());
}

// A desktop that shows no tray icon (GNOME as Debian and Fedora ship it) never has the application
// running unseen: at login it says so in a notification, and closing the window says, once a run
// and in the window's language, where the application went and how to get it back.
TEST_F(KestruneShell, WithoutATrayLoginAndClosingTheWindowSayOnceWhereTheApplicationIs) {
    L10n::registerTable(ShellStrings::table());
    ApplicationShell shell(frameFile(), [] { return false; });
    std::vector<std::string> toldWithoutWindow;
    shell.setTellWithoutWindow([&](const std::string& sentence) { toldWithoutWindow.push_back(sentence); });
    L10n::withLanguage(AppLanguage::english, {}, [&] {
        shell.start(ApplicationShell::Launch::atLogin);
        return 0;
    });
    EXPECT_EQ(shell.mainWindow(), nullptr) << "no window takes the focus at login";
    EXPECT_EQ(toldWithoutWindow,
              std::vector<std::string>{"Kestrune is running and your keys work. This desktop shows no tray "
                                       "icons: to see Kestrune's window, open it from your apps."});
    shell.showMainWindow();

    // Message boxes that earlier tests of the binary left open are no notice of this shell's.
    std::set<QWidget*> before;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        before.insert(widget);
    }
    const auto notices = [&before] {
        std::vector<QMessageBox*> shown;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget);
                box != nullptr && box->isVisible() && !before.contains(box)) {
                shown.push_back(box);
            }
        }
        return shown;
    };
    L10n::withLanguage(AppLanguage::english, {}, [&] { return shell.mainWindow()->close(); });
    const std::vector<QMessageBox*> told = notices();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told.front()->text().startsWith("Kestrune keeps running with its window closed"));
    EXPECT_TRUE(told.front()->text().contains("open Kestrune again from your apps"));
    EXPECT_EQ(told.front()->textFormat(), Qt::PlainText);
    told.front()->close();

    shell.showMainWindow();
    shell.mainWindow()->close();
    EXPECT_TRUE(notices().empty()) << "said once a run";
}

// Where the tray's stand-in (GNOME Shell's panel indicator) is awaited at login, nothing is said
// until the desktop says whether it shows it: shown, the tray's menu is within reach and neither the
// login nor closing the window says anything; missing, the login says where the application is.
TEST_F(KestruneShell, WithATraysStandInOnlyItsAbsenceIsTold) {
    L10n::registerTable(ShellStrings::table());
    struct Case {
        const char* what;
        bool shows;
        std::size_t toldAtLogin;
    };
    for (const Case& c : {Case{"shown", true, 0}, Case{"missing", false, 1}}) {
        SCOPED_TRACE(c.what);
        ApplicationShell shell(frameFile(), [] { return false; });
        std::vector<std::string> told;
        shell.setTellWithoutWindow([&](const std::string& sentence) { told.push_back(sentence); });
        shell.expectTrayStandIn();
        shell.start(ApplicationShell::Launch::atLogin);
        EXPECT_TRUE(told.empty()) << "said before the desktop answered";
        shell.trayStandInShows(c.shows);
        EXPECT_EQ(told.size(), c.toldAtLogin);
        shell.trayStandInShows(c.shows);
        EXPECT_EQ(told.size(), c.toldAtLogin) << "said once";
        if (c.shows) {
            const QWidgetList before = QApplication::topLevelWidgets();
            shell.showMainWindow();
            shell.mainWindow()->close();
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                EXPECT_FALSE(qobject_cast<QMessageBox*>(widget) != nullptr && widget->isVisible() &&
                             !before.contains(widget))
                    << "closing the window says nothing while the indicator shows";
            }
        }
    }
}

// The tray waits for the window's first frame; without a window it has nothing to wait for.
TEST_F(KestruneShell, TheTrayShowsAfterTheWindowsFirstFrame) {
    for (const auto launch : {ApplicationShell::Launch::byTheUser, ApplicationShell::Launch::atLogin}) {
        ApplicationShell shell(frameFile(), withTray);
        std::optional<bool> windowDrawnFirst;
        shell.setBeforeTrayShows([&] {
            const MainWindow* window = shell.mainWindow();
            windowDrawnFirst = window != nullptr && window->windowHandle()->isExposed();
        });
        shell.start(launch);
        if (launch == ApplicationShell::Launch::atLogin) {
            EXPECT_EQ(windowDrawnFirst, false);
            continue;
        }
        EXPECT_FALSE(windowDrawnFirst.has_value());
        ASSERT_TRUE(QTest::qWaitFor([&] { return windowDrawnFirst.has_value(); }));
        EXPECT_TRUE(*windowDrawnFirst);
    }
}

// The theme's application icon, which takes time to look up, takes the built-in one's place only
// once the window has drawn its first frame with the built-in one.
TEST_F(KestruneShell, TheThemesIconTakesOverAfterTheWindowsFirstFrame) {
    const QColor themeColour(Qt::magenta);
    const fs::path theme = folder / "icons" / "probe";
    fs::create_directories(theme / "48x48" / "apps");
    QFile index(QString::fromStdString((theme / "index.theme").string()));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=Probe\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\nType=Fixed\n");
    index.close();
    QImage drawing(48, 48, QImage::Format_ARGB32);
    drawing.fill(themeColour);
    const std::string iconFile = std::string(applicationDesktopID) + ".png";
    ASSERT_TRUE(drawing.save(QString::fromStdString((theme / "48x48" / "apps" / iconFile).string())));

    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    const QIcon builtIn = QApplication::windowIcon();
    QIcon::setThemeSearchPaths({QString::fromStdString((folder / "icons").string())});
    QIcon::setThemeName(QStringLiteral("probe"));
    const auto showsTheTheme = [&] {
        return QApplication::windowIcon().pixmap(48).toImage().pixelColor(24, 24) == themeColour;
    };
    {
        ApplicationShell shell(frameFile(), withTray);
        std::optional<bool> windowDrawnFirst;
        shell.setBeforeTrayShows(
            [&] { windowDrawnFirst = shell.mainWindow()->windowHandle()->isExposed() && showsTheTheme(); });
        shell.start();
        EXPECT_FALSE(showsTheTheme());
        EXPECT_TRUE(QTest::qWaitFor([&] { return windowDrawnFirst.has_value(); }));
        EXPECT_EQ(windowDrawnFirst, true);
    }
    // The application's icon and theme are the whole test binary's: they are given back.
    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName(themeName);
    QApplication::setWindowIcon(builtIn);
}

TEST_F(KestruneShell, TheTraySaysWhenTheKeyboardIsSimulated) {
    ApplicationShell shell(frameFile(), withTray);
    EXPECT_EQ(menuItem(shell, "Teclado simulado"), nullptr);
    shell.sayTheKeyboardIsSimulated();
    QAction* notice = menuItem(shell, "Teclado simulado");
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isEnabled());
    EXPECT_EQ(shell.trayIcon().menu().actions().value(0), notice);
}

TEST_F(KestruneShell, ClosingKeepsTheApplicationAndTheWindowUntilTheTrayQuits) {
    ApplicationShell shell(frameFile(), withTray);
    QAction* quit = menuItem(shell, "Encerrar o Kestrune");
    QAction* open = menuItem(shell, "Abrir a janela do Kestrune");
    ASSERT_NE(quit, nullptr);
    ASSERT_NE(open, nullptr);

    shell.start();
    MainWindow* window = shell.mainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Kestrune");
    EXPECT_EQ(window->minimumSize(), MainWindow::minimumContentSize.boundedTo(room(*window).size()));

    // Each step runs in the event loop; had closing ended the application, exec() would return
    // before the next step and the steps would be left unrun.
    bool reopened = false;
    QTimer::singleShot(0, [&] {
        window->close();
        QTimer::singleShot(0, [&] {
            EXPECT_EQ(shell.mainWindow(), window);
            EXPECT_FALSE(window->isVisible());
            open->trigger();
            EXPECT_EQ(shell.mainWindow(), window) << "the same window comes back";
            reopened = window->isVisible();
            quit->trigger();
        });
    });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(reopened);
}

TEST_F(KestruneShell, TheFirstWindowIsCentredAtItsSizeCutToTheScreenAndCannotShrinkBelowItsMinimum) {
    ApplicationShell shell(frameFile(), withTray);
    EXPECT_EQ(shell.mainWindow(), nullptr) << "the window is made when first shown";
    shell.showMainWindow();
    MainWindow* window = shell.mainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), MainWindow::contentSize.boundedTo(room(*window).size()));
    EXPECT_TRUE(room(*window).contains(window->geometry())) << "the window goes past the screen";
    // Centred before the window has a frame, so the frame's edges may move it by a few pixels.
    const QPoint offCentre =
        window->geometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 8) << offCentre.x() << ", " << offCentre.y();

    window->resize(300, 200);
    EXPECT_EQ(window->size(), MainWindow::minimumContentSize.boundedTo(room(*window).size()));
}

TEST_F(KestruneShell, TheFrameTheUserLeftComesBackInTheNextRun) {
    {
        ApplicationShell shell(frameFile(), withTray);
        shell.showMainWindow();
        shell.mainWindow()->setGeometry(30, 40, 1300, 900);
        shell.mainWindow()->close();
    }
    EXPECT_EQ(fs::status(frameFile().parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(frameFile()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // Left larger than this screen, it comes back as large as the screen has room for.
    ApplicationShell shell(frameFile(), withTray);
    shell.showMainWindow();
    EXPECT_EQ(shell.mainWindow()->geometry(), room(*shell.mainWindow()));
}

TEST_F(KestruneShell, AnotherLaunchsRequestShowsTheClosedWindow) {
    auto lock = InstanceLock::acquire(folder);
    ASSERT_TRUE(lock.has_value()) << lock.error().message();
    auto channel = ActivationChannel::listen(*lock);
    ASSERT_TRUE(channel.has_value()) << channel.error().message();

    ApplicationShell shell(frameFile(), withTray);
    shell.listenForActivation(*channel);
    shell.start();
    shell.mainWindow()->close();
    ASSERT_FALSE(shell.mainWindow()->isVisible());

    ASSERT_TRUE(ActivationChannel::send(folder, {}));
    // The request is already waiting: the next pass of the event loop delivers it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shell.mainWindow()->isVisible(); }));
}

} // namespace
} // namespace kestrune

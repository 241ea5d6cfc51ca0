#include "Kestrune/ApplicationShell.hpp"
#include "Kestrune/Fonts.hpp"
#include "Kestrune/KeyboardInputChoice.hpp"
#include "Kestrune/LaunchArguments.hpp"
#include "Kestrune/LiveApplication.hpp"
#include "Kestrune/LiveParts.hpp"
#include "Kestrune/ShellStrings.hpp"
#include "Platform/DBus/DBusBuses.hpp"
#include "Platform/DBus/DesktopVersionQuery.hpp"
#include "Platform/Executors/OffMainThread.hpp"
#include "Platform/Files/InstallPrefix.hpp"
#include "Platform/Files/LocalFileSystem.hpp"
#include "Platform/Input/WatchedUinputPort.hpp"
#include "Platform/Instance/ActivationChannel.hpp"
#include "Platform/Instance/ActivationReply.hpp"
#include "Platform/Instance/InstanceLock.hpp"
#include "Platform/Logging/Log.hpp"
#include "Platform/Session/DesktopSession.hpp"
#include "Platform/Session/Environment.hpp"
#include "Platform/SystemEvents/QuitSignals.hpp"
#include "Platform/SystemEvents/StopSignals.hpp"
#include "Platform/Time/Calendar.hpp"
#include "Platform/Unix/DescriptorLimit.hpp"
#include "Platform/Unix/UniqueDescriptor.hpp"
#include "VeskContext/ApplicationIdentity.hpp"
#include "VeskContext/DesktopAddOnStrings.hpp"
#include "VeskRules/Configuration/ConfigurationStore.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/LanguageEnvironment.hpp"
#include "VeskRules/Presets/PresetStore.hpp"
#include "VeskUI/Design/Views/AccessibleApplication.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Services/AppVersion.hpp"

#include <QApplication>
#include <QThreadPool>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <malloc.h>
#include <memory>
#include <optional>
#include <spdlog/spdlog.h>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace kestrune;

void warn(const InstanceError& error) {
    fmt::print(stderr, "kestrune: {}\n", error.message());
}

// How long a launch that hands files over waits for the running copy to say it kept them: a
// busy main loop answers in well under a second.
constexpr std::chrono::seconds handOverPatience{30};

// How long a thread of Qt's pool waits for more work before it ends, in milliseconds: longer than
// the frames of an animation are apart.
constexpr int poolThreadsLinger = 1000;

int refuseToStart(std::string_view sentence) {
    fmt::print(stderr, "kestrune: {}\n", sentence);
    return 1;
}

// Qt ends the process with a core dump when its platform cannot start (no display it can reach);
// while the application is being built, such a fatal message becomes one sentence and a plain exit.
QtMessageHandler qtHandler = nullptr;

void exitCleanlyOnPlatformFailure(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        std::_Exit(refuseToStart(L10n::tr(ShellStrings::noDisplay)));
    }
    if (qtHandler != nullptr) {
        qtHandler(type, context, message);
    }
}

// A write the last run's death cut short leaves its temporary file behind, and the file it was to
// become may never be written again to clear it (an imported preset that did not make it is given
// its name afresh): the folders the application alone writes are cleared before anything is written.
void removeWritesCutShort(const std::filesystem::path& supportFolder) {
    LocalFileSystem files;
    std::size_t removed = 0;
    for (const std::filesystem::path& folder :
         {supportFolder, FilePresetStore::defaultDirectory(supportFolder)}) {
        removed += files.removeLeftTemporariesIn(folder);
    }
    if (removed > 0) {
        logger(LogCategory::storage).info("removed {} temporary files of writes cut short", removed);
    }
}

// The window's places are read by Qt's settings, which open the file as it is: a pipe, a device or
// a link in its place would block the start or be written through. Anything but a regular file of
// this user's is removed first; it costs only where the window last was.
void keepWindowPlacesAFileOfOurs(const std::filesystem::path& file) {
    struct stat status{};
    if (::lstat(file.c_str(), &status) != 0 || (S_ISREG(status.st_mode) && status.st_uid == ::geteuid())) {
        return;
    }
    if (::unlink(file.c_str()) == 0) {
        logger(LogCategory::storage).warn("{} was no file of this user's: it was removed", file.string());
    }
}

// Without a display variable, and with no other platform asked for, there is nothing to connect to.
bool hasNoDisplay(const EnvironmentVariables& environment) {
    const auto set = [&](std::string_view name) {
        const auto found = environment.find(name);
        return found != environment.end() && !found->second.empty();
    };
    return !set("QT_QPA_PLATFORM") && !set("DISPLAY") && !set("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv) {
    // Every thread that allocates would get a heap of its own, whose pages stay dirty and the
    // process's own for as long as it runs, though most of the threads wait for events nearly all
    // the time; their small allocations come from each thread's own cache anyway. One heap serves
    // them all.
    mallopt(M_ARENA_MAX, 1);
    // The heap grows one page at a time, each page a call into the kernel that holds up the page
    // faults of every thread. Grown with this much room, it takes what a start's threads allocate
    // at once; the padding is address space, which only the pages used make resident.
    constexpr int heapPadding = 4 << 20;
    mallopt(M_TOP_PAD, heapPadding);
    // Descriptors to spare for the display's connection, the devices and every client at once; the
    // sockets served bound their connections within this.
    DescriptorLimit::raiseToHardLimit();
    // The one registration list of the application's own texts, before any is shown.
    const TranslationTable applicationTables[] = {ShellStrings::table(), DesktopAddOnStrings::table()};
    L10n::registerTables(applicationTables);
    // Until the settings are read, the texts follow the system's languages, as the `system` setting
    // does.
    L10n::setLanguage(AppLanguage::system,
                      LanguageEnvironment::preferredLanguages(LanguageEnvironment::current()));

    const std::vector<std::string_view> given(argv + 1, argv + argc);
    std::error_code noWorkingFolder;
    const std::filesystem::path workingFolder = std::filesystem::current_path(noWorkingFolder);
    const auto launch = LaunchArguments::parse(given, workingFolder);
    if (!launch) {
        fmt::print(stderr, "kestrune: {}\nTry \"kestrune --help\".\n", launch.error());
        return 2;
    }
    if (launch->request == LaunchArguments::Request::showVersion) {
        fmt::print("kestrune {}\n", AppVersion::current().shortVersion);
        return 0;
    }
    if (launch->request == LaunchArguments::Request::showHelp) {
        fmt::print("{}", LaunchArguments::usage());
        return 0;
    }
    for (const std::string& sentence : launch->leftOut) {
        fmt::print(stderr, "kestrune: {}\n", sentence);
    }

    const ProcessEnvironment environment;
    if (hasNoDisplay(environment.variables())) {
        return refuseToStart(L10n::tr(ShellStrings::noDisplay));
    }
    const auto folders = ConfigurationStore::userFolders(environment);
    if (!folders) {
        return refuseToStart(folders.error());
    }

    // One instance per configuration, decided before anything else is built, by a lock in the
    // configuration's own folder: a second launch only hands the running one its files and asks it
    // to show its window, whatever its environment. When the lock cannot be had at all, the check
    // is given up and the application runs, rather than refusing to start.
    const KeyboardInputChoice::Keyboard keyboard = launch->simulatedKeyboard
                                                       ? KeyboardInputChoice::Keyboard::simulated
                                                       : KeyboardInputChoice::Keyboard::machine;
    const std::filesystem::path supportFolder =
        KeyboardInputChoice::supportFolderOf(keyboard, folders->configHome);
    std::optional<InstanceLock> instanceLock;
    if (auto lock = InstanceLock::acquireBeside(supportFolder); lock) {
        instanceLock = std::move(*lock);
    } else if (lock.error().kind == InstanceError::Kind::alreadyRunning) {
        const ActivationRequest request{launch->files};
        if (const std::size_t fitting = request.filesThatFit(); fitting < request.files.size()) {
            fmt::print(stderr, "kestrune: only the first {} of {} files can be handed to the running copy\n",
                       fitting, request.files.size());
        }
        // Well only once the running copy has the files on disk: a launch that ends well before
        // that would let the files be lost with it.
        const std::optional<UniqueDescriptor> reply = ActivationChannel::send(supportFolder, request);
        if (!reply) {
            fmt::print(stderr, "kestrune: Kestrune is running but did not take the request\n");
            return 1;
        }
        const std::optional<ActivationAnswer> answer = ActivationReply::await(*reply, handOverPatience);
        if (!answer) {
            fmt::print(stderr,
                       "kestrune: Kestrune took the request but did not say it kept the files (it may "
                       "have ended)\n");
            return 1;
        }
        if (!answer->kept) {
            fmt::print(stderr, "kestrune: {}\n", answer->sentence);
            return 1;
        }
        return 0;
    } else {
        warn(lock.error());
    }
    std::optional<ActivationChannel> activation;
    if (instanceLock) {
        if (auto channel = ActivationChannel::listen(*instanceLock); channel) {
            activation = std::move(*channel);
        } else {
            warn(channel.error());
        }
    }

    // A watcher lets go of what the uinput devices hold while the process is stopped. It is started
    // while this process runs one thread and leaves the other processors idle: the spawn returns at
    // once, and the watcher loads beside the start rather than taking processor time from the
    // threads that put the window on screen.
    std::shared_ptr<UinputPort> uinput =
        WatchedUinputPort::start({WatchedUinputPort::watcherOf(runningProgram().value_or("")).string()});

    // SIGINT and SIGTERM, and the terminal's stop requests, become events of the main loop; the
    // mask is inherited, so this comes before the first thread (Qt starts some of its own).
    SignalFdQuitSignals quitSignals;
    SignalFdStopSignals stopSignals;

    // The desktop's buses are connected to while Qt connects to the display: every part that talks
    // to the desktop shares them, and the first to call finds them ready.
    const DBusBuses buses = DBusBuses::ofEnvironment();
    // The desktop's version, which its services are chosen by, is asked of GNOME Shell or KWin
    // (each call may wait a second) on a thread of its own while Qt connects to the display; the
    // services are made once it is known.
    DesktopSession desktop = DesktopSession::current();
    std::jthread desktopVersion([&desktop, &buses] {
        if (buses.session) {
            desktop.version = askDesktopVersion(desktop.kind, *buses.session);
        }
    });

    // The Unicode library's time-zone data, which the coordinator's calendar reads, depends on
    // nothing the application makes: it is read on a thread of its own while Qt connects to the
    // display, and the calendar, made later, finds it loaded. The built-in presets are not: they
    // are built when the presets are first opened, so that a window that never shows them, and
    // the process after it, holds none of them.
    const std::jthread timeZoneData([] { (void)ZonedCalendar::current(); });

    qtHandler = qInstallMessageHandler(exitCleanlyOnPlatformFailure);
    // The arguments are the application's own, read above; Qt reads its settings from the
    // environment only, and never takes a file name for one of its options.
    int qtArgumentCount = 1;
    QApplication application(qtArgumentCount, argv);
    qInstallMessageHandler(qtHandler);
    // Qt's raster engine hands the fills of a large frame to the threads of its pool, which stay
    // half a minute after the last one; the window draws seldom, and at rest none need wait.
    QThreadPool::globalInstance()->setExpiryTimeout(poolThreadsLinger);
    // Before the accessibility bridge first reads the application out: its menus then read too.
    AccessibleApplication::install();
    // The fonts, which only the first text laid out needs, are read in on a thread of their own
    // while the application is put together and its window goes to the screen.
    const std::jthread systemFonts(readSystemFonts);
    QApplication::setApplicationName(QStringLiteral("Kestrune"));
    QApplication::setApplicationVersion(QString::fromStdString(AppVersion::current().shortVersion));
    QGuiApplication::setDesktopFileName(qText(applicationDesktopID));

    int status = 0;
    {
        KeyboardInputChoice keyboardInput =
            KeyboardInputChoice::choose(keyboard, folders->configHome, {}, std::move(uinput));
        logger(LogCategory::device).info("{}", keyboardInput.description());
        // Without the lock another copy may run, and its writes be under way.
        if (instanceLock) {
            removeWritesCutShort(keyboardInput.supportFolder());
        }
        keepWindowPlacesAFileOfOurs(keyboardInput.supportFolder() / "MainWindow.ini");
        ApplicationShell shell(keyboardInput.supportFolder() / "MainWindow.ini");
        if (keyboardInput.isSimulated()) {
            shell.sayTheKeyboardIsSimulated();
        }
        if (activation) {
            shell.listenForActivation(*activation);
        }
        desktopVersion.join();
        LiveApplication live(shell, keyboardInput, *folders, {quitSignals, stopSignals}, buses,
                             std::move(desktop));
        // Files mean that the user asked for the window, even in a launch at login.
        live.start(launch->atLogin && launch->files.empty());
        if (!launch->files.empty()) {
            shell.openFiles(launch->files);
        }
        status = QApplication::exec();
    }
    // No background work may outlive main and run while static objects are destroyed.
    OffMainThread::shutDown();
    // Everything is given back: a quit signal that comes now ends nothing early.
    std::signal(SIGINT, SIG_IGN);
    std::signal(SIGTERM, SIG_IGN);
    return status;
}

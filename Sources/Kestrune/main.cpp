#include "Kestrune/ApplicationShell.hpp"
#include "Kestrune/KeyboardInputChoice.hpp"
#include "Kestrune/Version.hpp"
#include "Platform/ActivationChannel.hpp"
#include "Platform/InstanceLock.hpp"
#include "Platform/Log.hpp"

#include <QApplication>
#include <QStandardPaths>
#include <fmt/format.h>
#include <optional>
#include <spdlog/spdlog.h>
#include <string_view>

namespace {

using namespace kestrune;

void warn(const InstanceError& error) {
    fmt::print(stderr, "kestrune: {}\n", error.message());
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--version") {
        fmt::print("kestrune {}\n", applicationVersion());
        return 0;
    }
    if (argc > 1 && std::string_view(argv[1]) == "--help") {
        fmt::print(
            "Usage: kestrune [--version | --help]\n\n"
            "Reads the Vesk R38 receiver when it is plugged in at start; otherwise runs on a simulated\n"
            "keyboard, with its own support folder (~/.config/Kestrune-simulated).\n");
        return 0;
    }

    // One instance per user, decided before anything else is built: a second launch only asks the
    // running one to show its window. When the lock cannot be had at all, the check is given up
    // and the application runs, rather than refusing to start.
    std::optional<InstanceLock> instanceLock;
    if (auto folder = InstanceLock::defaultFolder(); !folder) {
        warn(folder.error());
    } else if (auto lock = InstanceLock::acquire(*folder); lock) {
        instanceLock = std::move(*lock);
    } else if (lock.error().kind == InstanceError::Kind::alreadyRunning) {
        ActivationChannel::requestShow(*folder);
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

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrune"));
    QApplication::setApplicationVersion(
        QString::fromUtf8(applicationVersion().data(), static_cast<qsizetype>(applicationVersion().size())));

    const KeyboardInputChoice keyboardInput = KeyboardInputChoice::choose(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString());
    logger(LogCategory::device).info("{}", keyboardInput.description());
    ApplicationShell shell(keyboardInput.supportFolder() / "MainWindow.ini");
    if (activation) {
        shell.listenForActivation(*activation);
    }
    shell.start();
    return QApplication::exec();
}

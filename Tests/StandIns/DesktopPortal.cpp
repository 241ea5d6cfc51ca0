// A stand-in for the desktop portal's appearance settings, for tests that run it on a bus of their
// own (dbus-run-session). It prints the bus address once it owns the portal's name, then reads
// commands from standard input, one a line, and announces each change as the portal does:
//     scheme <n>          color-scheme becomes n (0 no preference, 1 dark, 2 light)
//     accent <r> <g> <b>  accent-color becomes the three doubles
// It ends when standard input closes.

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QObject>
#include <QSocketNotifier>
#include <QTextStream>
#include <cstdio>
#include <unistd.h>

namespace {

const QString appearance = QStringLiteral("org.freedesktop.appearance");

class Settings final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    uint scheme = 0;
    double accent[3] = {-1, -1, -1};

    QVariant value(const QString& key) const {
        if (key == QStringLiteral("color-scheme")) {
            return QVariant::fromValue(scheme);
        }
        QDBusArgument argument;
        argument.beginStructure();
        argument << accent[0] << accent[1] << accent[2];
        argument.endStructure();
        return QVariant::fromValue(argument);
    }

    void announce(const QString& key) { emit SettingChanged(appearance, key, QDBusVariant(value(key))); }

public slots:
    QDBusVariant ReadOne(const QString& group, const QString& key) {
        if (group != appearance ||
            (key != QStringLiteral("color-scheme") && key != QStringLiteral("accent-color"))) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                           QStringLiteral("no such key"));
            return {};
        }
        return QDBusVariant(value(key));
    }

signals:
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    Settings settings;
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &settings,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) ||
        !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "stand-in portal: cannot take the portal's name\n");
        return 1;
    }
    std::printf("%s\n", qgetenv("DBUS_SESSION_BUS_ADDRESS").constData());
    std::fflush(stdout);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[512];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) {
            application.quit();
            return;
        }
        pending.append(buffer, count);
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            QTextStream words(pending.left(end));
            pending.remove(0, end + 1);
            QString command;
            words >> command;
            if (command == QStringLiteral("scheme")) {
                words >> settings.scheme;
                settings.announce(QStringLiteral("color-scheme"));
            } else if (command == QStringLiteral("accent")) {
                words >> settings.accent[0] >> settings.accent[1] >> settings.accent[2];
                settings.announce(QStringLiteral("accent-color"));
            }
        }
    });
    return application.exec();
}

#include "DesktopPortal.moc"

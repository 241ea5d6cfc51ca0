#include "VeskUI/Design/PortalDesktopLook.hpp"

#include "VeskUI/Design/Tone.hpp"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QObject>
#include <QUuid>

namespace kestrune {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceNamespace = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");
const QString accentColorKey = QStringLiteral("accent-color");
// A portal that does not answer within this time is taken as absent: start-up must not hang on it.
constexpr int readTimeoutMilliseconds = 2000;

// The portal wraps values in variants, the older Read call twice.
QVariant unwrapped(QVariant value) {
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>()) {
        value = qvariant_cast<QDBusVariant>(value).variant();
    }
    return value;
}

// 1 means the user prefers dark; 0 (no preference) and 2 (prefers light) read light.
std::optional<ThemeScheme> schemeOf(const QVariant& value) {
    bool isNumber = false;
    const uint preference = value.toUInt(&isNumber);
    if (!isNumber) {
        return std::nullopt;
    }
    return preference == 1 ? ThemeScheme::dark : ThemeScheme::light;
}

// Three doubles from 0 to 1; anything outside that range means no accent is set.
std::optional<RGBColor> accentOf(const QVariant& value) {
    if (value.userType() != qMetaTypeId<QDBusArgument>()) {
        return std::nullopt;
    }
    const QDBusArgument argument = qvariant_cast<QDBusArgument>(value);
    if (argument.currentType() != QDBusArgument::StructureType || argument.currentSignature() != "(ddd)") {
        return std::nullopt;
    }
    double red = -1, green = -1, blue = -1;
    argument.beginStructure();
    argument >> red >> green >> blue;
    argument.endStructure();
    for (double channel : {red, green, blue}) {
        if (!(channel >= 0 && channel <= 1)) {
            return std::nullopt;
        }
    }
    return rgbColorFromComponents(red, green, blue);
}

} // namespace

struct PortalDesktopLook::Connection : QObject {
    Q_OBJECT

public:
    explicit Connection(QDBusConnection bus)
        : bus_(std::move(bus)) {
        if (const auto scheme = read(colorSchemeKey).and_then(schemeOf)) {
            reading_.scheme = *scheme;
        }
        if (const auto accent = read(accentColorKey).and_then(accentOf)) {
            reading_.accent = *accent;
        }
        bus_.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                     SLOT(settingChanged(QString, QString, QDBusVariant)));
    }

    ~Connection() override {
        bus_.disconnect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                        SLOT(settingChanged(QString, QString, QDBusVariant)));
        if (!ownedName_.isEmpty()) {
            QDBusConnection::disconnectFromBus(ownedName_);
        }
    }

    void ownConnectionNamed(QString name) { ownedName_ = std::move(name); }

    Reading reading_;
    Listener listener_;

public slots:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value) {
        if (group != appearanceNamespace) {
            return;
        }
        Reading changed = reading_;
        const QVariant content = unwrapped(value.variant());
        if (key == colorSchemeKey) {
            changed.scheme = schemeOf(content).value_or(ThemeScheme::light);
        } else if (key == accentColorKey) {
            changed.accent = accentOf(content).value_or(fallbackAccent);
        } else {
            return;
        }
        if (changed != reading_) {
            reading_ = changed;
            if (listener_) {
                listener_(reading_);
            }
        }
    }

private:
    std::optional<QVariant> read(const QString& key) {
        // ReadOne is the current call; portals before version 2 only have Read.
        for (const QString& method : {QStringLiteral("ReadOne"), QStringLiteral("Read")}) {
            QDBusMessage call =
                QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, method);
            call << appearanceNamespace << key;
            const QDBusMessage reply = bus_.call(call, QDBus::Block, readTimeoutMilliseconds);
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
                return unwrapped(reply.arguments().constFirst());
            }
            if (reply.errorName() != QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod")) {
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    QDBusConnection bus_;
    QString ownedName_;
};

PortalDesktopLook::PortalDesktopLook(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

PortalDesktopLook::~PortalDesktopLook() = default;

std::unique_ptr<PortalDesktopLook> PortalDesktopLook::onSessionBus() {
    return std::unique_ptr<PortalDesktopLook>(
        new PortalDesktopLook(std::make_unique<Connection>(QDBusConnection::sessionBus())));
}

std::unique_ptr<PortalDesktopLook> PortalDesktopLook::onBus(const std::string& address) {
    const QString name =
        QStringLiteral("kestrune-look-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    auto connection =
        std::make_unique<Connection>(QDBusConnection::connectToBus(QString::fromStdString(address), name));
    connection->ownConnectionNamed(name);
    return std::unique_ptr<PortalDesktopLook>(new PortalDesktopLook(std::move(connection)));
}

DesktopLook::Reading PortalDesktopLook::current() const {
    return connection_->reading_;
}

void PortalDesktopLook::watch(Listener listener) {
    connection_->listener_ = std::move(listener);
}

} // namespace kestrune

#include "PortalDesktopLook.moc"

#pragma once

// Qt's own settings in a folder of the test's own for as long as it lives: the file dialog keeps
// its places, its sidebar's width and its last folder in them ("QtProject.conf"), and a test must
// never write the user's.

#include "Support/TemporaryFolder.hpp"

#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <filesystem>

namespace kestrune::testing {

class PrivateQtSettings {
public:
    PrivateQtSettings() { pointAt(QString::fromStdString(folder_.path().string())); }
    ~PrivateQtSettings() { pointAt(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)); }

    PrivateQtSettings(const PrivateQtSettings&) = delete;
    PrivateQtSettings& operator=(const PrivateQtSettings&) = delete;

    // Where Qt keeps the settings of its own dialogs while the test runs.
    std::filesystem::path qtProjectFile() const { return folder_ / "QtProject.conf"; }

private:
    static void pointAt(const QString& folder) {
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(format, QSettings::UserScope, folder);
        }
    }

    TemporaryFolder folder_{"kestrune-qt-settings"};
};

} // namespace kestrune::testing

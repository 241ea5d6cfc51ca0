#pragma once

// The about card of the settings: which application and version this is and what it is for, a
// button for each link that leads somewhere, and the quit row.

#include "VeskUI/Help/AboutLinks.hpp"
#include "VeskUI/Services/AppVersion.hpp"

#include <QWidget>
#include <functional>
#include <vector>

class QAbstractButton;
class QLabel;

namespace kestrune {

class AppServices;
class SettingsQuitRow;

class SettingsAboutSection final : public QWidget {
    Q_OBJECT

public:
    // The help link runs `presentHelp`; the others open their address through the services.
    SettingsAboutSection(AppServices& services, std::function<void()> presentHelp, AboutLinks links,
                         AppVersion version, QWidget* parent = nullptr);
    QLabel* nameLine() const { return name_; }
    // One per entry of the links' items, in their order.
    const std::vector<QAbstractButton*>& linkButtons() const { return linkButtons_; }
    SettingsQuitRow* quitRow() const { return quitRow_; }

private:
    void open(AboutLink link);

    AppServices& services_;
    std::function<void()> presentHelp_;
    AboutLinks links_;
    QLabel* name_;
    std::vector<QAbstractButton*> linkButtons_;
    SettingsQuitRow* quitRow_;
};

} // namespace kestrune

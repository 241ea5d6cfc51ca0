#pragma once

// The about card of the settings: which application and version this is and what it is for, a
// button for each link that leads somewhere, and the quit row.

#include "VeskUI/Help/AboutLinks.hpp"
#include "VeskUI/Services/AppVersion.hpp"

#include <QWidget>
#include <vector>

class QAbstractButton;
class QLabel;

namespace kestrune {

class AppStore;
class SettingsQuitRow;

class SettingsAboutSection final : public QWidget {
    Q_OBJECT

public:
    SettingsAboutSection(AppStore& store, AboutLinks links, AppVersion version, QWidget* parent = nullptr);
    QLabel* nameLine() const { return name_; }
    // One per entry of the links' items, in their order.
    const std::vector<QAbstractButton*>& linkButtons() const { return linkButtons_; }
    SettingsQuitRow* quitRow() const { return quitRow_; }

private:
    void open(AboutLink link);

    AppStore& store_;
    AboutLinks links_;
    QLabel* name_;
    std::vector<QAbstractButton*> linkButtons_;
    SettingsQuitRow* quitRow_;
};

} // namespace kestrune

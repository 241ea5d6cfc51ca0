#pragma once

// The language card of the settings: automatic (the system's language) or one of the three
// languages, each named in itself. Choosing one saves it, and the whole window speaks it at once.

#include <QWidget>
#include <vector>

namespace kestrune {

class Subscription;
class SettingsStore;
class MenuPicker;

class SettingsLanguageSection final : public QWidget {
    Q_OBJECT

public:
    explicit SettingsLanguageSection(SettingsStore& settings, QWidget* parent = nullptr);
    MenuPicker* picker() const { return picker_; }

private:
    SettingsStore& settings_;
    MenuPicker* picker_;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune

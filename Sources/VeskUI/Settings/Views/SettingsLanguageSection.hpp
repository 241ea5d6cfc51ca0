#pragma once

// The language card of the settings: automatic (the system's language) or one of the three
// languages, each named in itself. Choosing one saves it, and the whole window speaks it at once.

#include <QWidget>
#include <vector>

namespace kestrune {

class Subscription;
class AppStore;
class MenuPicker;

class SettingsLanguageSection final : public QWidget {
    Q_OBJECT

public:
    explicit SettingsLanguageSection(AppStore& store, QWidget* parent = nullptr);
    MenuPicker* picker() const { return picker_; }

private:
    AppStore& store_;
    MenuPicker* picker_;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune

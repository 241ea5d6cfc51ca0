#pragma once

// The dictation card of the settings: the language speech is recognised in, whether the text is
// tidied before it is typed, and the recognition servers switch, which asks first every time it is
// turned on. A question still open when the card goes is dropped unanswered.

#include "VeskRules/Dictation/DictationLanguage.hpp"
#include "VeskUI/Settings/Views/SettingsCardPieces.hpp"

#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

namespace kestrune {

class Subscription;
class SettingsStore;
class MenuPicker;
class NeonSwitch;
class WindowConfirmation;

class SettingsDictationSection final : public SettingsCardHost {
    Q_OBJECT

public:
    explicit SettingsDictationSection(SettingsStore& settings, QWidget* parent = nullptr);
    ~SettingsDictationSection() override;

    MenuPicker* languagePicker() const { return picker_; }
    NeonSwitch* tidySwitch() const { return tidy_; }
    NeonSwitch* serversSwitch() const { return servers_; }
    // Open while asking.
    WindowConfirmation* consent() const;
    bool isAskingAboutServers() const { return consent() != nullptr; }

private:
    void render();
    void askAboutServers();

    SettingsStore& settings_;
    struct Shown {
        std::optional<DictationLanguage> language;
        bool cleansText;
        bool allowsServers;
        bool operator==(const Shown&) const = default;
    };

    std::optional<Shown> shown_;
    MenuPicker* picker_ = nullptr;
    NeonSwitch* tidy_ = nullptr;
    NeonSwitch* servers_ = nullptr;
    QPointer<WindowConfirmation> consent_;
};

} // namespace kestrune

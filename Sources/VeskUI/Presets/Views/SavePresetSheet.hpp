#pragma once

// "Salvar perfil como preset": one profile of the configuration becomes one of the own presets,
// under the name, category, short description and author the user gives it. Choosing another
// profile starts the texts again from that profile; a failed save keeps the sheet and what was typed.

#include "VeskUI/Presets/PresetDraft.hpp"

#include <QWidget>
#include <functional>

namespace kestrune {

class Uuid;
class MainIconButton;
class MenuPicker;
class PresetIdentityFields;
class PresetsStore;

class SavePresetSheet final : public QWidget {
    Q_OBJECT

public:
    static constexpr int sheetWidth = 520;

    // Starts from the profile being edited; `onClose` ends the sheet.
    SavePresetSheet(PresetsStore& store, std::function<void()> onClose, QWidget* parent = nullptr);

    // The profile chosen in the picker.
    Uuid profileID() const;
    MenuPicker* profilePicker() const { return profile_; }
    PresetIdentityFields* fields() const { return fields_; }
    MainIconButton* cancelButton() const { return cancel_; }
    MainIconButton* saveButton() const { return save_; }

private:
    void chooseProfile(const std::string& value);
    void save();

    PresetsStore& store_;
    std::function<void()> onClose_;
    MenuPicker* profile_;
    PresetIdentityFields* fields_;
    MainIconButton* cancel_;
    MainIconButton* save_;
};

} // namespace kestrune

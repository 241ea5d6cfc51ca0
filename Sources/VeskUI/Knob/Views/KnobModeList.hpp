#pragma once

// The ordered cycle of a rotation's modes: a header with the add button, then one row per mode, of
// which one at a time opens onto the mode's settings and its move and remove buttons. The list keeps
// only which row is open and whether the add picker is; every change is computed on the rotation it
// shows and reported through its change handler, once per action.

#include "VeskRules/Knob/KnobRotation.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Knob/Views/KnobFunctionPicker.hpp"
#include "VeskUI/Knob/Views/KnobModeSettings.hpp"

#include <QWidget>
#include <optional>
#include <vector>

class QHBoxLayout;
class QMenu;
class QVBoxLayout;

namespace kestrune {

class MainIconButton;
class PanelIconTile;
class UuidGenerator;

// One mode: its place, tile, title, "Atual" on the current one, its sensitivity and a chevron that
// turns while the row is open.
class KnobModeRow final : public ControlButton {
    Q_OBJECT

public:
    KnobModeRow(const KnobMode& mode, int position, bool isCurrent, bool isExpanded,
                QWidget* parent = nullptr);
    const Uuid& modeID() const { return modeID_; }
    bool isCurrent() const { return isCurrent_; }
    PanelIconTile* tile() const { return tile_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Uuid modeID_;
    bool isCurrent_;
    PanelIconTile* tile_;
};

// The open row's settings and its buttons.
class KnobModeDetail final : public QWidget {
    Q_OBJECT

public:
    struct Moves {
        std::function<void(const Uuid&, int offset)> move;
        std::function<void(const Uuid&)> remove;
    };
    KnobModeDetail(const KnobMode& mode, const KnobRotation& rotation, KnobRotationChange onChange,
                   Moves moves, QWidget* parent = nullptr);
    void showMode(const KnobMode& mode, const KnobRotation& rotation);
    const Uuid& modeID() const { return modeID_; }
    KnobModeSettings* settings() const { return settings_; }
    MainIconButton* upButton() const { return up_; }
    MainIconButton* downButton() const { return down_; }
    MainIconButton* removeButton() const { return remove_; }

private:
    void refreshButtons();

    Uuid modeID_;
    KnobRotation rotation_;
    Moves moves_;
    KnobModeSettings* settings_;
    MainIconButton* up_;
    MainIconButton* down_;
    MainIconButton* remove_ = nullptr;
    QHBoxLayout* buttons_;
};

class KnobModeList final : public QWidget {
    Q_OBJECT

public:
    // The current mode's row starts open, else the first.
    KnobModeList(KnobRotation rotation, std::optional<Uuid> currentModeID, KnobRotationChange onChange,
                 UuidGenerator& ids, QWidget* parent = nullptr);
    // Shows the rotation as it is now; the open row stays open wherever it went, and closes only
    // when its mode is gone.
    void setRotation(KnobRotation rotation, std::optional<Uuid> currentModeID);

    const std::optional<Uuid>& expandedModeID() const { return expandedModeID_; }
    const std::vector<KnobModeRow*>& rows() const { return rows_; }
    // The open row's detail; none while every row is closed.
    KnobModeDetail* detail() const { return detail_; }
    ControlButton* addButton() const { return addButton_; }
    // The number of dividers between rows.
    int dividerCount() const { return dividers_; }
    // A row's context menu, made for the row as it is now.
    QMenu* menuFor(const KnobModeRow* row);
    // While the add picker is open.
    KnobFunctionPicker* picker() const { return popover_.picker(); }
    void openPicker();

private:
    void rebuildRows();
    void toggle(const Uuid& id);
    void add(const KnobFunction& function);
    // The three moves, shared by the menu and the detail's buttons.
    void move(const Uuid& id, int offset);
    void remove(const Uuid& id);
    void refreshAddButton();

    KnobRotation rotation_;
    std::optional<Uuid> currentModeID_;
    KnobRotationChange onChange_;
    UuidGenerator& ids_;
    std::optional<Uuid> expandedModeID_;
    ControlButton* addButton_;
    QVBoxLayout* cardRows_;
    std::vector<KnobModeRow*> rows_;
    std::vector<QWidget*> rowWidgets_;
    int dividers_ = 0;
    KnobModeDetail* detail_ = nullptr;
    QMenu* menu_ = nullptr;
    KnobPickerPopover popover_;
};

} // namespace kestrune

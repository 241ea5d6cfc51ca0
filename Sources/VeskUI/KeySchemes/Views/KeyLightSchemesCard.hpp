#pragma once

// The named colour schemes beside the weekly time bands of one profile: the switch that turns time
// bands on, the order in which the rules win, what the per-app follower does while bands are on,
// the list of schemes (add, edit in the editor sheet, duplicate, delete after asking, force now) and
// the time bands panel. Apart from which scheme is being edited or deleted and which profile's bands
// are open, it keeps nothing: every change goes through the store.

#include "Platform/Values/Observable.hpp"
#include "Platform/Values/Uuid.hpp"

#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace kestrune {

class KeyLightsStore;
class KeyLightRuleOrderStrip;
class KeyLightSchemeEditorSheet;
class KeyLightSchemeRow;
class LightsFollowStatusLine;
class LightsWearToggle;
class MainIconButton;
class ScheduleRulesPanel;
class WindowConfirmation;

class KeyLightSchemesCard final : public QWidget {
public:
    explicit KeyLightSchemesCard(KeyLightsStore& keyLights, QWidget* parent = nullptr);
    ~KeyLightSchemesCard() override;

    // Adds "Novo esquema" and opens the editor on it; nothing at the limit.
    void addScheme();
    void edit(const Uuid& schemeID);
    // Asks first; the bands that use the scheme go with it.
    void askToDelete(const Uuid& schemeID);

    const std::optional<Uuid>& editing() const { return editing_; }
    const std::optional<Uuid>& deleting() const { return deleting_; }
    // "Excluir “Noite”?", with the empty text where the scheme is gone.
    QString deletionTitle() const;
    // The profile whose bands are open: the one picked in the panel, else the main window's, else
    // the global one when that one is gone.
    Uuid scheduleProfileID() const;

    LightsWearToggle* schedulingSwitch() const { return switch_; }
    KeyLightRuleOrderStrip* ruleOrder() const { return ruleOrder_; }
    // None while time bands are off.
    LightsFollowStatusLine* followLine() const { return followLine_; }
    MainIconButton* addButton() const { return add_; }
    bool showsNoSchemes() const;
    const std::vector<KeyLightSchemeRow*>& schemeRows() const { return rows_; }
    ScheduleRulesPanel* bandsPanel() const { return bands_; }
    // None while closed.
    KeyLightSchemeEditorSheet* editor() const;
    WindowConfirmation* deletion() const;

private:
    QWidget* makeHeader();
    QWidget* makeSchemesPanel();
    void refresh();
    void refreshFollowLine();
    void refreshRows();
    void closeEditor();

    KeyLightsStore& keyLights_;
    std::optional<Uuid> editing_;
    std::optional<Uuid> deleting_;
    std::optional<Uuid> scheduleProfileID_;
    QVBoxLayout* column_;
    LightsWearToggle* switch_ = nullptr;
    KeyLightRuleOrderStrip* ruleOrder_ = nullptr;
    QVBoxLayout* followSlot_ = nullptr;
    LightsFollowStatusLine* followLine_ = nullptr;
    MainIconButton* add_ = nullptr;
    QLabel* noSchemes_ = nullptr;
    QVBoxLayout* rowsColumn_ = nullptr;
    std::vector<KeyLightSchemeRow*> rows_;
    ScheduleRulesPanel* bands_ = nullptr;
    QPointer<KeyLightSchemeEditorSheet> editor_;
    QPointer<WindowConfirmation> deletion_;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune

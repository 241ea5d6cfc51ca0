#pragma once

// One preset in place of the gallery: its mark, name, subtitle and kind; its description and apps,
// or the fields that edit an own preset's name, category and description; for an own preset, the
// keys that may do something risky; what every key and the knob do; and the bar that adds it,
// duplicates a built-in one, edits, deletes or exports it, and settles a pending conflict with the
// profiles that already cover its apps. The page keeps only the bar's state and the draft.

#include "Platform/Values/Observable.hpp"
#include "VeskRules/Presets/PresetEntry.hpp"
#include "VeskUI/Presets/PresetDetailPresentation.hpp"
#include "VeskUI/Presets/PresetDraft.hpp"

#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QLabel;
class QVBoxLayout;

namespace kestrune {

class PresetsStore;
class MainIconButton;
class PillButton;
class PresetContentList;
class PresetExportList;
class PresetIdentityFields;
class RiskLineView;

class PresetDetailView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int maximumWidth = 760;
    static constexpr int maximumRiskListHeight = 200;

    // Asks where the file goes, suggesting a name without its extension; the answer comes once, with
    // none on cancel.
    using ChooseExport = std::function<void(QWidget* window, const std::string& suggestedName,
                                            std::function<void(std::optional<std::filesystem::path>)>)>;

    PresetDetailView(PresetsStore& store, PresetEntry entry, ChooseExport chooseExport,
                     QWidget* parent = nullptr);

    const PresetEntry& entry() const { return entry_; }
    const PresetDetailBar& bar() const { return bar_; }
    // What the bar shows now.
    PresetDetailBar::Shown shownBar() const;
    MainIconButton* backButton() const { return back_; }
    QLabel* nameLabel() const { return name_; }
    QLabel* subtitleLabel() const { return subtitle_; }
    // Null while editing, or without a description.
    QLabel* descriptionLabel() const { return description_; }
    QWidget* noAppLine() const { return noApp_; }
    PresetIdentityFields* identityFields() const { return fields_; }
    const std::vector<RiskLineView*>& riskLines() const { return riskLines_; }
    PresetContentList* contentList() const { return content_; }
    // The bar's buttons in their order; "Adicionar" is apart.
    const std::vector<QAbstractButton*>& barButtons() const { return barButtons_; }
    QAbstractButton* barButton(PresetBarButton::Role role) const;
    // Null unless the bar shows the main actions.
    PillButton* addButton() const { return add_; }
    // Null unless the bar shows a pending choice.
    QLabel* conflictMessage() const { return conflict_; }
    // Null unless the bar asks about an export.
    PresetExportList* exportList() const { return exportList_; }

private:
    QWidget* makeHeader();
    void showBody();
    void showBar();
    std::optional<PendingPresetChoice> ownChoice() const;
    void run(PresetBarButton::Role role);
    void exportFile(bool includingRiskyActions);
    void save();

    PresetsStore& store_;
    PresetEntry entry_;
    ChooseExport chooseExport_;
    PresetDetailBar bar_;
    PresetDraft draft_;
    MainIconButton* back_ = nullptr;
    QLabel* name_ = nullptr;
    QLabel* subtitle_ = nullptr;
    QVBoxLayout* bodyColumn_ = nullptr;
    QWidget* body_ = nullptr;
    QLabel* description_ = nullptr;
    QWidget* noApp_ = nullptr;
    PresetIdentityFields* fields_ = nullptr;
    std::vector<RiskLineView*> riskLines_;
    PresetContentList* content_ = nullptr;
    QVBoxLayout* barHolder_ = nullptr;
    QWidget* barView_ = nullptr;
    std::vector<QAbstractButton*> barButtons_;
    PillButton* add_ = nullptr;
    QLabel* conflict_ = nullptr;
    PresetExportList* exportList_ = nullptr;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune

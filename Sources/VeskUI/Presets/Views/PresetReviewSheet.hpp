#pragma once

// The safety review: before a preset file joins the own presets, or an own preset is added to the
// configuration, what each risky key really does, the apps the preset names as installed here, a
// warning when it types into a terminal and the file's items that were not understood; then keep or
// add everything, only the safe part, or cancel. The sheet keeps nothing of its own: it shows the
// review it was made for and asks the store to confirm or cancel it.

#include "VeskUI/Presets/PendingPresetReview.hpp"
#include "VeskUI/Presets/PresetReviewPresentation.hpp"

#include <QWidget>
#include <vector>

class QLabel;

namespace kestrune {

class PresetsStore;
class PillButton;
class PresetSymbolLabel;
class PresetTargetChip;
class RiskLineView;

class PresetReviewSheet final : public QWidget {
    Q_OBJECT

public:
    static constexpr int sheetWidth = 540;
    static constexpr int maximumDetailsHeight = 380;

    PresetReviewSheet(PresetsStore& store, const PendingPresetReview& review, QWidget* parent = nullptr);

    QLabel* intro() const { return intro_; }
    const std::vector<PresetTargetChip*>& chips() const { return chips_; }
    // Null when absent.
    PresetSymbolLabel* terminalWarning() const { return terminal_; }
    QWidget* details() const { return details_; }
    PresetSymbolLabel* riskCount() const { return riskCount_; }
    const std::vector<RiskLineView*>& lines() const { return lines_; }
    // The ignored items as listed, the "+ N" line last when there is one.
    const std::vector<QLabel*>& ignoredLines() const { return ignored_; }
    // In the order of the row: Cancel first.
    const std::vector<PillButton*>& buttons() const { return buttons_; }

private:
    QWidget* makeDetails(const PendingPresetReview& review, const PresetReviewPresentation& shown);
    QWidget* makeButtons(const PresetReviewPresentation& shown);

    PresetsStore& store_;
    QLabel* intro_;
    std::vector<PresetTargetChip*> chips_;
    PresetSymbolLabel* terminal_ = nullptr;
    QWidget* details_ = nullptr;
    PresetSymbolLabel* riskCount_ = nullptr;
    std::vector<RiskLineView*> lines_;
    std::vector<QLabel*> ignored_;
    std::vector<PillButton*> buttons_;
};

} // namespace kestrune

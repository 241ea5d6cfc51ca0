#pragma once

// The review of an imported configuration that holds something to look at before it replaces the
// one in use: the file, the apps it names, text it types into a terminal, every risky key, knob
// mode and routine step with where it lives, and a reminder that a copy of the current
// configuration stays stored. It decides nothing: its creator answers both buttons. Escape cancels;
// Return confirms nothing.

#include "VeskUI/Design/Views/Overlays.hpp"
#include "VeskUI/Services/PendingConfigurationImport.hpp"

#include <QWidget>
#include <functional>
#include <vector>

class QLabel;

namespace kestrune {

class AppServices;
class PillButton;
class PresetTargetChip;

// The review's lines, made a batch at a time as the list scrolls into them: a configuration can
// hold thousands. As tall as its lines, up to its cap, and shorter down to its floor when the sheet
// has less room, so that the sheet's buttons stay in it; its scroll bar always shows.
class ImportReviewLineList final : public LazyList {
    Q_OBJECT

public:
    static constexpr int maximumHeight = 520;
    static constexpr int minimumHeight = 96;

    // As wide as `width`.
    ImportReviewLineList(std::vector<ConfigurationReviewLine> lines, int width, QWidget* parent = nullptr);
    std::size_t builtRowCount() const;
    // The line's row, once it has been made.
    QWidget* row(std::size_t line) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QWidget* madeRow(int line) const;

    std::vector<ConfigurationReviewLine> lines_;
    mutable std::vector<QWidget*> rows_;
    int rowWidth_ = 0;
    LazyRowsModel* model_;
};

class ImportReviewSheet final : public QWidget {
    Q_OBJECT

public:
    static constexpr int sheetWidth = 540;

    // The services serve the apps' icons.
    ImportReviewSheet(AppServices& services, const PendingConfigurationImport& pending,
                      std::function<void()> onConfirm, std::function<void()> onCancel,
                      QWidget* parent = nullptr);

    QLabel* fileName() const { return fileName_; }
    // One per app, in the review's order.
    const std::vector<PresetTargetChip*>& chips() const { return chips_; }
    // Null when absent.
    QLabel* terminalWarning() const { return terminalWarning_; }
    QLabel* serverDictationLine() const { return serverDictation_; }
    QLabel* countLine() const { return countLine_; }
    ImportReviewLineList* lines() const { return lines_; }
    PillButton* cancelButton() const { return cancel_; }
    PillButton* confirmButton() const { return confirm_; }

private:
    QLabel* fileName_ = nullptr;
    std::vector<PresetTargetChip*> chips_;
    QLabel* terminalWarning_ = nullptr;
    QLabel* serverDictation_ = nullptr;
    QLabel* countLine_ = nullptr;
    ImportReviewLineList* lines_ = nullptr;
    PillButton* cancel_;
    PillButton* confirm_;
};

} // namespace kestrune

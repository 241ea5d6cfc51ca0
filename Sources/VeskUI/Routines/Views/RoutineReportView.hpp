#pragma once

// The report of one run, step by step: the summary on top, then a row per outcome with its status,
// the step's line, and the failure detail and command output where there are any. Every text of it
// comes from the run or the routine and is shown as plain text; the output can be selected and
// copied.

#include "VeskRules/Routines/RoutineReport.hpp"
#include "VeskRules/Routines/RoutineStep.hpp"

#include <QWidget>
#include <span>
#include <vector>

class QLabel;
class QPlainTextEdit;

namespace kestrune {

class SymbolMark;

class RoutineReportView final : public QWidget {
    Q_OBJECT

public:
    // Shows no more of the output than this many lines at once; the rest scrolls.
    static constexpr int outputLines = 4;

    struct Row {
        QWidget* row = nullptr;
        SymbolMark* status = nullptr;
        QLabel* line = nullptr;
        QLabel* detail = nullptr;         // none without a detail
        QPlainTextEdit* output = nullptr; // none without output
    };

    // `steps` are the routine's steps as the editor holds them now.
    RoutineReportView(const RoutineReport& report, std::span<const RoutineStep> steps,
                      QWidget* parent = nullptr);

    QLabel* summary() const { return summary_; }
    const std::vector<Row>& rows() const { return rows_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* summary_;
    std::vector<Row> rows_;
};

} // namespace kestrune

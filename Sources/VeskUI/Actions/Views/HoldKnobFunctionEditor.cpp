/*
 * Lays out the knob function groups in one column, each as a title over its radio rows, and
 * records row and function side by side as it goes. Everything is built once in the constructor; a
 * pick is passed on to the caller and leaves the marks here as they were.
 */
#include "VeskUI/Actions/Views/HoldKnobFunctionEditor.hpp"

#include "VeskRules/Knob/KnobFunctionGroup.hpp"
#include "VeskUI/Actions/Views/RadioRow.hpp"
#include "VeskUI/Design/Views/PanelPieces.hpp"

#include <QVBoxLayout>

namespace kestrune {

namespace {
constexpr int holdGroupSpacing = 8;
constexpr int holdRowSpacing = 1;
} // namespace

HoldKnobFunctionEditor::HoldKnobFunctionEditor(std::optional<KnobFunction> current,
                                               std::function<void(const KnobFunction&)> onPick,
                                               QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(holdGroupSpacing);
    for (KnobFunctionGroup group : allCases<KnobFunctionGroup>()) {
        auto* block = new QVBoxLayout;
        block->setSpacing(holdRowSpacing);
        block->addWidget(new PanelSectionTitle(qText(title(group)), this));
        for (const KnobFunction& function : functions(group)) {
            // With no current function, no row is marked.
            const bool isSelected = current && isSameKind(*current, function);
            // The callback holds its own copies, since `onPick` and `function` are gone by the
            // time of a click.
            auto* row = new RadioRow(
                qText(function.title()), std::string(function.symbolName()), isSelected,
                [onPick, function] { onPick(function); }, this);
            block->addWidget(row);
            // Pushed in step with offered_, so that rows_[i] offers offered_[i].
            rows_.push_back(row);
            offered_.push_back(function);
        }
        column->addLayout(block);
    }
}

} // namespace kestrune

#include "moc_HoldKnobFunctionEditor.cpp"

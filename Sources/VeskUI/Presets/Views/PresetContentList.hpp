#pragma once

// What a preset does once added, on its page: a two-column grid of the keys it assigns or colours,
// each with its cap, the action's symbol (in the warning colour when risky), what it does and the
// author's own label, then its knob; or the line that it only brings lights; then its light schemes.
// A view of the preset alone: no state, no action.

#include "VeskUI/Presets/PresetDetailPresentation.hpp"

#include <QWidget>
#include <vector>

class QLabel;

namespace kestrune {

class SymbolMark;

class PresetContentList final : public QWidget {
    Q_OBJECT

public:
    explicit PresetContentList(const PresetContentPresentation& content, QWidget* parent = nullptr);

    // In order; the knob's row is not among them.
    const std::vector<QWidget*>& keyRows() const { return keyRows_; }
    // The action symbols of the key rows, in the same order.
    const std::vector<SymbolMark*>& keySymbols() const { return keySymbols_; }
    // Null when absent.
    QWidget* knobRow() const { return knobRow_; }
    SymbolMark* knobSymbol() const { return knobSymbol_; }
    QWidget* lightsOnlyLine() const { return lightsOnly_; }
    const std::vector<QLabel*>& schemeNames() const { return schemes_; }

private:
    QWidget* makeKeyRow(const PresetContentPresentation::KeyRow& row);
    QWidget* makeKnobRow(const PresetContentPresentation::KnobRow& row);
    QWidget* makeSchemesRow(const std::vector<std::string>& names);

    std::vector<QWidget*> keyRows_;
    std::vector<SymbolMark*> keySymbols_;
    QWidget* knobRow_ = nullptr;
    SymbolMark* knobSymbol_ = nullptr;
    QWidget* lightsOnly_ = nullptr;
    std::vector<QLabel*> schemes_;
};

} // namespace kestrune

#pragma once

// The searchable list from which turning the knob gets its function: a search field over the knob
// functions in their sections, one row per function, the current kind marked. It only reports the
// chosen function; its host closes it and stores the choice.

#include "VeskRules/Knob/KnobRotation.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Knob/KnobFunctionPicking.hpp"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace kestrune {

class AnchoredPopup;
class InfoButton;
class PanelIconTile;
class SearchField;

// One function of the picker: its tile, title and, when it is the current kind, a check.
class KnobFunctionRow final : public ControlButton {
    Q_OBJECT

public:
    KnobFunctionRow(KnobFunction function, bool isSelected, QWidget* parent = nullptr);
    const KnobFunction& function() const { return function_; }
    bool isSelected() const { return isChecked(); }
    PanelIconTile* tile() const { return tile_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    KnobFunction function_;
    PanelIconTile* tile_;
};

class KnobFunctionPicker final : public QWidget {
    Q_OBJECT

public:
    using Pick = std::function<void(const KnobFunction&)>;
    // With a rotation only the kinds a new mode of it may take are offered; `current` marks its kind.
    KnobFunctionPicker(std::optional<KnobRotation> rotation, std::optional<KnobFunction> current, Pick onPick,
                       QWidget* parent = nullptr);

    SearchField* searchField() const { return search_; }
    // What is shown for the search text now: the sections, their rows in order, or the empty state.
    const std::vector<KnobPickerSection>& sections() const { return sections_; }
    const std::vector<KnobFunctionRow*>& rows() const { return rows_; }
    // The headers as drawn, in order.
    const std::vector<QString>& headers() const { return headers_; }
    // The row's hint button, when its function has a hint.
    InfoButton* hintButton(const KnobFunctionRow* row) const;
    // The empty state's sentence; empty while there are rows.
    QString emptyText() const { return emptyText_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showResult();
    void pickFirst();

    std::optional<KnobRotation> rotation_;
    std::optional<KnobFunction> current_;
    Pick onPick_;
    SearchField* search_;
    QVBoxLayout* content_;
    QWidget* result_ = nullptr;
    std::vector<KnobPickerSection> sections_;
    std::vector<KnobFunctionRow*> rows_;
    std::vector<std::pair<const KnobFunctionRow*, InfoButton*>> hints_;
    std::vector<QString> headers_;
    QString emptyText_;
};

// The picker in a popup under a control, made afresh (its search empty) each time it opens; it goes
// with its popup.
class KnobPickerPopover final {
public:
    KnobPickerPopover() = default;
    ~KnobPickerPopover();
    KnobPickerPopover(const KnobPickerPopover&) = delete;
    KnobPickerPopover& operator=(const KnobPickerPopover&) = delete;

    // Nothing while one is open.
    void open(QWidget* anchor, std::optional<KnobRotation> rotation, std::optional<KnobFunction> current,
              KnobFunctionPicker::Pick onPick);
    void close();
    // While open.
    KnobFunctionPicker* picker() const { return picker_; }

private:
    QPointer<AnchoredPopup> popup_;
    QPointer<KnobFunctionPicker> picker_;
};

} // namespace kestrune

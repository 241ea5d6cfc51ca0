#pragma once

#include "VeskUI/Design/Views/ChoiceItem.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace kestrune {

// One choice out of a list, in a menu behind a capsule showing the current one.
class MenuPicker final : public ControlButton {
    Q_OBJECT

public:
    MenuPicker(std::vector<ChoiceItem> items, std::string selection, QString label,
               std::function<void(const std::string&)> onSelect, QWidget* parent = nullptr);
    void setSelection(std::string selection);
    // The first item whose value is the selection.
    const ChoiceItem* current() const;
    QSize sizeHint() const override;
    // The menu's entries; the checked one is the current choice.
    QMenu* menu() const { return menu_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuildMenu();

    std::vector<ChoiceItem> items_;
    std::string selection_;
    std::function<void(const std::string&)> onSelect_;
    QMenu* menu_;
};

} // namespace kestrune

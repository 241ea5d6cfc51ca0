#pragma once

#include "VeskUI/Design/Views/ChoiceItem.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace kestrune {

// Choices side by side; the one equal to the selection is highlighted.
class ChoiceBar final : public QWidget {
    Q_OBJECT

public:
    ChoiceBar(std::vector<ChoiceItem> items, std::string selection, QString label,
              std::function<void(const std::string&)> onSelect, QWidget* parent = nullptr);
    void setSelection(std::string selection);
    QSize sizeHint() const override;
    // The segment buttons, in item order.
    const std::vector<ControlButton*>& segments() const { return segments_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutSegments();

    std::vector<ChoiceItem> items_;
    std::string selection_;
    std::vector<ControlButton*> segments_;
};

} // namespace kestrune

#pragma once

#include "VeskUI/Design/Views/ChoiceItem.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace kestrune {

// Choices side by side; the one equal to the selection is highlighted. Each segment shows its
// mark beside its title; where a segment is too narrow for one of them to do so at its full size,
// every segment shows its mark above its title instead, and the bar grows taller for it: a mode
// never reads shrunk or cut for want of a few pixels across.
class ChoiceBar final : public QWidget {
    Q_OBJECT

public:
    ChoiceBar(std::vector<ChoiceItem> items, std::string selection, QString label,
              std::function<void(const std::string&)> onSelect, QWidget* parent = nullptr);
    void setSelection(std::string selection);
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // The segment buttons, in item order.
    const std::vector<ControlButton*>& segments() const { return segments_; }
    // A segment's title as it is drawn at the bar's width, and whether the marks stand above the
    // titles there.
    FittedText shownTitle(std::size_t index) const;
    bool showsMarksAbove() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    double segmentWidth(int width) const;
    bool marksAbove(int width) const;
    void layoutSegments();

    std::vector<ChoiceItem> items_;
    std::string selection_;
    std::vector<ControlButton*> segments_;
};

} // namespace kestrune

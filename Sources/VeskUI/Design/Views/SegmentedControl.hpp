#pragma once

#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {

// A row of capsule segments, each a symbol and optionally a title; the one equal to the selection is
// highlighted and a press writes its value.
class SegmentedControl final : public QWidget {
    Q_OBJECT

public:
    struct Option {
        std::string value;
        QString title;
        std::string symbolName;
    };
    enum class Size { regular, navigation };
    SegmentedControl(std::vector<Option> options, std::string selection, bool showsTitles,
                     std::optional<double> segmentWidth, Size size,
                     std::function<void(const std::string&)> onSelect, QWidget* parent = nullptr);
    void setSelection(std::string selection);
    const std::string& selection() const { return selection_; }
    const std::vector<ControlButton*>& segments() const { return segments_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<Option> options_;
    std::string selection_;
    Size size_;
    std::vector<ControlButton*> segments_;
};

} // namespace kestrune

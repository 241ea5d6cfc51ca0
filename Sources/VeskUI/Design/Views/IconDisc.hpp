/*
 * Declares a display-only widget whose symbol, prominence, size and active state are set at
 * construction and have no setters.
 */
#pragma once

#include "VeskUI/Design/ControlStyles.hpp"

#include <QWidget>
#include <string>

namespace kestrune {

// The icon button's face without the button.
class IconDisc final : public QWidget {
    Q_OBJECT

public:
    IconDisc(std::string symbolName, IconProminence prominence, double size, bool isActive,
             QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string symbolName_;
    IconProminence prominence_;
    double size_;
    // Picks the plate look that a button shows under the pointer.
    bool isActive_;
};

} // namespace kestrune

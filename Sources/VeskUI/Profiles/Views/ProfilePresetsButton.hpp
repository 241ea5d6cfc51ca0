#pragma once

// The capsule at the end of the profile bar that opens the presets library: a grid symbol and
// "Presets", brighter on a filled capsule while the pointer is over it.

#include "VeskUI/Design/Views/Kit.hpp"

#include <functional>

namespace kestrune {

class ProfilePresetsButton final : public ControlButton {
    Q_OBJECT

public:
    explicit ProfilePresetsButton(std::function<void()> action, QWidget* parent = nullptr);
    bool isHovering() const { return controlState().isHovered; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    QFont labelFont() const;
};

} // namespace kestrune

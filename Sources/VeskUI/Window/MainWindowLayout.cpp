#include "VeskUI/Window/MainWindowLayout.hpp"

#include <algorithm>

namespace kestrune {

namespace {

// Points around and between the pieces of the keyboard tab.
struct MainWindowSpacing {
    static constexpr double side = 24;
    static constexpr double aboveKeyboard = 58;
    static constexpr double keyboardToSwitch = 14;
    static constexpr double switchHeight = 32;
    static constexpr double switchToPanel = 10;
    static constexpr double belowPanel = 20;
    static constexpr double fixedHeight =
        aboveKeyboard + keyboardToSwitch + switchHeight + switchToPanel + belowPanel;
    // The height kept for the side panel when the unit is chosen.
    static constexpr double keptPanelHeight = 320;
    // The height the unit is measured against never falls below this: in a low window the keyboard
    // stays readable and the panel gives way.
    static constexpr double leastKeyboardHeight = 230;
};

} // namespace

MainWindowLayout::MainWindowLayout(ItemSize areaSize, const KeyboardLayout& layout, double panelNeed) {
    using S = MainWindowSpacing;
    const double w = layout.width();
    const double h = layout.height();
    const double available = std::max(areaSize.width - 2 * S::side, 0.0);
    const double unitFromWidth = available / (w + 0.9);
    const double keyboardRoom =
        std::max(areaSize.height - S::fixedHeight - S::keptPanelHeight, S::leastKeyboardHeight);
    // What the panel would lack beside a keyboard that big, the keyboard gives up.
    const double panelShortfall =
        std::max(panelNeed - std::max(areaSize.height - S::fixedHeight - keyboardRoom, 0.0), 0.0);
    const double unitFromHeight = (keyboardRoom - panelShortfall) / (h + 1.1);
    const double unit = std::clamp(std::min(unitFromWidth, unitFromHeight), minUnit, maxUnit);
    metrics = {unit, w, h};

    const double keyboardWidth = (w + 0.9) * unit;
    const double keyboardHeight = (h + 0.9) * unit + 0.2 * unit;
    keyboardFrame = {(areaSize.width - keyboardWidth) / 2, S::aboveKeyboard, keyboardWidth, keyboardHeight};
    switchFrame = {S::side, keyboardFrame.maxY() + S::keyboardToSwitch, available, S::switchHeight};
    const double panelY = switchFrame.maxY() + S::switchToPanel;
    panelFrame = {S::side, panelY, available,
                  std::max({areaSize.height - panelY - S::belowPanel, panelNeed, 0.0})};
}

double MainWindowLayout::leastHeight(const KeyboardLayout& layout, double panelNeed) {
    using S = MainWindowSpacing;
    return S::fixedHeight + (layout.height() + 1.1) * minUnit + panelNeed;
}

} // namespace kestrune

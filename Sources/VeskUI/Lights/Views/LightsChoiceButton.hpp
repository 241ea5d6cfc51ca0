#pragma once

// A button of the lights panel that stands for one choice: the effect, colour or theme in use is
// checked, which assistive technologies read as selected. A click never checks it by itself; the
// store's state does, so a refused choice leaves the mark where it was.

#include "VeskUI/Design/Views/Kit.hpp"

namespace kestrune {

class LightsChoiceButton : public ControlButton {
    Q_OBJECT

public:
    explicit LightsChoiceButton(QWidget* parent = nullptr);

protected:
    void nextCheckState() override;
};

} // namespace kestrune

/*
 * Makes the button checkable while leaving its check mark to be set from code.
 */
#include "VeskUI/Lights/Views/LightsChoiceButton.hpp"

namespace kestrune {

LightsChoiceButton::LightsChoiceButton(QWidget* parent)
    : ControlButton(parent) {
    setCheckable(true);
}

void LightsChoiceButton::nextCheckState() {}

} // namespace kestrune

#include "moc_LightsChoiceButton.cpp"

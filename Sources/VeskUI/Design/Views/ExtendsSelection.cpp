/*
 * Reads the keyboard as it is at the call, not as the last event left it.
 */
#include "VeskUI/Design/Views/ExtendsSelection.hpp"

#include <QGuiApplication>

namespace kestrune {

bool extendsSelection() {
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    return held.testFlag(Qt::ShiftModifier) || held.testFlag(Qt::ControlModifier);
}

} // namespace kestrune

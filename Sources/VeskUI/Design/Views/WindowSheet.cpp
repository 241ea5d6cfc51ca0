#include "VeskUI/Design/Views/WindowSheet.hpp"

#include "VeskUI/Design/Views/WindowDim.hpp"

namespace kestrune {

WindowSheet::WindowSheet(QWidget* window, const QString& title)
    : QDialog(window, Qt::Sheet)
    , succession_(new FocusSuccession(this)) {
    setWindowModality(Qt::WindowModal);
    setWindowTitle(title);
}

WindowSheet::~WindowSheet() {
    lift();
}

bool WindowSheet::focusNextPrevChild(bool next) {
    // Qt moves the focus on from a control it hides: its successor is chosen once the change is made.
    if (succession_->awaits(focusWidget())) {
        return true;
    }
    return QDialog::focusNextPrevChild(next);
}

void WindowSheet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Laid into another view (a design screen draws it so), it has no window of its own to dim.
    if (!dim_ && isWindow() && parentWidget() != nullptr) {
        dim_ = new WindowDim(parentWidget()->window());
    }
}

void WindowSheet::hideEvent(QHideEvent* event) {
    lift();
    QDialog::hideEvent(event);
}

void WindowSheet::lift() {
    // The window may already be going, with its children: the pointer then is empty.
    delete dim_.data();
}

} // namespace kestrune

#include "moc_WindowSheet.cpp"

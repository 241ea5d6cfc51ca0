#include "VeskUI/Design/Views/MultiLineField.hpp"

#include <QKeyEvent>
#include <QMetaMethod>

namespace kestrune {

namespace {

bool isCommitKey(const QKeyEvent& event) {
    return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
           (event.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

} // namespace

MultiLineField::MultiLineField(const QString& text, QWidget* parent)
    : QPlainTextEdit(text, parent) {
    setTabChangesFocus(true);
}

bool MultiLineField::commitsHere(const QKeyEvent& event) const {
    return isCommitKey(event) && isSignalConnected(QMetaMethod::fromSignal(&MultiLineField::committed));
}

bool MultiLineField::event(QEvent* event) {
    // A field that applies its own text keeps Ctrl+Return from its window's shortcuts.
    if (event->type() == QEvent::ShortcutOverride && commitsHere(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QPlainTextEdit::event(event);
}

void MultiLineField::keyPressEvent(QKeyEvent* event) {
    if (commitsHere(*event)) {
        emit committed();
    } else if (isCommitKey(*event)) {
        event->ignore();
    } else {
        QPlainTextEdit::keyPressEvent(event);
    }
}

} // namespace kestrune

#include "moc_MultiLineField.cpp"

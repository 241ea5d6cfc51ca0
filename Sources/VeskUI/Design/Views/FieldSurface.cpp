/*
 * Draws the background of one-line fields and strips a line editor of its own, so that the editor
 * can lie on it. Both follow the theme through the shared notifier: the surface only repaints,
 * since it reads the theme at each paint, while the editor's palette holds copies of the tones and
 * has to be set again.
 */
#include "VeskUI/Design/Views/FieldSurface.hpp"

#include "VeskUI/Design/Palette.hpp"

#include <QLineEdit>
#include <QPainter>

namespace kestrune {

void styleFieldEditor(QLineEdit* editor, const Theme::TextStyle& style) {
    editor->setFrame(false);
    editor->setFont(fontOf(style, editor));
    editor->setAttribute(Qt::WA_MacShowFocusRect, false);
    editor->setStyleSheet(QStringLiteral("background: transparent;"));
    // The typed text and the prompt take the theme's tones, not the desktop's.
    const auto applyTones = [editor] {
        // Starts from the editor's present palette, so that the roles not set here stay as they
        // are.
        QPalette tones = editor->palette();
        tones.setColor(QPalette::Text, colorOf(Palette::textPrimary()));
        tones.setColor(QPalette::PlaceholderText, colorOf(Palette::textTertiary()));
        editor->setPalette(tones);
    };
    applyTones();
    // With the editor as its context, the connection ends when the editor is destroyed, and the
    // captured pointer is not used after that.
    QObject::connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, editor, applyTones);
}

FieldSurface::FieldSurface(QWidget* parent)
    : QWidget(parent) {
    setMinimumHeight(36);
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void FieldSurface::setInvalid(bool isInvalid) {
    isInvalid_ = isInvalid;
    update();
}

void FieldSurface::setLit(bool isLit) {
    isLit_ = isLit;
    update();
}

void FieldSurface::paintEvent(QPaintEvent*) {
    const ResolvedTheme theme = Palette::theme();
    const FieldBorder border = fieldBorder(isInvalid_, isLit_, theme);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedPath(rect(), 8), colorOf(theme.overlays.fill));
    strokeInside(painter, roundedPath(rect(), 8), colorOf(border.tone), border.width);
}

} // namespace kestrune

#include "moc_FieldSurface.cpp"

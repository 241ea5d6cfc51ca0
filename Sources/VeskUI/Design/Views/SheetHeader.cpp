/*
 * Lays a title, an optional accessory and a close button out in one row, and brings a click and
 * the Escape key together on the same close callback.
 */
#include "VeskUI/Design/Views/SheetHeader.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"

#include <QHBoxLayout>
#include <QShortcut>

namespace kestrune {

SheetHeader::SheetHeader(QString title, std::function<void()> onClose, QWidget* accessory, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* label = oneLineLabel(title, Theme::Typography::title, Palette::textPrimary, this);
    label->setAccessibleName(title);
    // The stretch of 1 gives the title the spare width, which pushes the accessory and the button
    // to the trailing edge.
    layout->addWidget(label, 1);
    layout->addSpacing(12);
    if (accessory) {
        layout->addWidget(accessory);
    }
    close_ = new IconButton("xmark", qTranslated("Fechar"), IconProminence::quiet(), 28);
    close_->setFixedSize(28, 28);
    layout->addWidget(close_);
    connect(close_, &QAbstractButton::clicked, this, [onClose] { onClose(); });
    // The close button is the sheet's cancel action.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WindowShortcut);
    // Escape clicks the button instead of calling onClose itself, so a disabled button holds the
    // key back too.
    connect(escape, &QShortcut::activated, close_, &QAbstractButton::click);
}

} // namespace kestrune

#include "moc_SheetHeader.cpp"

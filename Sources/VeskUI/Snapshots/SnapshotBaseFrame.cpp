/*
 * Places the content by the given alignment and fills the frame behind it with the base colour,
 * read again at each paint so that a theme change needs only a repaint.
 */
#include "VeskUI/Snapshots/SnapshotBaseFrame.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/AppTheme.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QPainter>
#include <QVBoxLayout>

namespace kestrune {

SnapshotBaseFrame::SnapshotBaseFrame(QWidget* content, Qt::Alignment alignment, QWidget* parent)
    : QWidget(parent) {
    // Qt's own widgets inside (scroll bars, menus) take the theme's colours too.
    applyAppTheme(this);
    // QWidget::update has several overloads; this picks the one without arguments.
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content, 1, alignment);
}

void SnapshotBaseFrame::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), colorOf(Palette::base()));
}

} // namespace kestrune

#include "moc_SnapshotBaseFrame.cpp"

/*
 * Puts list rows into a quiet scroll area and drops them without deleting them on the spot.
 */
#include "VeskUI/KeySchemes/Views/SchemeListRows.hpp"

#include "VeskUI/Design/Views/PanelPieces.hpp"

#include <QScrollArea>
#include <QVBoxLayout>

namespace kestrune::SchemeListRows {

QVBoxLayout* add(QVBoxLayout* column, QWidget* owner, int spacing) {
    auto* rows = new QWidget;
    auto* rowsColumn = new QVBoxLayout(rows);
    rowsColumn->setContentsMargins(0, 0, 0, 0);
    rowsColumn->setSpacing(spacing);
    // New rows go before this stretch, which takes the spare height below them and keeps them at
    // the top.
    rowsColumn->addStretch(1);
    QScrollArea* scroller = quietScrollArea(rows, owner);
    showScrollBarWhenNeeded(scroller);
    column->addWidget(scroller, 1);
    return rowsColumn;
}

void drop(QWidget* row) {
    row->hide();
    row->deleteLater();
}

} // namespace kestrune::SchemeListRows

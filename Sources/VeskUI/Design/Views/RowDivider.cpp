/*
 * Lays out one Hairline with an inset on the left.
 */
#include "VeskUI/Design/Views/RowDivider.hpp"

#include "VeskUI/Design/Views/Hairline.hpp"

#include <QHBoxLayout>

namespace kestrune {

RowDivider::RowDivider(QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    // 58 is SectionRow's left margin of 14, its tile of 32 and its spacing of 12.
    layout->setContentsMargins(58, 0, 0, 0);
    layout->addWidget(new Hairline);
}

} // namespace kestrune

#include "moc_RowDivider.cpp"

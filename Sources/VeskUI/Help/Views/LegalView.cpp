/*
 * Builds the sheet of legal notices in the constructor and keeps no state that changes later. Each
 * entry of legalNoticeRows becomes a row with a symbol tile and a wrapping label, stacked on one
 * card under the header. The width is fixed first and the height is worked out from it last, once
 * all rows are in the layout.
 */
#include "VeskUI/Help/Views/LegalView.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/AppTheme.hpp"
#include "VeskUI/Design/Views/Card.hpp"
#include "VeskUI/Design/Views/Hairline.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/SheetHeader.hpp"
#include "VeskUI/Design/Views/SymbolTile.hpp"
#include "VeskUI/Help/LegalNotice.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kestrune {

namespace {

// The row starts without a parent; adding it to the card's layout hands it over to the card.
QWidget* legalNoticeRowView(const LegalNoticeRow& notice) {
    auto* row = new QWidget;
    const QString text = qTranslated(notice.text);
    // One element for assistive technologies: the tile says nothing the text does not.
    row->setAccessibleName(text);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(12);
    layout->addWidget(new SymbolTile(std::string(notice.symbolName), Palette::accentBright(), 30), 0,
                      Qt::AlignTop);
    QLabel* label = themedLabel(text, Theme::Typography::body, &Palette::textPrimary, row);
    // Wrapping makes the row's height depend on its width, which the height worked out at the end
    // of the constructor relies on.
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    layout->addWidget(label, 1);
    return row;
}

} // namespace

LegalView::LegalView(std::function<void()> onClose, QWidget* parent)
    : QWidget(parent) {
    setFixedWidth(sheetWidth);
    applyAppTheme(this);
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    header_ = new SheetHeader(qTranslated("Avisos legais"), std::move(onClose));
    column->addWidget(header_);
    auto* card = new Card(0);
    auto* rows = new QVBoxLayout(card);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (const LegalNoticeRow& notice : legalNoticeRows) {
        // rows_ is empty only for the first notice, so lines fall between rows and not above the
        // first: three notices would get two.
        if (!rows_.empty()) {
            rows->addWidget(new Hairline(Qt::Horizontal, card));
        }
        rows_.push_back(legalNoticeRowView(notice));
        rows->addWidget(rows_.back());
    }
    column->addWidget(card);
    column->addStretch(1);
    // As tall as the notices need at this width: they wrap, and are never cut.
    setFixedHeight(column->heightForWidth(sheetWidth));
}

} // namespace kestrune

#include "moc_LegalView.cpp"

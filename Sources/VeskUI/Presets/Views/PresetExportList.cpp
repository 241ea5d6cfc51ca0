/*
 * Lays out, once in the constructor, a caution line above a scroll box of limited height with one
 * row per manifest item. A row runs from the symbol of the item's kind through its optional place
 * to its text and, for some addresses, a warning mark. Each pass of the loop adds one entry to
 * `rows_`, `texts_` and `warnings_`, so an index means the same item in all three. Nothing is
 * updated later: another manifest needs another widget.
 */
#include "VeskUI/Presets/Views/PresetExportList.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Presets/PresetDetailPresentation.hpp"
#include "VeskUI/Presets/Views/PresetRiskViews.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr int exportSymbolWidth = 22;
// A minimum, not a fixed width: a place up to 28 wide starts its text at 22 + 12 + 28 + 12 = 74, a
// wider one pushes its text further right, and a row without a place starts its text at 34.
constexpr int exportPlaceWidth = 28;

} // namespace

PresetExportList::PresetExportList(const PresetExportManifest& manifest, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new PresetSymbolLabel("exclamationmark.triangle",
                                            qTranslated("Pode levar textos, links e nomes de Atalhos seus"),
                                            Theme::Typography::caption, &Palette::warning, this));
    auto* list = new QWidget;
    auto* items = new QVBoxLayout(list);
    items->setContentsMargins(0, 0, 0, 0);
    items->setSpacing(8);
    for (const PresetExportItem& item : manifest.items) {
        const PresetExportItemLook& look = PresetExportItemLook::of(item.kind);
        auto* row = new QWidget(list);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(12);
        auto* symbol = new SymbolMark(std::string(look.symbolName), Theme::Typography::body.size,
                                      &Palette::accentBright, row);
        symbol->setFixedWidth(exportSymbolWidth);
        line->addWidget(symbol, 0, Qt::AlignTop);
        QStringList spoken{qTranslated(look.spokenWord)};
        if (item.place) {
            QLabel* place =
                themedLabel(qText(*item.place), Theme::Typography::footnote, &Palette::textTertiary, row);
            place->setMinimumWidth(exportPlaceWidth);
            line->addWidget(place, 0, Qt::AlignTop);
            spoken << qText(*item.place);
        }
        QLabel* text = themedLabel(qText(PresetExportItemLook::shownText(item)),
                                   Theme::Typography::caption.designed(ProfileTypeDesign::monospaced),
                                   &Palette::textPrimary, row);
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // Ignored keeps a long address from widening the row. A fresh policy starts without
        // height-for-width, which the word wrap had switched on, so it is set again; without it
        // the layout would not reserve the height of the wrapped lines.
        QSizePolicy wrapping(QSizePolicy::Ignored, QSizePolicy::Preferred);
        wrapping.setHeightForWidth(true);
        text->setSizePolicy(wrapping);
        line->addWidget(text, 1);
        spoken << qText(PresetExportItemLook::shownText(item));
        const bool warns = item.hasQuery || item.hasCredentials;
        if (warns) {
            line->addWidget(new SymbolMark("exclamationmark.triangle", Theme::Typography::caption.size,
                                           &Palette::warning, row),
                            0, Qt::AlignTop);
        }
        // Read out as one element.
        row->setAccessibleName(spoken.join(QStringLiteral(", ")));
        items->addWidget(row);
        rows_.push_back(row);
        texts_.push_back(text);
        // Stored for rows without a mark as well, to keep the three vectors in step.
        warnings_.push_back(warns);
    }
    // Takes the spare height, so a few rows stay together at the top.
    items->addStretch(1);
    column->addWidget(new PresetScrollBox(list, maximumListHeight, this));
}

} // namespace kestrune

#include "moc_PresetExportList.cpp"

#include "VeskUI/Design/Views/SectionRow.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/InfoButton.hpp"
#include "VeskUI/Design/Views/SymbolTile.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kestrune {

SectionRow::SectionRow(std::string symbolName, Tone tint, QString title, std::optional<QString> subtitle,
                       std::optional<QString> info, QWidget* trailing, QWidget* parent)
    : QWidget(parent) {
    setMinimumHeight(52);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(12);
    layout->addWidget(new SymbolTile(std::move(symbolName), tint, 32), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // A title or a subtitle that does not fit beside its control goes onto another line rather than
    // being cut: a subtitle may say when a control can be used again.
    texts->addWidget(wrappingLabel(title, Theme::Typography::body, Palette::textPrimary, this));
    if (subtitle) {
        texts->addWidget(wrappingLabel(*subtitle, Theme::Typography::caption, Palette::textSecondary, this));
    }
    layout->addLayout(texts, 1);
    if (info) {
        auto* button = new InfoButton(*info);
        button->nameAfter(title);
        layout->addWidget(button, 0, Qt::AlignVCenter);
    }
    layout->addSpacing(12);
    if (trailing) {
        layout->addWidget(trailing, 0, Qt::AlignVCenter);
    }
}

} // namespace kestrune

#include "moc_SectionRow.cpp"

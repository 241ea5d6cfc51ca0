/*
 * Stacks rows on a card under a heading that a page can switch off for the cards inside it. The
 * switch is a dynamic property on the page widget: setting it refreshes the cards already there,
 * and a card looks it up through its ancestors again when it is shown.
 */
#include "VeskUI/Design/Views/SectionCard.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Card.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/InfoButton.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr const char* headingsProperty = "kestruneShowsSectionHeadings";

} // namespace

void setShowsSectionHeadings(QWidget* page, bool shows) {
    page->setProperty(headingsProperty, shows);
    for (SectionCard* card : page->findChildren<SectionCard*>()) {
        card->refreshHeading();
    }
}

bool showsSectionHeadings(const QWidget* widget) {
    // The nearest widget that has the property decides, starting with the given one: a panel set
    // to true inside a page set to false shows its headings. An unset property reads as an invalid
    // QVariant, which differs from false.
    for (; widget; widget = widget->parentWidget()) {
        const QVariant shows = widget->property(headingsProperty);
        if (shows.isValid()) {
            return shows.toBool();
        }
    }
    return true;
}

SectionCard::SectionCard(std::optional<QString> title, std::optional<QString> info, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    if (title) {
        heading_ = new QWidget;
        auto* row = new QHBoxLayout(heading_);
        row->setContentsMargins(4, 0, 0, 0);
        row->setSpacing(4);
        QLabel* label = plainLabel(*title, Theme::Typography::headline, Palette::textSecondary(), this);
        label->setAccessibleName(*title);
        row->addWidget(label);
        if (info) {
            auto* button = new InfoButton(*info);
            button->nameAfter(*title);
            row->addWidget(button);
        }
        row->addStretch();
        layout->addWidget(heading_);
    }
    auto* card = new Card(0);
    rows_ = new QVBoxLayout(card);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(0);
    layout->addWidget(card);
}

void SectionCard::addRow(QWidget* row) {
    // The layout belongs to the card, so the row becomes the card's child and is deleted with it.
    rows_->addWidget(row);
}

bool SectionCard::isHeadingShown() const {
    return heading_ && showsSectionHeadings(this);
}

void SectionCard::refreshHeading() {
    if (heading_) {
        heading_->setVisible(isHeadingShown());
    }
}

void SectionCard::showEvent(QShowEvent* event) {
    // Covers a card that was added to its page after the property was set.
    refreshHeading();
    QWidget::showEvent(event);
}

} // namespace kestrune

#include "moc_SectionCard.cpp"

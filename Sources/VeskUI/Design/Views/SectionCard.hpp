#pragma once

#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QWidget>
#include <optional>

class QVBoxLayout;

namespace kestrune {

// Whether a page shows the headings of the cards inside it; set on an ancestor.
void setShowsSectionHeadings(QWidget* page, bool shows);
bool showsSectionHeadings(const QWidget* widget);

// The rows of one section on a card, under an optional heading with an optional info button.
class SectionCard final : public QWidget {
    Q_OBJECT

public:
    SectionCard(std::optional<QString> title, std::optional<QString> info, QWidget* parent = nullptr);
    void addRow(QWidget* row);
    // Shown only when the card has a title and its page shows headings.
    bool isHeadingShown() const;
    void refreshHeading();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* heading_ = nullptr;
    QVBoxLayout* rows_;
};

} // namespace kestrune

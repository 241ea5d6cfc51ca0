/*
 * Sets a lamp beside a caption and fills both from the summary given to the constructor. The badge
 * has no way to take another summary, so a different status needs a new badge.
 */
#include "VeskUI/Device/Views/StatusBadge.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/StatusLamp.hpp"
#include "VeskUI/Services/StatusPresentation.hpp"

#include <QHBoxLayout>
#include <QLabel>

namespace kestrune {

StatusBadge::StatusBadge(AppStatus::Summary summary, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // Made without a parent, like the label: addWidget() hands both to the badge, which already
    // owns the layout.
    lamp_ = new StatusLamp(tone(summary, Palette::theme()), 8, summary != AppStatus::Summary::deviceMissing);
    // Qualified because the member title() would hide the free function here.
    title_ = new QLabel(qTranslated(kestrune::title(summary)));
    title_->setTextFormat(Qt::PlainText);
    title_->setFont(fontOf(Theme::Typography::caption, this));
    QPalette colours = title_->palette();
    colours.setColor(QPalette::WindowText, colorOf(Palette::textSecondary()));
    title_->setPalette(colours);
    layout->addWidget(lamp_, 0, Qt::AlignVCenter);
    layout->addWidget(title_, 0, Qt::AlignVCenter);
    // One element for assistive technologies: the lamp says nothing of its own.
    setAccessibleName(title_->text());
}

QString StatusBadge::title() const {
    return title_->text();
}

} // namespace kestrune

#include "moc_StatusBadge.cpp"

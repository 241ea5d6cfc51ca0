/*
 * Shows a vector of apps as a searchable list. The list widget knows its items as indexes below
 * the app count, and the callbacks given to it turn an index back into an app for the search text,
 * the selected state, the pick and the row. They read the vector this view holds, so it is filled
 * before the list is made and keeps its order and length from then on.
 */
#include "VeskUI/Actions/Views/AppPickerView.hpp"

#include "VeskUI/Actions/Views/KeycapGlyphView.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/PickerPopoverContent.hpp"
#include "VeskUI/Services/AppServices.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr double appRowIconSize = 28;
constexpr int appRowSpacing = 10;
constexpr int appGap = 8;

// The row has no parent when it is returned, so the receiver has to place it or delete it.
QWidget* appRow(const AppReference& app, const AppServices& services,
                const std::optional<std::string>& note) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new MainAppIcon(services.iconForBundleID(app.bundleID), app.name, appRowIconSize, row),
                      0, Qt::AlignVCenter);
    layout->addSpacing(appRowSpacing);
    // A long name gives way to the note, which keeps its whole width.
    QLabel* name = oneLineLabel(qText(app.name), Theme::Typography::body, Palette::textPrimary, row);
    name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    layout->addWidget(name, 0, Qt::AlignVCenter);
    // With no note, the one gap at the end takes all the spare width, which holds the name next to
    // the icon.
    const auto flexibleGap = [layout] {
        layout->addSpacerItem(new QSpacerItem(appGap, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    };
    if (note) {
        // The free width lies half before the note and half after it, where the check mark goes.
        flexibleGap();
        QLabel* noteLabel =
            themedLabel(qText(*note), Theme::Typography::footnote, Palette::textSecondary, row);
        noteLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        layout->addWidget(noteLabel, 0, Qt::AlignVCenter);
    }
    flexibleGap();
    row->setAccessibleName(qText(app.name));
    return row;
}

} // namespace

AppPickerView::AppPickerView(QString title, std::vector<AppReference> apps, AppServices& services, Note note,
                             std::optional<std::string> selectedBundleID,
                             std::function<void(const AppReference&)> onPick, QWidget* parent)
    : QWidget(parent)
    , apps_(std::move(apps)) {
    // Calling an empty std::function throws, and the row callback calls `note` without a test.
    if (!note) {
        note = [](const AppReference&) { return std::optional<std::string>(); };
    }
    // With no selected identifier nothing is marked, since an empty optional equals no string.
    // `services` is captured by reference and used whenever a row is made, so it has to outlive
    // the list.
    list_ = new PickerPopoverContent(
        std::move(title), qTranslated("Buscar app"), apps_.size(),
        {.searchText = [this](std::size_t item) { return apps_[item].name; },
         .isSelected =
             [this, selectedBundleID](std::size_t item) { return selectedBundleID == apps_[item].bundleID; },
         .onPick = [this, onPick = std::move(onPick)](std::size_t item) { onPick(apps_[item]); },
         .row = [this, &services,
                 note](std::size_t item) { return appRow(apps_[item], services, note(apps_[item])); }},
        this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
}

} // namespace kestrune

#include "moc_AppPickerView.cpp"

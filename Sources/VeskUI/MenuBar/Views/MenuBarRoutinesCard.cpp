/*
 * Builds the card of routines from the store and builds it again whole when the configuration, the
 * running routine or the last report changes. No row is updated in place: a button only calls the
 * store, and the store's change brings the new rows. Rows therefore keep no state of their own
 * between builds.
 */
#include "VeskUI/MenuBar/Views/MenuBarRoutinesCard.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Hairline.hpp"
#include "VeskUI/Design/Views/IconButton.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/SectionCard.hpp"
#include "VeskUI/MenuBar/MenuBarRoutines.hpp"
#include "VeskUI/Routines/RoutinesStore.hpp"
#include "VeskUI/Routines/RoutinesStrings.hpp"
#include "VeskUI/Routines/Views/RoutineMark.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr double routineMarkSize = 21;
constexpr int routineMarkFrame = 30;
// Lines the divider up with the texts of a row: 12 of margin, 30 of mark frame and 12 of spacing
// make 54. Change it together with those values in `row`.
constexpr int routineDividerIndent = 54;

} // namespace

// The callback given to `body_` runs only on a rebuild, so the first one waits for the
// constructor's body, when the members are in place.
MenuBarRoutinesCard::MenuBarRoutinesCard(RoutinesStore& store, QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , body_(this, [this](QWidget& body, QVBoxLayout& rows) { build(body, rows); }) {
    body_.rebuild();
    const auto again = [this](const auto&) { body_.rebuild(); };
    subscriptions_.push_back(store_.configuration().observe(again));
    subscriptions_.push_back(store_.runs().runningRoutineID.observe(again));
    subscriptions_.push_back(store_.runs().lastReport.observe(again));
}

void MenuBarRoutinesCard::build(QWidget& body, QVBoxLayout& rows) {
    auto* card = new SectionCard(qTranslated(RoutinesStrings::routines), std::nullopt, &body);
    rows.addWidget(card);
    const MenuBarRoutinesLogic::Listing listing =
        MenuBarRoutinesLogic::listing(store_.configuration().value().routines);
    for (const Routine& routine : listing.routines) {
        // Comparing addresses finds the first routine, which works only while the loop variable is
        // a reference into the listing. The first row gets no divider, so three routines have two.
        // An empty listing never reaches `front`.
        if (&routine != &listing.routines.front()) {
            auto* divider = new QWidget;
            auto* indent = new QHBoxLayout(divider);
            indent->setContentsMargins(routineDividerIndent, 0, 0, 0);
            indent->addWidget(new Hairline);
            card->addRow(divider);
        }
        card->addRow(row(routine));
    }
    if (listing.hiddenCount > 0) {
        card->addRow(new Hairline);
        QLabel* more = oneLineLabel(qText(L10n::tr(RoutinesStrings::moreInWindow, listing.hiddenCount)),
                                    Theme::Typography::caption, Palette::textSecondary);
        more->setContentsMargins(12, 8, 12, 8);
        card->addRow(more);
    }
}

// The status decides the caption, its tint and which button the row gets, all from the run store's
// values at the time of the build.
QWidget* MenuBarRoutinesCard::row(const Routine& routine) {
    const RoutineRunStore& runs = store_.runs();
    const MenuBarRoutinesLogic::Status status =
        MenuBarRoutinesLogic::status(routine, runs.runningRoutineID.value(), runs.lastReport.value());
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(12, 8, 12, 8);
    line->setSpacing(12);

    auto* markFrame = new QWidget(row);
    markFrame->setFixedWidth(routineMarkFrame);
    auto* centred = new QHBoxLayout(markFrame);
    centred->setContentsMargins(0, 0, 0, 0);
    centred->addWidget(new RoutineMark(routine, routineMarkSize, markFrame), 0, Qt::AlignCenter);
    line->addWidget(markFrame);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    const QString name = qText(routine.displayName());
    texts->addWidget(oneLineLabel(name, Theme::Typography::body.weighted(Theme::FontWeight::medium),
                                  Palette::textPrimary, row));
    texts->addWidget(oneLineLabel(qText(status.detail()), Theme::Typography::caption, status.tint(), row));
    line->addLayout(texts, 1);

    IconButton* button = nullptr;
    if (status.kind() == MenuBarRoutinesLogic::Status::Kind::running) {
        button = new IconButton("stop.fill", qTranslated(RoutinesStrings::stopRoutine),
                                IconProminence::tinted(Palette::warning()), 28, row);
        // Stopping names no routine, as the store knows which one is running.
        connect(button, &QAbstractButton::clicked, this, [this] { store_.stopRoutine(); });
    } else {
        button = new IconButton("play.fill", qText(L10n::tr(RoutinesStrings::run, routine.displayName())),
                                IconProminence::quiet(), 28, row);
        // While the store reports a run, the other rows keep their play button but cannot start a
        // second routine.
        button->setEnabled(!runs.isRunning());
        // The routine is captured by copy, because the listing it comes from is local to `build`
        // and gone before a click.
        connect(button, &QAbstractButton::clicked, this, [this, routine] { store_.runRoutine(routine); });
    }
    line->addWidget(button, 0, Qt::AlignVCenter);
    row->setAccessibleName(name);
    return row;
}

} // namespace kestrune

#include "moc_MenuBarRoutinesCard.cpp"

/*
 * Lays out the panel as one column that is built anew from current values rather than patched.
 * body_ calls build(), which stacks the header, the callouts, the context card, the routines card
 * if there are routines, and the commands. The constructor observes the live values, and a change
 * asks body_ for another build. The buttons leave the widgets alone: they act on the live state, a
 * service or the store, and the panel follows once an observed value changes.
 */
#include "VeskUI/MenuBar/Views/MenuBarContentView.hpp"

#include "Platform/Time/Clock.hpp"
#include "VeskRules/Battery/BatteryRules.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/AppIconView.hpp"
#include "VeskUI/Design/Views/AppTheme.hpp"
#include "VeskUI/Design/Views/Callout.hpp"
#include "VeskUI/Design/Views/IconButton.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/SectionCard.hpp"
#include "VeskUI/Design/Views/WindowBackdrop.hpp"
#include "VeskUI/Device/BatteryText.hpp"
#include "VeskUI/Device/Views/StatusBadge.hpp"
#include "VeskUI/MenuBar/MenuBarStore.hpp"
#include "VeskUI/MenuBar/Views/MenuBarContextCard.hpp"
#include "VeskUI/Services/AppServices.hpp"
#include "VeskUI/Settings/Views/PermissionViews.hpp"
#include "VeskUI/Settings/Views/QuitShortcut.hpp"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace kestrune {

namespace {

// The pause button's short word, drawn rather than a label: the button's title says it already, so
// assistive technologies find nothing here.
class CommandWord final : public QWidget {
public:
    CommandWord(QString word, QWidget* parent)
        : QWidget(parent)
        , word_(std::move(word)) {
        // The font is set on the widget itself so that sizeHint() measures with the same one that
        // paintEvent() draws with.
        setFont(fontOf(Theme::Typography::body.weighted(Theme::FontWeight::medium), parent));
        setObjectName(QStringLiteral("commandWord"));
        // A painted word leaves no text to read from outside; the object name and this property
        // let other code find the widget and its word.
        setProperty("word", word_);
    }
    QSize sizeHint() const override {
        const QFontMetricsF metrics(font());
        // toSize() rounds to the nearest pixel, so a word 41.3 wide would get 41. The added pixel
        // makes it 42 and keeps the last letter from being cut.
        return QSizeF(metrics.horizontalAdvance(word_), metrics.height()).toSize() + QSize(1, 0);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(colorOf(Palette::textPrimary()));
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, word_);
    }

private:
    QString word_;
};

// Returns null when no alert applies or there is no reading to quote, and the caller then adds
// nothing. The callout is made without a parent and gets one when it is added to the layout.
Callout* batteryCallout(const MenuBarStore& store) {
    const MenuBarLiveState& live = store.live();
    const std::optional<BatteryAlertLevel> alert = live.batteryAlert(store.clock().wallNow());
    const std::optional<BatteryReading> reading = live.battery().value().reading();
    if (!alert || !reading) {
        return nullptr;
    }
    const bool critical = *alert == BatteryAlertLevel::critical;
    // Both values name texts that take the percentage as their argument, so a replacement needs a
    // place for it too.
    const BatteryText title = critical ? BatteryText::noticeCritical : BatteryText::noticeLow;
    return new Callout(std::string(BatteryRules::symbolName(reading->percent, false)),
                       critical ? Palette::danger() : Palette::warning(),
                       qText(L10n::tr(rawValue(title), BatteryRules::percentText(reading->percent))));
}

} // namespace

// backdrop_ is declared before body_ in the class and so is initialized first. Swapping the two
// fields would hand body_ a pointer not yet set.
MenuBarContentView::MenuBarContentView(MenuBarStore& store, QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , backdrop_(new WindowBackdrop(this))
    , body_(backdrop_, [this](QWidget& body, QVBoxLayout& items) { build(body, items); }) {
    setFixedWidth(width);
    applyAppTheme(this);
    setShowsSectionHeadings(this, true);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(backdrop_);

    new QuitShortcut(store_.services(), this);

    // The observers below only ask for further builds; this call gives the panel its first
    // content.
    body_.rebuild();
    // The generic parameter lets one lambda serve observables of different types. The value is
    // ignored because build() reads what it needs from the store.
    const auto again = [this](const auto&) { body_.rebuild(); };
    MenuBarLiveState& live = store_.live();
    // The callbacks capture this and use body_. subscriptions_ is the last field, so it is
    // destroyed first, while body_ still exists.
    subscriptions_.push_back(live.status().observe(again));
    subscriptions_.push_back(live.failureNotice().observe(again));
    subscriptions_.push_back(live.configurationProblem().observe(again));
    subscriptions_.push_back(live.battery().observe(again));
    // The two sides are equal when the card is out of step: no routines but a card (true and
    // true), or routines without one (false and false). With routines and a card in place they
    // differ, and an edit to a routine leaves the panel as it is.
    subscriptions_.push_back(live.configuration().observe([this](const Configuration& configuration) {
        // Only whether the routines card shows is the panel's own; the cards follow the rest.
        if (configuration.routines.empty() == (findChild<MenuBarRoutinesCard*>() != nullptr)) {
            body_.rebuild();
        }
    }));
}

void MenuBarContentView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The panel already stands with the last known reading; a newer one that reaches
    // live.battery() rebuilds it.
    store_.services().refreshBattery();
}

void MenuBarContentView::build(QWidget& body, QVBoxLayout& items) {
    items.setContentsMargins(12, 12, 12, 12);
    items.setSpacing(12);
    // header() and commands() return widgets without a parent; adding them to the layout gives
    // them one.
    items.addWidget(header());
    addCallouts(items);
    items.addWidget(new MenuBarContextCard(store_, &body));
    // The observer in the constructor takes the presence of this card as its sign, through
    // findChild(). If the condition here changes, the one there has to change with it.
    if (!store_.live().configuration().value().routines.empty()) {
        items.addWidget(new MenuBarRoutinesCard(store_.routines(), &body));
    }
    items.addWidget(commands());
    // A panel given more room than it needs keeps its items at the top.
    items.addStretch(1);
}

QWidget* MenuBarContentView::header() {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(8);
    row->addWidget(new AppIconView(26, false, header), 0, Qt::AlignVCenter);
    row->addWidget(
        themedLabel(qTranslated("Kestrune"), Theme::Typography::headline, Palette::textPrimary, header), 0,
        Qt::AlignVCenter);
    // The stretch takes the spare width and pushes the badge to the right edge; the fixed space
    // after it remains when the stretch has shrunk to nothing.
    row->addStretch(1);
    row->addSpacing(8);
    row->addWidget(new StatusBadge(store_.live().status().value().summary(), header), 0, Qt::AlignVCenter);
    return header;
}

// The blocks are independent of each other, so several callouts can stand at once: permissions
// first, then the lasting failure, the configuration problem, the battery and the pause.
void MenuBarContentView::addCallouts(QVBoxLayout& items) {
    const MenuBarLiveState& live = store_.live();
    const AppStatus& status = live.status().value();
    for (const AppPermission permission : status.missingPermissions()) {
        // Two translations are nested here: the permission's own title is translated first, then
        // put in place of %@ in the sentence.
        items.addWidget(new Callout("exclamationmark.triangle.fill", Palette::warning(),
                                    qText(L10n::tr("Falta permitir: %@", L10n::tr(title(permission)))),
                                    new PermissionGrantButton(permission, status, store_.services(), 28)));
    }
    // A notice whose isLasting is false gets no callout here.
    if (const std::optional<FailureNotice>& notice = live.failureNotice().value();
        notice && notice->isLasting) {
        auto* dismiss = new IconButton("xmark", qTranslated("Dispensar aviso"), IconProminence::quiet(), 24);
        // The click hides nothing by itself. It goes to the live state, and the callout disappears
        // with the build that a change of the notice sets off.
        connect(dismiss, &QAbstractButton::clicked, this, [this] { store_.live().dismissFailure(); });
        items.addWidget(new Callout("exclamationmark.circle.fill", Palette::warning(),
                                    qTranslated(notice->message), dismiss));
    }
    if (const std::optional<ConfigurationLoadProblem>& problem = live.configurationProblem().value()) {
        auto* open = new IconButton("macwindow", qTranslated("Abrir a janela do Kestrune"),
                                    IconProminence::quiet(), 24);
        connect(open, &QAbstractButton::clicked, this, [this] { store_.services().showMainWindow(); });
        // as() gives null for other kinds of problem. Unsavable gets the text about the user's own
        // configuration; the rest, Unreadable among them, get the one about the default
        // configuration.
        items.addWidget(new Callout("exclamationmark.circle.fill", Palette::warning(),
                                    qTranslated(problem->as<ConfigurationLoadProblem::Unsavable>() != nullptr
                                                    ? "Usando sua configuração; nada é salvo"
                                                    : "Usando a configuração padrão; nada é salvo"),
                                    open));
    }
    if (Callout* battery = batteryCallout(store_)) {
        items.addWidget(battery);
    }
    if (status.isPaused) {
        items.addWidget(new Callout("pause.circle.fill", Palette::warning(),
                                    qTranslated("As teclas estão com a função original")));
    }
}

QWidget* MenuBarContentView::commands() {
    // Read once for the whole row, so that icon, title, prominence and word agree: while paused
    // they are "play.fill", "Retomar o Kestrune", accent and "Retomar". A click only toggles the
    // live state, and the next build swaps all four.
    const bool paused = store_.live().status().value().isPaused;
    auto* commands = new QWidget;
    auto* row = new QHBoxLayout(commands);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(8);
    auto* pause = new IconButton(
        paused ? "play.fill" : "pause.fill",
        qTranslated(paused ? "Retomar o Kestrune" : "Pausar: o teclado volta às funções originais"),
        paused ? IconProminence::accent() : IconProminence::quiet(), 40, commands);
    connect(pause, &QAbstractButton::clicked, this, [this] { store_.live().togglePaused(); });
    row->addWidget(pause, 0, Qt::AlignVCenter);
    row->addWidget(new CommandWord(qTranslated(paused ? "Retomar" : "Pausar"), commands), 0,
                   Qt::AlignVCenter);
    row->addStretch(1);
    row->addSpacing(8);
    auto* help = new IconButton("questionmark", qTranslated("Ajuda"), IconProminence::quiet(), 34, commands);
    connect(help, &QAbstractButton::clicked, this, [this] { store_.presentHelp(); });
    row->addWidget(help, 0, Qt::AlignVCenter);
    auto* open = new IconButton("macwindow", qTranslated("Abrir a janela do Kestrune"),
                                IconProminence::quiet(), 34, commands);
    connect(open, &QAbstractButton::clicked, this, [this] { store_.services().showMainWindow(); });
    row->addWidget(open, 0, Qt::AlignVCenter);
    return commands;
}

} // namespace kestrune

#include "moc_MenuBarContentView.cpp"

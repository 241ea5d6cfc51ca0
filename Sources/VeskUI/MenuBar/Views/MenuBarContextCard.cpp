/*
 * Builds a card of stacked rows: the front application, the knob mode, the battery, the key
 * colours, the state of the follower and a missing keyboard, the last four only when they apply. A
 * change in an observed value rebuilds the card through body_, and build() makes each row with
 * addRow(), which also places the dividers and records the row in rows_. The battery's age changes
 * with time alone, so a refresh loop rewrites that one row in place through batteryRow_.
 */
#include "VeskUI/MenuBar/Views/MenuBarContextCard.hpp"

#include "Platform/Time/Clock.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Resolution/ResolvedBindings.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/RefreshLoop.hpp"
#include "VeskUI/Design/Views/AppTheme.hpp"
#include "VeskUI/Design/Views/Card.hpp"
#include "VeskUI/Design/Views/Hairline.hpp"
#include "VeskUI/Design/Views/IconPixmaps.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/SymbolTile.hpp"
#include "VeskUI/Device/BatteryPresentation.hpp"
#include "VeskUI/Device/BatteryText.hpp"
#include "VeskUI/Device/Views/BatteryBadge.hpp"
#include "VeskUI/Lights/KeyColorFollowWords.hpp"
#include "VeskUI/MenuBar/MenuBarLogic.hpp"
#include "VeskUI/MenuBar/MenuBarStore.hpp"
#include "VeskUI/Services/AppServices.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr double contextIconSize = 30;
// The dividers start under the rows' texts: the row's inset, its icon and the gap after it.
constexpr int contextDividerIndent = 54;

struct FollowerIcon {
    std::string_view symbolName;
    ToneSource tint;
};

// limited and failed share the warning sign and are the only kinds in the caution tint. following,
// waiting and off leave the switch for the palette icon at the end; naming them instead of using a
// default lets the compiler point out a kind added later.
FollowerIcon followerIcon(KeyColorFollowState::Kind kind) {
    using Kind = KeyColorFollowState::Kind;
    switch (kind) {
    case Kind::applying:
        return {"arrow.triangle.2.circlepath", Palette::textTertiary};
    case Kind::applied:
        return {"checkmark.circle.fill", Palette::textTertiary};
    case Kind::limited:
    case Kind::failed:
        return {"exclamationmark.triangle.fill", Palette::caution};
    case Kind::deferredByTyping:
        return {"keyboard", Palette::textTertiary};
    case Kind::asleep:
        return {"moon.zzz", Palette::textTertiary};
    case Kind::notReady:
        return {"pause.circle", Palette::textTertiary};
    case Kind::following:
    case Kind::waiting:
    case Kind::off:
        break;
    }
    return {"paintpalette", Palette::textTertiary};
}

QWidget* contextTile(std::string_view symbolName, Tone tint) {
    return new SymbolTile(std::string(symbolName), tint, contextIconSize);
}

// No front application, no icon for its bundle identifier and a file that gives a null pixmap all
// end at the placeholder tile, so the caller gets a widget in every case.
QWidget* frontAppIcon(const MenuBarStore& store, double devicePixelRatio) {
    if (const std::optional<AppReference>& app = store.live().frontmostApp().value()) {
        if (const std::optional<IconImage> icon = store.services().iconForBundleID(app->bundleID)) {
            const QPixmap pixmap = IconPixmaps::pixmap(icon->file, contextIconSize, devicePixelRatio);
            if (!pixmap.isNull()) {
                auto* picture = new QLabel;
                // Fixed at 30 by 30, the size asked of the tiles, so that this row's texts line up
                // with those of the others.
                picture->setFixedSize(static_cast<int>(contextIconSize), static_cast<int>(contextIconSize));
                picture->setPixmap(pixmap);
                return picture;
            }
        }
    }
    return contextTile("app.dashed", Palette::textTertiary());
}

// Any one of the three is enough for the colours row. The follower's row in build() asks only for
// the first two, so a forced scheme alone gives colours without a follower.
bool showsColorsNow(const MenuBarLiveState& live) {
    const Configuration& configuration = live.configuration().value();
    return configuration.keyColorsFollowApp || configuration.keyLightSchedulingEnabled ||
           live.forcedScheme().value().has_value();
}

} // namespace

MenuBarContextCard::MenuBarContextCard(MenuBarStore& store, QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , body_(this, [this](QWidget& body, QVBoxLayout& rows) { build(body, rows); }) {
    // The loop updates the battery row only; a full build at each tick would replace every widget
    // to change one line of text. Its interval is the one BatteryBadge defines.
    keepFreshWhileShown(this, std::make_unique<RefreshLoop>(store_.mainLoop(), BatteryBadge::refreshInterval,
                                                            [this] { refreshBatteryAge(); }));
    body_.rebuild();
    const auto again = [this](const auto&) { body_.rebuild(); };
    MenuBarLiveState& live = store_.live();
    // build() reads each value observed here: status, for one, decides the row of the missing
    // keyboard. A row that comes to depend on another live value needs a subscription here too, or
    // it will show an old state.
    subscriptions_.push_back(live.frontmostApp().observe(again));
    subscriptions_.push_back(live.configuration().observe(again));
    subscriptions_.push_back(live.modeState().observe(again));
    subscriptions_.push_back(live.battery().observe(again));
    subscriptions_.push_back(live.forcedScheme().observe(again));
    subscriptions_.push_back(live.keyFollowState().observe(again));
    subscriptions_.push_back(live.status().observe(again));
}

// Names come in the order the rows were added, and the battery's includes the age last written by
// refreshBatteryAge().
QStringList MenuBarContextCard::rowNames() const {
    QStringList names;
    for (const QWidget* row : rows_) {
        names.append(row->accessibleName());
    }
    return names;
}

void MenuBarContextCard::build(QWidget& body, QVBoxLayout& rows) {
    // rows_ and batteryRow_ point to widgets of the previous build, so both are reset before new
    // ones arrive. addRow() also reads an empty rows_ as "no divider yet", and a null batteryRow_
    // tells the refresh that there is no battery row.
    rows_.clear();
    batteryRow_ = nullptr;
    card_ = new Card(0, &body, 14);
    auto* column = new QVBoxLayout(card_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    rows.addWidget(card_);

    const MenuBarLiveState& live = store_.live();
    const Configuration& configuration = live.configuration().value();
    const std::optional<AppReference>& app = live.frontmostApp().value();
    addRow(frontAppIcon(store_, devicePixelRatioF()),
           app ? qText(app->name) : qTranslated("Nenhum app em primeiro plano"),
           qText(MenuBarLogic::profileLine(configuration, app)));

    const std::optional<KnobModeSummary> knob =
        MenuBarLogic::knobSummary(live.liveBindings(), live.modeState().value());
    const std::optional<std::string> place = knob ? knob->positionLabel() : std::nullopt;
    // The row stands with or without a summary; without one it shows the dial and "Knob original".
    // place is empty if there is no summary or it has no position, and the null widget then tells
    // addRow() to leave the right end free.
    addRow(knob ? contextTile(knob->symbolName, Palette::accentBright())
                : contextTile("dial.medium", Palette::textTertiary()),
           knob ? qText(knob->title) : qTranslated("Knob original"), qTranslated("Modo do knob"),
           place ? themedLabel(qText(*place), Theme::Typography::caption, Palette::textSecondary) : nullptr);

    addBatteryRow();

    if (showsColorsNow(live)) {
        const KeyLightNowBadge badge = store_.keyLightNowBadge();
        QString detail = qText(badge.layerTitle);
        // The separator is added together with the detail, so a title without one has no loose dot
        // after it.
        if (badge.detail) {
            detail += QStringLiteral(" · ") + qText(*badge.detail);
        }
        addRow(contextTile(badge.symbolName, Palette::accentBright()),
               badge.name.empty() ? qTranslated("Cores agora") : qText(badge.name), detail);
    }

    // The row above tells which colours are in force; this one tells how the follower is doing,
    // and is left out when statusText() has nothing to say.
    if (configuration.keyColorsFollowApp || configuration.keyLightSchedulingEnabled) {
        const KeyColorFollowState& follower = store_.live().keyFollowState().value();
        if (const std::optional<std::string> status =
                KeyColorFollowWords::statusText(follower, configuration.keyLightSchedulingEnabled)) {
            const FollowerIcon icon = followerIcon(follower.kind());
            // With both settings on, the title is "Cores por app"; the schedule's title appears
            // only when following by app is off.
            addRow(contextTile(icon.symbolName, icon.tint()),
                   qTranslated(configuration.keyColorsFollowApp ? "Cores por app" : "Esquemas por horário"),
                   qText(*status));
        }
    }

    if (!live.status().value().isDeviceConnected) {
        addRow(contextTile("keyboard.badge.ellipsis", Palette::textTertiary()),
               qText(L10n::tr("%@ desconectado", store_.deviceDisplayName())),
               qTranslated("Volta sozinho ao reconectar"));
    }
}

void MenuBarContextCard::addBatteryRow() {
    const std::optional<BatteryReading> reading = store_.live().battery().value().reading();
    if (!reading) {
        return;
    }
    // The detail starts empty because refreshBatteryAge() is where the age is worded. batteryRow_
    // has to be set before that call, which otherwise returns early and leaves the line blank
    // until the next tick.
    batteryRow_ = addRow(contextTile("minus.plus.batteryblock", Palette::textTertiary()),
                         qText(L10n::tr(rawValue(BatteryText::keyboardBattery))), QString(),
                         new BatteryBadge(*reading, store_.mainLoop(), store_.clock()));
    refreshBatteryAge();
}

void MenuBarContextCard::refreshBatteryAge() {
    const std::optional<BatteryReading> reading = store_.live().battery().value().reading();
    // The loop runs whether or not the last build made a battery row, so a tick may find nothing
    // to update.
    if (batteryRow_ == nullptr || !reading) {
        return;
    }
    const QString title = qText(L10n::tr(rawValue(BatteryText::keyboardBattery)));
    const QString age = qText(BatteryPresentation(*reading, store_.clock().wallNow()).lastRead);
    // Relies on the object name that addRow() gives the lower label. If it changed there,
    // findChild() would return null here.
    batteryRow_->findChild<QLabel*>(QStringLiteral("detail"))->setText(age);
    // Follows the pattern of addRow(), title, comma, detail; without this line assistive
    // technologies would keep announcing the old age.
    batteryRow_->setAccessibleName(title + QStringLiteral(", ") + age);
}

// Gives icon and trailing the new row as their parent, so callers can create them without one.
// icon must not be null, trailing may be. The row is returned for callers that update it later, as
// the battery row does.
QWidget* MenuBarContextCard::addRow(QWidget* icon, const QString& title, const QString& detail,
                                    QWidget* trailing) {
    // The cast is unchecked; it holds because build() gives card_ a QVBoxLayout before adding the
    // first row.
    auto* column = static_cast<QVBoxLayout*>(card_->layout());
    // The divider goes in ahead of each row but the first, so three rows get two dividers and none
    // hangs below the last.
    if (!rows_.empty()) {
        auto* divider = new QWidget(card_);
        auto* indent = new QHBoxLayout(divider);
        // The 54 is the row's left margin of 12, the icon's 30 and the spacing of 12. A change to
        // any of these has to reach the constant as well.
        indent->setContentsMargins(contextDividerIndent, 0, 0, 0);
        indent->addWidget(new Hairline(Qt::Horizontal, divider));
        column->addWidget(divider);
    }
    auto* row = new QWidget(card_);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(12, 10, 12, 10);
    line->setSpacing(12);
    icon->setParent(row);
    line->addWidget(icon, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(oneLineLabel(title, Theme::Typography::body.weighted(Theme::FontWeight::medium),
                                  Palette::textPrimary, row));
    // A detail too long for the panel's width goes onto a second line rather than being cut.
    QLabel* below = wrappingLabel(detail, Theme::Typography::caption, Palette::textSecondary, row);
    below->setObjectName(QStringLiteral("detail"));
    texts->addWidget(below);
    line->addLayout(texts, 1);
    if (trailing != nullptr) {
        trailing->setParent(row);
        line->addWidget(trailing, 0, Qt::AlignVCenter);
    }
    // One element for assistive technologies: what the row says, in reading order.
    row->setAccessibleName(detail.isEmpty() ? title : title + QStringLiteral(", ") + detail);
    column->addWidget(row);
    rows_.push_back(row);
    return row;
}

} // namespace kestrune

#include "moc_MenuBarContextCard.cpp"

/*
 * Draws the card of the configured keyboard and, inside it, the battery row. Both work alike:
 * observers and timers call a render that computes what to show, compares it with what is shown
 * and builds a whole new card when the two differ, so the pointers to buttons and badges are set
 * again with each build. The device menu stands apart from the cards: the section owns it and
 * fills it again when the polled list or the configured keyboard changes. The battery row keeps
 * its own subscriptions, so a new reading does not rebuild the card around it.
 */
#include "VeskUI/Settings/Views/SettingsKeyboardSection.hpp"

#include "Platform/Time/Clock.hpp"
#include "VeskUI/Actions/MainModel.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/RefreshLoop.hpp"
#include "VeskUI/Design/Views/AppTheme.hpp"
#include "VeskUI/Design/Views/IconButton.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/NeonSwitch.hpp"
#include "VeskUI/Design/Views/RowDivider.hpp"
#include "VeskUI/Design/Views/SectionCard.hpp"
#include "VeskUI/Design/Views/SectionRow.hpp"
#include "VeskUI/Design/Views/SwatchRow.hpp"
#include "VeskUI/Device/BatteryText.hpp"
#include "VeskUI/Device/DeviceListing.hpp"
#include "VeskUI/Device/DeviceStore.hpp"
#include "VeskUI/Device/Views/BatteryBadge.hpp"
#include "VeskUI/Services/AppServices.hpp"
#include "VeskUI/Settings/SettingsTexts.hpp"
#include "VeskUI/Settings/Views/SettingsCardPieces.hpp"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr double keyboardMenuButtonSize = 34;
constexpr double batteryReadButtonSize = 30;

QString keyboardCardText(SettingsText text) {
    return qTranslated(rawValue(text));
}

// The controls at the end of a row, side by side.
QWidget* keyboardRowControls(std::initializer_list<QWidget*> controls, int spacing) {
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    for (QWidget* control : controls) {
        // A badge may be missing: without a configured keyboard connection_ is null, and the menu
        // button is laid out alone.
        if (control != nullptr) {
            row->addWidget(control, 0, Qt::AlignVCenter);
        }
    }
    return holder;
}

QWidget* keyboardConnectionBadge(bool isConnected) {
    return isConnected ? settingsLampBadge(Palette::positive(), true, qTranslated("Conectado"))
                       : settingsLampBadge(Palette::textTertiary(), false, qTranslated("Desconectado"));
}

QWidget* keyboardSwapBadge(const SettingsSwapPresentation& swap) {
    // Null means that nothing is known to show; the row is then built without a badge and
    // swapBadge_ is null too.
    if (!swap.badge) {
        return nullptr;
    }
    const Tone colour =
        *swap.badge == SettingsSwapPresentation::Badge::swapped ? Palette::positive() : Palette::warning();
    return settingsLampBadge(colour, true, qText(swap.badgeText));
}

// Qt reads "&" in a menu item as the mark of its shortcut letter.
QString keyboardMenuItemTitle(const DeviceSummary& device) {
    // A device called "A & B" becomes "A && B", which the menu draws as "A & B".
    return qText(SettingsDeviceMenu::itemTitle(device)).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

SettingsBatteryRow::SettingsBatteryRow(DeviceStore& device, Executor& mainLoop, const Clock& clock,
                                       QWidget* parent)
    : SettingsCardHost(parent)
    , device_(device)
    , mainLoop_(mainLoop)
    , clock_(clock)
    , shown_(device.battery().value(),
             device.services().canReadBattery(device.configuration().value().device), clock.wallNow()) {
    // Forced, since shown_ was just filled from the same sources and has no card yet.
    render(true);
    // A battery change skips the comparison because the badge is made from the reading itself, not
    // from shown_: an equal presentation would not prove that the badge is still right.
    subscriptions_.push_back(
        device_.battery().observe([this](const KeyboardBatteryStatus&) { render(true); }));
    // The configuration also changes for reasons that do not touch the battery, so here an equal
    // presentation keeps the card as it is.
    subscriptions_.push_back(
        device_.configuration().observe([this](const Configuration&) { render(false); }));
    // Only the age moves on; no reading is asked for.
    keepFreshWhileShown(this,
                        std::make_unique<RefreshLoop>(mainLoop_, refreshInterval, [this] { render(false); }));
}

// With `always` false the card is built again only when the presentation differs from the last one
// or when there is no card yet.
void SettingsBatteryRow::render(bool always) {
    const std::optional<DeviceIdentity>& device = device_.configuration().value().device;
    // readableAgainAt_ is not cleared once it has passed; the presentation gets it together with
    // the present time, so each render weighs it afresh.
    SettingsBatteryPresentation next(device_.battery().value(), device_.services().canReadBattery(device),
                                     clock_.wallNow(), readableAgainAt_);
    if (!always && next == shown_ && card() != nullptr) {
        return;
    }
    shown_ = std::move(next);
    QWidget* level = nullptr;
    if (const std::optional<BatteryReading> reading = device_.battery().value().reading()) {
        level = new BatteryBadge(*reading, mainLoop_, clock_);
    } else {
        level = themedLabel(qTranslated(rawValue(BatteryText::noReading)), Theme::Typography::caption,
                            &Palette::textSecondary);
    }
    read_ = new IconButton("arrow.clockwise", qTranslated(rawValue(BatteryText::readNow)),
                           IconProminence::quiet(), batteryReadButtonSize);
    read_->setFixedSize(static_cast<int>(batteryReadButtonSize), static_cast<int>(batteryReadButtonSize));
    // The button is new with each card, so its click is connected here and not in the constructor.
    // When a reading is started nothing is drawn at this point: the battery observer renders when
    // the value changes.
    connect(read_, &QAbstractButton::clicked, this, [this] {
        // Too soon after the last try nothing is read: the row says when it can be.
        if (const std::optional<std::chrono::nanoseconds> wait = device_.refreshBattery()) {
            // The wait is a length of time, and the row needs a moment to compare with the wall
            // clock: a wait of 20 s returned at 10:00:00 is kept as 10:00:20. The cast is needed
            // where the system clock counts in steps coarser than nanoseconds.
            readableAgainAt_ =
                clock_.wallNow() + std::chrono::duration_cast<std::chrono::system_clock::duration>(*wait);
            render(false);
        }
    });
    const auto optionalText = [](const std::optional<std::string>& text) {
        return text ? std::optional(qText(*text)) : std::nullopt;
    };
    showCard(new SectionRow("minus.plus.batteryblock", Palette::accentBright(),
                            qTranslated(rawValue(BatteryText::battery)), optionalText(shown_.subtitle),
                            optionalText(shown_.emptyReason), keyboardRowControls({level, read_}, 12)));
}

SettingsKeyboardSection::SettingsKeyboardSection(SettingsAreaAccess area, MainModel& model, QWidget* parent)
    : SettingsCardHost(parent)
    , area_(std::move(area))
    , model_(model)
    , row_(area_.device.configuration().value().device)
    , swap_(model.modifierSwap.value())
    , menu_(new QMenu(this)) {
    // Nothing has been polled yet, so the first menu holds just the disabled entry that says no
    // device was found.
    rebuildMenu();
    render();
    subscriptions_.push_back(area_.device.configuration().observe([this](const Configuration& configuration) {
        // Compared before render(), which overwrites row_ with the new keyboard. In the opposite
        // order the two would be equal, and neither the swap nor the menu's check mark would
        // follow the change.
        if (SettingsKeyboardRow(configuration.device) != row_) {
            refreshModifierSwap();
            rebuildMenu();
        }
        render();
    }));
    subscriptions_.push_back(area_.status.observe([this](const AppStatus&) { render(); }));
    subscriptions_.push_back(model_.modifierSwap.observe([this](ModifierSwapStatus) { render(); }));
    keepFreshWhileShown(this,
                        std::make_unique<RefreshLoop>(area_.mainLoop, pollInterval, [this] { poll(); }));
    // A swap made in the desktop's settings shows as soon as the user comes back.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // While the card is hidden there is nothing to ask: showEvent asks when it comes back on
        // screen.
        if (state == Qt::ApplicationActive && isVisible()) {
            refreshModifierSwap();
        }
    });
}

void SettingsKeyboardSection::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refreshModifierSwap();
}

void SettingsKeyboardSection::poll() {
    std::vector<DeviceSummary> devices = DeviceListing::sorted(area_.device.services().connectedDevices());
    // An equal list leaves the menu untouched. Without this test an open menu would be emptied and
    // filled again under the user's pointer every 2 s.
    if (devices != devices_) {
        devices_ = std::move(devices);
        rebuildMenu();
    }
}

void SettingsKeyboardSection::refreshModifierSwap() {
    model_.refreshModifierSwap(area_.device.configuration().value().device);
}

void SettingsKeyboardSection::rebuildMenu() {
    // QMenu deletes the actions it owns here, and the connections made below go with them, so no
    // handler is left with a dangling `item`.
    menu_->clear();
    const std::optional<DeviceIdentity>& configured = area_.device.configuration().value().device;
    if (devices_.empty()) {
        menu_->addAction(keyboardCardText(SettingsText::noDeviceFound))->setEnabled(false);
    }
    for (const DeviceSummary& device : devices_) {
        QAction* item = menu_->addAction(keyboardMenuItemTitle(device));
        item->setCheckable(true);
        item->setChecked(SettingsDeviceMenu::isChosen(device, configured));
        // The device is captured by value, because a later poll may replace devices_ while the
        // menu is open. A checkable action toggles before it reports: picking an unmarked item
        // arrives as on, and picking the marked one arrives as off and must be marked again. The
        // mark of the earlier keyboard goes when the configuration observer rebuilds the menu.
        connect(item, &QAction::triggered, this, [this, item, device](bool on) {
            if (on) {
                area_.device.chooseDevice(device);
            } else {
                // The configured keyboard stays until another is chosen.
                item->setChecked(true);
            }
        });
    }
}

void SettingsKeyboardSection::render() {
    const Configuration& configuration = area_.device.configuration().value();
    // row_ and swap_ are renewed before the comparison, so their accessors are current even when
    // the card is kept.
    row_ = SettingsKeyboardRow(configuration.device);
    swap_ = SettingsSwapPresentation(model_.modifierSwap.value());
    // Shown gathers what the card is drawn from, apart from the battery row, which follows its own
    // sources. A new value that the card displays has to be added to it, or a change of that value
    // alone would not be drawn.
    Shown next{row_, area_.status.value().isDeviceConnected, swap_};
    // shown_ is empty before the first render and then equals nothing, so the first card is always
    // built.
    if (shown_ == next) {
        return;
    }
    shown_ = std::move(next);

    auto* card = new SectionCard(keyboardCardText(SettingsText::keyboard), std::nullopt);
    connection_ = row_.hasKeyboard ? keyboardConnectionBadge(shown_->isConnected) : nullptr;
    menuButton_ = new IconButton("chevron.up.chevron.down", qText(row_.menuTitle),
                                 row_.hasKeyboard ? IconProminence::quiet() : IconProminence::accent(),
                                 keyboardMenuButtonSize);
    menuButton_->setFixedSize(static_cast<int>(keyboardMenuButtonSize),
                              static_cast<int>(keyboardMenuButtonSize));
    // The menu opens below the button, with its corner at the button's bottom left. popup()
    // returns at once, so the observers keep running while the menu is open.
    connect(menuButton_, &QAbstractButton::clicked, this,
            [this] { menu_->popup(menuButton_->mapToGlobal(QPoint(0, menuButton_->height()))); });
    card->addRow(new SectionRow("keyboard.fill", Palette::accentBright(), qText(row_.title),
                                row_.subtitle ? std::optional(qText(*row_.subtitle)) : std::nullopt,
                                std::nullopt, keyboardRowControls({connection_, menuButton_}, 12)));
    card->addRow(new RowDivider);
    // A new card brings a new battery row, which starts without the earlier row's
    // readableAgainAt_.
    battery_ = new SettingsBatteryRow(area_.device, area_.mainLoop, area_.clock);
    card->addRow(battery_);
    card->addRow(new RowDivider);
    // This row has no control, just the key combination, since the mode is switched on the
    // keyboard itself.
    card->addRow(new SectionRow(
        "lightbulb.fill", Palette::accentBright(), keyboardCardText(SettingsText::windowsMode), std::nullopt,
        keyboardCardText(SettingsText::windowsModeInfo),
        themedLabel(QStringLiteral("Fn+W"), Theme::Typography::caption, &Palette::textSecondary)));
    card->addRow(new RowDivider);
    swapBadge_ = keyboardSwapBadge(swap_);
    card->addRow(new SectionRow("keyboard", Palette::accentBright(),
                                keyboardCardText(SettingsText::commandAndOption), std::nullopt,
                                qText(swap_.info), swapBadge_));
    showCard(card);
}

} // namespace kestrune

#include "moc_SettingsKeyboardSection.cpp"

/*
 * Holds the small builders the settings cards use for their rows, and the host that swaps one card
 * for the next. The controls made here report what was asked through callbacks and leave storing
 * it to the caller. A card that renders again builds its successor first and passes it to
 * showCard, which takes it over.
 */
#include "VeskUI/Settings/Views/SettingsCardPieces.hpp"

#include "Platform/Values/Observable.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/ColorSwatch.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/NeonSwitch.hpp"
#include "VeskUI/Design/Views/StatusLamp.hpp"
#include "VeskUI/Design/Views/SwatchRow.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kestrune {

QWidget* settingsLampBadge(Tone colour, bool isLit, const QString& text) {
    auto* badge = new QWidget;
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(badge);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new StatusLamp(colour, 8, isLit), 0, Qt::AlignVCenter);
    QLabel* word = themedLabel(text, Theme::Typography::caption, &Palette::textSecondary, badge);
    word->setAccessibleName({});
    row->addWidget(word, 0, Qt::AlignVCenter);
    badge->setAccessibleName(text);
    return badge;
}

NeonSwitch* settingsSwitch(const QString& title, bool isOn, std::function<void(bool)> request) {
    auto* toggle = new NeonSwitch(title, false);
    toggle->setChecked(isOn);
    // Qt has already flipped the switch when clicked arrives, so it is set back before the request
    // goes out. Shown on and pressed, it gets false as `asked`, returns to on and requests false.
    // setChecked emits no clicked, so this does not repeat.
    QObject::connect(toggle, &QAbstractButton::clicked, toggle,
                     [toggle, isOn, request = std::move(request)](bool asked) {
                         toggle->setChecked(isOn);
                         request(asked);
                     });
    return toggle;
}

SwatchRow* settingsSwatchRow(const std::vector<SettingsSwatch>& swatches, RGBColor custom,
                             std::function<void(const SettingsSwatch&)> onPick,
                             std::function<void(RGBColor)> onCustom, bool wraps) {
    std::vector<SwatchRow::Choice> choices;
    for (const SettingsSwatch& swatch : swatches) {
        // The colour is dereferenced only for a swatch of the colour kind; the other kinds need
        // none.
        const SwatchKind kind = swatch.kind == SettingsSwatch::Kind::color ? SwatchKind::of(*swatch.color)
                                : swatch.kind == SettingsSwatch::Kind::desktopAccent
                                    ? SwatchKind::desktopAccent()
                                    : SwatchKind::off();
        // Each choice keeps its own copies of the callback and the swatch, so the list passed in
        // may be gone by the time of a press.
        choices.push_back(
            {kind, qText(swatch.title), swatch.isSelected, [onPick, swatch] { onPick(swatch); }});
    }
    return new SwatchRow(std::move(choices), custom, std::move(onCustom), wraps);
}

SettingsCardHost::SettingsCardHost(QWidget* parent)
    : QWidget(parent) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
}

SettingsCardHost::~SettingsCardHost() {
    subscriptions_.clear();
}

void SettingsCardHost::showCard(QWidget* next) {
    auto* stack = static_cast<QVBoxLayout*>(layout());
    if (card_ != nullptr) {
        // replaceWidget returns the old card's layout item, which the caller then owns; the widget
        // itself is not deleted by this.
        delete stack->replaceWidget(card_, next);
        // Until its deferred deletion the old card is still a child, outside the layout, and would
        // be drawn with the new one if it were not hidden.
        card_->hide();
        card_->deleteLater();
    } else {
        stack->addWidget(next);
    }
    card_ = next;
}

} // namespace kestrune

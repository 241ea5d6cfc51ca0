/*
 * Offers the interface language through one picker whose entries are keyed by the raw value of
 * each AppLanguage. A choice travels from the picker to the settings store, and the configuration
 * observer brings the stored value back to the picker, so a change made elsewhere shows too. The
 * titles are translated once, when the card is made, and a card already on screen does not
 * translate them again.
 */
#include "VeskUI/Settings/Views/SettingsLanguageSection.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/ChoiceItem.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MenuPicker.hpp"
#include "VeskUI/Design/Views/SectionCard.hpp"
#include "VeskUI/Design/Views/SectionRow.hpp"
#include "VeskUI/Settings/SettingsStore.hpp"
#include "VeskUI/Settings/SettingsTexts.hpp"

#include <QVBoxLayout>

namespace kestrune {

namespace {

// The languages are named in themselves, whatever the language in force; automatic is translated.
std::vector<ChoiceItem> settingsLanguageChoices() {
    std::vector<ChoiceItem> choices;
    for (AppLanguage language : allCases<AppLanguage>()) {
        const std::string value(rawValue(language));
        // A language without a native name is the automatic one: it gets the globe and a
        // translated title. The others get their raw value in capitals as a badge, so that "en"
        // would read "EN".
        if (const std::optional<std::string_view> name = nativeName(language)) {
            choices.push_back(
                {value, {ChoiceItem::Mark::Kind::badge, text::upperCased(value)}, std::string(*name)});
        } else {
            choices.push_back({value,
                               {ChoiceItem::Mark::Kind::symbol, "globe"},
                               L10n::tr(rawValue(SettingsText::automatic))});
        }
    }
    return choices;
}

} // namespace

SettingsLanguageSection::SettingsLanguageSection(SettingsStore& settings, QWidget* parent)
    : QWidget(parent)
    , settings_(settings) {
    const QString title = qTranslated(rawValue(SettingsText::language));
    picker_ = new MenuPicker(
        settingsLanguageChoices(), std::string(rawValue(settings.configuration().value().language)), title,
        [this](const std::string& value) {
            // A string that matches no language is dropped, and the stored language stays.
            if (const std::optional<AppLanguage> language = fromRaw<AppLanguage>(value)) {
                settings_.setLanguage(*language);
            }
        });
    auto* card = new SectionCard(title, std::nullopt);
    card->addRow(
        new SectionRow("globe", Palette::accentBright(), title, std::nullopt, std::nullopt, picker_));
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(card);
    // This runs on changes to other parts of the configuration as well, and then sets the same
    // selection again.
    subscriptions_.push_back(settings_.configuration().observe([this](const Configuration& configuration) {
        picker_->setSelection(std::string(rawValue(configuration.language)));
    }));
}

} // namespace kestrune

#include "moc_SettingsLanguageSection.cpp"

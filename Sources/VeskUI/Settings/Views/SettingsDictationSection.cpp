/*
 * Builds a card of three controls from the configuration and replaces it when one of the three
 * values it shows has changed. The controls write to the settings store and the observed
 * configuration brings the result back into render, so the configuration stays the one source of
 * what is drawn. Turning the servers on takes a detour through a confirmation window, and only a
 * confirmed answer writes the value. That window belongs to the surrounding window and not to the
 * card, which is why the destructor has to close it.
 */
#include "VeskUI/Settings/Views/SettingsDictationSection.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskRules/Dictation/Dictation.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/ChoiceItem.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MenuPicker.hpp"
#include "VeskUI/Design/Views/NeonSwitch.hpp"
#include "VeskUI/Design/Views/Overlays.hpp"
#include "VeskUI/Design/Views/RowDivider.hpp"
#include "VeskUI/Design/Views/SectionCard.hpp"
#include "VeskUI/Design/Views/SectionRow.hpp"
#include "VeskUI/Design/Views/SwatchRow.hpp"
#include "VeskUI/Settings/DictationTexts.hpp"
#include "VeskUI/Settings/SettingsStore.hpp"
#include "VeskUI/Settings/Views/SettingsCardPieces.hpp"

#include <QVBoxLayout>

namespace kestrune {

namespace {

QString dictationCardText(DictationText text) {
    return qTranslated(rawValue(text));
}

// No language first, as the empty value, then each language by its locale, named in itself.
std::vector<ChoiceItem> dictationLanguageChoices() {
    // The badge is the first two characters of the locale in capitals: a locale "pt-BR" gives
    // "PT".
    std::vector<ChoiceItem> choices;
    for (const std::optional<DictationLanguage>& language : DictationSettingsChoices::languages()) {
        if (!language) {
            choices.push_back({{},
                               {ChoiceItem::Mark::Kind::symbol, "globe"},
                               L10n::tr(rawValue(DictationText::sameAsApp))});
            continue;
        }
        const std::string locale(rawValue(*language));
        std::string badge = locale.substr(0, 2);
        // The parameter is unsigned char because std::toupper is undefined for negative values,
        // which a plain char can hold.
        std::ranges::transform(badge, badge.begin(), [](unsigned char c) { return std::toupper(c); });
        choices.push_back(
            {locale, {ChoiceItem::Mark::Kind::badge, badge}, std::string(nativeName(*language))});
    }
    return choices;
}

} // namespace

SettingsDictationSection::SettingsDictationSection(SettingsStore& settings, QWidget* parent)
    : SettingsCardHost(parent)
    , settings_(settings) {
    render();
    subscriptions_.push_back(settings_.configuration().observe([this](const Configuration&) { render(); }));
}

SettingsDictationSection::~SettingsDictationSection() {
    // Leaving the page drops the question: nothing is written.
    if (consent_) {
        // Disconnecting comes before closing, so that an answer sent out while the window closes
        // cannot run the lambda on a card that is being destroyed.
        consent_->disconnect(this);
        consent_->close();
    }
}

WindowConfirmation* SettingsDictationSection::consent() const {
    return consent_;
}

void SettingsDictationSection::render() {
    const Configuration& configuration = settings_.configuration().value();
    const Shown next{configuration.dictationLanguage, configuration.dictationCleansText,
                     configuration.dictationAllowsServers};
    // A change elsewhere in the configuration ends here, which leaves the present controls in
    // place. On the first call shown_ is empty and differs from any value, so the card is built. A
    // new value drawn by this card has to join Shown, or its changes would not be noticed.
    if (shown_ == next) {
        return;
    }
    shown_ = next;

    auto* card = new SectionCard(dictationCardText(DictationText::sectionTitle),
                                 dictationCardText(DictationText::actionHint));
    const QString languageTitle = dictationCardText(DictationText::languagePicker);
    // A missing language goes in as the empty string, the same value the first choice carries, so
    // that the picker can match it.
    picker_ = new MenuPicker(dictationLanguageChoices(),
                             next.language ? std::string(rawValue(*next.language)) : std::string(),
                             languageTitle, [this](const std::string& value) {
                                 settings_.setDictationLanguage(fromRaw<DictationLanguage>(value));
                             });
    card->addRow(
        new SectionRow("globe", Palette::accentBright(), languageTitle, std::nullopt, std::nullopt, picker_));
    card->addRow(new RowDivider);
    const QString tidyTitle = dictationCardText(DictationText::tidyText);
    tidy_ =
        settingsSwitch(tidyTitle, next.cleansText, [this](bool on) { settings_.setDictationCleansText(on); });
    card->addRow(
        new SectionRow("textformat", Palette::accentBright(), tidyTitle, std::nullopt, std::nullopt, tidy_));
    card->addRow(new RowDivider);
    const QString serversTitle = dictationCardText(DictationText::serversSwitch);
    // Only turning off writes at once. Turning on just asks, and the value is stored later by the
    // answer's handler.
    servers_ = settingsSwitch(serversTitle, next.allowsServers, [this](bool on) {
        if (on) {
            askAboutServers();
        } else {
            settings_.setDictationAllowsServers(false);
        }
    });
    card->addRow(new SectionRow(
        "icloud", Palette::accentBright(), serversTitle, std::nullopt,
        dictationCardText(next.allowsServers ? DictationText::serversOn : DictationText::serversOff),
        servers_));
    showCard(card);
}

void SettingsDictationSection::askAboutServers() {
    // One question at a time, and none when the servers are already allowed.
    if (consent_ || settings_.configuration().value().dictationAllowsServers) {
        return;
    }
    consent_ =
        new WindowConfirmation(window(), {.title = dictationCardText(DictationText::serversConfirmTitle),
                                          .message = dictationCardText(DictationText::serversConfirmMessage),
                                          .confirm = dictationCardText(DictationText::serversConfirmButton),
                                          .cancel = qTranslated("Cancelar")});
    // Closing deletes the window, and the QPointer then turns null by itself, so consent() does
    // not return a dead window.
    consent_->setAttribute(Qt::WA_DeleteOnClose);
    connect(consent_, &WindowConfirmation::answered, this, [this](bool confirmed) {
        // Cleared before the write, so that whatever the write sets off already finds no question
        // open.
        consent_ = nullptr;
        if (confirmed) {
            settings_.setDictationAllowsServers(true);
        }
    });
    consent_->open();
}

} // namespace kestrune

#include "moc_SettingsDictationSection.cpp"

/*
 * Draws a card of switches, one per row, from a snapshot of the configuration, the login setting
 * and whether the services support lights. A switch writes to the settings store or, for the two
 * lighting rows, to the key lights store; the observed values then lead back into render, which
 * rebuilds the card only if the snapshot differs. The rows shown and their switches are kept in
 * two parallel lists, which toggle relies on to find a switch by its row.
 */
#include "VeskUI/Settings/Views/SettingsGeneralSection.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/NeonSwitch.hpp"
#include "VeskUI/Design/Views/RowDivider.hpp"
#include "VeskUI/Design/Views/SectionCard.hpp"
#include "VeskUI/Design/Views/SectionRow.hpp"
#include "VeskUI/Design/Views/SwatchRow.hpp"
#include "VeskUI/Lights/KeyLightsStore.hpp"
#include "VeskUI/Services/AppServices.hpp"
#include "VeskUI/Settings/SettingsStore.hpp"
#include "VeskUI/Settings/SettingsTexts.hpp"
#include "VeskUI/Settings/Views/SettingsCardPieces.hpp"

#include <QVBoxLayout>

namespace kestrune {

namespace {

// The fixed texts of one row. The subtitle and the info are passed to the row itself, while the
// help becomes its tooltip.
struct GeneralRowLook {
    std::string_view symbolName;
    std::string_view title;
    std::optional<std::string_view> subtitle;
    std::optional<std::string_view> info;
    std::optional<std::string_view> help;
};

// Indexed by the numeric value of Row, so the entries must stay in the order of that enum:
// colorSchemes is 4 and takes the last one, "clock". A new row needs an entry at its own position
// and a larger array size.
constexpr std::array<GeneralRowLook, 5> generalRowLooks{{
    {"power", "Abrir ao iniciar", std::nullopt, std::nullopt, std::nullopt},
    {"dial.medium.fill", "Aviso do knob", std::nullopt, std::nullopt, std::nullopt},
    {"arrow.up.and.down", "Scroll suave", std::nullopt, "Vale só para o scroll do knob.", std::nullopt},
    {"paintpalette", "Cores por app", "As cores mudam com o app em uso", std::nullopt,
     "Cada troca de app que mude as cores grava na memória do teclado (limite de 60 por hora)."},
    {"clock", "Esquemas por horário", "As cores mudam com a hora do dia", std::nullopt,
     "Cada mudança de faixa grava na memória do teclado, que aguenta um número limitado de gravações (limite "
     "de "
     "60 por hora). No uso normal são 2 a 6 por dia."},
}};

// An absent text stays absent and is not turned into an empty one.
std::optional<QString> generalTranslated(std::optional<std::string_view> text) {
    return text ? std::optional(qTranslated(*text)) : std::nullopt;
}

} // namespace

SettingsGeneralSection::SettingsGeneralSection(SettingsStore& settings, KeyLightsStore& keyLights,
                                               QWidget* parent)
    : SettingsCardHost(parent)
    , settings_(settings)
    , keyLights_(keyLights) {
    render();
    // The lighting rows follow the configured keyboard, which a change of the configuration names.
    subscriptions_.push_back(settings_.configuration().observe([this](const Configuration&) { render(); }));
    // The login setting is observed separately because it is a value of the store and not a field
    // of the configuration.
    subscriptions_.push_back(settings_.isLaunchAtLoginEnabled.observe([this](bool) { render(); }));
}

NeonSwitch* SettingsGeneralSection::toggle(Row row) const {
    // The position in rows_ is also the position in toggles_. Without lights rows_ holds three
    // entries, so asking for colorSchemes finds nothing and gives null.
    const auto found = std::ranges::find(rows_, row);
    return found == rows_.end() ? nullptr : toggles_[static_cast<std::size_t>(found - rows_.begin())];
}

void SettingsGeneralSection::render() {
    const Configuration& configuration = settings_.configuration().value();
    // Support for lights is read here but has no observer of its own: a change of it shows at the
    // next call, which a change of the configuration or of the login setting brings.
    const Shown next{settings_.isLaunchAtLoginEnabled.value(),
                     configuration.showsModeHUD,
                     configuration.smoothScrolling,
                     configuration.keyColorsFollowApp,
                     configuration.keyLightSchedulingEnabled,
                     settings_.services().supportsLights()};
    if (shown_ == next) {
        return;
    }
    shown_ = next;
    // The lighting rows are appended, so the first three keep their places whether or not lights
    // are supported.
    rows_ = {Row::launchAtLogin, Row::modeNotice, Row::smoothScrolling};
    if (next.supportsLights) {
        rows_.insert(rows_.end(), {Row::colorsPerApp, Row::colorSchemes});
    }
    // From here to the end of the loop rows_ already names rows whose switches are not yet in
    // toggles_, so toggle must not be called in between.
    toggles_.clear();
    auto* card = new SectionCard(qTranslated(rawValue(SettingsText::behaviour)), std::nullopt);
    for (Row row : rows_) {
        const GeneralRowLook& look = generalRowLooks[static_cast<std::size_t>(row)];
        const QString title = qTranslated(look.title);
        NeonSwitch* toggle = nullptr;
        switch (row) {
        case Row::launchAtLogin:
            toggle = settingsSwitch(title, next.launchAtLogin,
                                    [this](bool on) { settings_.setLaunchAtLogin(on); });
            break;
        case Row::modeNotice:
            toggle =
                settingsSwitch(title, next.showsModeHUD, [this](bool on) { settings_.setShowsModeHUD(on); });
            break;
        case Row::smoothScrolling:
            toggle = settingsSwitch(title, next.smoothScrolling,
                                    [this](bool on) { settings_.setSmoothScrolling(on); });
            break;
        case Row::colorsPerApp:
            toggle = settingsSwitch(title, next.colorsFollowApp,
                                    [this](bool on) { keyLights_.setKeyColorsFollowApp(on); });
            break;
        case Row::colorSchemes:
            // Turning the bands off also ends a scheme forced by hand: the key lights do both.
            toggle = settingsSwitch(title, next.scheduling,
                                    [this](bool on) { keyLights_.setKeyLightScheduling(on); });
            break;
        }
        // The divider goes before each row but the first, so three rows get two dividers and five
        // get four, with none at the card's edges.
        if (row != rows_.front()) {
            card->addRow(new RowDivider);
        }
        auto* line = new SectionRow(std::string(look.symbolName), Palette::accentBright(), title,
                                    generalTranslated(look.subtitle), generalTranslated(look.info), toggle);
        if (look.help) {
            line->setToolTip(plainToolTip(qTranslated(*look.help)));
        }
        card->addRow(line);
        // Added once per pass, in the order of rows_, which keeps the two lists parallel.
        toggles_.push_back(toggle);
    }
    showCard(card);
}

} // namespace kestrune

#include "moc_SettingsGeneralSection.cpp"

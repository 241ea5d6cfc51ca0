/*
 * Builds the place and count lines for the review of an imported configuration and holds the
 * translations of its texts. The sentences look up their templates through L10n::tr by their
 * Portuguese text, which is also the key of the rows here, so a text changed in one place must
 * change in the other.
 */
#include "VeskUI/Settings/ImportReviewStrings.hpp"

#include "VeskRules/KeyControl.hpp"
#include "VeskRules/L10n.hpp"

namespace kestrune {

namespace {

// The Portuguese key comes first, then the English and the Spanish text. The keys used below must
// match character for character, curly quotes and middle dot included.
constexpr TranslationEntry importReviewRows[] = {
    {"Revisar antes de importar", {"Review before importing", "Revisar antes de importar"}},
    {"Importar troca a configuração atual; uma cópia fica guardada.",
     {"Importing replaces the current configuration; a copy is kept.",
      "Importar reemplaza la configuración actual; se guarda una copia."}},
    {"Cancelar", {"Cancel", "Cancelar"}},
    {"Importar mesmo assim", {"Import anyway", "Importar igualmente"}},
    {"%@ · %@", {"%@ · %@", "%@ · %@"}},
    {"%@ itens abrem, digitam ou executam algo",
     {"%@ items open, type or run something", "%@ elementos abren, escriben o ejecutan algo"}},
    {"Rotina “%@” · passo %@", {"Routine “%@” · step %@", "Rutina “%@” · paso %@"}},
};

} // namespace

TranslationTable ImportReviewStrings::table() {
    return importReviewRows;
}

std::string ImportReviewStrings::placeLabel(const ConfigurationReviewPlace& place) {
    switch (place.kind()) {
    case ConfigurationReviewPlace::Kind::key:
        // A place of kind key must carry a control, since it is dereferenced unchecked; its label
        // goes in as it is, without a lookup of its own.
        return L10n::tr("%@ · %@", place.label(), std::string(label(*place.control())));
    case ConfigurationReviewPlace::Kind::knob:
        return L10n::tr("%@ · %@", place.label(), L10n::tr("Knob"));
    case ConfigurationReviewPlace::Kind::step:
        // A step without a position reads as step 0.
        return L10n::tr("Rotina “%@” · passo %@", place.label(),
                        std::to_string(place.position().value_or(0)));
    }
    return place.label();
}

std::string ImportReviewStrings::countLine(std::size_t lines) {
    return L10n::tr("%@ itens abrem, digitam ou executam algo", std::to_string(lines));
}

} // namespace kestrune

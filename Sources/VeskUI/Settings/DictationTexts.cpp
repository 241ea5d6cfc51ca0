#include "VeskUI/Settings/DictationTexts.hpp"

namespace kestrune {

namespace {

constexpr TranslationEntry dictationUIRows[] = {
    {rawValue(DictationText::languagePicker), {"Dictation language", "Idioma del dictado"}},
    {rawValue(DictationText::sameAsApp), {"Same as the app", "Igual que la app"}},
    {rawValue(DictationText::tidyText), {"Tidy text", "Limpiar texto"}},
    {rawValue(DictationText::serversSwitch), {"Speech servers", "Servidores de voz"}},
    {rawValue(DictationText::serversOff),
     {"Off: speech is recognised on this computer only.",
      "Apagado: la voz se reconoce solo en este ordenador."}},
    {rawValue(DictationText::serversOn),
     {"On: speech is still recognised on this computer only, and the audio never leaves it.",
      "Encendido: la voz se sigue reconociendo solo en este ordenador, y el audio nunca sale de él."}},
    {rawValue(DictationText::serversConfirmTitle),
     {"Turn on recognition servers?", "¿Activar los servidores de reconocimiento?"}},
    {rawValue(DictationText::serversConfirmMessage),
     {"Speech is always recognised on this computer, and the audio never leaves it. Kestrune never "
      "records audio or text.",
      "La voz siempre se reconoce en este ordenador, y el audio nunca sale de él. Kestrune nunca graba "
      "audio ni texto."}},
    {rawValue(DictationText::serversConfirmButton), {"Turn on", "Activar"}},
    {rawValue(DictationText::actionHint),
     {"Give a key the “Dictate” action, in the Dictation group.",
      "Dale a una tecla la acción «Dictar», en el grupo Dictado."}},
    {rawValue(DictationText::actionNote),
     {"Speak and the text is typed into the focused field. The audio stays on this computer and is never "
      "recorded.",
      "Habla y el texto se escribe en el campo activo. El audio se queda en este ordenador y nunca se "
      "graba."}},
};

} // namespace

TranslationTable DictationUIStrings::table() {
    return dictationUIRows;
}

std::span<const std::optional<DictationLanguage>> DictationSettingsChoices::languages() {
    static const auto choices = [] {
        std::array<std::optional<DictationLanguage>, enumCount<DictationLanguage> + 1> all{};
        for (std::size_t index = 0; index < enumCount<DictationLanguage>; ++index) {
            all[index + 1] = allCases<DictationLanguage>()[index];
        }
        return all;
    }();
    return choices;
}

} // namespace kestrune

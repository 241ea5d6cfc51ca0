/*
 * Holds the English and Spanish renderings of Portuguese interface texts in one constant array,
 * which table() hands out. The Portuguese sentence is itself the key: views pass it to
 * qTranslated, as the problem notice does with “Começar do zero”, and the row supplies the other
 * two languages. Dictation rows take their key from DictationText instead of a literal, so their
 * Portuguese wording lives outside the array. Some rows make promises that depend on behaviour
 * elsewhere, such as keeping a copy before starting over or recognising speech on this computer,
 * and have to change together with that behaviour.
 */
#include "VeskUI/Settings/SettingsStrings.hpp"

#include "VeskUI/Settings/DictationTexts.hpp"

namespace kestrune {

namespace {

// A row is a key followed by a pair, English first and Spanish second: “Cancelar” has “Cancel” and
// “Cancelar”. Wording that is the same in two or three languages is still listed. Translations
// keep the number of %@ placeholders of their key, because values are filled in afterwards: the
// routine row has two in all three languages. Adjacent literals join into one string, so a
// sentence split over two lines must keep its space, as after “não serão ” before “salvas.”.
// Rewording a literal key means rewording it where it is used too, or the row no longer matches.
constexpr TranslationEntry settingsRows[] = {
    // The smooth-scrolling switch, which acts only on the knob's scroll functions.
    {"Scroll suave", {"Smooth scrolling", "Scroll suave"}},
    {"Vale só para o scroll do knob.",
     {"Applies only to the knob's scroll.", "Vale solo para el scroll del knob."}},
    // The configuration problem's banner and settings card, with the menu bar's short notice of the same
    // problem and the store's sentences about restoring and starting over.
    {"Sua configuração é de uma versão mais nova do Kestrune",
     {"Your configuration is from a newer version of Kestrune",
      "Tu configuración es de una versión más nueva de Kestrune"}},
    {"Não consegui ler sua configuração",
     {"I couldn't read your configuration", "No pude leer tu configuración"}},
    {"Não consigo salvar sua configuração",
     {"I can't save your configuration", "No puedo guardar tu configuración"}},
    {"Estou usando sua configuração, mas a pasta dela não aceita gravações agora; suas mudanças não serão "
     "salvas.",
     {"I'm using your configuration, but its folder takes no writes right now; your changes won't be saved.",
      "Estoy usando tu configuración, pero su carpeta no admite escrituras ahora; tus cambios no se "
      "guardarán."}},
    {"Usando sua configuração; nada é salvo",
     {"Using your configuration; nothing is saved", "Usando tu configuración; no se guarda nada"}},
    {"Estou usando a configuração padrão só nesta sessão; suas mudanças não serão salvas.",
     {"I'm using the default configuration for this session only; your changes won't be saved.",
      "Estoy usando la configuración predeterminada solo en esta sesión; tus cambios no se guardarán."}},
    {"Cópia mais recente: %@", {"Latest copy: %@", "Copia más reciente: %@"}},
    {"Há uma cópia que dá para restaurar.",
     {"There is a copy that can be restored.", "Hay una copia que se puede restaurar."}},
    {"Não há nenhuma cópia que esta versão consiga ler.",
     {"There is no copy this version can read.", "No hay ninguna copia que esta versión pueda leer."}},
    {"Restaurar cópia", {"Restore copy", "Restaurar copia"}},
    {"Restaurar cópia de %@", {"Restore the copy from %@", "Restaurar la copia del %@"}},
    {"Começar do zero", {"Start from scratch", "Empezar de cero"}},
    {"Começar do zero? A configuração atual fica guardada como cópia.",
     {"Start from scratch? The current configuration is kept as a copy.",
      "¿Empezar de cero? La configuración actual se guarda como copia."}},
    {"Confirmar: começar do zero", {"Confirm: start from scratch", "Confirmar: empezar de cero"}},
    {"Configuração protegida", {"Protected configuration", "Configuración protegida"}},
    {"Usando a configuração padrão; nada é salvo",
     {"Using the default configuration; nothing is saved",
      "Usando la configuración predeterminada; no se guarda nada"}},
    {"Não consegui começar do zero.", {"I couldn't start from scratch.", "No pude empezar de cero."}},
    {"Não consegui guardar uma cópia da configuração atual, então não mudei nada.",
     {"I couldn't keep a copy of the current configuration, so I changed nothing.",
      "No pude guardar una copia de la configuración actual, así que no cambié nada."}},
    // The review of an imported configuration and the sentences it builds.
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
    // Dictation outside the dictation display; the section title is translated by the action catalog's
    // category names.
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

// The array has static storage, so the rows stay valid for the whole run even if the returned
// table merely refers to them. Nothing has to be set up before the first call, and repeated calls
// give the same rows.
TranslationTable SettingsStrings::table() {
    // The array converts to TranslationTable here, and its length is deduced from the rows, so a
    // new row needs no count kept by hand. Because the array is constexpr, a key built with
    // rawValue has to remain a constant expression.
    return settingsRows;
}

} // namespace kestrune

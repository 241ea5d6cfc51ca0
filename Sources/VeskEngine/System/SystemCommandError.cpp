/*
 * Builds the user's message for a failed system command and owns the translation table behind it.
 * The Portuguese texts are both the source wording and the keys: message() picks one by the
 * error's kind and L10n finds the row for the current language. The table has to be registered
 * before a lookup, so message() and SystemStrings::tr() both call registered() first, which does
 * the work once.
 */
#include "VeskEngine/System/SystemCommandError.hpp"

#include "VeskRules/L10n.hpp"

#include <mutex>

namespace kestrune {

namespace {

// Each constant serves as a row's key and as the text message() looks up, so an edit here changes
// both together. The number of %@ marks must match the arguments passed in message(): two here,
// one for a refused command.
constexpr std::string_view automationDeniedText =
    "O Kestrune não tem permissão para controlar %@. Peça ao administrador do sistema que permita "
    "%@ para a sua sessão.";
constexpr std::string_view systemRefusedText = "O sistema não executou o comando (%@).";
constexpr std::string_view noFinderFolderText =
    "Deixe o gerenciador de arquivos na frente com uma pasta aberta.";
constexpr std::string_view noSelectionText = "Não há texto selecionado.";
constexpr std::string_view clipboardHasNoTextText = "A área de transferência não tem texto.";
constexpr std::string_view clipboardHasNoURLText = "A área de transferência não tem um link.";
constexpr std::string_view clipboardUnreadableText = "Não foi possível ler a área de transferência (%@).";
constexpr std::string_view selectionTooLongText = "O texto selecionado é grande demais para um endereço.";
constexpr std::string_view couldNotOpenText = "O sistema não conseguiu abrir o endereço.";
constexpr std::string_view selectionNotSharedText =
    "Este ambiente de trabalho não deixa o Kestrune ler o texto selecionado.";

// Each row holds the Portuguese key, then the English and the Spanish text. A translation needs as
// many %@ marks as its key, or a detail is lost. The rows keyed by a literal near the end have no
// constant in this table, so changing such a key means changing the same text wherever it is
// looked up.
constexpr TranslationEntry systemCommandErrorRows[] = {
    {automationDeniedText,
     {"Kestrune is not allowed to control %@. Ask the system's administrator to allow %@ for your "
      "session.",
      "Kestrune no tiene permiso para controlar %@. Pide al administrador del sistema que permita %@ "
      "para tu sesión."}},
    {systemRefusedText,
     {"The system did not carry out the command (%@).", "El sistema no ejecutó el comando (%@)."}},
    {noFinderFolderText,
     {"Keep the file manager in front with a folder open.",
      "Deja el gestor de archivos al frente con una carpeta abierta."}},
    {noSelectionText, {"No text is selected.", "No hay texto seleccionado."}},
    {selectionNotSharedText,
     {"This desktop does not let Kestrune read the selected text.",
      "Este escritorio no deja que Kestrune lea el texto seleccionado."}},
    {clipboardHasNoTextText, {"The clipboard has no text.", "El portapapeles no tiene texto."}},
    {clipboardHasNoURLText, {"The clipboard has no link.", "El portapapeles no tiene un enlace."}},
    {clipboardUnreadableText,
     {"The clipboard could not be read (%@).", "No se pudo leer el portapapeles (%@)."}},
    {selectionTooLongText,
     {"The selected text is too long for an address.",
      "El texto seleccionado es demasiado largo para una dirección."}},
    {SystemStrings::unsupported,
     {"This command does not work on this desktop.", "Este comando no funciona en este escritorio."}},
    {couldNotOpenText, {"The system could not open the address.", "El sistema no pudo abrir la dirección."}},
    {"Manter acordado: ligado", {"Keep awake: on", "Mantener activo: sí"}},
    {"Manter acordado: desligado", {"Keep awake: off", "Mantener activo: no"}},
    {"Cor %@ copiada", {"Color %@ copied", "Color %@ copiado"}},
    {"Link limpo copiado", {"Clean link copied", "Enlace limpio copiado"}},
    {"O link já estava limpo", {"The link was already clean", "El enlace ya estaba limpio"}},
    {"Arquivos ocultos: visíveis", {"Hidden files: shown", "Archivos ocultos: visibles"}},
    {"Arquivos ocultos: escondidos", {"Hidden files: hidden", "Archivos ocultos: ocultos"}},
    {"Criado: %@", {"Created: %@", "Creado: %@"}},
    {"Novo arquivo", {"New file", "Nuevo archivo"}},
};

} // namespace

std::string SystemCommandError::message() const {
    // Must come before the lookups below, since an error's message may be the first text asked of
    // this table.
    SystemStrings::registered();
    switch (kind_) {
    case Kind::automationDenied:
        // The payload is passed twice because the sentence names the controlled app in two places.
        return L10n::tr(automationDeniedText, payload_, payload_);
    case Kind::systemRefused:
        // A payload of "PickColor 2" reads in English as "The system did not carry out the command
        // (PickColor 2)."
        return L10n::tr(systemRefusedText, payload_);
    case Kind::noFinderFolder:
        return L10n::tr(noFinderFolderText);
    case Kind::noSelection:
        return L10n::tr(noSelectionText);
    case Kind::clipboardHasNoText:
        return L10n::tr(clipboardHasNoTextText);
    case Kind::clipboardHasNoURL:
        return L10n::tr(clipboardHasNoURLText);
    case Kind::selectionTooLong:
        return L10n::tr(selectionTooLongText);
    case Kind::clipboardUnreadable:
        return L10n::tr(clipboardUnreadableText, payload_);
    case Kind::selectionNotShared:
        return L10n::tr(selectionNotSharedText);
    case Kind::unsupportedOnThisMac:
        return L10n::tr(SystemStrings::unsupported);
    case Kind::couldNotOpen:
        return L10n::tr(couldNotOpenText);
    }
    // Reached when kind_ matches none of the cases. With no default label, a compiler can warn
    // when a new kind lacks its text.
    return {};
}

TranslationTable SystemStrings::table() {
    // The rows have static storage, so they stay valid for the whole run of the program.
    return systemCommandErrorRows;
}

void SystemStrings::registered() {
    static std::once_flag once;
    // Callers on other threads wait here until the first registration has finished, so none looks
    // up a text too early. If it throws, the flag stays unset and the next call tries again.
    std::call_once(once, [] { L10n::registerTable(table()); });
}

std::string SystemStrings::tr(std::string_view source) {
    // Registering here lets callers translate a text without preparing the table themselves, even
    // before any error was built.
    registered();
    return L10n::tr(source);
}

} // namespace kestrune

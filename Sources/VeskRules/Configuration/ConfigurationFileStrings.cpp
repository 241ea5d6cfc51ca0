/*
 * Supplies the English and Spanish forms of the Portuguese sentences that ConfigurationFileProblem
 * builds. Each row starts with the Portuguese text, which is what the sentence code passes to
 * L10n::tr, followed by English and then Spanish. The Portuguese must therefore match the
 * templates and remedies there character for character, and a new wording has to be entered in
 * both places.
 */
#include "VeskRules/Configuration/ConfigurationFileStrings.hpp"

namespace kestrune {

namespace {

// Both translations keep the placeholders in the number and order of the Portuguese, because
// arguments are given by position: the file, then a link's target, then the system's reason.
// Swapping two in one language would swap the paths in the message. Write problems have one row
// each, since their direct and link wordings are the same text. The long remedy is a single
// literal here but split into pieces in remedyOf; once joined, the two are equal.
constexpr TranslationEntry configurationFileRows[] = {
    {"%@ não é um arquivo comum (é uma pasta, um pipe ou um dispositivo).",
     {"%@ is not a regular file (it is a folder, a pipe or a device).",
      "%@ no es un archivo normal (es una carpeta, una tubería o un dispositivo)."}},
    {"%@ leva a %@, que não é um arquivo comum (é uma pasta, um pipe ou um dispositivo).",
     {"%@ leads to %@, which is not a regular file (it is a folder, a pipe or a device).",
      "%@ lleva a %@, que no es un archivo normal (es una carpeta, una tubería o un dispositivo)."}},
    {"%@ é grande demais para ser uma configuração.",
     {"%@ is too large to be a configuration.", "%@ es demasiado grande para ser una configuración."}},
    {"%@ leva a %@, que é grande demais para ser uma configuração.",
     {"%@ leads to %@, which is too large to be a configuration.",
      "%@ lleva a %@, que es demasiado grande para ser una configuración."}},
    {"Não tenho permissão para ler %@.",
     {"I don't have permission to read %@.", "No tengo permiso para leer %@."}},
    {"%@ leva a %@, que não tenho permissão para ler.",
     {"%@ leads to %@, which I don't have permission to read.",
      "%@ lleva a %@, que no tengo permiso para leer."}},
    {"Não consigo ler %@ (%@).", {"I can't read %@ (%@).", "No puedo leer %@ (%@)."}},
    {"%@ leva a %@, que não consigo ler (%@).",
     {"%@ leads to %@, which I can't read (%@).", "%@ lleva a %@, que no puedo leer (%@)."}},
    {"%@ pertence a outro usuário.", {"%@ belongs to another user.", "%@ pertenece a otro usuario."}},
    {"%@ leva a %@, que pertence a outro usuário.",
     {"%@ leads to %@, which belongs to another user.", "%@ lleva a %@, que pertenece a otro usuario."}},
    {"%@ não é uma configuração do Kestrune.",
     {"%@ is not a Kestrune configuration.", "%@ no es una configuración de Kestrune."}},
    {"%@ leva a %@, que não é uma configuração do Kestrune.",
     {"%@ leads to %@, which is not a Kestrune configuration.",
      "%@ lleva a %@, que no es una configuración de Kestrune."}},
    {"Não há espaço no disco para gravar %@.",
     {"There is no room left on the disk to write %@.", "No queda espacio en el disco para escribir %@."}},
    {"A pasta de %@ só aceita leitura.",
     {"The folder of %@ is read-only.", "La carpeta de %@ es de solo lectura."}},
    {"Não tenho permissão para gravar %@.",
     {"I don't have permission to write %@.", "No tengo permiso para escribir %@."}},
    {"Não consegui gravar %@ (%@).", {"I couldn't write %@ (%@).", "No pude escribir %@ (%@)."}},
    {"Tire esse arquivo do lugar ou ponha uma configuração no lugar dele; nada foi gravado por cima dele.",
     {"Move it away or put a configuration in its place; nothing was written over it.",
      "Quítalo de ahí o pon una configuración en su lugar; no se escribió nada encima."}},
    {"Libere espaço no disco.", {"Free some room on the disk.", "Libera espacio en el disco."}},
    {"Deixe a pasta aceitar gravações do seu usuário.",
     {"Let your user write to the folder.", "Permite que tu usuario escriba en la carpeta."}},
};

} // namespace

// The rows have static storage duration, so the result stays valid for the whole run even if the
// table only refers to them.
TranslationTable ConfigurationFileStrings::table() {
    return configurationFileRows;
}

} // namespace kestrune

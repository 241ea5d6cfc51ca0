/*
 * Supplies the English and Spanish wording for the Portuguese texts of the profile bar, the
 * new-profile choices and the profile editor. The rows are fixed at compile time and table() hands
 * them out whole. The Portuguese text is itself the key: ProfileBarPresentation passes the same
 * literals to L10n::tr, so a text changed there has to change here too, down to the accents, the
 * final full stop and the "·" between spaces.
 */
#include "VeskUI/Profiles/ProfilesStrings.hpp"

namespace kestrune {

namespace {

// Each row holds the Portuguese text, then English, then Spanish; both translations are plain
// strings, so swapping them would still compile. A translation keeps as many "%@" as its key and
// in the same order, since the marks are all alike and nothing in them tells an app from a
// profile: "%@ está na frente e usa o perfil %@" is given the app's name first and the profile's
// second. "fixado" and "em uso agora" start in lower case in all three languages because the
// chip's spoken label joins them after a comma, whereas the tooltips have whole rows of their own
// with the name inside.
constexpr TranslationEntry profilesRows[] = {
    {"Criar um perfil", {"Create a profile", "Crear un perfil"}},
    {"Destaque do perfil", {"Profile accent", "Acento del perfil"}},
    {"De um preset", {"From a preset", "De un preset"}},
    {"Escolha um perfil pronto na biblioteca de presets.",
     {"Pick a ready-made profile from the preset library.",
      "Elige un perfil listo en la biblioteca de presets."}},
    {"Pelo app em primeiro plano", {"From the app in front", "De la app al frente"}},
    {"Nenhum app em primeiro plano.", {"No app in front.", "Ninguna app al frente."}},
    {"Cria o perfil do app que está na frente. Ele entra em ação sozinho quando o app está na frente.",
     {"Makes the profile of the app that is in front. It kicks in by itself when that app is in front.",
      "Crea el perfil de la app que está al frente. Entra en acción solo cuando esa app está al frente."}},
    {"Como Trabalho ou Edição de fotos, para os apps que você escolher.",
     {"Like Work or Photo editing, for the apps you choose.",
      "Como Trabajo o Edición de fotos, para las apps que elijas."}},
    {"Perfis prontos: escolha na biblioteca ou importe um arquivo.",
     {"Ready-made profiles: pick from the library or import a file.",
      "Perfiles listos: elige en la biblioteca o importa un archivo."}},
    {"Nenhum app", {"No apps", "Ninguna app"}},
    {"Adicionar app", {"Add app", "Añadir app"}},
    {"Apps deste perfil", {"Apps in this profile", "Apps de este perfil"}},
    {"Nenhum app ainda: o perfil só vale quando você o fixa.",
     {"No apps yet: the profile only applies when you pin it.",
      "Ninguna app todavía: el perfil solo vale cuando lo fijas."}},
    {"Tirar %@ do perfil", {"Remove %@ from the profile", "Quitar %@ del perfil"}},
    {"Usar sempre este perfil", {"Always use this profile", "Usar siempre este perfil"}},
    {"Vale em qualquer app, sem esperar o app da frente",
     {"Applies in any app, without waiting for the app in front",
      "Vale en cualquier app, sin esperar a la app del frente"}},
    {"fixado", {"pinned", "fijado"}},
    {"%@ · fixado", {"%@ · pinned", "%@ · fijado"}},
    {"O perfil %@ está fixado e vale em qualquer app",
     {"The %@ profile is pinned and applies in any app", "El perfil %@ está fijado y vale en cualquier app"}},
    {"O %@ está fixado e vale em qualquer app",
     {"The %@ is pinned and applies in any app", "El %@ está fijado y vale en cualquier app"}},
    {"Visual", {"Look", "Aspecto"}},
    {"Voltar ao visual padrão", {"Back to the default look", "Volver al aspecto predeterminado"}},
    {"Título do painel", {"Panel title", "Título del panel"}},
    {"Estilo do texto", {"Text style", "Estilo del texto"}},
    {"Padrão", {"Standard", "Estándar"}},
    {"Arredondada", {"Rounded", "Redondeada"}},
    {"Serifada", {"Serif", "Con serifa"}},
    {"Monoespaçada", {"Monospaced", "Monoespaciada"}},
    // The profile bar and the profile editor's name, emoji and removal.
    {"Novo perfil", {"New profile", "Nuevo perfil"}},
    {"Já tem perfil", {"Already has a profile", "Ya tiene perfil"}},
    {"%@ está na frente e usa o perfil %@",
     {"%@ is in front and uses the %@ profile", "%@ está al frente y usa el perfil %@"}},
    // The same, for a profile whose name already says "profile" (`ProfileWording`).
    {"%@ está na frente e usa o %@", {"%@ is in front and uses the %@", "%@ está al frente y usa el %@"}},
    {"Editar perfil", {"Edit profile", "Editar perfil"}},
    {"%@ · em uso agora", {"%@ · in use now", "%@ · en uso ahora"}},
    {"Perfil de todos os apps", {"All apps profile", "Perfil de todas las apps"}},
    {"em uso agora", {"in use now", "en uso ahora"}},
    {"Nome do perfil", {"Profile name", "Nombre del perfil"}},
    {"Emoji do perfil", {"Profile emoji", "Emoji del perfil"}},
    {"Escolher emoji", {"Choose emoji", "Elegir emoji"}},
    {"Voltar ao nome e ao ícone do app",
     {"Back to the app's name and icon", "Volver al nombre y al icono de la app"}},
    {"Remover perfil", {"Remove profile", "Quitar perfil"}},
    {"Remover este perfil?", {"Remove this profile?", "¿Quitar este perfil?"}},
    {"Cancelar", {"Cancel", "Cancelar"}},
};

} // namespace

TranslationTable ProfilesStrings::table() {
    // The array converts to the table type on return. It has static storage, so its rows last as
    // long as the program and stay valid even for a table that only refers to them. A row added
    // above is included without any count to update here.
    return profilesRows;
}

} // namespace kestrune

/*
 * Describes the system commands as constant data and hands them out as one shared list. Each row
 * ties a command to its texts in three languages, its symbol, its search words and its risk, and
 * where needed to an accessibility mark, a summary and a confirmation question. The rows are
 * checked against the enumeration when the code is compiled and converted to the general command
 * form on the first request. Nothing here performs a command; code that does so has to be changed
 * separately when a command is added.
 */
#include "VeskRules/Catalog/SystemCommandTable.hpp"

#include "VeskRules/Catalog/CommandRow.hpp"

namespace kestrune {

namespace {

using enum SystemCommand;

// Texts are in the order Portuguese, English, Spanish; the compiler cannot notice a swap. Keywords
// are lower-case, without accents, and mix Portuguese and English, so "lancador" stands for
// "lançador". The fields of a row must follow the order in which CommandRow declares them, and
// those left out take their defaults. Rows whose risk is `safe` have no summary here, and all
// others have one. A confirmation is given to sleeping, logging out, switching user and emptying
// the Trash, but not to every `system` row: turning the display off has none. The row order is not
// that of the enumeration, so never index this table by a command's value.
constexpr CommandRow<SystemCommand> systemRows[] = {
    {.command = launchpad,
     .title = {"Grade de apps", "App grid", "Cuadrícula de apps"},
     .symbol = "square.grid.3x3",
     .keywords = "apps aplicativos lancador grade grid",
     .risk = ActionRisk::safe},
    {.command = controlCenter,
     .title = {"Central de Controle", "Control Center", "Centro de control"},
     .symbol = "switch.2",
     .keywords = "controle wifi bluetooth brilho control center",
     .risk = ActionRisk::safe,
     .accessibility = true},
    {.command = notificationCenter,
     .title = {"Central de Notificações", "Notification Center", "Centro de notificaciones"},
     .symbol = "bell",
     .keywords = "notificacoes avisos widgets notifications",
     .risk = ActionRisk::safe,
     .accessibility = true},
    {.command = emojiPalette,
     .title = {"Paleta de emojis", "Emoji picker", "Selector de emojis"},
     .symbol = "face.smiling",
     .keywords = "emoji simbolos carinhas smileys characters",
     .risk = ActionRisk::safe,
     .accessibility = true},
    {.command = nextInputSource,
     .title = {"Fonte de entrada", "Input source", "Fuente de entrada"},
     .symbol = "globe",
     .keywords = "idioma teclado layout language keyboard trocar switch",
     .risk = ActionRisk::safe},
    {.command = sleepMac,
     .title = {"Suspender o computador", "Sleep computer", "Suspender el ordenador"},
     .symbol = "moon.zzz",
     .keywords = "suspender repouso sleep standby",
     .risk = ActionRisk::system,
     .summary =
         CommandTextRow{"Suspende o computador", "Puts the computer to sleep", "Suspende el ordenador"},
     .confirmation =
         CommandConfirmationRow{
             {"Suspender o computador?", "Sleep the computer?", "¿Suspender el ordenador?"},
             {"O computador vai ser suspenso agora.", "The computer will go to sleep now.",
              "El ordenador se suspenderá ahora."}}},
    {.command = displayOff,
     .title = {"Apagar a tela", "Turn display off", "Apagar la pantalla"},
     .symbol = "display",
     .keywords = "monitor tela display escurecer screen off",
     .risk = ActionRisk::system,
     .summary = CommandTextRow{"Apaga a tela", "Turns the display off", "Apaga la pantalla"}},
    {.command = toggleKeepAwake,
     .title = {"Manter acordado", "Keep awake", "Mantener activo"},
     .symbol = "cup.and.saucer",
     .keywords = "cafe cafeina acordado awake caffeinate nao dormir",
     .risk = ActionRisk::system,
     .summary = CommandTextRow{"Liga ou desliga a opção de não deixar o computador ser suspenso",
                               "Turns keeping the computer awake on or off",
                               "Activa o desactiva mantener el ordenador despierto"}},
    {.command = logOut,
     .title = {"Sair da conta", "Log out", "Cerrar sesión"},
     .symbol = "rectangle.portrait.and.arrow.right",
     .keywords = "logout encerrar sessao usuario",
     .risk = ActionRisk::system,
     .summary =
         CommandTextRow{"Encerra a sessão do usuário", "Logs the user out", "Cierra la sesión del usuario"},
     .confirmation = CommandConfirmationRow{{"Sair da conta?", "Log out?", "¿Cerrar la sesión?"},
                                            {"Os apps abertos serão fechados.", "Open apps will be closed.",
                                             "Las apps abiertas se cerrarán."}}},
    {.command = switchUser,
     .title = {"Trocar de usuário", "Switch user", "Cambiar de usuario"},
     .symbol = "person.2",
     .keywords = "login tela de login usuario conta switch account",
     .risk = ActionRisk::system,
     .summary = CommandTextRow{"Volta para a tela de login", "Goes back to the login window",
                               "Vuelve a la ventana de inicio de sesión"},
     .confirmation =
         CommandConfirmationRow{{"Trocar de usuário?", "Switch user?", "¿Cambiar de usuario?"},
                                {"A tela de login será mostrada.", "The login window will be shown.",
                                 "Se mostrará la ventana de inicio de sesión."}}},
    {.command = toggleDock,
     .title = {"Mostrar/ocultar painel", "Show/hide panel", "Mostrar/ocultar panel"},
     .symbol = "dock.rectangle",
     .keywords = "dock painel panel esconder ocultar barra hide autohide",
     .risk = ActionRisk::system,
     .summary =
         CommandTextRow{"Mostra ou oculta o dock ou painel da área de trabalho",
                        "Shows or hides the desktop's dock or panel", "Muestra u oculta el dock o panel del escritorio"}},
    {.command = toggleHiddenFiles,
     .title = {"Arquivos ocultos", "Hidden files", "Archivos ocultos"},
     .symbol = "eye.slash",
     .keywords = "gerenciador arquivos ocultos invisiveis dotfiles hidden invisible",
     .risk = ActionRisk::system,
     .summary = CommandTextRow{"Mostra ou oculta os arquivos ocultos no gerenciador de arquivos",
                               "Shows or hides hidden files in the file manager",
                               "Muestra u oculta los archivos ocultos en el gestor de archivos"}},
    {.command = emptyTrash,
     .title = {"Esvaziar lixeira", "Empty Trash", "Vaciar papelera"},
     .symbol = "trash",
     .keywords = "lixo apagar limpar delete clean",
     .risk = ActionRisk::system,
     .summary = CommandTextRow{"Esvazia a lixeira", "Empties the Trash", "Vacía la papelera"},
     .confirmation =
         CommandConfirmationRow{{"Esvaziar a lixeira?", "Empty the Trash?", "¿Vaciar la papelera?"},
                                {"Os itens serão apagados de vez.", "The items will be deleted for good.",
                                 "Los elementos se borrarán para siempre."}}},
    {.command = newFileHere,
     .title = {"Novo arquivo aqui", "New file here", "Nuevo archivo aquí"},
     .symbol = "doc.badge.plus",
     .keywords = "gerenciador criar pasta atual create file folder",
     .risk = ActionRisk::system,
     .summary = CommandTextRow{"Cria um arquivo na pasta aberta no gerenciador de arquivos",
                               "Creates a file in the folder open in the file manager",
                               "Crea un archivo en la carpeta abierta en el gestor de archivos"}},
    {.command = pickScreenColor,
     .title = {"Escolher cor da tela", "Pick screen color", "Elegir color de pantalla"},
     .symbol = "eyedropper",
     .keywords = "conta gotas cor hex color picker copiar",
     .risk = ActionRisk::safe},
    {.command = searchSelectionOnGoogle,
     .title = {"Pesquisar no Google", "Search Google", "Buscar en Google"},
     .symbol = "magnifyingglass",
     .keywords = "selecao selecionado texto buscar web search selection",
     .risk = ActionRisk::opensExternal,
     .accessibility = true,
     .summary =
         CommandTextRow{"Pesquisa o texto selecionado no Google", "Searches Google for the selected text",
                        "Busca en Google el texto seleccionado"}},
    {.command = pastePlainText,
     .title = {"Colar sem formatação", "Paste as plain text", "Pegar sin formato"},
     .symbol = "doc.plaintext",
     .keywords = "colar texto simples plain text paste sem estilo",
     .risk = ActionRisk::typesText,
     .accessibility = true,
     .summary =
         CommandTextRow{"Cola o conteúdo da área de transferência como texto simples",
                        "Pastes the clipboard as plain text", "Pega el portapapeles como texto sin formato"}},
    {.command = cleanCopiedURL,
     .title = {"Limpar link copiado", "Clean copied link", "Limpiar enlace copiado"},
     .symbol = "link",
     .keywords = "url rastreadores utm tracking limpar clean copiar",
     .risk = ActionRisk::safe},
};

// Adding a case to SystemCommand without a row here, or a row without a case, stops the build.
// Only the numbers are compared, though: two rows for one command and none for another would still
// add up. When editing, make sure by hand that each command appears exactly once. The check stands
// next to the table because the array's size is deduced from its rows and would otherwise follow
// any change silently.
static_assert(std::size(systemRows) == enumCount<SystemCommand>);

} // namespace

// Callers get a reference to the same vector on every call, so asking repeatedly costs no
// conversion and no copy. The reference stays valid until static objects are destroyed at program
// exit, and being const it offers no way to alter the list.
const std::vector<CommandInfo>& SystemCommandTable::rows() {
    // A local static is built the first time control gets here, and the language makes other
    // threads arriving meanwhile wait for it to finish. Building it on demand also avoids
    // depending on the order in which globals of different source files are initialised. If the
    // conversion throws, the vector counts as not built and the next call tries again.
    static const std::vector<CommandInfo> infos = commandInfos<SystemCommand>(systemRows);
    return infos;
}

} // namespace kestrune

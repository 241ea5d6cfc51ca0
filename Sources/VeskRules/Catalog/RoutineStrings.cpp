#include "VeskRules/Catalog/RoutineStrings.hpp"

namespace kestrune {

namespace {

constexpr TranslationEntry routineRows[] = {
    {"Abrir app", {"Open app", "Abrir app"}},
    {"Abrir endereços", {"Open addresses", "Abrir direcciones"}},
    {"Rodar Atalho", {"Run Shortcut", "Ejecutar Atajo"}},
    {"Digitar texto", {"Type text", "Escribir texto"}},
    {"Esperar", {"Wait", "Esperar"}},
    {"Executar comando", {"Run command", "Ejecutar comando"}},
    {"Abrir %@", {"Open %@", "Abrir %@"}},
    {"Abrir endereços (%d)", {"Open addresses (%d)", "Abrir direcciones (%d)"}},
    {"Abrir endereços (%d) em %@", {"Open addresses (%d) in %@", "Abrir direcciones (%d) en %@"}},
    {"Atalho “%@”", {"Shortcut “%@”", "Atajo “%@”"}},
    {"Inserir “%@”", {"Type “%@”", "Escribir “%@”"}},
    {"Esperar %@ s", {"Wait %@ s", "Esperar %@ s"}},
    {"Executar “%@”", {"Run “%@”", "Ejecutar “%@”"}},
    {"Comando vazio", {"Empty command", "Comando vacío"}},
    {"Texto vazio", {"Empty text", "Texto vacío"}},
    {"Nenhum endereço", {"No address", "Ninguna dirección"}},
    {"Abre os endereços %@", {"Opens the addresses %@", "Abre las direcciones %@"}},
    {"Abre os endereços %@ em %@", {"Opens the addresses %@ in %@", "Abre las direcciones %@ en %@"}},
    {"Executa o comando “%@”", {"Runs the command “%@”", "Ejecuta el comando “%@”"}},
    {"Tenta abrir o endereço %@, que é recusado: o passo falha e nada é aberto",
     {"Tries to open the address %@, which is refused: the step fails and nothing opens",
      "Intenta abrir la dirección %@, que se rechaza: el paso falla y no se abre nada"}},
    {"Roda a rotina “%@”: %@", {"Runs the routine “%@”: %@", "Ejecuta la rutina “%@”: %@"}},
    {"Roda uma rotina", {"Runs a routine", "Ejecuta una rutina"}},
    {"e mais %d", {"and %d more", "y %d más"}},
    {"Rotina “%@” concluída.", {"Routine “%@” finished.", "Rutina “%@” terminada."}},
    {"Rotina “%@”: o passo %d (%@) falhou. %@",
     {"Routine “%@”: step %d (%@) failed. %@", "Rutina “%@”: el paso %d (%@) falló. %@"}},
    {"Rotina “%@”: %d passos falharam. O primeiro foi o passo %d (%@). %@",
     {"Routine “%@”: %d steps failed. The first was step %d (%@). %@",
      "Rutina “%@”: fallaron %d pasos. El primero fue el paso %d (%@). %@"}},
    {"Rotina “%@” interrompida.", {"Routine “%@” stopped.", "Rutina “%@” interrumpida."}},
    {"A rotina “%@” ainda está rodando.",
     {"The routine “%@” is still running.", "La rutina “%@” sigue en marcha."}},
    {"Essa rotina não existe mais.", {"That routine no longer exists.", "Esa rutina ya no existe."}},
    {"A rotina “%@” não tem passos.", {"The routine “%@” has no steps.", "La rutina “%@” no tiene pasos."}},
    {"Rotina removida", {"Removed routine", "Rutina eliminada"}},
    {"O app %@ não está instalado.", {"The app %@ is not installed.", "La app %@ no está instalada."}},
    {"O endereço %@ não é válido.", {"The address %@ is not valid.", "La dirección %@ no es válida."}},
    {"O navegador %@ não está instalado.",
     {"The browser %@ is not installed.", "El navegador %@ no está instalado."}},
    {"Não consegui abrir os endereços.", {"Could not open the addresses.", "No pude abrir las direcciones."}},
    {"Não consegui rodar o Atalho “%@”.",
     {"Could not run the Shortcut “%@”.", "No pude ejecutar el Atajo “%@”."}},
    {"O comando terminou com o código %d.",
     {"The command ended with code %d.", "El comando terminó con el código %d."}},
    {"O comando passou de %d s e foi encerrado.",
     {"The command ran past %d s and was stopped.", "El comando pasó de %d s y se detuvo."}},
    {"Não consegui iniciar o comando.", {"Could not start the command.", "No pude iniciar el comando."}},
    {"O comando está vazio.", {"The command is empty.", "El comando está vacío."}},
    {"Não consegui digitar o texto. Falta acesso a /dev/uinput ou uma tela X?",
     {"Could not type the text. Is access to /dev/uinput or an X display missing?",
      "No pude escribir el texto. ¿Falta acceso a /dev/uinput o una pantalla X?"}},
    {"Rotina sem nome", {"Unnamed routine", "Rutina sin nombre"}},
    {"Executar rotina", {"Run routine", "Ejecutar rutina"}},
    {"Modo trabalho", {"Work mode", "Modo trabajo"}},
    {"Início do dia", {"Start of day", "Inicio del día"}},
    {"Fim do dia", {"End of day", "Fin del día"}},
    {RoutineStrings::morningScript,
     {"# Example: remove the # from the line below to ask Claude for a summary of your day.\n"
      "# claude -p \"Summarize my agenda for today and list what is pending\"",
      "# Ejemplo: quita el # de la línea de abajo para pedirle a Claude un resumen del día.\n"
      "# claude -p \"Resume mi agenda de hoy y enumera los pendientes\""}},
    {RoutineStrings::eveningScript,
     {"# Example: run your end-of-day script here (checks, notices).\n"
      "# ~/scripts/end-of-day.sh",
      "# Ejemplo: ejecuta aquí tu script de fin del día (validaciones, avisos).\n"
      "# ~/scripts/fin-del-dia.sh"}},
};

} // namespace

TranslationTable RoutineStrings::table() {
    return routineRows;
}

} // namespace kestrune

/*
 * Holds the English and Spanish forms of the Portuguese texts about key-light layers, their
 * priority order and the key panel. It is constant data behind one function. The layer titles and
 * skip reasons here are the same strings that KeyLightLayerPresentation.cpp passes to L10n::tr, so
 * rewording one means editing both places.
 */
#include "VeskUI/Lights/KeyLightOverlapStrings.hpp"

namespace kestrune {

namespace {

// Each row is the Portuguese key, then English, then Spanish. The key has to match the text the
// screen asks for exactly, accents and curly quotes included. A placeholder must stay in both
// translations: "até %@" with 18:00 becomes "until 18:00" or "hasta 18:00". "Forçado" is also a
// key in KeyLightSchemeStrings.cpp with the same words, so change the two together.
constexpr TranslationEntry keyLightOverlapRows[] = {
    {"Forçado", {"Forced", "Forzado"}},
    {"Faixa do app", {"App band", "Franja de la app"}},
    {"Cores do app", {"App colours", "Colores de la app"}},
    {"Faixa de horário", {"Time band", "Franja horaria"}},
    {"Cores padrão", {"Default colours", "Colores predeterminados"}},
    {"Nada forçado", {"Nothing forced", "Nada forzado"}},
    {"O forçado terminou", {"The forced one ended", "Lo forzado terminó"}},
    {"Cores por app desligado", {"Colours by app is off", "Colores por app desactivado"}},
    {"Perfil fixado", {"Profile pinned", "Perfil fijado"}},
    {"App sem perfil", {"App has no profile", "App sin perfil"}},
    {"Horários desligados", {"Schedules are off", "Horarios desactivados"}},
    {"Perfil sem faixas", {"Profile has no bands", "Perfil sin franjas"}},
    {"Sem faixa agora", {"No band now", "Sin franja ahora"}},
    {"App sem cores", {"App has no colours", "App sin colores"}},
    {"Em vigor", {"In force", "En vigor"}},
    {"Coberta", {"Covered", "Cubierta"}},
    {"Quem manda nas cores, de cima para baixo",
     {"What decides the colours, top to bottom", "Qué manda en los colores, de arriba abajo"}},
    {"Vale a primeira que tiver cores.",
     {"The first one that has colours wins.", "Vale la primera que tenga colores."}},
    {"até %@", {"until %@", "hasta %@"}},
    {"até você soltar", {"until you let go", "hasta que lo sueltes"}},
    {"Quem vale primeiro", {"Who wins first", "Quién vale primero"}},
    {"Arraste “Por app” e “Por horário” para trocar quem vale primeiro quando os dois pedem cores. O forçado "
     "vale sempre antes, e as cores padrão, por último.",
     {"Drag “By app” and “By time” to change which wins when both ask for colours. A forced scheme always "
      "wins, and the default colours come last.",
      "Arrastra “Por app” y “Por horario” para cambiar cuál vale primero cuando los dos piden colores. Lo "
      "forzado vale siempre antes y los colores predeterminados, al final."}},
    {"Ordem de prioridade", {"Priority order", "Orden de prioridad"}},
    {"Sempre primeiro", {"Always first", "Siempre primero"}},
    {"Por app", {"By app", "Por app"}},
    {"Por horário", {"By time", "Por horario"}},
    {"Sempre por último", {"Always last", "Siempre al final"}},
    {"Dar prioridade", {"Give priority", "Dar prioridad"}},
    {"Dar menos prioridade", {"Lower priority", "Dar menos prioridad"}},
    {"Ordem padrão", {"Default order", "Orden predeterminado"}},
    {"Cores agora", {"Colours now", "Colores ahora"}},
    {"Fixado: %@", {"Pinned: %@", "Fijado: %@"}},
    {"Personalizar para este app", {"Customise for this app", "Personalizar para esta app"}},
    {"Voltar a Todos os apps", {"Back to All apps", "Volver a Todas las apps"}},
    {"Desfazer", {"Undo", "Deshacer"}},
    {"No %@ esta tecla faz outra coisa",
     {"In %@ this key does something else", "En %@ esta tecla hace otra cosa"}},
    {"Knob: %@", {"Knob: %@", "Knob: %@"}},
    {"Próximo: %@", {"Next: %@", "Siguiente: %@"}},
    {"Modo por tecla", {"Per-key mode", "Modo por tecla"}},
};

} // namespace

// The rows are constants at namespace scope and last for the whole run, so the table can be asked
// for at any time without an instance or a set-up call.
TranslationTable KeyLightOverlapStrings::table() {
    return keyLightOverlapRows;
}

} // namespace kestrune

/*
 * Supplies the English and Spanish for the longer explanations in the lights area and for the
 * labels of the key-colour modes, the time bands and the follower. Most keys are the stored texts
 * of LightsText: a view takes a case, gets its Portuguese through rawValue and passes that to
 * L10n::tr, which needs a row with the same text. The Portuguese is written out in both places and
 * nothing in either one compares them at compile time, so a new wording has to go into both. A few
 * keys, such as "Efeitos" and "Cores", have no case in LightsText.
 */
#include "VeskUI/Lights/LightsTextStrings.hpp"

namespace kestrune {

namespace {

// The explanations and labels of the key-colour modes, the time bands and the follower.
constexpr TranslationEntry lightsTextRows[] = {
    {"Ao longo do dia", {"Through the day", "A lo largo del día"}},
    {"Troca as cores pelos esquemas de cada faixa do dia. Cada troca grava na memória do teclado (até 60 por "
     "hora).",
     {"Switches the colours to each band's scheme through the day. Each switch writes to the keyboard's "
      "memory (up to 60 an hour).",
      "Cambia los colores al esquema de cada franja del día. Cada cambio graba en la memoria del teclado "
      "(hasta 60 por hora)."}},
    {"Esquemas e faixas", {"Schemes and bands", "Esquemas y franjas"}},
    {"Salvar como esquema", {"Save as scheme", "Guardar como esquema"}},
    {"Guarda as cores das teclas com função deste perfil num esquema novo, para usar numa faixa do dia.",
     {"Keeps this profile's function-key colours in a new scheme, to use in a band of the day.",
      "Guarda los colores de las teclas con función de este perfil en un esquema nuevo, para usarlo en una "
      "franja del día."}},
    {"Efeitos", {"Effects", "Efectos"}},
    {"Cores", {"Colours", "Colores"}},
    {"Nenhuma tecla", {"No keys", "Ninguna tecla"}},
    {"Clique numa tecla", {"Click a key", "Haz clic en una tecla"}},
    {"Precisa de atenção", {"Needs attention", "Requiere atención"}},
    {"Mais informações", {"More information", "Más información"}},
    {"Pré-visualização", {"Preview", "Vista previa"}},
    {"Mostra só as cores que você definiu para cada tecla; o efeito animado fica desligado enquanto este "
     "modo estiver ativo.",
     {"Shows only the colours you set for each key; the animated effect stays off while this mode is on.",
      "Muestra solo los colores que definiste para cada tecla; el efecto animado queda apagado mientras este "
      "modo esté activo."}},
    {"Defina cores nas teclas primeiro",
     {"Set colours on the keys first", "Define colores en las teclas primero"}},
    {"Cada mudança é gravada na memória do teclado. Brilho 0 apaga todas as luzes.",
     {"Every change is saved in the keyboard's memory. Brightness 0 turns every light off.",
      "Cada cambio se guarda en la memoria del teclado. El brillo 0 apaga todas las luces."}},
    {"Luzes apagadas", {"Lights off", "Luces apagadas"}},
    {"Modo por tecla", {"Per-key mode", "Modo por tecla"}},
    {"Escolha outro efeito", {"Choose another effect", "Elige otro efecto"}},
    {"Sem velocidade", {"No speed", "Sin velocidad"}},
    {"Sem cor", {"No colour", "Sin color"}},
    {"Aplicar grava as cores na memória do teclado, só quando você clica. Vale o perfil Todos os apps.",
     {"Apply writes the colours to the keyboard's memory, only when you click. The All apps profile applies.",
      "Aplicar graba los colores en la memoria del teclado, solo cuando haces clic. Vale el perfil Todas las "
      "apps."}},
    {"Nenhuma cor definida", {"No colours set", "Ningún color definido"}},
    {"Cores do esquema atual", {"Colours of the current scheme", "Colores del esquema actual"}},
    {"Cada troca de app grava as cores do app na memória do teclado (até 60 por hora), depois de 2 s nele e "
     "sem você digitar. Vale o perfil do app, com Todos os apps onde faltar.",
     {"Each switch of app writes that app's colours to the keyboard's memory (up to 60 an hour), after 2 s "
      "in it and while you are not typing. The app's profile applies, with the colours of All apps where it "
      "has none.",
      "Cada cambio de app graba los colores de esa app en la memoria del teclado (hasta 60 por hora), tras 2 "
      "s en ella y sin que escribas. Vale el perfil de la app, con Todas las apps donde falte."}},
    {"Só teclas com função", {"Only keys with a function", "Solo teclas con función"}},
    {"Dá a cor escolhida só às teclas com função neste perfil e apaga as demais ao aplicar.",
     {"Gives the chosen colour only to keys with a function in this profile, and turns the others off when "
      "applied.",
      "Da el color elegido solo a las teclas con función en este perfil y apaga las demás al aplicar."}},
    {"Cor de destaque", {"Highlight colour", "Color de resalte"}},
    {"Colorir as teclas com função", {"Colour the keys with a function", "Colorear las teclas con función"}},
    {"Demais teclas apagadas", {"Other keys off", "Demás teclas apagadas"}},
    {"Ao aplicar, as teclas sem cor ficam apagadas. Desligado, ficam como estão.",
     {"When applied, keys with no colour go dark. Off, they stay as they are.",
      "Al aplicar, las teclas sin color se apagan. Desactivado, quedan como están."}},
    {"Escolha uma tecla", {"Choose a key", "Elige una tecla"}},
    {"Cada mudança de faixa grava na memória do teclado (até 60 por hora; no uso normal, 2 a 6 por dia). "
     "Vale, nesta ordem: esquema forçado, app em primeiro plano, faixa do perfil, cores padrão.",
     {"Each change of band writes to the keyboard's memory (up to 60 an hour; in normal use, 2 to 6 a day). "
      "In this order: forced scheme, app in front, the profile's band, default colours.",
      "Cada cambio de franja graba en la memoria del teclado (hasta 60 por hora; en el uso normal, de 2 a 6 "
      "al día). En este orden: esquema forzado, app en primer plano, franja del perfil, colores "
      "predeterminados."}},
    {"Gravar na memória do teclado?",
     {"Write to the keyboard's memory?", "¿Grabar en la memoria del teclado?"}},
    {"Cada gravação usa a memória do teclado, que aguenta um número limitado de gravações. O Kestrune grava "
     "no máximo 60 vezes por hora.",
     {"Every write uses the keyboard's memory, which only takes a limited number of writes. Kestrune writes "
      "at most 60 times an hour.",
      "Cada grabación usa la memoria del teclado, que aguanta un número limitado de grabaciones. Kestrune "
      "graba como máximo 60 veces por hora."}},
    {"Ligar", {"Turn on", "Activar"}},
    {"Seguindo", {"Following", "Siguiendo"}},
    {"Seguindo: %@", {"Following: %@", "Siguiendo: %@"}},
    {"Seguindo horários", {"Following times", "Siguiendo horarios"}},
    {"Aplicado", {"Applied", "Aplicado"}},
    {"Aplicado: %@", {"Applied: %@", "Aplicado: %@"}},
    {"Adiado: digitando", {"Held: typing", "Aplazado: escribiendo"}},
    {"Adormecido", {"Asleep", "Dormido"}},
    {"Parado", {"Stopped", "Detenido"}},
    {"Limite por hora", {"Hourly limit", "Límite por hora"}},
};

} // namespace

// Long texts are split into adjacent literals, which the compiler joins before the rows are built,
// so the place of a line break does not matter to the key. The text of throughTheDayHelp breaks
// after "até 60 " in LightsText and after "até 60 por " here, yet both join to "(até 60 por
// hora)." The space that ends a piece does matter: without it two words run together, and the key
// no longer equals the stored text. Check the joined sentences, not the separate lines, when
// comparing the two.
TranslationTable LightsTextStrings::table() {
    // The rows have static storage, so the table may refer to them for the whole run. The figures
    // in the sentences are plain words and are not read from the code that keeps the limits. The
    // 60 writes an hour stand in four rows, the 2 s wait in the row about switching apps, and the
    // 2 to 6 writes a day in the row about bands. If one of these limits changes, the Portuguese
    // key, both translations and the matching text in LightsText all have to follow. The %@ in
    // "Seguindo: %@" and "Aplicado: %@" must stay in each translation.
    return lightsTextRows;
}

} // namespace kestrune

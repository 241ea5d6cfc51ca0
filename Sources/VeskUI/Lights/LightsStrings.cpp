/*
 * Supplies the English and Spanish for the short labels of the lights panel: its title, the effect
 * and colour names, and the messages about reading the keyboard. The Portuguese source text opens
 * each row and acts as its key, and the two translations follow in a fixed order, English first
 * and Spanish second. The same Portuguese string is what code hands to L10n::tr, so rewording a
 * key here means rewording it at its callers too.
 */
#include "VeskUI/Lights/LightsStrings.hpp"

namespace kestrune {

namespace {

// The panel's title, the effect and colour names and the state view.
constexpr TranslationEntry lightsRows[] = {
    {"Luzes", {"Lights", "Luces"}},
    {"Efeito", {"Effect", "Efecto"}},
    {"Velocidade", {"Speed", "Velocidad"}},
    {"Cor", {"Colour", "Color"}},
    {"Efeito: %@", {"Effect: %@", "Efecto: %@"}},
    {"Cor: %@", {"Colour: %@", "Color: %@"}},
    {"Lendo as luzes do teclado…", {"Reading the keyboard's lights…", "Leyendo las luces del teclado…"}},
    {"Teclado desconectado ou dormindo",
     {"Keyboard disconnected or asleep", "Teclado desconectado o dormido"}},
    {"Aperte uma tecla do R38 e leia de novo. As luzes só mudam com o teclado ligado ao receptor.",
     {"Press a key on the R38 and read again. The lights only change while the keyboard is connected to the "
      "receiver.",
      "Pulsa una tecla del R38 y vuelve a leer. Las luces solo cambian con el teclado conectado al "
      "receptor."}},
    {"Não consegui falar com as luzes do teclado",
     {"Could not talk to the keyboard's lights", "No pude comunicarme con las luces del teclado"}},
    {"Ler de novo", {"Read again", "Leer de nuevo"}},
    {"Gravando…", {"Saving…", "Guardando…"}},
    {"Efeito desconhecido", {"Unknown effect", "Efecto desconocido"}},
    {"Apagado", {"Off", "Apagado"}},
    {"Fixo", {"Solid", "Fijo"}},
    {"Respiração", {"Breathing", "Respiración"}},
    {"Arco-íris", {"Rainbow", "Arcoíris"}},
    {"Clarão", {"Flash", "Destello"}},
    {"Gotas de chuva", {"Raindrops", "Gotas de lluvia"}},
    {"Onda", {"Wave", "Onda"}},
    {"Ondulações", {"Ripples", "Ondulaciones"}},
    {"Estrelas", {"Stars", "Estrellas"}},
    {"Sombra que some", {"Fading shadow", "Sombra que se desvanece"}},
    {"Cobrinha", {"Snake", "Serpiente"}},
    {"Fluxo neon", {"Neon stream", "Flujo de neón"}},
    {"Reativo", {"Reactive", "Reactivo"}},
    {"Onda senoidal", {"Sine wave", "Onda senoidal"}},
    {"Varredura", {"Scanner", "Barrido"}},
    {"Cata-vento", {"Windmill", "Molino"}},
    {"Cachoeira", {"Waterfall", "Cascada"}},
    {"Florescer", {"Blossom", "Florecer"}},
    {"Tempestade", {"Storm", "Tormenta"}},
    {"Por tecla", {"Per key", "Por tecla"}},
    {"Vermelho", {"Red", "Rojo"}},
    {"Verde", {"Green", "Verde"}},
    {"Azul", {"Blue", "Azul"}},
    {"Amarelo", {"Yellow", "Amarillo"}},
    {"Magenta", {"Magenta", "Magenta"}},
    {"Ciano", {"Cyan", "Cian"}},
    {"Aleatória", {"Random", "Aleatorio"}},
};

} // namespace

// A row whose key holds %@ keeps one %@ in both translations, so the inserted name has a place in
// every language: "Cor: %@" becomes "Colour: %@" or "Color: %@".
TranslationTable LightsStrings::table() {
    // The array converts to the table type on return. It has static storage, so the rows stay
    // valid for the whole run even if the table only refers to them.
    return lightsRows;
}

} // namespace kestrune

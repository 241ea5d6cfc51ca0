/*
 * Builds the lighting presets, which set key colours and brightness and bind no keys. A style
 * starts as one or more colour maps made by paint, gradient or alternating, which merged joins
 * into a single KeyColorMap; the local style function then wraps that map in a preset with one
 * scheme. Keys missing from the map are governed by the OtherKeysLight argument. Each accessor
 * keeps its preset in a function-local static, and all() lists them.
 */
#include "VeskPresets/Factory/FactoryLights.hpp"

#include "VeskPresets/Factory/LightColorMaps.hpp"
#include "VeskPresets/PresetPalette.hpp"

#include <array>
#include <initializer_list>

namespace kestrune {

namespace {

using namespace PresetPalette;
using LightColorMaps::alternating;
using LightColorMaps::gradient;
using LightColorMaps::paint;

// Later maps win where two hold a key; the styles never let them overlap.
KeyColorMap merged(std::initializer_list<KeyColorMap> maps) {
    // Starts empty, so an empty list gives an empty map, and the result has one entry for each key
    // found in any of the inputs.
    KeyColorMap colors;
    for (const KeyColorMap& map : maps) {
        for (const auto& [key, color] : map) {
            // With insert in place of insert_or_assign the first map would win instead. If two
            // maps held knobPress, red in the first and pink in the second, this line would leave
            // pink.
            colors.insert_or_assign(key, color);
        }
    }
    return colors;
}

// Copies the keys into a new vector, because a span only views someone else's storage and cannot
// grow. The knob press goes last. There is no check for duplicates, so a list that already held
// knobPress would name it twice.
std::vector<KeyControl> withKnob(std::span<const KeyControl> keys) {
    std::vector<KeyControl> listed(keys.begin(), keys.end());
    listed.push_back(KeyControl::knobPress);
    return listed;
}

// The right-hand column and the knob press in one colour.
KeyColorMap columnAndKnob(KeyColor color) {
    // The temporary vector lives until the end of this statement, which is long enough because the
    // colour map is returned by value. Styles that want the knob in a colour of its own paint
    // navigationKeys() directly and add a separate knobPress entry; using this function as well
    // would make the maps overlap.
    return paint(withKnob(navigationKeys()), color);
}

// Uses one name for both the preset and its scheme, so the two cannot drift apart. The callback
// captures the parameters by reference, and they are gone once this function returns, so
// Preset::style has to run it before returning and must not keep it for later. The id is moved
// because this function owns its copy, while name stays a reference, as the callback still reads
// it.
FactoryPreset style(const PresetText& name, std::string id, const PresetText& about, KeyColorMap colors,
                    OtherKeysLight otherKeys, std::int64_t brightness) {
    return Preset::style(name, std::move(id), "", about, [&](PresetBuilder& builder) {
        builder.scheme(name, colors, otherKeys, brightness);
    });
}

} // namespace

const FactoryPreset& FactoryLights::night() {
    // Calls Preset::style directly instead of the local helper, so the name is written out twice,
    // here and in the scheme call. A rename has to change both.
    static const FactoryPreset preset = Preset::style(
        "Noite|Night|Noche", "noite", "",
        {"Esquema de luz de brilho baixo: função e navegação em brasa, o resto apagado.",
         "A low-brightness light scheme: function and navigation keys in ember, the rest off.",
         "Un esquema de luz de brillo bajo: teclas de función y navegación en brasa, el resto apagado."},
        [](PresetBuilder& builder) {
            // One flat colour over the board keys and the knob. The final argument is the
            // brightness, and 2 is the lowest used by any style here.
            builder.scheme("Noite|Night|Noche", paint(withKnob(boardKeys()), ember), OtherKeysLight::off, 2);
        });
    return preset;
}

const FactoryPreset& FactoryLights::focus() {
    // The map holds only the right-hand column and the knob. The function keys have no entry, so
    // OtherKeysLight::off applies to them as it does to the rest, which is what leaves a single
    // lit column.
    static const FactoryPreset preset = style(
        "Foco|Focus|Enfoque", "foco",
        {"Só a coluna da direita e o knob acesos, em azul-água; o resto apagado. Usa o modo por tecla: "
         "substitui o efeito animado.",
         "Only the right-hand column and the knob lit, in cyan; everything else off. Uses per-key mode, "
         "which "
         "replaces the animated effect.",
         "Solo la columna derecha y la perilla encendidas, en cian; el resto apagado. Usa el modo por tecla: "
         "reemplaza el efecto animado."},
        columnAndKnob(cyan), OtherKeysLight::off, 4);
    return preset;
}

const FactoryPreset& FactoryLights::rainbow() {
    // Seven stops run across the function keys in the order given. The column is not a gradient:
    // its four keys are named one by one and step through red, yellow, green and blue, with purple
    // on the knob, so it repeats the same order with fewer colours. The last argument pair keeps
    // the other keys' light and sets the brightness to 7.
    static const FactoryPreset preset = style(
        "Arco-íris|Rainbow|Arcoíris", "arco-iris",
        {"Do vermelho ao roxo nas teclas de função; coluna da direita em quatro cores. Usa o modo por tecla: "
         "substitui o efeito animado.",
         "Red to purple across the function keys; the right-hand column in four colours. Uses per-key mode, "
         "which replaces the animated effect.",
         "Del rojo al morado en las teclas de función; la columna derecha en cuatro colores. Usa el modo por "
         "tecla: reemplaza el efecto animado."},
        merged({gradient(std::array{red, orange, yellow, green, cyan, blue, purple}),
                {{KeyControl::forwardDelete, red},
                 {KeyControl::pageUp, yellow},
                 {KeyControl::pageDown, green},
                 {KeyControl::end, blue},
                 {KeyControl::knobPress, purple}}}),
        OtherKeysLight::keep, 7);
    return preset;
}

const FactoryPreset& FactoryLights::gamer() {
    // The column is red, the first stop of the gradient, and the knob is purple, the last. Because
    // the two differ, the column is painted on its own and the knob gets a one-entry map;
    // columnAndKnob(red) would also colour the knob and rely on the order of merging.
    static const FactoryPreset preset = style(
        "Gamer|Gamer|Gamer", "gamer",
        {"Degradê de vermelho a roxo nas teclas de função, coluna em vermelho; o resto apagado. Usa o modo "
         "por tecla: substitui o efeito animado.",
         "Red to purple gradient on the function keys, column in red; the rest off. Uses per-key mode, which "
         "replaces the animated effect.",
         "Degradado de rojo a morado en las teclas de función, columna en rojo; el resto apagado. Usa el "
         "modo "
         "por tecla: reemplaza el efecto animado."},
        merged({gradient(std::array{red, purple}),
                paint(navigationKeys(), red),
                {{KeyControl::knobPress, purple}}}),
        OtherKeysLight::off, 8);
    return preset;
}

const FactoryPreset& FactoryLights::sunset() {
    // Where a style passes OtherKeysLight::off, its description says that the rest is off or that
    // only certain keys are lit; styles that pass keep, like this one, make no such promise.
    // Changing the argument means changing the text in all three languages too.
    static const FactoryPreset preset = style(
        "Pôr do sol|Sunset|Atardecer", "por-do-sol",
        {"Amarelo, laranja, rosa e roxo em degradê nas teclas de função; coluna em rosa. Usa o modo por "
         "tecla: substitui o efeito animado.",
         "Yellow, orange, pink and purple in a gradient on the function keys; column in pink. Uses per-key "
         "mode, which replaces the animated effect.",
         "Amarillo, naranja, rosa y morado en degradado en las teclas de función; columna en rosa. Usa el "
         "modo por tecla: reemplaza el efecto animado."},
        merged({gradient(std::array{yellow, orange, pink, purple}), columnAndKnob(pink)}),
        OtherKeysLight::keep, 6);
    return preset;
}

const FactoryPreset& FactoryLights::ocean() {
    // The column and knob repeat cyan, the second of the four stops, so they match a colour inside
    // the gradient and not either end of it.
    static const FactoryPreset preset = style(
        "Oceano|Ocean|Océano", "oceano",
        {"Degradê de verde-água a azul profundo nas teclas de função, coluna em ciano. Usa o modo por tecla: "
         "substitui o efeito animado.",
         "Teal to deep blue gradient on the function keys, column in cyan. Uses per-key mode, which replaces "
         "the animated effect.",
         "Degradado de verde agua a azul profundo en las teclas de función, columna en cian. Usa el modo por "
         "tecla: reemplaza el efecto animado."},
        merged({gradient(std::array{teal, cyan, blue, indigo}), columnAndKnob(cyan)}), OtherKeysLight::keep,
        5);
    return preset;
}

const FactoryPreset& FactoryLights::cyberpunk() {
    // Three separate maps are needed because the knob is pink, like one of the two alternating
    // colours, while the column is purple. No key is in more than one of them.
    static const FactoryPreset preset = style(
        "Cyberpunk|Cyberpunk|Cyberpunk", "cyberpunk",
        {"Rosa e ciano alternados nas teclas de função, coluna em roxo; o resto apagado. Usa o modo por "
         "tecla: substitui o efeito animado.",
         "Alternating pink and cyan on the function keys, column in purple; the rest off. Uses per-key mode, "
         "which replaces the animated effect.",
         "Rosa y cian alternados en las teclas de función, columna en morado; el resto apagado. Usa el modo "
         "por tecla: reemplaza el efecto animado."},
        merged({alternating(pink, cyan), paint(navigationKeys(), purple), {{KeyControl::knobPress, pink}}}),
        OtherKeysLight::off, 8);
    return preset;
}

const FactoryPreset& FactoryLights::forest() {
    // Green is the middle stop of the gradient and also the colour of the column and knob, so a
    // change to that stop should be repeated in columnAndKnob.
    static const FactoryPreset preset = style(
        "Floresta|Forest|Bosque", "floresta",
        {"Degradê de verde-limão a verde-água nas teclas de função, coluna em verde; o resto apagado. Usa o "
         "modo por tecla: substitui o efeito animado.",
         "Lime to teal gradient on the function keys, column in green; the rest off. Uses per-key mode, "
         "which "
         "replaces the animated effect.",
         "Degradado de lima a verde agua en las teclas de función, columna en verde; el resto apagado. Usa "
         "el "
         "modo por tecla: reemplaza el efecto animado."},
        merged({gradient(std::array{lime, green, teal}), columnAndKnob(green)}), OtherKeysLight::off, 4);
    return preset;
}

const FactoryPreset& FactoryLights::coffee() {
    // With two stops, the colours between amber and ember come from the gradient alone. The column
    // stays at the amber end, and the brightness of 3 keeps the whole scheme dim.
    static const FactoryPreset preset = style(
        "Café|Coffee|Café", "cafe",
        {"Degradê de âmbar a marrom-brasa nas teclas de função, coluna em âmbar; o resto apagado. Usa o modo "
         "por tecla: substitui o efeito animado.",
         "Amber to ember-brown gradient on the function keys, column in amber; the rest off. Uses per-key "
         "mode, which replaces the animated effect.",
         "Degradado de ámbar a marrón brasa en las teclas de función, columna en ámbar; el resto apagado. "
         "Usa "
         "el modo por tecla: reemplaza el efecto animado."},
        merged({gradient(std::array{amber, ember}), columnAndKnob(amber)}), OtherKeysLight::off, 3);
    return preset;
}

const FactoryPreset& FactoryLights::office() {
    // Two flat colours that divide the board: paint covers the function keys, and columnAndKnob
    // covers the rest of the mapped keys. Both calls go through merged because the scheme accepts
    // a single map.
    static const FactoryPreset preset = style(
        "Escritório|Office|Oficina", "escritorio",
        {"Teclas de função em branco, coluna da direita e knob em azul. Discreto para o dia todo. Usa o modo "
         "por tecla: substitui o efeito animado.",
         "Function keys in white, right-hand column and knob in blue. Discreet for the whole day. Uses "
         "per-key mode, which replaces the animated effect.",
         "Teclas de función en blanco, columna derecha y perilla en azul. Discreto para todo el día. Usa el "
         "modo por tecla: reemplaza el efecto animado."},
        merged({paint(functionKeys(), KeyColor::white), columnAndKnob(blue)}), OtherKeysLight::keep, 6);
    return preset;
}

const FactoryPreset& FactoryLights::greenTerminal() {
    // The same key set as the night style, in green and at brightness 5 instead of 2. One paint
    // call covers everything, so there is nothing to merge.
    static const FactoryPreset preset = style(
        "Terminal verde|Green terminal|Terminal verde", "terminal-verde",
        {"Verde de monitor antigo nas teclas de função e na coluna da direita; o resto apagado. Usa o modo "
         "por tecla: substitui o efeito animado.",
         "Old-monitor green on the function keys and the right-hand column; the rest off. Uses per-key mode, "
         "which replaces the animated effect.",
         "Verde de monitor antiguo en las teclas de función y la columna derecha; el resto apagado. Usa el "
         "modo por tecla: reemplaza el efecto animado."},
        paint(withKnob(boardKeys()), green), OtherKeysLight::off, 5);
    return preset;
}

const FactoryPreset& FactoryLights::neonPink() {
    // The gradient leaves pink for purple, and the column and knob go back to pink, so the two
    // ends of the function row do not match: only its first stop is the column's colour.
    static const FactoryPreset preset = style(
        "Neon rosa|Neon pink|Neón rosa", "neon-rosa",
        {"Degradê de rosa a roxo nas teclas de função, coluna e knob em rosa-choque. Usa o modo por tecla: "
         "substitui o efeito animado.",
         "Pink to purple gradient on the function keys, column and knob in hot pink. Uses per-key mode, "
         "which "
         "replaces the animated effect.",
         "Degradado de rosa a morado en las teclas de función, columna y perilla en rosa intenso. Usa el "
         "modo por tecla: reemplaza el efecto animado."},
        merged({gradient(std::array{pink, purple}), columnAndKnob(pink)}), OtherKeysLight::keep, 8);
    return preset;
}

const FactoryPreset& FactoryLights::minimalWhite() {
    // The lit set is fixed as the board keys plus the knob. It does not look at what the user has
    // bound, so a board key with no action assigned is painted white like the others.
    static const FactoryPreset preset = style(
        "Minimal branco|Minimal white|Minimal blanco", "minimal-branco",
        {"Tudo em branco, brilho baixo, só as teclas com função acesas. Usa o modo por tecla: substitui o "
         "efeito animado.",
         "All white at low brightness, only the keys with a function lit. Uses per-key mode, which replaces "
         "the animated effect.",
         "Todo en blanco con brillo bajo, solo las teclas con función encendidas. Usa el modo por tecla: "
         "reemplaza el efecto animado."},
        paint(withKnob(boardKeys()), KeyColor::white), OtherKeysLight::off, 3);
    return preset;
}

const FactoryPreset& FactoryLights::relax() {
    // The back and forth between amber and ember is between keys, not over time: alternating gives
    // a still pattern. The column and knob hold ember alone.
    static const FactoryPreset preset = style(
        "Relax|Relax|Relax", "relax",
        {"Âmbar suave que vai e volta ao laranja-brasa, em brilho baixo, para ler e descansar. Usa o modo "
         "por "
         "tecla: substitui o efeito animado.",
         "Soft amber drifting to ember orange at low brightness, for reading and winding down. Uses per-key "
         "mode, which replaces the animated effect.",
         "Ámbar suave que va al naranja brasa con brillo bajo, para leer y descansar. Usa el modo por tecla: "
         "reemplaza el efecto animado."},
        merged({alternating(amber, ember), columnAndKnob(ember)}), OtherKeysLight::keep, 3);
    return preset;
}

const FactoryPreset& FactoryLights::spotify() {
    // The brand green is a colour of its own in KeyColor, distinct from the plain green used by
    // the forest and terminal styles, so adjusting one does not alter the other.
    static const FactoryPreset preset = style(
        "Luz Spotify|Spotify lights|Luces Spotify", "luz-spotify",
        {"Verde Spotify nas teclas de função, coluna e knob em branco; o resto apagado. Usa o modo por "
         "tecla: "
         "substitui o efeito animado.",
         "Spotify green on the function keys, column and knob in white; the rest off. Uses per-key mode, "
         "which replaces the animated effect.",
         "Verde Spotify en las teclas de función, columna y perilla en blanco; el resto apagado. Usa el modo "
         "por tecla: reemplaza el efecto animado."},
        merged({paint(functionKeys(), KeyColor::spotifyGreen), columnAndKnob(KeyColor::white)}),
        OtherKeysLight::off, 6);
    return preset;
}

const FactoryPreset& FactoryLights::volcano() {
    // Four stops go from yellow to ember, and the column takes red, the third of them. The
    // description names only the two ends of the gradient.
    static const FactoryPreset preset = style(
        "Vulcão|Volcano|Volcán", "vulcao",
        {"Do amarelo ao vermelho-brasa nas teclas de função, coluna em vermelho; o resto apagado. Usa o modo "
         "por tecla: substitui o efeito animado.",
         "Yellow to ember red across the function keys, column in red; the rest off. Uses per-key mode, "
         "which "
         "replaces the animated effect.",
         "Del amarillo al rojo brasa en las teclas de función, columna en rojo; el resto apagado. Usa el "
         "modo "
         "por tecla: reemplaza el efecto animado."},
        merged({gradient(std::array{yellow, orange, red, ember}), columnAndKnob(red)}), OtherKeysLight::off,
        7);
    return preset;
}

const FactoryPreset& FactoryLights::aurora() {
    // An indigo stop sits between teal and purple, which the description does not list; it eases
    // the step from a green-blue to purple. The column uses cyan, which is not one of the stops.
    static const FactoryPreset preset = style(
        "Aurora boreal|Northern lights|Aurora boreal", "aurora-boreal",
        {"Verde, verde-água e roxo em degradê nas teclas de função, coluna em ciano. Usa o modo por tecla: "
         "substitui o efeito animado.",
         "Green, teal and purple in a gradient on the function keys, column in cyan. Uses per-key mode, "
         "which "
         "replaces the animated effect.",
         "Verde, verde agua y morado en degradado en las teclas de función, columna en cian. Usa el modo por "
         "tecla: reemplaza el efecto animado."},
        merged({gradient(std::array{green, teal, indigo, purple}), columnAndKnob(cyan)}),
        OtherKeysLight::keep, 5);
    return preset;
}

const FactoryPreset& FactoryLights::ice() {
    // The braces let std::array work out its element type, which requires all the stops to have
    // the same type, so the palette names can stand beside KeyColor::white without a cast. The
    // column and knob take cyan, the middle stop.
    static const FactoryPreset preset = style(
        "Gelo|Ice|Hielo", "gelo",
        {"Do branco ao azul-gelo nas teclas de função, coluna e knob em ciano. Usa o modo por tecla: "
         "substitui o efeito animado.",
         "White to ice blue across the function keys, column and knob in cyan. Uses per-key mode, which "
         "replaces the animated effect.",
         "Del blanco al azul hielo en las teclas de función, columna y perilla en cian. Usa el modo por "
         "tecla: reemplaza el efecto animado."},
        merged({gradient(std::array{KeyColor::white, cyan, blue}), columnAndKnob(cyan)}),
        OtherKeysLight::keep, 5);
    return preset;
}

const FactoryList& FactoryLights::all() {
    // The first call builds any style not yet requested, in the order written here. A style whose
    // accessor is missing from this list can still be reached by name but does not appear in
    // all(). As with the game presets, no accessor may call back into all() while the list is
    // being built.
    static const FactoryList list = factoryList({
        night(),
        focus(),
        rainbow(),
        gamer(),
        sunset(),
        ocean(),
        cyberpunk(),
        forest(),
        coffee(),
        office(),
        greenTerminal(),
        neonPink(),
        minimalWhite(),
        relax(),
        spotify(),
        volcano(),
        aurora(),
        ice(),
    });
    return list;
}

} // namespace kestrune

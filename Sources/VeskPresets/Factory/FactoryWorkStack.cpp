/*
 * Builds the work layouts for two web apps, and also the ChatGPT app's layout, which belongs to
 * the development group although it is defined here. Each accessor builds its preset on the first
 * call, inside a function-local static, and returns the same object afterwards. The web apps are
 * situations with a plain identifier, while ChatGPT is tied to a bundle id. The list at the end
 * holds only the two web apps, and the work group takes it in after its own presets.
 */
#include "VeskPresets/Factory/FactoryWorkStack.hpp"

#include "VeskPresets/Factory/FactoryDevelopment.hpp"
#include "VeskPresets/Factory/FactoryNotation.hpp"
#include "VeskPresets/PresetPalette.hpp"

namespace kestrune {

namespace {

using namespace PresetPalette;
using namespace FactoryNotation;
using enum KeyControl;

} // namespace

// Slides runs in a browser tab, so the preset is a situation named google-slides and has no bundle
// id to match.
const FactoryPreset& FactoryWorkStack::googleSlides() {
    static const FactoryPreset preset = Preset::situation(
        "Google Slides", "google-slides", "", PresetCategory::work, {},
        {"Novo slide, texto e agrupamento. No show, as setas trocam de slide; B e W apagam a tela.",
         "New slide, text and grouping. In the show, the arrows change slides; B and W blank the screen.",
         "Nueva diapositiva, texto y agrupación. En la presentación, las flechas cambian de diapositiva; B y "
         "W apagan la pantalla."},
        [](PresetBuilder& builder) {
            // The rows cover two states of the app. F1 to F8 edit the deck, and F9 to F12 with
            // forward Delete are for the running show. Those last five send bare keys with no
            // modifier, so the same press while editing text would go to the text, for example as
            // a typed B. The summary therefore names the show before it mentions the arrows, B and
            // W.
            const Row rows[] = {
                {f1, keys("⌘M"), "Novo slide|New slide|Nueva diapositiva", green},
                {f2, keys("⌘B"), "Negrito|Bold|Negrita", blue},
                {f3, keys("⌘I"), "Itálico|Italic|Cursiva", blue},
                {f4, keys("⌘U"), "Sublinhado|Underline|Subrayado", blue},
                {f5, keys("⌘K"), "Inserir link|Insert link|Insertar enlace", cyan},
                {f6, keys("⌘⌥M"), "Comentário|Comment|Comentario", yellow},
                {f7, keys("⌘⌥G"), "Agrupar|Group|Agrupar", purple},
                {f8, keys("⌘⌥⇧G"), "Desagrupar|Ungroup|Desagrupar", purple},
                {f9, keys("→"), "Próximo|Next|Siguiente", indigo},
                {f10, keys("←"), "Anterior|Previous|Anterior", indigo},
                {f11, keys("B"), "Tela preta|Black screen|Pantalla negra", KeyColor::white},
                {f12, keys("W"), "Tela branca|White screen|Pantalla blanca", yellow},
                {forwardDelete, keys("⎋"), "Sair do show|Stop presenting|Salir de la presentación", red},
            };
            builder.keys(rows);
            // The first mode steps one frame at a time, to go with the slide-by-slide work of the
            // keys, and the second zooms.
            builder.knob(
                PresetKnob::cycling({knob(KnobFunctionKind::frameStep), knob(KnobFunctionKind::zoom)}));
            builder.accent("#FBBC04", ProfileTypeDesign::standard);
        });
    return preset;
}

// Also a situation, since the app lives in the browser. The summary tells the user that most of
// the keys depend on the workflow editor being open.
const FactoryPreset& FactoryWorkStack::hubspot() {
    static const FactoryPreset preset = Preset::situation(
        "HubSpot", "hubspot", "", PresetCategory::work, {},
        {"Busca global. As teclas de fluxo, desfazer e zoom valem no editor de fluxos.",
         "Global search. The workflow, undo and zoom keys apply in the workflow editor.",
         "Búsqueda global. Las teclas de flujo, deshacer y zoom valen en el editor de flujos."},
        [](PresetBuilder& builder) {
            // F1 opens the global search and F2 closes it with Escape. The digits on F8 and F9 do
            // not count up with the keys: Command 0 gives 100% and Command 9 gives 50%. Their
            // labels have no bars because the text reads the same in all three languages.
            const Row rows[] = {
                {f1, keys("⌘K"), "Busca global|Global search|Búsqueda global", orange},
                {f2, keys("⎋"), "Fechar a busca|Close search|Cerrar la búsqueda", red},
                {f3, keys("⇧⌘E"), "Editar inscrição|Edit enrollment|Editar inscripción", purple},
                {f4, keys("⇧⌘A"), "Adicionar ação|Add action|Añadir acción", green},
                {f5, keys("⌘Z"), "Desfazer|Undo|Deshacer", blue},
                {f6, keys("⇧⌘Z"), "Refazer|Redo|Rehacer", blue},
                {f7, keys("⇧⌘C"), "Comentários|Comments|Comentarios", yellow},
                {f8, keys("⌘0"), "Zoom 100%", cyan},
                {f9, keys("⌘9"), "Zoom 50%", cyan},
                {f10, keys("⌘/"), "Lista de atalhos|Shortcut list|Lista de atajos", indigo},
            };
            builder.keys(rows);
            builder.knob(
                PresetKnob::cycling({knob(KnobFunctionKind::zoom), knob(KnobFunctionKind::scrollVertical)}));
            builder.accent("#FF7A59", ProfileTypeDesign::standard);
        });
    return preset;
}

// This is a member of FactoryDevelopment and has the development category, so it is left out of
// the work() list below. Its bundle id is the one F4 launches in FactoryWork::everyday(), and the
// two have to stay equal.
const FactoryPreset& FactoryDevelopment::chatGPT() {
    static const FactoryPreset preset = Preset::app(
        "ChatGPT", "com.openai.chat", "", PresetCategory::development, std::nullopt, std::nullopt,
        {"Nova conversa, conversa temporária, paleta, buscar no texto e a barra de chat.",
         "New chat, temporary chat, command menu, find in the text and the chat bar.",
         "Nueva conversación, conversación temporal, paleta, buscar en el texto y la barra de chat."},
        [](PresetBuilder& builder) {
            // A key with no symbol of its own is spelled out in the notation, as in the Option and
            // Space combination on F8. Shift separates F1 from F2: without it the new chat is an
            // ordinary one, with it a temporary one.
            const Row rows[] = {
                {f1, keys("⌘N"), "Nova conversa|New chat|Nueva conversación", green},
                {f2, keys("⇧⌘N"), "Conversa temporária|Temporary chat|Conversación temporal", teal},
                {f3, keys("⌘K"), "Paleta de comandos|Command menu|Paleta de comandos", purple},
                {f4, keys("⌘F"), "Buscar no texto|Find in chat|Buscar en el texto", cyan},
                {f5, keys("⌘B"), "Barra lateral|Sidebar|Barra lateral", indigo},
                {f6, keys("⌘,"), "Ajustes|Settings|Ajustes", yellow},
                {f7, keys("⌘/"), "Atalhos|Shortcuts|Atajos", blue},
                {f8, keys("⌥Space"), "Barra de chat|Chat bar|Barra de chat", orange},
            };
            builder.keys(rows);
            // One function only, so the rows have no knobPress entry to change modes.
            builder.knob(PresetKnob::fixed(knob(KnobFunctionKind::scrollVertical)));
            builder.accent("#10A37F", ProfileTypeDesign::standard);
        });
    return preset;
}

// The work group appends this list as a whole, so a web app added to the braces here appears there
// with no further edit.
const FactoryList& FactoryWorkStack::work() {
    static const FactoryList list = factoryList({googleSlides(), hubspot()});
    return list;
}

} // namespace kestrune

/*
 * Defines the document and slide presets of `FactoryWork`, four for desktop apps and one for
 * documents in the browser, and gathers them in `officePresets`. Each function keeps its preset in
 * a local static, built on the first call, and returns a reference to it. The lambda given to the
 * preset fills a `PresetBuilder` with a table of key rows, a knob that cycles through two
 * functions, and an accent. The using lines in the unnamed namespace let the tables write `f1`,
 * `keys` or `purple` unqualified throughout this file without exporting those names.
 */
#include "VeskPresets/Factory/FactoryNotation.hpp"
#include "VeskPresets/Factory/FactoryWork.hpp"
#include "VeskPresets/PresetPalette.hpp"

namespace kestrune {

namespace {

using namespace PresetPalette;
using namespace FactoryNotation;
using enum KeyControl;

} // namespace

// Covers formatting, page layout and file commands on F1 to F11; F12 has no row.
const FactoryPreset& FactoryWork::pages() {
    static const FactoryPreset preset = Preset::app(
        "Pages|Pages|Pages", "com.apple.iWork.Pages", "", PresetCategory::work, std::nullopt, std::nullopt,
        {"Negrito, itálico, sublinhado, link, comentário, quebra de página, régua e colar sem formatação a "
         "uma tecla.",
         "Bold, italic, underline, link, comment, page break, ruler and paste without formatting on one key.",
         "Negrita, cursiva, subrayado, enlace, comentario, salto de página, regla y pegar sin formato en una "
         "tecla."},
        [](PresetBuilder& builder) {
            // The comment shortcut differs in each document preset, so it cannot be shared: ⌥⌘C
            // here, ⌥⌘A in `word` and ⌘⌥M in `googleWorkspace`. F8 shows the gain of a single key
            // most clearly, as it stands for V with three modifiers.
            const Row rows[] = {
                {f1, keys("⌘B"), "Negrito|Bold|Negrita", blue},
                {f2, keys("⌘I"), "Itálico|Italic|Cursiva", blue},
                {f3, keys("⌘U"), "Sublinhado|Underline|Subrayado", blue},
                {f4, keys("⌘K"), "Link|Link|Enlace", cyan},
                {f5, keys("⌥⌘C"), "Comentário|Comment|Comentario", yellow},
                {f6, keys("⌘↩"), "Quebra de página|Page break|Salto de página", purple},
                {f7, keys("⇧⌘R"), "Régua|Ruler|Regla", indigo},
                {f8, keys("⌥⇧⌘V"), "Colar sem formatação|Paste and match style|Pegar sin formato", teal},
                {f9, keys("⌘F"), "Buscar|Find|Buscar", cyan},
                {f10, keys("⌘S"), "Salvar|Save|Guardar", green},
                {f11, keys("⌘P"), "Imprimir|Print|Imprimir", orange},
            };
            // The keys are those of the word processor that stands in for the app here; it zooms by no
            // key, so the knob pages instead.
            builder.keys(rows);
            builder.knob(
                PresetKnob::cycling({knob(KnobFunctionKind::scrollVertical), knob(KnobFunctionKind::page)}));
            builder.accent("#FF8A1F", ProfileTypeDesign::standard);
        });
    return preset;
}

// Built around paragraph styles rather than the bold, italic and underline keys that open the
// tables of `pages` and `googleWorkspace`.
const FactoryPreset& FactoryWork::word() {
    static const FactoryPreset preset = Preset::app(
        "Word|Word|Word", "com.microsoft.Word", "", PresetCategory::work, std::nullopt, std::nullopt,
        {"Títulos 1 a 3, texto normal, marcadores, quebra de página, controle de alterações, e comentário.",
         "Headings 1 to 3, normal text, bullets, page break, track changes and comment.",
         "Títulos 1 a 3, texto normal, viñetas, salto de página, control de cambios y comentario."},
        [](PresetBuilder& builder) {
            // The digit in the first three chords is the heading level, so F2 sends ⌥⌘2 for
            // Heading 2. F4 returns to normal text with ⇧⌘N, the chord that makes a new slide in
            // `keynote` and `powerPoint`, so the rows are not interchangeable. F9 has no row; the
            // jump from F8 to F10 sets the editing keys apart from find and save.
            const Row rows[] = {
                {f1, keys("⌥⌘1"), "Título 1|Heading 1|Título 1", purple},
                {f2, keys("⌥⌘2"), "Título 2|Heading 2|Título 2", purple},
                {f3, keys("⌥⌘3"), "Título 3|Heading 3|Título 3", purple},
                {f4, keys("⇧⌘N"), "Texto normal|Normal text|Texto normal", indigo},
                {f5, keys("⇧⌘L"), "Marcadores|Bullets|Viñetas", blue},
                {f6, keys("⌘↩"), "Quebra de página|Page break|Salto de página", teal},
                {f7, keys("⇧⌘E"), "Controle de alterações|Track changes|Control de cambios", orange},
                {f8, keys("⌥⌘A"), "Comentário|Comment|Comentario", yellow},
                {f10, keys("⌘F"), "Buscar|Find|Buscar", cyan},
                {f11, keys("⌘S"), "Salvar|Save|Guardar", green},
            };
            builder.keys(rows);
            // Zoom is the second function here, where `pages` has paging.
            builder.knob(
                PresetKnob::cycling({knob(KnobFunctionKind::scrollVertical), knob(KnobFunctionKind::zoom)}));
            builder.accent("#2F80FF", ProfileTypeDesign::standard);
        });
    return preset;
}

// Serves two moments with one table: F1 to F8 start the show and edit the slides, and F9 to F12
// control the show once it runs.
const FactoryPreset& FactoryWork::keynote() {
    static const FactoryPreset preset =
        Preset::app("Keynote|Keynote|Keynote", "com.apple.iWork.Keynote", "", PresetCategory::work,
                    std::nullopt, std::nullopt,
                    {"Apresentar, novo slide, duplicar, agrupar e organizar objetos; no show, avançar, "
                     "voltar e tela preta.",
                     "Play, new slide, duplicate, group and arrange objects; during the show, next, previous "
                     "and black screen.",
                     "Presentar, nueva diapositiva, duplicar, agrupar y organizar objetos; en el show, "
                     "avanzar, volver y pantalla negra."},
                    [](PresetBuilder& builder) {
                        // Related commands sit side by side: Shift turns group into ungroup, and F
                        // and B with ⇧⌘ bring an object to the front or send it to the back. The
                        // show keys are bare, without modifiers, so they depend on the show being
                        // on screen: B blanks it there, but in a text box it is just a letter.
                        const Row rows[] = {
                            {f1, keys("⌥⌘P"), "Apresentar|Play|Presentar", red},
                            {f2, keys("⇧⌘N"), "Novo slide|New slide|Nueva diapositiva", green},
                            {f3, keys("⌘D"), "Duplicar|Duplicate|Duplicar", cyan},
                            {f4, keys("⌥⌘G"), "Agrupar|Group|Agrupar", blue},
                            {f5, keys("⌥⇧⌘G"), "Desagrupar|Ungroup|Desagrupar", blue},
                            {f6, keys("⇧⌘F"), "Trazer para a frente|Bring to front|Traer al frente", indigo},
                            {f7, keys("⇧⌘B"), "Enviar para trás|Send to back|Enviar al fondo", indigo},
                            {f8, keys("⌘L"), "Travar|Lock|Bloquear", orange},
                            {f9, keys("←"), "Slide anterior|Previous slide|Diapositiva anterior", purple},
                            {f10, keys("→"), "Próximo slide|Next slide|Siguiente diapositiva", purple},
                            {f11, keys("B"), "Tela preta|Black screen|Pantalla negra", KeyColor::white},
                            {f12, keys("⎋"), "Sair do show|End the show|Salir del show", red},
                        };
                        builder.keys(rows);
                        // The same pair of knob functions, in the same order, is used in
                        // `powerPoint`, so the knob behaves alike in both slide presets.
                        builder.knob(PresetKnob::cycling(
                            {knob(KnobFunctionKind::frameStep), knob(KnobFunctionKind::listItems)}));
                        builder.accent("#2F80FF", ProfileTypeDesign::standard);
                    });
    return preset;
}

// The bundle ID is written with a small p in its last part, unlike the label. The two strings are
// separate, so do not correct one from the other.
const FactoryPreset& FactoryWork::powerPoint() {
    static const FactoryPreset preset = Preset::app(
        "PowerPoint|PowerPoint|PowerPoint", "com.microsoft.Powerpoint", "", PresetCategory::work,
        std::nullopt, std::nullopt,
        {"Apresentar do início, novo slide, duplicar e link; no show, avançar, voltar, tela preta e branca.",
         "Play from the start, new slide, duplicate and link; during the show, next, previous, black and "
         "white screen.",
         "Presentar desde el inicio, nueva diapositiva, duplicar y enlace; en el show, avanzar, volver, "
         "pantalla negra y blanca."},
        [](PresetBuilder& builder) {
            // F9, F10 and F11 match `keynote`, so previous, next and black screen stay under the
            // same fingers in either app. F12 holds the white screen here, which moves Escape to
            // Forward Delete. F6 to F8 have no row. Duplicating takes Control, ⌃D, where `keynote`
            // takes ⌘D.
            const Row rows[] = {
                {f1, keys("⇧⌘↩"), "Apresentar do início|Play from start|Presentar desde el inicio", red},
                {f2, keys("⇧⌘N"), "Novo slide|New slide|Nueva diapositiva", green},
                {f3, keys("⌃D"), "Duplicar objeto|Duplicate object|Duplicar objeto", cyan},
                {f4, keys("⌘K"), "Link|Link|Enlace", blue},
                {f5, keys("⌘F"), "Buscar|Find|Buscar", cyan},
                {f9, keys("←"), "Slide anterior|Previous slide|Diapositiva anterior", purple},
                {f10, keys("→"), "Próximo slide|Next slide|Siguiente diapositiva", purple},
                {f11, keys("B"), "Tela preta|Black screen|Pantalla negra", KeyColor::white},
                {f12, keys("W"), "Tela branca|White screen|Pantalla blanca", yellow},
                {forwardDelete, keys("⎋"), "Sair do show|End the show|Salir del show", red},
            };
            builder.keys(rows);
            builder.knob(
                PresetKnob::cycling({knob(KnobFunctionKind::frameStep), knob(KnobFunctionKind::listItems)}));
            builder.accent("#E5392F", ProfileTypeDesign::standard);
        });
    return preset;
}

// A situation with an empty app list, as the documents open in a browser; the summary therefore
// tells the user to pin the profile there.
const FactoryPreset& FactoryWork::googleWorkspace() {
    static const FactoryPreset preset = Preset::situation(
        "Google Docs (navegador)|Google Docs (browser)|Google Docs (navegador)", "google-docs", "",
        PresetCategory::work, {},
        {"Negrito, link, comentário, títulos, colar sem formatação e histórico de versões. Fixe o perfil no "
         "navegador.",
         "Bold, link, comment, headings, paste without formatting and version history. Pin the profile in "
         "the browser.",
         "Negrita, enlace, comentario, títulos, pegar sin formato e historial de versiones. Fija el perfil "
         "en el navegador."},
        [](PresetBuilder& builder) {
            // The digit again gives the heading level, with 0 for normal text: F6 sends ⌘⌥1 and F8
            // sends ⌘⌥0. Modifiers are written here with ⌘ first and in `word` with ⌥ first, yet
            // ⌘⌥1 and ⌥⌘1 name the same chord.
            const Row rows[] = {
                {f1, keys("⌘B"), "Negrito|Bold|Negrita", blue},
                {f2, keys("⌘I"), "Itálico|Italic|Cursiva", blue},
                {f3, keys("⌘U"), "Sublinhado|Underline|Subrayado", blue},
                {f4, keys("⌘K"), "Inserir link|Insert link|Insertar enlace", cyan},
                {f5, keys("⌘⌥M"), "Comentário|Comment|Comentario", yellow},
                {f6, keys("⌘⌥1"), "Título 1|Heading 1|Título 1", purple},
                {f7, keys("⌘⌥2"), "Título 2|Heading 2|Título 2", purple},
                {f8, keys("⌘⌥0"), "Texto normal|Normal text|Texto normal", indigo},
                {f9, keys("⇧⌘V"), "Colar sem formatação|Paste without formatting|Pegar sin formato", teal},
                {f10, keys("⌘⌥⇧H"), "Histórico de versões|Version history|Historial de versiones", orange},
                {f11, keys("⌥/"), "Buscar nos menus|Search the menus|Buscar en los menús", green},
            };
            builder.keys(rows);
            builder.knob(
                PresetKnob::cycling({knob(KnobFunctionKind::scrollVertical), knob(KnobFunctionKind::zoom)}));
            builder.accent("#2F80FF", ProfileTypeDesign::standard);
        });
    return preset;
}

// Gives the five presets as one list, in the order written. Calling it builds those not yet built,
// and a new preset of this kind has to be named here to be part of it.
const FactoryList& FactoryWork::officePresets() {
    static const FactoryList list =
        factoryList({pages(), word(), keynote(), powerPoint(), googleWorkspace()});
    return list;
}

} // namespace kestrune

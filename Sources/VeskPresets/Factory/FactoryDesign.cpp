/*
 * Builds the presets for drawing, photo, layout and 3D programs, each a constant object made on
 * the first call of its accessor. Desktop programs go through Preset::app with a bundle
 * identifier, browser tools through Preset::situation without one. A lambda then gives the builder
 * a table of keys, a cycling knob and an accent colour. Each table binds knobPress to the next
 * knob mode, which a cycling knob needs to be of use. Labels hold Portuguese, English and Spanish,
 * parted by bars. The list accessor gathers these presets and adds the separate video and audio
 * list.
 */
#include "VeskPresets/Factory/FactoryDesign.hpp"

#include "VeskPresets/Factory/FactoryDesignVideoAudio.hpp"
#include "VeskPresets/Factory/FactoryNotation.hpp"
#include "VeskPresets/PresetPalette.hpp"

namespace kestrune {

namespace {

using namespace FactoryNotation;
using namespace PresetPalette;
using enum KeyControl;
using enum KnobFunctionKind;

// The desktop app and the browser share one body; each adds its own accent.
void figmaKeys(PresetBuilder& builder) {
    // The table is static, so the two presets that call this function read one copy. f3 is left
    // free. The tool keys are bare letters, which Figma takes as commands only while no text is
    // being edited; during editing, f6 would type a T. In the f11 row the doubled backslash is C++
    // escaping for one, so the shortcut is ⌘\. A change here reaches both the desktop and the
    // browser preset.
    static const Row rows[] = {
        {f1, keys("⇧1"), "Ajustar à tela|Fit to screen|Ajustar a pantalla", blue},
        {f2, keys("⇧2"), "Zoom na seleção|Zoom to selection|Zoom a la selección", blue},
        {f4, keys("F"), "Quadro|Frame|Marco", purple},
        {f5, keys("R"), "Retângulo|Rectangle|Rectángulo", purple},
        {f6, keys("T"), "Texto|Text|Texto", purple},
        {f7, keys("P"), "Caneta|Pen|Pluma", purple},
        {f8, keys("C"), "Comentar|Comment|Comentar", yellow},
        {f9, keys("⇧A"), "Auto layout|Auto layout|Auto layout", green},
        {f10, keys("⌥⌘K"), "Criar componente|Create component|Crear componente", green},
        {f11, keys("⌘\\"), "Ocultar interface|Hide the interface|Ocultar la interfaz", pink},
        {f12, keys("⌥⌘↩"), "Apresentar|Present|Presentar", red},
        {forwardDelete, keys("⌘D"), "Duplicar|Duplicate|Duplicar", cyan},
        {pageUp, keys("⌘G"), "Agrupar|Group|Agrupar", cyan},
        {pageDown, keys("⇧⌘G"), "Desagrupar|Ungroup|Desagrupar", cyan},
        {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
    };
    builder.keys(rows);
    // Zoom comes first, as the mode listed ahead of the two scroll directions. zoom and its
    // neighbours are bare names thanks to the using enum of KnobFunctionKind, while knob() turns
    // each kind into a knob function. Sketch, Illustrator and Affinity Designer repeat this same
    // cycle in their own bodies, so a change here does not reach them.
    builder.knob(PresetKnob::cycling({knob(zoom), knob(scrollVertical), knob(scrollHorizontal)}));
}

} // namespace

// Tied to the desktop app by its bundle identifier; figmaWeb covers the same tool in a browser. As
// a function-local static the preset is built once, even if several threads make the first call
// together, and later calls return the same object. The other accessors work the same way.
const FactoryPreset& FactoryDesign::figma() {
    static const FactoryPreset preset = Preset::app(
        "Figma", "com.figma.Desktop", "", PresetCategory::design, std::nullopt, std::nullopt,
        {"Zoom, ferramentas e camadas à mão: ajustar à tela, quadro, texto, componente e apresentar.",
         "Zoom, tools and layers at hand: fit to screen, frame, text, component and present.",
         "Zoom, herramientas y capas a mano: ajustar a pantalla, marco, texto, componente y presentar."},
        [](PresetBuilder& builder) {
            // The shared body sets keys and knob but no accent, so each of its callers must set
            // one itself.
            figmaKeys(builder);
            builder.accent("#A259FF", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryDesign::sketch() {
    // Passes a lower-case text where Figma passes std::nullopt. The other desktop programs below
    // do so too, with hyphens for names of several words, as in lightroom-classic; it is a single
    // form, not split by language.
    static const FactoryPreset preset = Preset::app(
        "Sketch", "com.bohemiancoding.sketch3", "", PresetCategory::design, "sketch", std::nullopt,
        {"Frame, formas, texto e vetor com a tecla da ferramenta; agrupar, duplicar e zoom do knob.",
         "Frame, shapes, text and vector with the tool's own key; group, duplicate and knob zoom.",
         "Frame, formas, texto y vector con la tecla de la herramienta; agrupar, duplicar y zoom."},
        [](PresetBuilder& builder) {
            // f4 is left free between the shapes and the line, vector and text tools. Grouping and
            // its reverse share the letter G and differ by ⇧ alone, here and in the other tables
            // that have both.
            const Row rows[] = {
                {f1, keys("F"), "Frame|Frame|Frame", purple},
                {f2, keys("R"), "Retângulo|Rectangle|Rectángulo", purple},
                {f3, keys("O"), "Oval|Oval|Óvalo", purple},
                {f5, keys("L"), "Linha|Line|Línea", blue},
                {f6, keys("V"), "Vetor|Vector|Vector", blue},
                {f7, keys("T"), "Texto|Text|Texto", blue},
                {f8, keys("E"), "Fatia|Slice|Sector", yellow},
                {f9, keys("⌘0"), "Tamanho real|Actual size|Tamaño real", cyan},
                {f10, keys("⌘D"), "Duplicar|Duplicate|Duplicar", green},
                {f11, keys("⌘G"), "Agrupar|Group|Agrupar", green},
                {f12, keys("⇧⌘G"), "Desagrupar|Ungroup|Desagrupar", orange},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            builder.knob(PresetKnob::cycling({knob(zoom), knob(scrollVertical), knob(scrollHorizontal)}));
            builder.accent("#F7B500", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryDesign::photoshop() {
    // The label texts use each program's own terms, so the same idea can read differently from one
    // preset to the next: the text tool is Type here and Text in Figma.
    static const FactoryPreset preset = Preset::app(
        "Adobe Photoshop", "com.adobe.Photoshop", "", PresetCategory::design, "photoshop", std::nullopt,
        {"Ferramentas, camadas e desfazer em vários passos; o knob muda o tamanho do pincel, o zoom e a "
         "rolagem.",
         "Tools, layers and multi-step undo; the knob changes the brush size, the zoom and the scroll.",
         "Herramientas, capas y deshacer de varios pasos; la perilla cambia el tamaño del pincel, el zoom y "
         "el scroll."},
        [](PresetBuilder& builder) {
            // Colours group the keys by kind: blue for moving and selecting, purple for tools,
            // green for layer work, yellow for the view. f10 is left free. The two history steps
            // sit side by side on forwardDelete and pageUp, so going one too far back is mended
            // with the next key. The name end is the KeyControl value for a physical key, not a
            // marker that closes the table.
            const Row rows[] = {
                {f1, keys("V"), "Mover|Move|Mover", blue},
                {f2, keys("M"), "Seleção retangular|Marquee|Marco rectangular", blue},
                {f3, keys("B"), "Pincel|Brush|Pincel", purple},
                {f4, keys("E"), "Borracha|Eraser|Borrador", purple},
                {f5, keys("C"), "Cortar|Crop|Recortar", purple},
                {f6, keys("T"), "Texto|Type|Texto", purple},
                {f7, keys("⌘J"), "Duplicar camada|Duplicate layer|Duplicar capa", green},
                {f8, keys("⌘T"), "Transformar|Free transform|Transformación libre", green},
                {f9, keys("⌘D"), "Desfazer seleção|Deselect|Deseleccionar", cyan},
                {f11, keys("⌘0"), "Ajustar à tela|Fit on screen|Ajustar a pantalla", yellow},
                {f12, keys("⌘1"), "Pixels reais (100%)|Actual pixels (100%)|Píxeles reales (100%)", yellow},
                {forwardDelete, keys("⌥⌘Z"), "Voltar um passo|Step backward|Retroceder un paso", red},
                {pageUp, keys("⇧⌘Z"), "Avançar um passo|Step forward|Avanzar un paso", orange},
                {pageDown, keys("X"), "Trocar cores|Swap colours|Intercambiar colores", pink},
                {end, keys("⌘E"), "Mesclar para baixo|Merge down|Combinar hacia abajo", cyan},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // Brush size leads because it is changed most often while painting with f3 or erasing
            // with f4; one press moves on to zoom and another to scrolling.
            builder.knob(PresetKnob::cycling({knob(brushSize), knob(zoom), knob(scrollVertical)}));
            builder.accent("#31A8FF", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryDesign::illustrator() {
    static const FactoryPreset preset = Preset::app(
        "Adobe Illustrator", "com.adobe.illustrator", "", PresetCategory::design, "illustrator", std::nullopt,
        {"Seleção, caneta, formas e criador de formas; agrupar, contornar, réguas e modo de contorno.",
         "Selection, pen, shapes and the Shape Builder; group, outline, rulers and outline view.",
         "Selección, pluma, formas y creador de formas; agrupar, contornos, reglas y vista de contornos."},
        [](PresetBuilder& builder) {
            // The same letters do not mean the same as in Photoshop: M draws a rectangle here and
            // makes a marquee there, so rows cannot be copied between the two tables unchecked. ⇧
            // also turns M into the Shape Builder on f7. f10 turns text into shapes, after which
            // its wording can no longer be edited as text. f11 and forwardDelete are left free.
            const Row rows[] = {
                {f1, keys("V"), "Seleção|Selection|Selección", blue},
                {f2, keys("A"), "Seleção direta|Direct selection|Selección directa", blue},
                {f3, keys("P"), "Caneta|Pen|Pluma", purple},
                {f4, keys("T"), "Texto|Type|Texto", purple},
                {f5, keys("M"), "Retângulo|Rectangle|Rectángulo", purple},
                {f6, keys("L"), "Elipse|Ellipse|Elipse", purple},
                {f7, keys("⇧M"), "Criar formas|Shape Builder|Creador de formas", green},
                {f8, keys("⌘G"), "Agrupar|Group|Agrupar", green},
                {f9, keys("⇧⌘G"), "Desagrupar|Ungroup|Desagrupar", orange},
                {f10, keys("⇧⌘O"), "Converter em contornos|Create outlines|Crear contornos", cyan},
                {f12, keys("⌘Y"), "Modo contorno|Outline view|Vista de contornos", pink},
                {pageUp, keys("⌥⌘R"), "Réguas da prancheta|Artboard rulers|Reglas de la mesa", cyan},
                {pageDown, keys("⌘J"), "Unir pontos|Join|Unir", cyan},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            builder.knob(PresetKnob::cycling({knob(zoom), knob(scrollVertical), knob(scrollHorizontal)}));
            builder.accent("#FF9A00", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryDesign::lightroomClassic() {
    // The name carries no bars because it is the same in the three languages; the descriptions are
    // still given one by one.
    static const FactoryPreset preset = Preset::app(
        "Lightroom Classic", "com.adobe.LightroomClassicCC7", "", PresetCategory::design, "lightroom-classic",
        std::nullopt,
        {"Triagem de fotos: marcar, rejeitar, estrelas, grade, lupa e revelação; o knob passa de foto em "
         "foto.",
         "Culling photos: pick, reject, stars, grid, loupe and develop; the knob steps from photo to photo.",
         "Selección de fotos: marcar, rechazar, estrellas, cuadrícula, lupa y revelado; la perilla pasa de "
         "foto en foto."},
        [](PresetBuilder& builder) {
            // The rating keys cover 1, 3 and 5 stars, so the number of the F-key is not the number
            // of stars: f4 sends 1, f5 sends 3 and f6 sends 5. The first three keys set, reject
            // and clear the flag, which lets a wrong pick be taken back with f3. White is written
            // as KeyColor::white, while the other colours come from the palette's bare names. In
            // the f11 row the doubled backslash stands for a single one.
            const Row rows[] = {
                {f1, keys("P"), "Marcar|Pick|Marcar", green},
                {f2, keys("X"), "Rejeitar|Reject|Rechazar", red},
                {f3, keys("U"), "Sem marca|Unflag|Sin marca", KeyColor::white},
                {f4, keys("1"), "1 estrela|1 star|1 estrella", yellow},
                {f5, keys("3"), "3 estrelas|3 stars|3 estrellas", yellow},
                {f6, keys("5"), "5 estrelas|5 stars|5 estrellas", yellow},
                {f7, keys("G"), "Grade|Grid|Cuadrícula", blue},
                {f8, keys("E"), "Lupa|Loupe|Lupa", blue},
                {f9, keys("D"), "Revelação|Develop|Revelar", purple},
                {f10, keys("R"), "Cortar|Crop|Recortar", purple},
                {f11, keys("\\"), "Ver só o antes|Before only|Solo el antes", cyan},
                {f12, keys("⇥"), "Ocultar painéis|Hide panels|Ocultar paneles", pink},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // The arrow pair comes first so that turning the knob steps from photo to photo while
            // the keys flag and rate them. Zoom is one press away, and a second press returns to
            // the arrows, as there are just two modes.
            builder.knob(PresetKnob::cycling({arrowPair(), knob(zoom)}));
            builder.accent("#4FB0E8", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryDesign::affinityDesigner() {
    // The bundle identifier ends in 2 and the description names Affinity Designer 2, so the preset
    // is meant for that generation of the program. The Photo and Publisher presets follow the same
    // pattern, and identifier and text should change together.
    static const FactoryPreset preset = Preset::app(
        "Affinity Designer", "com.seriflabs.affinitydesigner2", "", PresetCategory::design,
        "affinity-designer", std::nullopt,
        {"Mover, nós, caneta e texto; duplicar, agrupar e zoom do knob no Affinity Designer 2.",
         "Move, node, pen and text; duplicate, group and knob zoom in Affinity Designer 2.",
         "Mover, nodos, pluma y texto; duplicar, agrupar y zoom de la perilla en Affinity Designer 2."},
        [](PresetBuilder& builder) {
            // Stops at f7, leaving the rest of the F-keys without an action of this preset.
            // Duplicate is ⌘J here, while Figma and Sketch use ⌘D for it; in Affinity Photo ⌘D
            // drops the selection instead.
            const Row rows[] = {
                {f1, keys("V"), "Mover|Move|Mover", blue},
                {f2, keys("A"), "Nós|Node|Nodos", blue},
                {f3, keys("P"), "Caneta|Pen|Pluma", purple},
                {f4, keys("T"), "Texto|Text|Texto", purple},
                {f5, keys("⌘J"), "Duplicar|Duplicate|Duplicar", green},
                {f6, keys("⌘G"), "Agrupar|Group|Agrupar", green},
                {f7, keys("⇧⌘G"), "Desagrupar|Ungroup|Desagrupar", orange},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            builder.knob(PresetKnob::cycling({knob(zoom), knob(scrollVertical), knob(scrollHorizontal)}));
            builder.accent("#1B72BE", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryDesign::affinityPhoto() {
    static const FactoryPreset preset = Preset::app(
        "Affinity Photo", "com.seriflabs.affinityphoto2", "", PresetCategory::design, "affinity-photo",
        std::nullopt,
        {"Mover, seleção, pincel, borracha e corte; o knob troca o tamanho do pincel e o zoom no Affinity "
         "Photo 2.",
         "Move, marquee, brush, eraser and crop; the knob changes brush size and zoom in Affinity Photo 2.",
         "Mover, selección, pincel, borrador y recorte; la perilla cambia el tamaño del pincel y el zoom en "
         "Affinity Photo 2."},
        [](PresetBuilder& builder) {
            // f1 to f7 send the same keystrokes in the same places as the Photoshop preset, from V
            // for move to ⌘J for duplicate. After that they part: deselect is on f8 here but on f9
            // there, where f8 is free transform.
            const Row rows[] = {
                {f1, keys("V"), "Mover|Move|Mover", blue},
                {f2, keys("M"), "Seleção|Marquee|Selección", blue},
                {f3, keys("B"), "Pincel|Brush|Pincel", purple},
                {f4, keys("E"), "Borracha|Eraser|Borrador", purple},
                {f5, keys("C"), "Cortar|Crop|Recortar", purple},
                {f6, keys("T"), "Texto|Text|Texto", purple},
                {f7, keys("⌘J"), "Duplicar|Duplicate|Duplicar", green},
                {f8, keys("⌘D"), "Desfazer seleção|Deselect|Deseleccionar", cyan},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // The same three modes in the same order as in Photoshop, so the knob behaves alike in
            // both photo editors.
            builder.knob(PresetKnob::cycling({knob(brushSize), knob(zoom), knob(scrollVertical)}));
            builder.accent("#7E4DD2", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryDesign::affinityPublisher() {
    static const FactoryPreset preset = Preset::app(
        "Affinity Publisher", "com.seriflabs.affinitypublisher2", "", PresetCategory::design,
        "affinity-publisher", std::nullopt,
        {"Mover, nós, texto e caneta; duplicar, agrupar e rolar páginas com o knob no Affinity Publisher 2.",
         "Move, node, text and pen; duplicate, group and scroll pages with the knob in Affinity Publisher 2.",
         "Mover, nodos, texto y pluma; duplicar, agrupar y desplazar páginas con la perilla en Affinity "
         "Publisher 2."},
        [](PresetBuilder& builder) {
            // Matches Affinity Designer except that text and pen trade places: T is on f3 and P on
            // f4 here, P on f3 and T on f4 there. Text comes earlier in a program made for page
            // layout.
            const Row rows[] = {
                {f1, keys("V"), "Mover|Move|Mover", blue},
                {f2, keys("A"), "Nós|Node|Nodos", blue},
                {f3, keys("T"), "Texto|Text|Texto", purple},
                {f4, keys("P"), "Caneta|Pen|Pluma", purple},
                {f5, keys("⌘J"), "Duplicar|Duplicate|Duplicar", green},
                {f6, keys("⌘G"), "Agrupar|Group|Agrupar", green},
                {f7, keys("⇧⌘G"), "Desagrupar|Ungroup|Desagrupar", orange},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // Starts with vertical scrolling and not with zoom, since reading through pages comes
            // first in a layout program, and ends with a page mode that no other knob in these
            // presets has.
            builder.knob(PresetKnob::cycling({knob(scrollVertical), knob(zoom), knob(page)}));
            builder.accent("#C4326B", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryDesign::pixelmatorPro() {
    static const FactoryPreset preset = Preset::app(
        "Pixelmator Pro", "com.pixelmatorteam.pixelmator.x", "", PresetCategory::design, "pixelmator-pro",
        std::nullopt,
        {"Mover, seleção, corte, pincel, borracha e texto; camadas novas e duplicadas, com zoom e pincel no "
         "knob.",
         "Move, select, crop, paint, erase and type; new and duplicated layers, with zoom and brush on the "
         "knob.",
         "Mover, seleccionar, recortar, pintar, borrar y texto; capas nuevas y duplicadas, con zoom y pincel "
         "en la perilla."},
        [](PresetBuilder& builder) {
            // Close to the Photoshop table but not the same: crop comes on f3, which pushes brush
            // to f4 and eraser to f5, where Photoshop has them on f3 and f4. f7 and f8 are the two
            // ways to get a layer, a copy of the current one or an empty one.
            const Row rows[] = {
                {f1, keys("V"), "Mover|Move|Mover", blue},
                {f2, keys("M"), "Seleção retangular|Rectangular select|Selección rectangular", blue},
                {f3, keys("C"), "Cortar|Crop|Recortar", purple},
                {f4, keys("B"), "Pincel|Paint|Pintar", purple},
                {f5, keys("E"), "Borracha|Erase|Borrar", purple},
                {f6, keys("T"), "Texto|Type|Texto", purple},
                {f7, keys("⌘J"), "Duplicar camada|Duplicate layer|Duplicar capa", green},
                {f8, keys("⇧⌘N"), "Nova camada|New layer|Nueva capa", green},
                {f9, keys("⌘D"), "Desfazer seleção|Deselect|Deseleccionar", cyan},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // Uses the same three modes as Photoshop and Affinity Photo, but with zoom ahead of
            // brush size, so reaching the brush takes one press.
            builder.knob(PresetKnob::cycling({knob(zoom), knob(brushSize), knob(scrollVertical)}));
            builder.accent("#6A5BFF", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryDesign::blender() {
    static const FactoryPreset preset = Preset::app(
        "Blender", "org.blenderfoundation.blender", "", PresetCategory::design, "blender", std::nullopt,
        {"Modo de edição, mover/girar/escalar, extrudar, adicionar e renderizar sem numpad; o knob passa os "
         "quadros.",
         "Edit mode, grab/rotate/scale, extrude, add and render with no numpad; the knob steps through "
         "frames.",
         "Modo edición, mover/rotar/escalar, extruir, añadir y renderizar sin teclado numérico; la perilla "
         "pasa los cuadros."},
        [](PresetBuilder& builder) {
            // The keys act on the part of the Blender window under the mouse pointer, so the
            // pointer has to be over the 3D view for the modelling keys. Extrude on f5 belongs to
            // edit mode, which f1 switches on and off. The f12 row names its control and its
            // keystroke separately: the control is f12, and what it sends is F12, Blender's render
            // key. f11 is left free.
            const Row rows[] = {
                {f1, keys("⇥"), "Modo de edição|Edit mode|Modo edición", orange},
                {f2, keys("G"), "Mover|Grab|Mover", blue},
                {f3, keys("R"), "Girar|Rotate|Rotar", blue},
                {f4, keys("S"), "Escalar|Scale|Escalar", blue},
                {f5, keys("E"), "Extrudar|Extrude|Extruir", purple},
                {f6, keys("⇧A"), "Adicionar|Add|Añadir", green},
                {f7, keys("⇧D"), "Duplicar|Duplicate|Duplicar", green},
                {f8, keys("N"), "Painel lateral|Sidebar|Panel lateral", cyan},
                {f9, keys("Z"), "Modo de sombreamento|Shading mode|Modo de sombreado", cyan},
                {f10, keys("␣"), "Tocar animação|Play animation|Reproducir animación", green},
                {f12, keys("F12"), "Renderizar imagem|Render image|Renderizar imagen", red},
                {forwardDelete, keys("X"), "Apagar (com menu)|Delete (with menu)|Borrar (con menú)", orange},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // Frame stepping comes first and goes with f10, which plays the animation: play to
            // find the spot, then turn the knob to reach the exact frame.
            builder.knob(PresetKnob::cycling({knob(frameStep), knob(scrollVertical)}));
            builder.accent("#EA7600", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryDesign::cinema4D() {
    static const FactoryPreset preset = Preset::app(
        "Cinema 4D", "com.maxon.cinema4d", "", PresetCategory::design, "cinema-4d", std::nullopt,
        {"Mover, girar e escalar, tornar editável e renderizar na vista ou no visualizador; o knob passa os "
         "quadros.",
         "Move, rotate and scale, make editable and render in the view or the Picture Viewer; the knob steps "
         "frames.",
         "Mover, rotar y escalar, hacer editable y renderizar en la vista o el visor; la perilla pasa los "
         "cuadros."},
        [](PresetBuilder& builder) {
            // Move, rotate and scale take f1 to f3, one place earlier than in Blender, and only
            // rotate keeps its letter R. The two render rows differ by modifier alone: ⌘R draws in
            // the view, ⇧R goes to the Picture Viewer. The second is red, like the render key in
            // the Blender preset.
            const Row rows[] = {
                {f1, keys("E"), "Mover|Move|Mover", blue},
                {f2, keys("R"), "Girar|Rotate|Rotar", blue},
                {f3, keys("T"), "Escalar|Scale|Escalar", blue},
                {f4, keys("C"), "Tornar editável|Make editable|Hacer editable", purple},
                {f5, keys("⌘R"), "Renderizar na vista|Render view|Renderizar vista", green},
                {f6, keys("⇧R"), "Renderizar no visualizador|Render to Picture Viewer|Renderizar al visor",
                 red},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // The same two modes as in Blender, so stepping through frames feels alike in both 3D
            // programs.
            builder.knob(PresetKnob::cycling({knob(frameStep), knob(scrollVertical)}));
            builder.accent("#2D6BFF", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryDesign::canva() {
    // A situation and not an app, since it is meant for Canva in a browser and has no bundle
    // identifier to name. That is why the description asks the user to pin the profile there.
    static const FactoryPreset preset = Preset::situation(
        "Canva", "canva", "", PresetCategory::design, {},
        {"Texto, retângulo, linha e círculo com a tecla do Canva; duplicar e agrupar. Fixe o perfil no "
         "navegador.",
         "Text, rectangle, line and circle with Canva's own keys; duplicate and group. Pin the profile in "
         "the browser.",
         "Texto, rectángulo, línea y círculo con las teclas de Canva; duplicar y agrupar. Fija el perfil en "
         "el navegador."},
        [](PresetBuilder& builder) {
            // The four drawing keys are bare letters and work only while the page has the focus
            // and no text is being typed. C draws a circle here, whereas in Figma it adds a
            // comment and in Photoshop it crops.
            const Row rows[] = {
                {f1, keys("T"), "Texto|Text|Texto", purple},
                {f2, keys("R"), "Retângulo|Rectangle|Rectángulo", purple},
                {f3, keys("L"), "Linha|Line|Línea", purple},
                {f4, keys("C"), "Círculo|Circle|Círculo", purple},
                {f5, keys("⌘D"), "Duplicar|Duplicate|Duplicar", green},
                {f6, keys("⌘G"), "Agrupar|Group|Agrupar", green},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // Two modes are enough to move about a design; there is no sideways scrolling as in
            // the Figma body.
            builder.knob(PresetKnob::cycling({knob(zoom), knob(scrollVertical)}));
            builder.accent("#00C4CC", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryDesign::figmaWeb() {
    // Has its own name and its own second text, figma-navegador, so that it stays apart from the
    // desktop preset although both have the same keys.
    static const FactoryPreset preset =
        Preset::situation("Figma (navegador)|Figma (browser)|Figma (navegador)", "figma-navegador", "",
                          PresetCategory::design, {},
                          {"Os atalhos do Figma no navegador. Fixe o perfil na página do arquivo.",
                           "Figma's shortcuts in the browser. Pin the profile on the file's page.",
                           "Los atajos de Figma en el navegador. Fija el perfil en la página del archivo."},
                          [](PresetBuilder& builder) {
                              figmaKeys(builder);
                              // The accent is written out here and again in the desktop preset. To
                              // keep the two looking alike, both places have to change together.
                              builder.accent("#A259FF", ProfileTypeDesign::standard);
                          });
    return preset;
}

const FactoryList& FactoryDesign::all() {
    // The first braces hold the thirteen presets of this struct in the order they are listed; the
    // second hold whole lists to be joined to them, here the video and audio one. The first call
    // builds every preset named that does not exist yet. The video and audio list must not call
    // back into this function while it is being built, because entering the initialisation of a
    // local static again from within itself is undefined behaviour.
    static const FactoryList list = factoryList(
        {figma(), sketch(), photoshop(), illustrator(), lightroomClassic(), affinityDesigner(),
         affinityPhoto(), affinityPublisher(), pixelmatorPro(), blender(), cinema4D(), canva(), figmaWeb()},
        {FactoryDesignVideoAudio::all()});
    return list;
}

} // namespace kestrune

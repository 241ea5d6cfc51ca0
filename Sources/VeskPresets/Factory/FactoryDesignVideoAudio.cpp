/*
 * Defines ready-made key, knob and accent layouts for video and audio apps. Each preset accessor
 * hands a capture-free lambda to a Preset factory; the lambda fills a PresetBuilder with rows of
 * control, action, label and colour, then sets the knob and the accent. The result sits in a
 * function-local static, so it is built on the first call under C++'s thread-safe static
 * initialisation, and later calls return a reference to the same object. Two presets share one
 * helper for their first eight keys, and all() gathers the twelve accessors into one list.
 */
#include "VeskPresets/Factory/FactoryDesignVideoAudio.hpp"

#include "VeskPresets/Factory/FactoryNotation.hpp"
#include "VeskPresets/PresetPalette.hpp"

namespace kestrune {

namespace {

using namespace FactoryNotation;
using namespace PresetPalette;
using enum KeyControl;
using enum KnobFunctionKind;

// Transport and track keys that Logic Pro and GarageBand share.
void transportKeys(PresetBuilder& builder) {
    // The first field is the control being set and the second is what it does, so f6 here stands
    // for ⌘T, not for F6. Labels hold Portuguese, English and Spanish in that order, split by |,
    // and all three parts are written out even when the words match, as in "Solo|Solo|Solo". The
    // table is the same for both callers, so it can be static and is built once.
    static const Row rows[] = {
        {f1, keys("␣"), "Tocar/parar|Play/stop|Reproducir/parar", green},
        {f2, keys("R"), "Gravar|Record|Grabar", red},
        {f3, keys("C"), "Ciclo|Cycle|Ciclo", yellow},
        {f4, keys("K"), "Metrônomo|Metronome|Metrónomo", yellow},
        {f5, keys("↩"), "Ir ao início|Go to beginning|Ir al inicio", blue},
        {f6, keys("⌘T"), "Dividir no cursor|Split at playhead|Dividir en el cursor", purple},
        {f7, keys("S"), "Solo|Solo|Solo", orange},
        {f8, keys("M"), "Mudo|Mute|Silencio", orange},
    };
    // Covers f1 to f8 and nothing else. Each caller adds its own rows with a second keys call, so
    // a control added here must not be one that logicPro or garageBand already sets: f9, for
    // instance, opens the mixer in one and the library in the other.
    builder.keys(rows);
}

} // namespace

// Groups four bundle identifiers under one preset, because Premiere Pro's identifier ends in a
// release number. The entries run from .23 to .26; a release with another suffix needs its own
// entry, while the display name stays the same in each.
const FactoryPreset& FactoryDesignVideoAudio::premierePro() {
    // Preset::situation takes the hyphenated identifier second and a list of apps after the
    // category. Preset::app, used by ten of the presets below, takes a single bundle identifier
    // second and the hyphenated one fifth. These are all string literals, so mixing up the
    // positions is easy and the compiler is unlikely to object.
    static const FactoryPreset preset = Preset::situation(
        "Premiere Pro", "premiere-pro", "", PresetCategory::design,
        {{"Adobe Premiere Pro", "com.adobe.PremierePro.23"},
         {"Adobe Premiere Pro", "com.adobe.PremierePro.24"},
         {"Adobe Premiere Pro", "com.adobe.PremierePro.25"},
         {"Adobe Premiere Pro", "com.adobe.PremierePro.26"}},
        {"Cortar, selecionar, marcar entrada e saída e exportar; o knob passa os quadros.",
         "Razor, select, mark in and out and export; the knob steps frame by frame.",
         "Cuchilla, selección, marcar entrada y salida y exportar; la perilla pasa los cuadros."},
        [](PresetBuilder& builder) {
            // f4 and f11 have no row, so this preset sets nothing on them. Three rows cut in
            // different ways: C picks the razor tool, ⌘K cuts at the playhead, and ⇧⌘K cuts there
            // on all tracks. The array is local to the lambda and ends with it, so whatever the
            // builder keeps must be taken from it before then.
            const Row rows[] = {
                {f1, keys("␣"), "Tocar/parar|Play/stop|Reproducir/parar", green},
                {f2, keys("V"), "Seleção|Selection|Selección", blue},
                {f3, keys("C"), "Lâmina|Razor|Cuchilla", blue},
                {f5, keys("B"), "Edição ondulada|Ripple edit|Edición en cascada", blue},
                {f6, keys("⌘K"), "Cortar no cursor|Add edit|Añadir edición", purple},
                {f7, keys("I"), "Marcar entrada|Mark in|Marcar entrada", cyan},
                {f8, keys("O"), "Marcar saída|Mark out|Marcar salida", cyan},
                {f9, keys("M"), "Marcador|Marker|Marcador", yellow},
                {f10, keys("S"), "Ímã (snap)|Snap|Imán (snap)", yellow},
                {f12, keys("⌘M"), "Exportar|Export media|Exportar", red},
                {forwardDelete, keys("⇧⌘K"),
                 "Cortar em todas as faixas|Add edit to all tracks|Cortar en todas las pistas", purple},
                {pageUp, keys("Q"),
                 "Aparar anterior até o cursor|Ripple trim previous|Recortar anterior hasta el cursor",
                 orange},
                {pageDown, keys("W"),
                 "Aparar próximo até o cursor|Ripple trim next|Recortar siguiente hasta el cursor", orange},
                {end, keys("⌘I"), "Importar|Import|Importar", green},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // The cycle starts on frame stepping, which is what the description promises. The
            // second mode is a custom pair carrying - and =, Premiere Pro's default keys for
            // zooming the timeline out and in, where the Final Cut Pro preset uses the zoom kind
            // instead. The pair is ordered, out first, so swapping its halves would reverse the
            // zoom. The knobPress row above is what moves between the three modes.
            builder.knob(
                PresetKnob::cycling({knob(frameStep), KnobFunction::customPair({27, {}, "-"}, {24, {}, "="}),
                                     knob(scrollHorizontal)}));
            builder.accent("#9999FF", ProfileTypeDesign::standard);
        });
    return preset;
}

// Uses Preset::app with one bundle identifier that carries no release suffix, so unlike
// premierePro it needs no entry per release.
const FactoryPreset& FactoryDesignVideoAudio::afterEffects() {
    static const FactoryPreset preset = Preset::app(
        "Adobe After Effects", "com.adobe.AfterEffects", "", PresetCategory::design, "after-effects",
        std::nullopt,
        {"Propriedades da camada (P, S, R, T), keyframes, easy ease, dividir e renderizar; o knob passa os "
         "quadros.",
         "Layer properties (P, S, R, T), keyframes, easy ease, split and render; the knob steps frame by "
         "frame.",
         "Propiedades de la capa (P, S, R, T), fotogramas clave, easy ease, dividir y renderizar; la perilla "
         "pasa los cuadros."},
        [](PresetBuilder& builder) {
            // Control names and app shortcuts overlap here: the f8 control sends F9, After
            // Effects' easy ease, while the f9 control sends ⌘D. The rows from f2 to f7 are bare
            // letters that reveal properties of the selected layer, and After Effects reads them
            // as shortcuts only while no text is being edited. B and N set the two ends of the
            // work area, so they make sense only as a pair.
            const Row rows[] = {
                {f1, keys("␣"), "Pré-visualizar|Preview|Previsualizar", green},
                {f2, keys("P"), "Posição|Position|Posición", blue},
                {f3, keys("S"), "Escala|Scale|Escala", blue},
                {f4, keys("R"), "Rotação|Rotation|Rotación", blue},
                {f5, keys("T"), "Opacidade|Opacity|Opacidad", blue},
                {f6, keys("A"), "Ponto de ancoragem|Anchor point|Punto de anclaje", blue},
                {f7, keys("U"), "Mostrar keyframes|Show keyframes|Mostrar fotogramas clave", purple},
                {f8, keys("F9"), "Easy ease|Easy ease|Easy ease", purple},
                {f9, keys("⌘D"), "Duplicar camada|Duplicate layer|Duplicar capa", green},
                {f10, keys("⇧⌘D"), "Dividir camada|Split layer|Dividir capa", cyan},
                {f11, keys("B"), "Início da área de trabalho|Work area start|Inicio del área de trabajo",
                 yellow},
                {f12, keys("N"), "Fim da área de trabalho|Work area end|Fin del área de trabajo", yellow},
                {forwardDelete, keys("⇧⌘C"), "Pré-compor|Pre-compose|Precomponer", orange},
                {pageUp, keys("⌘Y"), "Novo sólido|New solid|Nuevo sólido", green},
                {pageDown, keys("⌘N"), "Nova composição|New composition|Nueva composición", green},
                {end, keys("⇧⌘/"), "Fila de renderização|Add to render queue|Cola de render", red},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // The page kind comes first, where the other frame-stepping presets start with
            // frameStep: After Effects moves one frame at a time with Page Up and Page Down. The
            // description's promise of frame stepping rests on this mode staying first.
            builder.knob(PresetKnob::cycling({knob(page), knob(scrollVertical)}));
            builder.accent("#D291FF", ProfileTypeDesign::standard);
        });
    return preset;
}

// Spreads the four ways of putting a clip on the timeline over f5 to f8 (Q, E, W and D for
// connect, append, insert and overwrite) and colours them all green, so recolouring one would
// break the visible group.
const FactoryPreset& FactoryDesignVideoAudio::finalCutPro() {
    static const FactoryPreset preset = Preset::app(
        "Final Cut Pro", "com.apple.FinalCut", "", PresetCategory::design, "final-cut-pro", std::nullopt,
        {"Lâmina, marcador, conectar, anexar, inserir e sobrescrever, skimming e ímã; o knob passa os "
         "quadros.",
         "Blade, marker, connect, append, insert and overwrite, skimming and snapping; the knob steps "
         "frames.",
         "Cuchilla, marcador, conectar, añadir, insertar y sobrescribir, skimming e imán; la perilla pasa "
         "los cuadros."},
        [](PresetBuilder& builder) {
            // Play sits on forwardDelete, not on f1 as in most of these presets, because f1 to f12
            // are all taken by editing commands. The three blade rows differ by modifier alone: B
            // picks the tool, ⌘B cuts at the playhead and ⇧⌘B cuts across all clips there, so a
            // dropped modifier still gives a valid but different edit.
            const Row rows[] = {
                {f1, keys("A"), "Seleção|Select|Selección", blue},
                {f2, keys("B"), "Ferramenta lâmina|Blade tool|Herramienta cuchilla", blue},
                {f3, keys("⌘B"), "Cortar no cursor|Blade at playhead|Cortar en el cursor", purple},
                {f4, keys("M"), "Marcador|Marker|Marcador", yellow},
                {f5, keys("Q"), "Conectar|Connect|Conectar", green},
                {f6, keys("E"), "Anexar|Append|Añadir al final", green},
                {f7, keys("W"), "Inserir|Insert|Insertar", green},
                {f8, keys("D"), "Sobrescrever|Overwrite|Sobrescribir", green},
                {f9, keys("S"), "Skimming|Skimming|Skimming", cyan},
                {f10, keys("N"), "Ímã (snapping)|Snapping|Imán (snapping)", cyan},
                {f11, keys("⇧Z"), "Ajustar à janela|Zoom to fit|Ajustar a la ventana", pink},
                {f12, keys("⌘E"), "Compartilhar (padrão)|Share (default)|Compartir (predeterminado)", red},
                {forwardDelete, keys("␣"), "Tocar/pausar|Play/pause|Reproducir/pausar", green},
                {pageUp, keys("⇧⌘B"), "Cortar tudo|Blade all|Cortar todo", purple},
                {pageDown, keys("⌃⇧S"), "Separar áudio|Detach audio|Separar audio", orange},
                {end, keys("⌘I"), "Importar mídia|Import media|Importar contenido", green},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // Three modes, starting with the frame stepping named in the description. Final Cut
            // Pro gets by with the plain zoom kind, so no custom key pair is needed.
            builder.knob(PresetKnob::cycling({knob(frameStep), knob(zoom), knob(scrollHorizontal)}));
            builder.accent("#FFAF1A", ProfileTypeDesign::standard);
        });
    return preset;
}

// Puts two bundle identifiers under one preset, as premierePro does, but here they stand for
// separately named apps, so each entry carries its own display name.
const FactoryPreset& FactoryDesignVideoAudio::davinciResolve() {
    static const FactoryPreset preset = Preset::situation(
        "DaVinci Resolve", "davinci-resolve", "", PresetCategory::design,
        {{"DaVinci Resolve", "com.blackmagic-design.DaVinciResolveLite"},
         {"DaVinci Resolve Studio", "com.blackmagic-design.DaVinciResolveAppStore"}},
        {"Pule entre as páginas (Cut, Edit, Fusion, Color, Fairlight, Deliver), corte e marque; o knob passa "
         "os quadros.",
         "Jump between the pages (Cut, Edit, Fusion, Color, Fairlight, Deliver), blade and mark; the knob "
         "steps frames.",
         "Salta entre las páginas (Cut, Edit, Fusion, Color, Fairlight, Deliver), corta y marca; la perilla "
         "pasa los cuadros."},
        [](PresetBuilder& builder) {
            // f1 to f6 follow the order of Resolve's pages, and the digit is the control number
            // plus two: f1 sends ⇧3 for Cut and f6 sends ⇧8 for Deliver. Moving a single row would
            // break that run. In the f9 row the doubled backslash is a C++ escape, so the shortcut
            // text is ⌘ followed by one backslash. White is written with its KeyColor qualifier,
            // unlike the other colours used here.
            const Row rows[] = {
                {f1, keys("⇧3"), "Página Cut|Cut page|Página Cut", blue},
                {f2, keys("⇧4"), "Página Edit|Edit page|Página Edit", blue},
                {f3, keys("⇧5"), "Página Fusion|Fusion page|Página Fusion", purple},
                {f4, keys("⇧6"), "Página Color|Color page|Página Color", pink},
                {f5, keys("⇧7"), "Página Fairlight|Fairlight page|Página Fairlight", teal},
                {f6, keys("⇧8"), "Página Deliver|Deliver page|Página Deliver", red},
                {f7, keys("A"), "Modo seleção|Selection mode|Modo selección", blue},
                {f8, keys("B"), "Modo lâmina|Blade mode|Modo cuchilla", blue},
                {f9, keys("⌘\\"), "Dividir clipe|Split clip|Dividir clip", green},
                {f10, keys("N"), "Ímã (snapping)|Snapping|Imán (snapping)", cyan},
                {f11, keys("M"), "Marcador|Marker|Marcador", yellow},
                {f12, keys("⇧Z"), "Ajustar à janela|Zoom to fit|Ajustar a la ventana", KeyColor::white},
                {forwardDelete, keys("␣"), "Tocar/pausar|Play/pause|Reproducir/pausar", green},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // Same three modes in the same order as finalCutPro, so the knob acts alike in both
            // editors; a change to one list ends that match.
            builder.knob(PresetKnob::cycling({knob(frameStep), knob(zoom), knob(scrollHorizontal)}));
            builder.accent("#2B7BFF", ProfileTypeDesign::standard);
        });
    return preset;
}

// A short layout that stops at f8 plus the knob press. It mixes shortcuts spelled out with keys
// and shared commands taken from BuiltinAction, which name the command instead of a key
// combination.
const FactoryPreset& FactoryDesignVideoAudio::iMovie() {
    static const FactoryPreset preset = Preset::app(
        "iMovie", "com.apple.iMovieApp", "", PresetCategory::design, "imovie", std::nullopt,
        {"Tocar, dividir o clipe, importar, apagar e desfazer; zoom da linha do tempo e quadros no knob.",
         "Play, split the clip, import, delete and undo; timeline zoom and frame stepping on the knob.",
         "Reproducir, dividir el clip, importar, borrar y deshacer; zoom de la línea de tiempo y cuadros en "
         "la perilla."},
        [](PresetBuilder& builder) {
            // Zoom is reachable in two ways, by the f4 and f5 rows and by the knob's second mode,
            // so zooming still works from the keys while the knob is stepping frames.
            const Row rows[] = {
                {f1, keys("␣"), "Tocar/pausar|Play/pause|Reproducir/pausar", green},
                {f2, keys("⌘B"), "Dividir clipe|Split clip|Dividir clip", purple},
                {f3, keys("⌘I"), "Importar|Import|Importar", blue},
                {f4, builtin(BuiltinAction::zoomIn), "Zoom +|Zoom in|Zoom +", yellow},
                {f5, builtin(BuiltinAction::zoomOut), "Zoom −|Zoom out|Zoom −", yellow},
                {f6, builtin(BuiltinAction::undo), "Desfazer|Undo|Deshacer", red},
                {f7, builtin(BuiltinAction::redo), "Refazer|Redo|Rehacer", orange},
                {f8, keys("⌫"), "Apagar seleção|Delete selection|Borrar selección", red},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            builder.knob(PresetKnob::cycling({knob(frameStep), knob(zoom)}));
            builder.accent("#6E5BFF", ProfileTypeDesign::standard);
        });
    return preset;
}

// Close to iMovie in content, but not in position: f3 deletes here and imports there, and f4 is
// undo here but zoom in there. Rows therefore can't be copied between the two by control name.
const FactoryPreset& FactoryDesignVideoAudio::capCut() {
    static const FactoryPreset preset = Preset::app(
        "CapCut", "com.lemon.lvoverseas", "", PresetCategory::design, "capcut", std::nullopt,
        {"Tocar, dividir, apagar, desfazer e refazer na linha do tempo do CapCut; o knob passa os quadros.",
         "Play, split, delete, undo and redo on the CapCut timeline; the knob steps frame by frame.",
         "Reproducir, dividir, borrar, deshacer y rehacer en la línea de tiempo de CapCut; la perilla pasa "
         "los cuadros."},
        [](PresetBuilder& builder) {
            // Delete is red and both undo and redo are orange, whereas iMovie colours undo red as
            // well. Colours group keys within one preset and carry no fixed meaning across
            // presets.
            const Row rows[] = {
                {f1, keys("␣"), "Tocar/pausar|Play/pause|Reproducir/pausar", green},
                {f2, keys("⌘B"), "Dividir|Split|Dividir", purple},
                {f3, keys("⌫"), "Apagar|Delete|Borrar", red},
                {f4, builtin(BuiltinAction::undo), "Desfazer|Undo|Deshacer", orange},
                {f5, builtin(BuiltinAction::redo), "Refazer|Redo|Rehacer", orange},
                {f6, builtin(BuiltinAction::zoomIn), "Zoom +|Zoom in|Zoom +", yellow},
                {f7, builtin(BuiltinAction::zoomOut), "Zoom −|Zoom out|Zoom −", yellow},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // Two modes, so one knob press goes from frame stepping to zoom. Horizontal scrolling,
            // which the larger editors have as a third mode, is left out.
            builder.knob(PresetKnob::cycling({knob(frameStep), knob(zoom)}));
            builder.accent("#00E5FF", ProfileTypeDesign::standard);
        });
    return preset;
}

// Builds its keys in two steps: the shared transport rows fill f1 to f8, then its own rows add the
// mixer, the editors and the knob press, eleven rows in all.
const FactoryPreset& FactoryDesignVideoAudio::logicPro() {
    static const FactoryPreset preset = Preset::app(
        "Logic Pro", "com.apple.logic10", "", PresetCategory::design, "logic-pro", std::nullopt,
        {"Tocar, gravar, ciclo, metrônomo, dividir, solo, mudo, mixer e editores sem soltar o teclado.",
         "Play, record, cycle, metronome, split, solo, mute, mixer and editors without leaving the keyboard.",
         "Reproducir, grabar, ciclo, metrónomo, dividir, solo, silencio, mezclador y editores sin soltar el "
         "teclado."},
        [](PresetBuilder& builder) {
            // Both keys calls must add to the same builder. The two sets share no control, so
            // neither overrides the other and the layout doesn't depend on which call comes first.
            transportKeys(builder);
            const Row rows[] = {
                {f9, keys("X"), "Mixer|Mixer|Mezclador", cyan},
                {f10, keys("E"), "Editores|Editors|Editores", cyan},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // Starts on horizontal scrolling, which moves along the timeline; vertical scrolling
            // moves through the tracks, and volume comes last. There is no frame step mode, unlike
            // in the video editors above.
            builder.knob(PresetKnob::cycling({knob(scrollHorizontal), knob(scrollVertical), knob(volume)}));
            builder.accent("#B8BAC6", ProfileTypeDesign::standard);
        });
    return preset;
}

// Shares the transport rows with logicPro, so an edit to transportKeys changes both presets at
// once. A shortcut that differs between the two apps belongs in the rows below instead.
const FactoryPreset& FactoryDesignVideoAudio::garageBand() {
    static const FactoryPreset preset = Preset::app(
        "GarageBand", "com.apple.garageband10", "", PresetCategory::design, "garageband", std::nullopt,
        {"Tocar, gravar, ciclo, metrônomo, dividir, solo, mudo, biblioteca, editor e loops no GarageBand.",
         "Play, record, cycle, metronome, split, solo, mute, library, editor and loops in GarageBand.",
         "Reproducir, grabar, ciclo, metrónomo, dividir, solo, silencio, biblioteca, editor y loops en "
         "GarageBand."},
        [](PresetBuilder& builder) {
            transportKeys(builder);
            // Continues at f9, where the shared rows stop, and runs to f12. E opens the editor on
            // f10 just as it does in logicPro, but f9 differs: Y for the library here, X for the
            // mixer there.
            const Row rows[] = {
                {f9, keys("Y"), "Biblioteca|Library|Biblioteca", cyan},
                {f10, keys("E"), "Editor|Editor|Editor", cyan},
                {f11, keys("B"), "Smart Controls|Smart Controls|Smart Controls", cyan},
                {f12, keys("O"), "Loops|Loops|Loops", cyan},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // Leaves out the vertical scrolling that logicPro has, so volume is one press away
            // from the starting mode instead of two.
            builder.knob(PresetKnob::cycling({knob(scrollHorizontal), knob(volume)}));
            builder.accent("#FF8C1A", ProfileTypeDesign::standard);
        });
    return preset;
}

// Doesn't use transportKeys, although it also plays and records: Live records with F9 where the
// shared rows send R, and splits with ⌘E where they send ⌘T.
const FactoryPreset& FactoryDesignVideoAudio::abletonLive() {
    static const FactoryPreset preset = Preset::app(
        "Ableton Live", "com.ableton.live", "", PresetCategory::design, "ableton-live", std::nullopt,
        {"Tocar, gravar, sessão/arranjo, dividir, duplicar, loop, quantizar e novas trilhas no Ableton Live.",
         "Play, record, Session/Arrangement, split, duplicate, loop, quantise and new tracks in Ableton "
         "Live.",
         "Reproducir, grabar, Session/Arrangement, dividir, duplicar, loop, cuantizar y nuevas pistas en "
         "Ableton Live."},
        [](PresetBuilder& builder) {
            // The f2 control sends F9 and the f9 control sends ⌘T, so the left column must not be
            // read as the shortcut. The f3 row uses the Tab symbol, which switches Live between
            // Session and Arrangement. ⌘T and ⇧⌘T differ only by Shift and create an audio or a
            // MIDI track.
            const Row rows[] = {
                {f1, keys("␣"), "Tocar/parar|Play/stop|Reproducir/parar", green},
                {f2, keys("F9"), "Gravar (arranjo)|Record (Arrangement)|Grabar (Arrangement)", red},
                {f3, keys("⇥"), "Sessão/arranjo|Session/Arrangement|Session/Arrangement", blue},
                {f4, keys("⌘E"), "Dividir|Split|Dividir", purple},
                {f5, keys("⌘D"), "Duplicar|Duplicate|Duplicar", purple},
                {f6, keys("⌘L"), "Loop da seleção|Loop selection|Loop de la selección", yellow},
                {f7, keys("⌘J"), "Consolidar|Consolidate|Consolidar", cyan},
                {f8, keys("⌘U"), "Quantizar|Quantize|Cuantizar", cyan},
                {f9, keys("⌘T"), "Nova trilha de áudio|New audio track|Nueva pista de audio", green},
                {f10, keys("⇧⌘T"), "Nova trilha MIDI|New MIDI track|Nueva pista MIDI", green},
                {f11, keys("⌥⌘B"), "Navegador|Browser|Navegador", pink},
                {f12, keys("Q"), "Hot-swap|Hot-swap|Hot-swap", orange},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            builder.knob(PresetKnob::cycling({knob(scrollHorizontal), knob(scrollVertical), knob(volume)}));
            builder.accent("#FF764D", ProfileTypeDesign::standard);
        });
    return preset;
}

// Gives half of its eight key rows to FL Studio's windows and the rest to transport, undo and
// saving.
const FactoryPreset& FactoryDesignVideoAudio::flStudio() {
    static const FactoryPreset preset = Preset::app(
        "FL Studio", "com.image-line.flstudio", "", PresetCategory::design, "fl-studio", std::nullopt,
        {"Tocar, padrão/música e as janelas Playlist, Channel Rack, Piano Roll e Mixer a um toque.",
         "Play, Pattern/Song and the Playlist, Channel Rack, Piano Roll and Mixer windows at one touch.",
         "Reproducir, patrón/canción y las ventanas Playlist, Channel Rack, Piano Roll y Mixer a un toque."},
        [](PresetBuilder& builder) {
            // The window rows send function keys that don't match their own controls, and the
            // shift isn't constant: f3, f4 and f5 send F5, F6 and F7, two higher, but f6 sends F9,
            // three higher. F8 has no row, so the run can't be extended by counting on.
            const Row rows[] = {
                {f1, keys("␣"), "Tocar/parar|Play/stop|Reproducir/parar", green},
                {f2, keys("L"), "Padrão/música|Pattern/Song|Patrón/canción", yellow},
                {f3, keys("F5"), "Playlist|Playlist|Playlist", blue},
                {f4, keys("F6"), "Channel Rack|Channel Rack|Channel Rack", blue},
                {f5, keys("F7"), "Piano Roll|Piano Roll|Piano Roll", purple},
                {f6, keys("F9"), "Mixer|Mixer|Mezclador", cyan},
                {f7, builtin(BuiltinAction::undo), "Desfazer|Undo|Deshacer", red},
                {f8, keys("⌘S"), "Salvar|Save|Guardar", green},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // Vertical scrolling comes first here, while the Logic Pro and Ableton Live presets
            // hold the same three modes but start with horizontal scrolling.
            builder.knob(PresetKnob::cycling({knob(scrollVertical), knob(scrollHorizontal), knob(volume)}));
            builder.accent("#FF9F1C", ProfileTypeDesign::standard);
        });
    return preset;
}

// Centres on editing a selected stretch: trim on f8 keeps the selection and drops what lies
// outside it, while silence on f9 keeps the length and mutes the content.
const FactoryPreset& FactoryDesignVideoAudio::audacity() {
    static const FactoryPreset preset = Preset::app(
        "Audacity", "org.audacityteam.audacity", "", PresetCategory::design, "audacity", std::nullopt,
        {"Tocar, gravar, pausar, zoom, dividir, aparar e silenciar trechos; o knob rola a forma de onda.",
         "Play, record, pause, zoom, split, trim and silence a stretch; the knob scrolls the waveform.",
         "Reproducir, grabar, pausar, zoom, dividir, recortar y silenciar tramos; la perilla desplaza la "
         "forma de onda."},
        [](PresetBuilder& builder) {
            // Audacity has its own zoom shortcuts, so these rows spell them out instead of using
            // BuiltinAction as iMovie does. The digits don't follow the controls: f4 sends ⌘1 to
            // zoom in, f5 sends ⌘3 to zoom out and f6 sends ⌘2 for normal zoom. Sorting them by
            // digit would separate zoom in from zoom out.
            const Row rows[] = {
                {f1, keys("␣"), "Tocar/parar|Play/stop|Reproducir/parar", green},
                {f2, keys("R"), "Gravar|Record|Grabar", red},
                {f3, keys("P"), "Pausar|Pause|Pausar", yellow},
                {f4, keys("⌘1"), "Zoom +|Zoom in|Zoom +", blue},
                {f5, keys("⌘3"), "Zoom −|Zoom out|Zoom −", blue},
                {f6, keys("⌘2"), "Zoom normal|Normal zoom|Zoom normal", blue},
                {f7, keys("⌘I"), "Dividir|Split|Dividir", purple},
                {f8, keys("⌘T"),
                 "Aparar fora da seleção|Trim outside selection|Recortar fuera de la selección", purple},
                {f9, keys("⌘L"), "Silenciar seleção|Silence selection|Silenciar selección", orange},
                {f10, builtin(BuiltinAction::undo), "Desfazer|Undo|Deshacer", red},
                {f11, builtin(BuiltinAction::redo), "Refazer|Redo|Rehacer", orange},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // Horizontal scrolling must stay first to match the description, which says the knob
            // scrolls the waveform. Zoom is not a mode here because f4 to f6 already cover it.
            builder.knob(PresetKnob::cycling({knob(scrollHorizontal), knob(scrollVertical)}));
            builder.accent("#2E6BFF", ProfileTypeDesign::standard);
        });
    return preset;
}

// Depends on setup by the user: OBS has no default hotkeys, so the rows below do nothing in it
// until the same combinations are assigned there. That is why the description carries instructions
// and not just a summary.
const FactoryPreset& FactoryDesignVideoAudio::obsStudio() {
    static const FactoryPreset preset = Preset::app(
        "OBS Studio", "com.obsproject.obs-studio", "", PresetCategory::design, "obs-studio", std::nullopt,
        {"Gravar, transmitir e cenas. O OBS não tem atalhos: atribua estes em Configurações > Teclas de "
         "atalho (Ctrl+Alt + letra ou número).",
         "Record, go live and scenes. OBS has no default hotkeys: assign these in Settings > Hotkeys "
         "(Ctrl+Alt + "
         "letter or number).",
         "Grabar, transmitir y escenas. OBS no trae atajos: asígnalos en Ajustes > Atajos (Ctrl+Alt + letra "
         "o "
         "número)."},
        [](PresetBuilder& builder) {
            // Changing a combination here breaks the setup of anyone who has already assigned the
            // old one in OBS. Starting and stopping have separate rows, red for start and orange
            // for stop, so neither key is a toggle. Scene digits are the control number minus
            // five: f6 sends 1 and f9 sends 4.
            const Row rows[] = {
                {f1, keys("⌃⌥⌘R"), "Gravar|Start recording|Grabar", red},
                {f2, keys("⌃⌥⌘E"), "Parar gravação|Stop recording|Parar grabación", orange},
                {f3, keys("⌃⌥⌘P"), "Pausar gravação|Pause recording|Pausar grabación", yellow},
                {f4, keys("⌃⌥⌘G"), "Iniciar transmissão|Go live|Iniciar transmisión", red},
                {f5, keys("⌃⌥⌘H"), "Encerrar transmissão|Stop stream|Terminar transmisión", orange},
                {f6, keys("⌃⌥⌘1"), "Cena 1|Scene 1|Escena 1", blue},
                {f7, keys("⌃⌥⌘2"), "Cena 2|Scene 2|Escena 2", blue},
                {f8, keys("⌃⌥⌘3"), "Cena 3|Scene 3|Escena 3", blue},
                {f9, keys("⌃⌥⌘4"), "Cena 4|Scene 4|Escena 4", blue},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // The one preset in this group built with PresetKnob::fixed instead of a cycling list,
            // so the knob has a single function, volume.
            builder.knob(PresetKnob::fixed(knob(volume), 1.0));
            builder.accent("#7E8AFF", ProfileTypeDesign::standard);
        });
    return preset;
}

// A new accessor does not join the group by being defined; it has to be named in the list here as
// well.
const FactoryList& FactoryDesignVideoAudio::all() {
    // Naming the accessors calls them from left to right, so the first call to all() builds
    // whichever presets don't exist yet. None of them calls all() in return, and that must stay
    // so: re-entering a static's initialisation from within itself is undefined behaviour.
    static const FactoryList list =
        factoryList({premierePro(), afterEffects(), finalCutPro(), davinciResolve(), iMovie(), capCut(),
                     logicPro(), garageBand(), abletonLive(), flStudio(), audacity(), obsStudio()});
    return list;
}

} // namespace kestrune

/*
 * Builds the layouts for writing and journal apps, for flashcard study and PDF reading, and one
 * writing mode that belongs to no app. Each accessor builds its preset once, on the first call,
 * and then returns the same object. The lambda given to a preset fills the builder with key rows,
 * a knob setup and an accent; the app-free mode adds a light scheme of its own. Where a layout
 * offers dictation it sits on F12, so the hand finds it in the same place from one app to the
 * next. The list at the end sets the order of the group.
 */
#include "VeskPresets/Factory/FactoryWriting.hpp"

#include "VeskPresets/Factory/FactoryNotation.hpp"
#include "VeskPresets/Factory/LightColorMaps.hpp"
#include "VeskPresets/PresetPalette.hpp"

namespace kestrune {

namespace {

using namespace PresetPalette;
using namespace FactoryNotation;
using enum KeyControl;

} // namespace

// Tied to the app by its bundle id. The summary names the main actions in three languages and has
// to be kept in step with the rows by hand.
const FactoryPreset& FactoryWriting::bear() {
    static const FactoryPreset preset = Preset::app(
        "Bear", "net.shinyfrog.bear", "", PresetCategory::writing, std::nullopt, std::nullopt,
        {"Nova nota, abrir e buscar, títulos, tarefa, marca-texto, link, sumário e backlinks, mais ditado.",
         "New note, open and search, headings, to-do, highlighter, link, table of contents and backlinks, "
         "plus dictation.",
         "Nueva nota, abrir y buscar, títulos, tarea, resaltador, enlace, índice y backlinks, más dictado."},
        [](PresetBuilder& builder) {
            // Related keys share a colour: the two searches are cyan and the two headings purple.
            // Shift widens the search, so F3 looks through all notes and F4 only through the open
            // one. Pinning is on Page Up because F1 to F12 are all taken. Dictation uses the
            // toggle mode, where one press starts it and another ends it.
            const Row rows[] = {
                {f1, keys("⌘N"), "Nova nota|New note|Nueva nota", green},
                {f2, keys("⌘O"),
                 "Abrir nota (busca rápida)|Open a note (quick open)|Abrir nota (búsqueda rápida)", blue},
                {f3, keys("⇧⌘F"), "Buscar nas notas|Search the notes|Buscar en las notas", cyan},
                {f4, keys("⌘F"), "Buscar na nota|Search in the note|Buscar en la nota", cyan},
                {f5, keys("⌘1"), "Título 1|Heading 1|Título 1", purple},
                {f6, keys("⌘2"), "Título 2|Heading 2|Título 2", purple},
                {f7, keys("⌘T"), "Tarefa|To-do|Tarea", green},
                {f8, keys("⇧⌘M"), "Marca-texto|Highlighter|Resaltador", yellow},
                {f9, keys("⌘K"), "Link|Link|Enlace", blue},
                {f10, keys("⇧⌘A"), "Sumário|Table of contents|Índice", indigo},
                {f11, keys("⇧⌘B"), "Backlinks", indigo},
                {f12, dictate(DictationMode::toggle), "Ditar|Dictate|Dictar", pink},
                {pageUp, keys("⇧⌘P"), "Fixar nota|Pin the note|Fijar nota", orange},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // The first mode moves the text cursor a word at a time, for correcting text without
            // the arrow keys, and the second scrolls the note. The knobPress row switches between
            // them.
            builder.knob(PresetKnob::cycling(
                {KnobFunction::textCursor(TextUnit::word), knob(KnobFunctionKind::scrollVertical)}));
            builder.accent("#DD4C4F", ProfileTypeDesign::standard);
        });
    return preset;
}

// Scrivenings and Binder are the app's own names for its parts, so they stay untranslated in all
// three summaries and as labels without bars.
const FactoryPreset& FactoryWriting::scrivener() {
    static const FactoryPreset preset = Preset::app(
        "Scrivener", "com.literatureandlatte.scrivener3", "", PresetCategory::writing, std::nullopt,
        std::nullopt,
        {"Texto novo, Scrivenings, cortiça e estrutura, Binder, inspetor, modo composição, busca, metas e "
         "instantâneo.",
         "New text, Scrivenings, corkboard and outline, Binder, inspector, composition mode, search, targets "
         "and snapshot.",
         "Texto nuevo, Scrivenings, corcho y esquema, Binder, inspector, modo composición, búsqueda, metas e "
         "instantánea."},
        [](PresetBuilder& builder) {
            // F2 to F4 choose among three views of the same material, with the digit one below the
            // F number: F3 sends Command 2 for the corkboard. F10 breaks that pattern, as the
            // snapshot is on Command 5. F11 has no row, which keeps dictation on F12 as in the
            // other writing layouts that offer it.
            const Row rows[] = {
                {f1, keys("⌘N"), "Novo texto|New text|Texto nuevo", green},
                {f2, keys("⌘1"), "Scrivenings", blue},
                {f3, keys("⌘2"), "Quadro de cortiça|Corkboard|Corcho", orange},
                {f4, keys("⌘3"), "Estrutura|Outline|Esquema", purple},
                {f5, keys("⌥⌘B"), "Binder", indigo},
                {f6, keys("⌥⌘I"), "Inspetor|Inspector|Inspector", indigo},
                {f7, keys("⌥⌘F"), "Modo composição|Composition mode|Modo composición", pink},
                {f8, keys("⇧⌘F"), "Buscar no projeto|Search the project|Buscar en el proyecto", cyan},
                {f9, keys("⇧⌘T"), "Metas do projeto|Project targets|Metas del proyecto", yellow},
                {f10, keys("⌘5"), "Instantâneo|Snapshot|Instantánea", teal},
                {f12, dictate(DictationMode::toggle), "Ditar|Dictate|Dictar", pink},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // Word by word cursor movement and scrolling, the same pair as in bear(), so the knob
            // feels alike in both apps.
            builder.knob(PresetKnob::cycling(
                {KnobFunction::textCursor(TextUnit::word), knob(KnobFunctionKind::scrollVertical)}));
            builder.accent("#B0833A", ProfileTypeDesign::standard);
        });
    return preset;
}

// The title is one word for all languages and no separate identifier is given, as in bear() and
// scrivener().
const FactoryPreset& FactoryWriting::ulysses() {
    static const FactoryPreset preset = Preset::app(
        "Ulysses", "com.ulyssesapp.mac", "", PresetCategory::writing, std::nullopt, std::nullopt,
        {"Nova folha, abrir rápido, buscar, esconder a interface, biblioteca, lista, estatísticas e "
         "marcação.",
         "New sheet, open quickly, search, hide the interface, library, sheet list, statistics and markup.",
         "Hoja nueva, abrir rápido, buscar, ocultar la interfaz, biblioteca, lista, estadísticas y marcado."},
        [](PresetBuilder& builder) {
            // F6 to F8 show parts of the window through digits that are not consecutive: 1 for the
            // library, 2 for the sheet list and 7 for the statistics. The full stop in the F5
            // notation is the key itself, pressed with Command, and not punctuation. F9 and F10
            // share orange because both mark up the selected text.
            const Row rows[] = {
                {f1, keys("⌘N"), "Nova folha|New sheet|Hoja nueva", green},
                {f2, keys("⌘O"), "Abrir rápido|Open quickly|Abrir rápido", blue},
                {f3, keys("⌘F"), "Buscar no texto|Find in the text|Buscar en el texto", cyan},
                {f4, keys("⇧⌘F"), "Buscar no grupo|Search the group|Buscar en el grupo", cyan},
                {f5, keys("⌘."), "Esconder a interface|Hide the interface|Ocultar la interfaz", pink},
                {f6, keys("⌘1"), "Biblioteca|Library|Biblioteca", indigo},
                {f7, keys("⌘2"), "Lista de folhas|Sheet list|Lista de hojas", indigo},
                {f8, keys("⌘7"), "Estatísticas|Statistics|Estadísticas", yellow},
                {f9, keys("⌘B"), "Negrito|Strong|Negrita", orange},
                {f10, keys("⌘I"), "Ênfase (itálico)|Emphasis (italic)|Énfasis (cursiva)", orange},
                {f11, keys("⌘K"), "Link|Link|Enlace", purple},
                {f12, dictate(DictationMode::toggle), "Ditar|Dictate|Dictar", pink},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // The knob has no zoom mode, because F3 to F8 already cover finding and showing things
            // and the knob is kept for moving through the text.
            builder.knob(PresetKnob::cycling(
                {KnobFunction::textCursor(TextUnit::word), knob(KnobFunctionKind::scrollVertical)}));
            builder.accent("#E8B800", ProfileTypeDesign::standard);
        });
    return preset;
}

// The name contains a space, and the fixed text ia-writer is passed after the category, where
// ulysses() leaves the argument as nullopt.
const FactoryPreset& FactoryWriting::iaWriter() {
    static const FactoryPreset preset = Preset::app(
        "iA Writer", "pro.writer.mac", "", PresetCategory::writing, "ia-writer", std::nullopt,
        {"Modo foco, destaque de sintaxe, busca rápida, pré-visualização, biblioteca, título, comentário e "
         "tarefa.",
         "Focus mode, syntax highlight, quick search, preview, library, heading, comment and task.",
         "Modo enfoque, resaltado de sintaxis, búsqueda rápida, vista previa, biblioteca, título, comentario "
         "y tarea."},
        [](PresetBuilder& builder) {
            // A new document needs Option as well as Command here, unlike the new note, text and
            // sheet keys in the layouts above, so the row cannot be copied from them. F11 uses the
            // built-in full screen action and not a shortcut of this app. F2 and F3 differ only by
            // Shift: the first is focus mode, the second syntax highlight.
            const Row rows[] = {
                {f1, keys("⌥⌘N"), "Novo documento|New document|Documento nuevo", green},
                {f2, keys("⌘D"), "Modo foco|Focus mode|Modo enfoque", pink},
                {f3, keys("⇧⌘D"), "Destaque de sintaxe|Syntax highlight|Resaltado de sintaxis", purple},
                {f4, keys("⇧⌘O"), "Busca rápida|Quick search|Búsqueda rápida", cyan},
                {f5, keys("⌘R"), "Pré-visualização|Preview|Vista previa", blue},
                {f6, keys("⌃⌘S"), "Biblioteca|Library|Biblioteca", indigo},
                {f7, keys("⌘1"), "Título 1|Heading 1|Título 1", orange},
                {f8, keys("⌘/"), "Comentário|Comment|Comentario", yellow},
                {f9, keys("⌥⌘X"), "Concluir tarefa|Complete the task|Completar tarea", lime},
                {f10, keys("⌘K"), "Link|Link|Enlace", teal},
                {f11, builtin(BuiltinAction::fullScreen), "Tela cheia|Full screen|Pantalla completa", green},
                {f12, dictate(DictationMode::toggle), "Ditar|Dictate|Dictar", pink},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // Both modes move through the text, by words or by scrolling, while the view changes
            // stay on the keys.
            builder.knob(PresetKnob::cycling(
                {KnobFunction::textCursor(TextUnit::word), knob(KnobFunctionKind::scrollVertical)}));
            builder.accent("#1FB6FF", ProfileTypeDesign::standard);
        });
    return preset;
}

// As in iaWriter(), a name with a space comes with a fixed identifier, here day-one.
const FactoryPreset& FactoryWriting::dayOne() {
    static const FactoryPreset preset = Preset::app(
        "Day One", "com.bloombuilt.dayone-mac", "", PresetCategory::writing, "day-one", std::nullopt,
        {"Nova entrada, buscar em tudo, acesso rápido, linha do tempo, mapa, calendário, tags e checklist.",
         "New entry, search everything, quick access, timeline, map, calendar, tags and checklist.",
         "Nueva entrada, buscar en todo, acceso rápido, línea de tiempo, mapa, calendario, etiquetas y "
         "lista."},
        [](PresetBuilder& builder) {
            // The digits skip one: the timeline is on Command 1, but the map and calendar are on
            // Command 3 and 4, so F5 sends 3 and not 2. F10 has a single shortcut for two states,
            // opening an entry for editing or saving it, and its label names both. F11 has no row.
            const Row rows[] = {
                {f1, keys("⌘N"), "Nova entrada|New entry|Nueva entrada", blue},
                {f2, keys("⇧⌘F"), "Buscar em tudo|Search everything|Buscar en todo", cyan},
                {f3, keys("⌘K"), "Acesso rápido|Quick access|Acceso rápido", indigo},
                {f4, keys("⌘1"), "Linha do tempo|Timeline|Línea de tiempo", purple},
                {f5, keys("⌘3"), "Mapa|Map|Mapa", green},
                {f6, keys("⌘4"), "Calendário|Calendar|Calendario", orange},
                {f7, keys("⌘T"), "Tags|Tags|Etiquetas", yellow},
                {f8, keys("⇧⌘T"), "Checklist|Checklist|Lista de tareas", lime},
                {f9, keys("⌘J"), "Diários|Journals|Diarios", teal},
                {f10, keys("⌘E"), "Editar ou salvar|Edit or save|Editar o guardar", pink},
                {f12, dictate(DictationMode::toggle), "Ditar|Dictate|Dictar", pink},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // The cursor mode is useful while an entry is being edited, and scrolling while one is
            // being read or the timeline is open.
            builder.knob(PresetKnob::cycling(
                {KnobFunction::textCursor(TextUnit::word), knob(KnobFunctionKind::scrollVertical)}));
            builder.accent("#2B8CFF", ProfileTypeDesign::standard);
        });
    return preset;
}

// Tied to the app by its bundle id, whose letter case is kept as written: only the last part
// begins with a capital.
const FactoryPreset& FactoryWriting::typora() {
    static const FactoryPreset preset = Preset::app(
        "Typora", "abnerworks.Typora", "", PresetCategory::writing, std::nullopt, std::nullopt,
        {"Títulos 1 a 3, modo código-fonte, foco, máquina de escrever, barra lateral, tabela, bloco de "
         "código e link.",
         "Headings 1 to 3, source code mode, focus, typewriter, sidebar, table, code fence and link.",
         "Títulos 1 a 3, modo código fuente, enfoque, máquina de escribir, barra lateral, tabla, bloque de "
         "código y enlace."},
        [](PresetBuilder& builder) {
            // F5 and F6 send function keys themselves: pressing F5 delivers F8, and pressing F6
            // delivers F9. This has nothing to do with the rows for f8 and f9, which send the
            // table and code fence shortcuts. F12 holds the outline, so this layout has no
            // dictation key. The outline differs from the first heading on F1 only by Control, and
            // both use the digit 1.
            const Row rows[] = {
                {f1, keys("⌘1"), "Título 1|Heading 1|Título 1", purple},
                {f2, keys("⌘2"), "Título 2|Heading 2|Título 2", purple},
                {f3, keys("⌘3"), "Título 3|Heading 3|Título 3", purple},
                {f4, keys("⌘/"), "Código-fonte|Source code mode|Código fuente", cyan},
                {f5, keys("F8"), "Modo foco|Focus mode|Modo enfoque", pink},
                {f6, keys("F9"), "Máquina de escrever|Typewriter mode|Máquina de escribir", orange},
                {f7, keys("⇧⌘L"), "Barra lateral|Sidebar|Barra lateral", indigo},
                {f8, keys("⌥⌘T"), "Tabela|Table|Tabla", blue},
                {f9, keys("⌥⌘C"), "Bloco de código|Code fence|Bloque de código", green},
                {f10, keys("⌥⌘Q"), "Citação|Quote|Cita", yellow},
                {f11, keys("⌘K"), "Link|Link|Enlace", teal},
                {f12, keys("⌃⌘1"), "Sumário|Outline|Esquema", lime},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // The same two modes as the other text editors in this group, switched by the
            // knobPress row above.
            builder.knob(PresetKnob::cycling(
                {KnobFunction::textCursor(TextUnit::word), knob(KnobFunctionKind::scrollVertical)}));
            builder.accent("#4A90E2", ProfileTypeDesign::standard);
        });
    return preset;
}

// The summary calls this a one-handed layout: the answer key and the four grades lie side by side
// on F1 to F5, in the order they are used.
const FactoryPreset& FactoryWriting::anki() {
    static const FactoryPreset preset =
        Preset::app("Anki", "net.ankiweb.anki", "", PresetCategory::writing, std::nullopt, std::nullopt,
                    {"Estudar com uma mão: mostrar resposta, Errei, Difícil, Bom, Fácil, editar, repetir "
                     "áudio e desfazer.",
                     "Study one-handed: show answer, Again, Hard, Good, Easy, edit, replay audio and undo.",
                     "Estudia con una mano: mostrar respuesta, Otra vez, Difícil, Bien, Fácil, editar, "
                     "repetir audio y deshacer."},
                    [](PresetBuilder& builder) {
                        // F1 takes the Space key to show the answer, which pushes the grades along
                        // by one: F2 sends 1 for Again, F3 sends 2 for Hard, F4 sends 3 for Good
                        // and F5 sends 4 for Easy. Their colours run from red to cyan, from worst
                        // to best. Apart from undo, which is a built-in action, the keys are
                        // single characters or Space with no modifier, so they work as commands
                        // only while a card is being studied and not while text is being typed.
                        const Row rows[] = {
                            {f1, keys("Space"), "Mostrar resposta|Show answer|Mostrar respuesta", blue},
                            {f2, keys("1"), "Errei (de novo)|Again|Otra vez", red},
                            {f3, keys("2"), "Difícil|Hard|Difícil", orange},
                            {f4, keys("3"), "Bom|Good|Bien", green},
                            {f5, keys("4"), "Fácil|Easy|Fácil", cyan},
                            {f6, keys("E"), "Editar cartão|Edit the card|Editar tarjeta", yellow},
                            {f7, keys("R"), "Repetir áudio|Replay audio|Repetir audio", purple},
                            {f8, builtin(BuiltinAction::undo), "Desfazer|Undo|Deshacer", pink},
                        };
                        builder.keys(rows);
                        // Scrolling is the single function, for cards longer than the window, so
                        // no knobPress row is needed.
                        builder.knob(PresetKnob::fixed(knob(KnobFunctionKind::scrollVertical)));
                        builder.accent("#2E6FC5", ProfileTypeDesign::standard);
                    });
    return preset;
}

// This preset is for reading, so its rows find text and change the view but do not edit the
// document.
const FactoryPreset& FactoryWriting::pdfExpert() {
    static const FactoryPreset preset = Preset::app(
        "PDF Expert", "com.readdle.PDFExpert-Mac", "", PresetCategory::writing, "pdf-expert", std::nullopt,
        {"Buscar, próximo e anterior resultado, aumentar e diminuir o zoom e tela cheia; o knob rola e dá "
         "zoom.",
         "Find, next and previous result, zoom in and out and full screen; the knob scrolls and zooms.",
         "Buscar, resultado siguiente y anterior, acercar y alejar y pantalla completa; la perilla desplaza "
         "y hace zoom."},
        [](PresetBuilder& builder) {
            // F2 and F3 step through the matches of the search started with F1, with Shift
            // reversing the direction. Zoom and full screen are built-in actions, while the search
            // keys are shortcuts of the app. Paired keys share a colour, blue for the matches and
            // green for the zoom.
            const Row rows[] = {
                {f1, keys("⌘F"), "Buscar|Find|Buscar", cyan},
                {f2, keys("⌘G"), "Próximo resultado|Next result|Resultado siguiente", blue},
                {f3, keys("⇧⌘G"), "Resultado anterior|Previous result|Resultado anterior", blue},
                {f4, builtin(BuiltinAction::zoomIn), "Aumentar o zoom|Zoom in|Acercar", green},
                {f5, builtin(BuiltinAction::zoomOut), "Diminuir o zoom|Zoom out|Alejar", green},
                {f6, builtin(BuiltinAction::fullScreen), "Tela cheia|Full screen|Pantalla completa", purple},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // Zoom is also on F4 and F5, so it can be reached without leaving the scrolling mode;
            // the knob's second mode is for finer or longer changes.
            builder.knob(
                PresetKnob::cycling({knob(KnobFunctionKind::scrollVertical), knob(KnobFunctionKind::zoom)}));
            builder.accent("#E5352F", ProfileTypeDesign::standard);
        });
    return preset;
}

// A situation and not an app preset, so it can go with whichever editor is in use. For that reason
// its keys use built-in actions and dictation in place of app shortcuts, which would differ from
// one editor to another.
const FactoryPreset& FactoryWriting::distractionFree() {
    static const FactoryPreset preset = Preset::situation(
        "Escrever sem distração|Distraction-free writing|Escribir sin distracciones",
        "escrever-sem-distracao", "", PresetCategory::writing, {},
        {"Tela cheia, Mostrar Mesa, som mudo, brilho e luz baixos, desfazer e ditado; o knob ajusta a luz.",
         "Full screen, Show Desktop, muted, low screen and key lights, undo and dictation; the knob sets "
         "the lights.",
         "Pantalla completa, Mostrar escritorio, sonido en silencio, brillo y luz bajos, deshacer y dictado; "
         "la perilla ajusta la luz."},
        [](PresetBuilder& builder) {
            // F4 and F5 change the brightness of the screen, while the knob's first mode below
            // changes the lights of the keys. F8 to F11 have no row. The row colours are not used
            // by the scheme below, which paints its own map; compare FactoryWork::everyday(),
            // where the scheme is made from the row colours.
            const Row rows[] = {
                {f1, builtin(BuiltinAction::fullScreen), "Tela cheia|Full screen|Pantalla completa", green},
                {f2, builtin(BuiltinAction::showDesktop), "Mostrar Mesa|Show Desktop|Mostrar escritorio",
                 purple},
                {f3, builtin(BuiltinAction::mute), "Mutar o som|Mute sound|Silenciar sonido", orange},
                {f4, builtin(BuiltinAction::brightnessDown), "Menos brilho|Dimmer|Menos brillo", yellow},
                {f5, builtin(BuiltinAction::brightnessUp), "Mais brilho|Brighter|Más brillo", yellow},
                {f6, builtin(BuiltinAction::undo), "Desfazer|Undo|Deshacer", cyan},
                {f7, builtin(BuiltinAction::redo), "Refazer|Redo|Rehacer", cyan},
                {f12, dictate(DictationMode::toggle), "Ditar|Dictate|Dictar", pink},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // Three modes, so it takes three presses of the knob to come back to the first: light
            // brightness, then the text cursor by word, then scrolling.
            builder.knob(PresetKnob::cycling({knob(KnobFunctionKind::lightBrightness),
                                              KnobFunction::textCursor(TextUnit::word),
                                              knob(KnobFunctionKind::scrollVertical)}));
            builder.accent("#C25A10", ProfileTypeDesign::standard);
            // Every key of the board and the knob in ember, the rest dark.
            KeyColorMap calm = LightColorMaps::paint(boardKeys(), ember);
            // The knob is added by hand because the painted map covers the keys of the board.
            // Without this entry the knob would count among the other keys, which the scheme turns
            // off.
            calm.emplace(knobPress, ember);
            builder.scheme("Escrita calma|Calm writing|Escritura calmada", calm, OtherKeysLight::off, 2);
        });
    return preset;
}

// All nine presets of this group in the order they are defined above. The first call builds any
// that no one has asked for yet, and later calls return the same list. A new accessor must be
// added here by hand to be part of the group.
const FactoryList& FactoryWriting::all() {
    static const FactoryList list = factoryList({bear(), scrivener(), ulysses(), iaWriter(), dayOne(),
                                                 typora(), anki(), pdfExpert(), distractionFree()});
    return list;
}

} // namespace kestrune

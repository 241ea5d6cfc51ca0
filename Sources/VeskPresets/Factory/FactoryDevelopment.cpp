/*
 * Defines the built-in presets for code editors and IDEs, each with key rows, three-language
 * texts, a cycling knob and an accent. Each accessor keeps its preset in a function-local static,
 * so the first call builds it and later calls return a reference to that same object. The six
 * presets from vscode() to xcode() write out their own rows in a lambda handed to Preset::app. The
 * five JetBrains-family ones go through jetBrains(), which gives them one shared key layout apart
 * from F2. all() calls the eleven accessors and puts the results in one list with tools() and
 * situations().
 */
#include "VeskPresets/Factory/FactoryDevelopment.hpp"

#include "VeskPresets/Factory/FactoryNotation.hpp"
#include "VeskPresets/PresetPalette.hpp"

namespace kestrune {

namespace {

using namespace FactoryNotation;
using namespace PresetPalette;
using enum KeyControl;
using enum KnobFunctionKind;

// The one key that differs between the JetBrains-family IDEs, on F2.
struct SecondKey {
    // Comes from goToClass() or, in androidStudio(), from a value made on the spot.
    // jetBrainsKeys() places it on F2 as it is, so the shortcut has to fit every app the preset
    // covers.
    PresetAction action;
    // One string carries all three languages, split by bars in the order Portuguese, English,
    // Spanish, as in "Ir para classe|Go to class|Ir a la clase". The row labels below use the same
    // order.
    PresetText label;
};

// Lays out the whole keyboard for one JetBrains-family preset. F1 and F2 are placed one by one and
// the remaining controls come from a table, so the table must not list f1 or f2 again. A change
// here reaches all five presets built through jetBrains().
void jetBrainsKeys(PresetBuilder& builder, const SecondKey& second) {
    builder.key(f1, keys("⇧⌘O"), "Ir para arquivo|Go to file|Ir al archivo", blue);
    // F2 stays outside the table because the table is static. If `second` were a row in it, the
    // first preset built would fix F2 for the rest: after androidStudio(), intellij() would also
    // get ⌘6 with the Logcat label.
    builder.key(f2, second.action, second.label, blue);
    // Built once and shared by every call, so a row may hold only what is the same for all these
    // IDEs. The first column is the control being assigned and keys(...) is the shortcut it sends,
    // and the two often carry different F-numbers: control f9 sends F8 to step over, f10 sends F7
    // to step into, and f8 sends ⌥⌘R to resume. Forward delete finds usages here, where most of
    // the editor presets below put undo.
    static const Row rows[] = {
        {f3, keys("⇧⌘A"), "Buscar ação|Find action|Buscar acción", cyan},
        {f4, keys("⌘E"), "Arquivos recentes|Recent files|Archivos recientes", cyan},
        {f5, keys("⌃R"), "Executar|Run|Ejecutar", green},
        {f6, keys("⌃D"), "Depurar|Debug|Depurar", amber},
        {f7, keys("⌘F2"), "Parar|Stop|Detener", red},
        {f8, keys("⌥⌘R"), "Continuar|Resume|Continuar", green},
        {f9, keys("F8"), "Passo sobre|Step over|Paso sobre", amber},
        {f10, keys("F7"), "Passo para dentro|Step into|Paso adentro", amber},
        {f11, keys("⇧F8"), "Passo para fora|Step out|Paso afuera", amber},
        {f12, keys("⌘F8"), "Breakpoint|Breakpoint|Breakpoint", orange},
        {forwardDelete, keys("⌥F7"), "Onde é usado|Find usages|Dónde se usa", purple},
        {pageUp, keys("⇧F6"), "Renomear|Rename|Renombrar", purple},
        {pageDown, keys("⌥⌘L"), "Formatar código|Reformat code|Dar formato", lime},
        {end, keys("⌥↩"), "Ações de contexto|Context actions|Acciones de contexto", yellow},
        {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
    };
    // The array is passed whole, so rows can be added or dropped without a count to update.
    builder.keys(rows);
    // Three knob modes in cycling order, tabs first. The knobPress row above is what moves from
    // one mode to the next, so the two belong together. Tab switching takes a style and therefore
    // has its own factory call, while knob(...) wraps a plain kind.
    builder.knob(PresetKnob::cycling(
        {KnobFunction::switchTabs(TabSwitchStyle::brackets), knob(history), knob(scrollVertical)}));
}

// An app preset for one app, a situation preset for several (the full and the community edition).
FactoryPreset jetBrains(const PresetText& name, std::string id, const std::vector<PresetApp>& apps,
                        std::string_view accent, const PresetText& about, const SecondKey& second) {
    // Captures `second` and `accent` by reference, so it is valid only until jetBrains() returns.
    // It has to be run by Preset::app or Preset::situation during the call and must not be stored
    // for later.
    const auto build = [&](PresetBuilder& builder) {
        jetBrainsKeys(builder, second);
        builder.accent(accent, ProfileTypeDesign::standard);
    };
    // The number of apps picks the kind of preset. One entry, as in webstorm(), gives an app
    // preset tied to that app's bundle ID; two entries, as in pycharm(), give a situation preset
    // that receives the whole list. Adding or removing an edition in a caller can therefore change
    // the kind. The size test also guarantees that front() has an element to return.
    if (apps.size() == 1) {
        // `id` is moved in both returns, which is fine because only one of them runs. It is the
        // fifth argument here but the second in Preset::situation, so the two calls can't be
        // edited by analogy.
        return Preset::app(name, apps.front().bundleID, "", PresetCategory::development, std::move(id),
                           apps.front().name, about, build);
    }
    return Preset::situation(name, std::move(id), "", PresetCategory::development, apps, about, build);
}

// The F2 entry shared by intellij(), pycharm(), webstorm() and goland(). It returns a fresh value,
// and that temporary lives until the caller's whole jetBrains(...) expression ends, which covers
// the building of the preset.
SecondKey goToClass() {
    return {keys("⌘O"), "Ir para classe|Go to class|Ir a la clase"};
}

} // namespace

// The key layout that cursor() and zed() largely repeat. Their rows are separate copies, so a
// shortcut corrected here has to be corrected there as well where it applies.
const FactoryPreset& FactoryDevelopment::vscode() {
    // Initialising a local static is thread-safe in C++: if two threads make the first call
    // together, one builds the preset and the other waits for it. Unlike the other editor presets,
    // this one passes an explicit id, "vscode", where they pass std::nullopt.
    static const FactoryPreset preset = Preset::app(
        "Visual Studio Code", "com.microsoft.VSCode", "", PresetCategory::development, "vscode", std::nullopt,
        {"Abrir arquivo, paleta de comandos, terminal, busca e edição de linhas sem tirar a mão do teclado.",
         "Open a file, command palette, terminal, search and line editing without leaving the keyboard.",
         "Abrir archivo, paleta de comandos, terminal, búsqueda y edición de líneas sin soltar el teclado."},
        [](PresetBuilder& builder) {
            // Control and shortcut are independent here too: f7 sends F12 for the definition and
            // f8 sends F2 for renaming. In "⌘\\" the doubled backslash is C++ escaping for a
            // single one. The knobPress row leaves out the colour, so it takes the default of Row.
            const Row rows[] = {
                {f1, keys("⌘P"), "Abrir arquivo|Go to file|Abrir archivo", blue},
                {f2, keys("⇧⌘P"), "Paleta de comandos|Command palette|Paleta de comandos", blue},
                {f3, keys("⇧⌘F"), "Buscar nos arquivos|Search in files|Buscar en archivos", cyan},
                {f4, keys("⌃`"), "Terminal|Terminal|Terminal", green},
                {f5, keys("⌘B"), "Barra lateral|Sidebar|Barra lateral", indigo},
                {f6, keys("⌘\\"), "Dividir editor|Split editor|Dividir editor", indigo},
                {f7, keys("F12"), "Ir à definição|Go to definition|Ir a la definición", purple},
                {f8, keys("F2"), "Renomear símbolo|Rename symbol|Renombrar símbolo", purple},
                {f9, keys("⌘/"), "Comentar linha|Toggle comment|Comentar línea", yellow},
                {f10, keys("⌥⇧F"), "Formatar documento|Format document|Dar formato", lime},
                {f11, keys("⌘W"), "Fechar aba|Close tab|Cerrar pestaña", orange},
                {f12, keys("⌥⌘S"), "Salvar tudo|Save all|Guardar todo", green},
                {forwardDelete, builtin(BuiltinAction::undo), "Desfazer|Undo|Deshacer", red},
                {pageUp, keys("⌥↑"), "Linha para cima|Move line up|Subir línea", cyan},
                {pageDown, keys("⌥↓"), "Linha para baixo|Move line down|Bajar línea", cyan},
                {end, keys("⇧⌥↓"), "Duplicar linha|Duplicate line|Duplicar línea", cyan},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // Only this preset and cursor() use the `control` tab style; the other presets whose
            // knob switches tabs use `brackets`.
            builder.knob(PresetKnob::cycling(
                {KnobFunction::switchTabs(TabSwitchStyle::control), knob(scrollVertical), knob(zoom)}));
            builder.accent("#2F80FF", ProfileTypeDesign::monospaced);
        });
    return preset;
}

// Starts from the rows of vscode() and makes room for two AI keys, on f5 and f6. The sidebar moves
// from f5 to f11, where it takes the place of closing a tab, and splitting the editor has no key.
const FactoryPreset& FactoryDevelopment::cursor() {
    static const FactoryPreset preset = Preset::app(
        "Cursor", "com.todesktop.230313mzl4w4u92", "", PresetCategory::development, std::nullopt,
        std::nullopt,
        {"Painel de IA do Cursor e seleção no chat, mais os atalhos do VS Code: abrir arquivo, busca, "
         "terminal e definição.",
         "Cursor's AI panel and selection to chat, plus the VS Code shortcuts: open file, search, terminal "
         "and definition.",
         "Panel de IA de Cursor y selección al chat, más los atajos de VS Code: abrir archivo, búsqueda, "
         "terminal y definición."},
        [](PresetBuilder& builder) {
            // Purple marks the two AI keys in this table, so go to definition and rename are
            // indigo instead of the purple they have in vscode().
            const Row rows[] = {
                {f1, keys("⌘P"), "Abrir arquivo|Go to file|Abrir archivo", blue},
                {f2, keys("⇧⌘P"), "Paleta de comandos|Command palette|Paleta de comandos", blue},
                {f3, keys("⇧⌘F"), "Buscar nos arquivos|Search in files|Buscar en archivos", cyan},
                {f4, keys("⌃`"), "Terminal|Terminal|Terminal", green},
                {f5, keys("⇧⌘L"), "Adicionar seleção ao chat|Add selection to chat|Añadir selección al chat",
                 purple},
                {f6, keys("⌘L"), "Painel de IA|AI panel|Panel de IA", purple},
                {f7, keys("F12"), "Ir à definição|Go to definition|Ir a la definición", indigo},
                {f8, keys("F2"), "Renomear símbolo|Rename symbol|Renombrar símbolo", indigo},
                {f9, keys("⌘/"), "Comentar linha|Toggle comment|Comentar línea", yellow},
                {f10, keys("⌥⇧F"), "Formatar documento|Format document|Dar formato", lime},
                {f11, keys("⌘B"), "Barra lateral|Sidebar|Barra lateral", teal},
                {f12, keys("⌥⌘S"), "Salvar tudo|Save all|Guardar todo", green},
                {forwardDelete, builtin(BuiltinAction::undo), "Desfazer|Undo|Deshacer", red},
                {pageUp, keys("⌥↑"), "Linha para cima|Move line up|Subir línea", cyan},
                {pageDown, keys("⌥↓"), "Linha para baixo|Move line down|Bajar línea", cyan},
                {end, keys("⇧⌥↓"), "Duplicar linha|Duplicate line|Duplicar línea", cyan},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            builder.knob(PresetKnob::cycling(
                {KnobFunction::switchTabs(TabSwitchStyle::control), knob(scrollVertical), knob(zoom)}));
            builder.accent("#8B8CFF", ProfileTypeDesign::monospaced);
        });
    return preset;
}

// Shares the first three shortcuts with vscode() but is built around multiple cursors: f6 and f7
// select matches, f11 and f12 add a cursor above or below.
const FactoryPreset& FactoryDevelopment::sublimeText() {
    static const FactoryPreset preset = Preset::app(
        "Sublime Text", "com.sublimetext.4", "", PresetCategory::development, std::nullopt, std::nullopt,
        {"Ir para qualquer coisa, paleta, múltiplos cursores, mover e duplicar linhas e compilar, direto das "
         "teclas.",
         "Goto anything, palette, multiple cursors, move and duplicate lines and build, straight from the "
         "keys.",
         "Ir a cualquier cosa, paleta, múltiples cursores, mover y duplicar líneas y compilar, desde las "
         "teclas."},
        [](PresetBuilder& builder) {
            // Duplicating a line sits on f9, so `end` inserts a line below instead of duplicating
            // as in vscode(). Moving a line uses ⌃⌘ with the arrows, not ⌥, so the page-key rows
            // can't be copied between the two presets.
            const Row rows[] = {
                {f1, keys("⌘P"), "Ir para qualquer coisa|Goto anything|Ir a cualquier cosa", blue},
                {f2, keys("⇧⌘P"), "Paleta de comandos|Command palette|Paleta de comandos", blue},
                {f3, keys("⇧⌘F"), "Buscar nos arquivos|Find in files|Buscar en archivos", cyan},
                {f4, keys("⌘R"), "Ir ao símbolo|Goto symbol|Ir al símbolo", cyan},
                {f5, keys("⌃G"), "Ir à linha|Goto line|Ir a la línea", cyan},
                {f6, keys("⌘D"), "Próxima igual|Select next match|Siguiente igual", purple},
                {f7, keys("⌃⌘G"), "Selecionar todas iguais|Select all matches|Seleccionar todas", purple},
                {f8, keys("⌘/"), "Comentar|Toggle comment|Comentar", yellow},
                {f9, keys("⇧⌘D"), "Duplicar linha|Duplicate line|Duplicar línea", yellow},
                {f10, keys("⌘B"), "Compilar|Build|Compilar", green},
                {f11, keys("⌃⇧↑"), "Cursor acima|Cursor above|Cursor arriba", indigo},
                {f12, keys("⌃⇧↓"), "Cursor abaixo|Cursor below|Cursor abajo", indigo},
                {forwardDelete, builtin(BuiltinAction::undo), "Desfazer|Undo|Deshacer", red},
                {pageUp, keys("⌃⌘↑"), "Linha para cima|Swap line up|Subir línea", cyan},
                {pageDown, keys("⌃⌘↓"), "Linha para baixo|Swap line down|Bajar línea", cyan},
                {end, keys("⌘↩"), "Nova linha abaixo|Insert line after|Nueva línea abajo", cyan},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            builder.knob(PresetKnob::cycling(
                {KnobFunction::switchTabs(TabSwitchStyle::brackets), knob(scrollVertical), knob(zoom)}));
            builder.accent("#FF9800", ProfileTypeDesign::monospaced);
        });
    return preset;
}

// Keeps the F1 to F4, F7 and F8 shortcuts of vscode(), as well as its line-editing keys. The
// differences are the two docks on f5 and f6 and the code actions, outline, project symbols and AI
// agent on f9 to f12.
const FactoryPreset& FactoryDevelopment::zed() {
    static const FactoryPreset preset = Preset::app(
        "Zed", "dev.zed.Zed", "", PresetCategory::development, std::nullopt, std::nullopt,
        {"Abrir arquivo, paleta, busca, terminal, painéis, símbolos e o agente de IA do Zed nas teclas.",
         "Open a file, palette, search, terminal, docks, symbols and Zed's AI agent on the keys.",
         "Abrir archivo, paleta, búsqueda, terminal, paneles, símbolos y el agente de IA de Zed en las "
         "teclas."},
        [](PresetBuilder& builder) {
            const Row rows[] = {
                {f1, keys("⌘P"), "Abrir arquivo|Go to file|Abrir archivo", blue},
                {f2, keys("⇧⌘P"), "Paleta de comandos|Command palette|Paleta de comandos", blue},
                {f3, keys("⇧⌘F"), "Buscar no projeto|Project search|Buscar en el proyecto", cyan},
                {f4, keys("⌃`"), "Terminal|Terminal|Terminal", green},
                {f5, keys("⌘B"), "Painel esquerdo|Left dock|Panel izquierdo", indigo},
                {f6, keys("⌘J"), "Painel inferior|Bottom dock|Panel inferior", indigo},
                {f7, keys("F12"), "Ir à definição|Go to definition|Ir a la definición", purple},
                {f8, keys("F2"), "Renomear símbolo|Rename symbol|Renombrar símbolo", purple},
                {f9, keys("⌘."), "Ações de código|Code actions|Acciones de código", yellow},
                {f10, keys("⇧⌘O"), "Estrutura do arquivo|File outline|Estructura del archivo", cyan},
                {f11, keys("⌘T"), "Símbolos do projeto|Project symbols|Símbolos del proyecto", cyan},
                {f12, keys("⇧⌘/"), "Agente de IA|AI agent|Agente de IA", pink},
                {forwardDelete, builtin(BuiltinAction::undo), "Desfazer|Undo|Deshacer", red},
                {pageUp, keys("⌥↑"), "Linha para cima|Move line up|Subir línea", cyan},
                {pageDown, keys("⌥↓"), "Linha para baixo|Move line down|Bajar línea", cyan},
                {end, keys("⇧⌥↓"), "Duplicar linha|Duplicate line|Duplicar línea", cyan},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // The third mode is undo and redo where vscode() has zoom, so undo can be reached both
            // from the knob and from forward delete.
            builder.knob(PresetKnob::cycling(
                {KnobFunction::switchTabs(TabSwitchStyle::brackets), knob(scrollVertical), knob(undoRedo)}));
            builder.accent("#3D7BFF", ProfileTypeDesign::monospaced);
        });
    return preset;
}

// A deliberately partial layout: only f1 to f6, forward delete and the knob press get a row, and
// this preset assigns nothing to the other controls.
const FactoryPreset& FactoryDevelopment::nova() {
    static const FactoryPreset preset = Preset::app(
        "Nova", "com.panic.Nova", "", PresetCategory::development, std::nullopt, std::nullopt,
        {"Paleta de comandos e Abrir Rapidamente (arquivos e símbolos) do Nova, mais comentar e procurar.",
         "Nova's command palette and Open Quickly (files and symbols), plus comment and find.",
         "Paleta de comandos y Abrir rápido (archivos y símbolos) de Nova, más comentar y buscar."},
        [](PresetBuilder& builder) {
            const Row rows[] = {
                {f1, keys("⇧⌘O"), "Abrir rapidamente|Open Quickly|Abrir rápido", blue},
                {f2, keys("⌃⌘O"), "Abrir arquivo|Open file|Abrir archivo", blue},
                {f3, keys("⌥⌘O"), "Abrir símbolo|Open symbol|Abrir símbolo", cyan},
                {f4, keys("⇧⌘P"), "Paleta de comandos|Command palette|Paleta de comandos", purple},
                {f5, keys("⌘F"), "Buscar|Find|Buscar", cyan},
                {f6, keys("⌘/"), "Comentar linha|Toggle comment|Comentar línea", yellow},
                {forwardDelete, builtin(BuiltinAction::undo), "Desfazer|Undo|Deshacer", red},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // The one knob in these presets without a tab-switching mode; scrolling comes first.
            builder.knob(PresetKnob::cycling({knob(scrollVertical), knob(undoRedo), knob(zoom)}));
            builder.accent("#8A5CF6", ProfileTypeDesign::standard);
        });
    return preset;
}

// Covers the build, run and debug cycle. f11 and page up have no row, and forward delete opens the
// navigator, so undo is offered only by the knob's third mode.
const FactoryPreset& FactoryDevelopment::xcode() {
    static const FactoryPreset preset = Preset::app(
        "Xcode", "com.apple.dt.Xcode", "", PresetCategory::development, std::nullopt, std::nullopt,
        {"Compilar, rodar, testar, parar, breakpoints e passo a passo do depurador, tudo em uma tecla.",
         "Build, run, test, stop, breakpoints and the debugger's step buttons, each on one key.",
         "Compilar, ejecutar, probar, detener, breakpoints y el paso a paso del depurador, cada uno en una "
         "tecla."},
        [](PresetBuilder& builder) {
            // The stepping shortcuts differ from the JetBrains table: here F6 steps over, F7 steps
            // into and F8 steps out, sent by controls f8, f9 and f10. In that table F8 steps over,
            // so copying a row from one to the other would give the wrong step.
            const Row rows[] = {
                {f1, keys("⇧⌘O"), "Abrir rapidamente|Open Quickly|Abrir rápido", blue},
                {f2, keys("⌘B"), "Compilar|Build|Compilar", cyan},
                {f3, keys("⌘R"), "Rodar|Run|Ejecutar", green},
                {f4, keys("⌘."), "Parar|Stop|Detener", red},
                {f5, keys("⌘U"), "Testar|Test|Probar", lime},
                {f6, keys("⌘\\"), "Breakpoint|Breakpoint|Breakpoint", orange},
                {f7, keys("⌃⌘Y"), "Continuar/pausar|Continue/pause|Continuar/pausar", green},
                {f8, keys("F6"), "Passo sobre|Step over|Paso sobre", amber},
                {f9, keys("F7"), "Passo para dentro|Step into|Paso adentro", amber},
                {f10, keys("F8"), "Passo para fora|Step out|Paso afuera", amber},
                {f12, keys("⇧⌘Y"), "Área de depuração|Debug area|Área de depuración", indigo},
                {forwardDelete, keys("⌘0"), "Navegador|Navigator|Navegador", indigo},
                {pageDown, keys("⌥⌘↩"), "Editor assistente|Assistant editor|Editor asistente", indigo},
                {end, keys("⌘/"), "Comentar linha|Toggle comment|Comentar línea", yellow},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            builder.knob(PresetKnob::cycling(
                {KnobFunction::switchTabs(TabSwitchStyle::brackets), knob(scrollVertical), knob(undoRedo)}));
            builder.accent("#1575F9", ProfileTypeDesign::standard);
        });
    return preset;
}

// The only JetBrains-family preset with its own F2: ⌘6 for Logcat in place of go to class.
const FactoryPreset& FactoryDevelopment::androidStudio() {
    // The inner braces make one app and the outer ones the list, so the list has one entry and
    // jetBrains() builds an app preset.
    static const FactoryPreset preset = jetBrains(
        "Android Studio", "android-studio", {{"Android Studio", "com.google.android.studio"}}, "#3DDC84",
        {"Executar, depurar, passo a passo, Logcat, ir para arquivo, renomear e formatar no Android Studio.",
         "Run, debug, step through, Logcat, go to file, rename and reformat in Android Studio.",
         "Ejecutar, depurar, paso a paso, Logcat, ir a archivo, renombrar y dar formato en Android Studio."},
        SecondKey{keys("⌘6"), "Logcat|Logcat|Logcat"});
    return preset;
}

// Two editions with different bundle IDs share this preset, so jetBrains() builds a situation
// preset with both apps in it.
const FactoryPreset& FactoryDevelopment::intellij() {
    static const FactoryPreset preset = jetBrains(
        "IntelliJ IDEA", "intellij-idea",
        {{"IntelliJ IDEA", "com.jetbrains.intellij"}, {"IntelliJ IDEA CE", "com.jetbrains.intellij.ce"}},
        "#FE315D",
        {"Executar, depurar, passo a passo, ir para arquivo ou classe, renomear e formatar no teclado do "
         "IntelliJ.",
         "Run, debug, step through, go to file or class, rename and reformat on the IntelliJ keymap.",
         "Ejecutar, depurar, paso a paso, ir a archivo o clase, renombrar y dar formato con el mapa de "
         "IntelliJ."},
        goToClass());
    return preset;
}

// Also a situation preset, since the list names two editions; the keys are exactly those of
// intellij().
const FactoryPreset& FactoryDevelopment::pycharm() {
    static const FactoryPreset preset = jetBrains(
        "PyCharm", "pycharm",
        {{"PyCharm", "com.jetbrains.pycharm"}, {"PyCharm CE", "com.jetbrains.pycharm.ce"}}, "#21D789",
        {"Executar, depurar, passo a passo, ir para arquivo, renomear e formatar no PyCharm.",
         "Run, debug, step through, go to file, rename and reformat in PyCharm.",
         "Ejecutar, depurar, paso a paso, ir a archivo, renombrar y dar formato en PyCharm."},
        goToClass());
    return preset;
}

// A single app, so this becomes an app preset, with the same keys as intellij() including F2.
const FactoryPreset& FactoryDevelopment::webstorm() {
    static const FactoryPreset preset = jetBrains(
        "WebStorm", "webstorm", {{"WebStorm", "com.jetbrains.WebStorm"}}, "#07C3F2",
        {"Executar, depurar, passo a passo, ir para arquivo ou classe, renomear e formatar no WebStorm.",
         "Run, debug, step through, go to file or class, rename and reformat in WebStorm.",
         "Ejecutar, depurar, paso a paso, ir a archivo o clase, renombrar y dar formato en WebStorm."},
        goToClass());
    return preset;
}

// Differs from webstorm() only in name, id, app, accent and description; the keys and knob are the
// same.
const FactoryPreset& FactoryDevelopment::goland() {
    static const FactoryPreset preset = jetBrains(
        "GoLand", "goland", {{"GoLand", "com.jetbrains.goland"}}, "#6B9CFF",
        {"Executar, depurar, passo a passo, ir para arquivo ou tipo, renomear e formatar no GoLand.",
         "Run, debug, step through, go to file or type, rename and reformat in GoLand.",
         "Ejecutar, depurar, paso a paso, ir a archivo o tipo, renombrar y dar formato en GoLand."},
        goToClass());
    return preset;
}

// A new accessor in this group also has to be named here, because nothing registers itself.
const FactoryList& FactoryDevelopment::all() {
    // The first call builds every preset not yet built, in no order that callers need to arrange.
    // The single presets go in the first braces and whole lists in the second. tools() and
    // situations() must not call all() in turn: entering this initialisation again while it is
    // running is undefined behaviour.
    static const FactoryList list =
        factoryList({vscode(), cursor(), sublimeText(), zed(), nova(), xcode(), androidStudio(), intellij(),
                     pycharm(), webstorm(), goland()},
                    {tools(), situations()});
    return list;
}

} // namespace kestrune

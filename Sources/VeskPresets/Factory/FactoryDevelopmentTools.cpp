/*
 * Builds ready-made key and knob layouts for development apps and gathers them into one list. Each
 * preset method creates its preset on the first call, in a function-local static, and hands out a
 * reference to that same object afterwards. A preset joins the target app's bundle identifier and
 * texts in three languages with a lambda that fills a PresetBuilder: the key rows, then the knob
 * modes, then the accent. tools() calls the preset methods in a fixed order, so its first call
 * also builds whichever presets do not exist yet.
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

} // namespace

// The static local is initialised once even when several threads make the first call together; the
// others wait until it is ready. If building the preset throws, the static stays uninitialised and
// the next call tries again. The reference stays valid until static objects are destroyed at
// program exit, so callers must not delete it, and code running during that shutdown should not
// rely on it.
const FactoryPreset& FactoryDevelopment::terminal() {
    // The three descriptions are read by position: Portuguese, English, Spanish. Neighbouring
    // literals without a comma are joined by the compiler, so the space at the end of a broken
    // line is part of the text: without it, "de uma " and "aba" would become "de umaaba". A comma
    // lost between two languages would join them into one entry and shift the following text into
    // the wrong position.
    static const FactoryPreset preset = Preset::app(
        "Terminal", "com.apple.Terminal", "", PresetCategory::development, std::nullopt, std::nullopt,
        {"Nova aba e janela, fechar, limpar, interromper com Ctrl+C, buscar, copiar, colar e passar de uma "
         "aba para a outra.",
         "New tab and window, close, clear, interrupt with Ctrl+C, find, copy, paste and step from one tab "
         "to the next.",
         "Nueva pestaña y ventana, cerrar, limpiar, interrumpir con Ctrl+C, buscar, copiar, pegar y pasar "
         "de una pestaña a otra."},
        [](PresetBuilder& builder) {
            // Only keys that the terminals of both desktops share: a Command letter reaches a terminal
            // with Ctrl and Shift, the shell clears the screen on Ctrl+L, and Ctrl with a page key
            // (also the knob's tab mode) changes tabs.
            const Row rows[] = {
                {f1, keys("⌘T"), "Nova aba|New tab|Nueva pestaña", green},
                {f2, keys("⌘N"), "Nova janela|New window|Nueva ventana", blue},
                {f3, keys("⌘W"), "Fechar aba|Close tab|Cerrar pestaña", orange},
                {f4, keys("⌃L"), "Limpar a tela|Clear screen|Limpiar pantalla", yellow},
                {f5, keys("⌃C"), "Interromper (Ctrl+C)|Interrupt (Ctrl+C)|Interrumpir (Ctrl+C)", red},
                {f6, keys("⌘F"), "Buscar|Find|Buscar", cyan},
                {f7, keys("⌘C"), "Copiar|Copy|Copiar", purple},
                {f8, keys("⌘V"), "Colar|Paste|Pegar", purple},
                {pageUp, keys("⌃⇞"), "Aba anterior|Previous tab|Pestaña anterior", indigo},
                {pageDown, keys("⌃⇟"), "Próxima aba|Next tab|Siguiente pestaña", indigo},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            // Each row holds the physical key, the action it performs, a label and a colour. The
            // label keeps the same language order as the description, split by "|": F1 performs
            // Command+T, and its English part is "New tab". A label with a part missing would no
            // longer line up with the languages. The knobPress row leaves the colour out, so Row's
            // own default applies. The array is local to the lambda and ends with it, so it has to
            // be handed over here.
            builder.keys(rows);
            // The arrows walk the shell's history in every terminal.
            builder.knob(PresetKnob::cycling(
                {KnobFunction::switchTabs(TabSwitchStyle::brackets), knob(scrollVertical), knob(listItems)}));
            // The four terminal presets, terminal(), iterm2(), warp() and ghostty(), ask for the
            // monospaced design, while the other presets built here use standard. A new terminal
            // preset should follow the first group to stay consistent.
            builder.accent("#4CAF50", ProfileTypeDesign::monospaced);
        });
    return preset;
}

// Shares the new tab, close, find and interrupt actions with terminal(), but not their positions:
// find moves from F6 to F7 and interrupt from F5 to F6. A user who switches between the two
// presets therefore finds different actions under the same finger, which matters when rows are
// moved.
const FactoryPreset& FactoryDevelopment::iterm2() {
    static const FactoryPreset preset = Preset::app(
        "iTerm2", "com.googlecode.iterm2", "", PresetCategory::development, std::nullopt, std::nullopt,
        {"Dividir painéis, trocar de painel, maximizar, marcas, replay instantâneo e histórico de colagem.",
         "Split panes, switch panes, maximize, marks, instant replay and paste history.",
         "Dividir paneles, cambiar de panel, maximizar, marcas, repetición instantánea e historial de "
         "pegado."},
        [](PresetBuilder& builder) {
            // F5 has no row, so the table jumps from F4 to F6. Rows name their key explicitly, so
            // a gap does not shift the ones after it. The two split rows look contradictory across
            // languages but mean the same: a vertical split draws a vertical divider, which puts
            // the panes side by side, as the Portuguese "ao lado" says. Set mark and jump to mark
            // sit on neighbouring keys, since a jump needs a mark to go to.
            const Row rows[] = {
                {f1, keys("⌘T"), "Nova aba|New tab|Nueva pestaña", green},
                {f2, keys("⌘D"), "Dividir ao lado|Split vertically|Dividir en vertical", cyan},
                {f3, keys("⇧⌘D"), "Dividir abaixo|Split horizontally|Dividir en horizontal", cyan},
                {f4, keys("⌘W"), "Fechar|Close|Cerrar", orange},
                {f6, keys("⌃C"), "Interromper (Ctrl+C)|Interrupt (Ctrl+C)|Interrumpir (Ctrl+C)", red},
                {f7, keys("⌘F"), "Buscar|Find|Buscar", blue},
                {f8, keys("⌘["), "Painel anterior|Previous pane|Panel anterior", indigo},
                {f9, keys("⌘]"), "Próximo painel|Next pane|Siguiente panel", indigo},
                {f10, keys("⇧⌘↩"), "Maximizar painel|Maximize pane|Maximizar panel", purple},
                {f11, keys("⌘↩"), "Tela cheia|Full screen|Pantalla completa", pink},
                {f12, keys("⇧⌘H"), "Histórico de colagem|Paste history|Historial de pegado", teal},
                {forwardDelete, keys("⌥⌘B"), "Replay instantâneo|Instant replay|Repetición instantánea",
                 amber},
                {pageUp, keys("⌘;"), "Autocompletar|Autocomplete|Autocompletar", lime},
                {pageDown, keys("⇧⌘M"), "Marcar posição|Set mark|Poner marca", purple},
                {end, keys("⇧⌘J"), "Ir à marca|Jump to mark|Ir a la marca", purple},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // The list gives the knob three turning modes, and the knobPress row above is what
            // moves between them: tabs, then scrolling, then zoom, and round again. The two belong
            // together. Dropping the row would leave this table without a way to reach the other
            // modes, and dropping the modes would leave the press with nothing to step through.
            // The third mode is zoom here, where terminal() has list items.
            builder.knob(PresetKnob::cycling(
                {KnobFunction::switchTabs(TabSwitchStyle::brackets), knob(scrollVertical), knob(zoom)}));
            builder.accent("#3FB950", ProfileTypeDesign::monospaced);
        });
    return preset;
}

// Follows iterm2() for the new tab and both split keys, then gives the middle keys to search,
// workflows and blocks. There is no row for closing a tab or pane, so F4, which closes in iterm2()
// and ghostty(), opens the command palette here.
const FactoryPreset& FactoryDevelopment::warp() {
    static const FactoryPreset preset = Preset::app(
        "Warp", "dev.warp.Warp-Stable", "", PresetCategory::development, std::nullopt, std::nullopt,
        {"Dividir painéis, paleta de comandos, busca no histórico, workflows, blocos e IA do Warp nas "
         "teclas.",
         "Split panes, command palette, history search, workflows, blocks and Warp's AI on the keys.",
         "Dividir paneles, paleta de comandos, búsqueda en el historial, workflows, bloques e IA de Warp en "
         "las teclas."},
        [](PresetBuilder& builder) {
            // Control+R and Control+Shift+R differ by one modifier but start different actions,
            // history search on F5 and workflows on F6, so the Shift sign must survive any edit.
            // Clearing uses Command+K, where terminal() sends Control+L to the shell. The
            // backslash is doubled because C++ treats a single one as the start of an escape; the
            // string that reaches keys() holds Command and one backslash.
            const Row rows[] = {
                {f1, keys("⌘T"), "Nova aba|New tab|Nueva pestaña", green},
                {f2, keys("⌘D"), "Dividir à direita|Split right|Dividir a la derecha", cyan},
                {f3, keys("⇧⌘D"), "Dividir abaixo|Split down|Dividir abajo", cyan},
                {f4, keys("⌘P"), "Paleta de comandos|Command palette|Paleta de comandos", blue},
                {f5, keys("⌃R"), "Buscar no histórico|Command search|Buscar en el historial", blue},
                {f6, keys("⌃⇧R"), "Workflows|Workflows|Workflows", purple},
                {f7, keys("⌘K"), "Limpar blocos|Clear blocks|Limpiar bloques", yellow},
                {f8, keys("⌘F"), "Buscar|Find|Buscar", cyan},
                {f9, keys("⌘↑"), "Bloco anterior|Previous block|Bloque anterior", indigo},
                {f10, keys("⌘↓"), "Próximo bloco|Next block|Siguiente bloque", indigo},
                {f11, keys("⇧⌘↩"), "Maximizar painel|Maximize pane|Maximizar panel", pink},
                {f12, keys("⌃`"), "Comando com IA|AI command|Comando con IA", purple},
                {forwardDelete, keys("⌘\\"), "Warp Drive|Warp Drive|Warp Drive", teal},
                {pageUp, keys("⌘["), "Painel anterior|Previous pane|Panel anterior", indigo},
                {pageDown, keys("⌘]"), "Próximo painel|Next pane|Siguiente panel", indigo},
                {end, keys("⌃C"), "Interromper (Ctrl+C)|Interrupt (Ctrl+C)|Interrumpir (Ctrl+C)", red},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // Tab switching can stay on the knob because the bracket chords on the page keys above
            // carry Command alone and are labelled for panes, not tabs. The knob and the page keys
            // therefore cover two different levels of navigation.
            builder.knob(PresetKnob::cycling(
                {KnobFunction::switchTabs(TabSwitchStyle::brackets), knob(scrollVertical), knob(zoom)}));
            builder.accent("#01A4FF", ProfileTypeDesign::monospaced);
        });
    return preset;
}

// Uses much the same chords as warp(), but several sit on other keys. Command with the brackets
// moves between splits from F7 and F8 here, and between panes from Page Up and Page Down there.
// Copying rows between the two methods needs a check of both the physical key and the label.
const FactoryPreset& FactoryDevelopment::ghostty() {
    static const FactoryPreset preset = Preset::app(
        "Ghostty", "com.mitchellh.ghostty", "", PresetCategory::development, std::nullopt, std::nullopt,
        {"Abas e divisões, zoom da divisão, paleta de comandos, pular entre prompts e recarregar a "
         "configuração.",
         "Tabs and splits, split zoom, command palette, jump between prompts and reload the config.",
         "Pestañas y divisiones, zoom de la división, paleta de comandos, saltar entre prompts y recargar la "
         "configuración."},
        [](PresetBuilder& builder) {
            // The key pressed and the chord sent are separate things. Page Up performs
            // Command+Home and Page Down performs Command+End, written with the diagonal arrows,
            // so they go to the very top and bottom instead of moving by one page. Command+W is
            // labelled as closing the split, a narrower action than the tab close in terminal().
            // Command with the up and down arrows goes from prompt to prompt, while the same
            // chords step through blocks in warp().
            const Row rows[] = {
                {f1, keys("⌘T"), "Nova aba|New tab|Nueva pestaña", green},
                {f2, keys("⌘D"), "Dividir à direita|Split right|Dividir a la derecha", cyan},
                {f3, keys("⇧⌘D"), "Dividir abaixo|Split down|Dividir abajo", cyan},
                {f4, keys("⌘W"), "Fechar divisão|Close split|Cerrar división", orange},
                {f5, keys("⌘K"), "Limpar a tela|Clear screen|Limpiar pantalla", yellow},
                {f6, keys("⇧⌘P"), "Paleta de comandos|Command palette|Paleta de comandos", blue},
                {f7, keys("⌘["), "Divisão anterior|Previous split|División anterior", indigo},
                {f8, keys("⌘]"), "Próxima divisão|Next split|Siguiente división", indigo},
                {f9, keys("⇧⌘↩"), "Zoom da divisão|Zoom split|Zoom de la división", pink},
                {f10, keys("⌘↑"), "Prompt anterior|Previous prompt|Prompt anterior", purple},
                {f11, keys("⌘↓"), "Próximo prompt|Next prompt|Siguiente prompt", purple},
                {f12, keys("⇧⌘,"), "Recarregar config|Reload config|Recargar config", lime},
                {forwardDelete, keys("⌘F"), "Buscar|Find|Buscar", cyan},
                {pageUp, keys("⌘↖"), "Ir ao topo|Scroll to top|Ir al inicio", indigo},
                {pageDown, keys("⌘↘"), "Ir ao fim|Scroll to end|Ir al final", indigo},
                {end, keys("⌃C"), "Interromper (Ctrl+C)|Interrupt (Ctrl+C)|Interrumpir (Ctrl+C)", red},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            builder.knob(PresetKnob::cycling(
                {KnobFunction::switchTabs(TabSwitchStyle::brackets), knob(scrollVertical), knob(zoom)}));
            builder.accent("#6D7EF5", ProfileTypeDesign::monospaced);
        });
    return preset;
}

// Lays out the keys in roughly the order of a commit: look at the changes, pick or create a
// branch, write the message, commit, then push or pull. The later keys hold the less frequent
// steps, such as merge, stash and opening the work elsewhere.
const FactoryPreset& FactoryDevelopment::githubDesktop() {
    static const FactoryPreset preset = Preset::app(
        "GitHub Desktop", "com.github.GitHubClient", "", PresetCategory::development, std::nullopt,
        std::nullopt,
        {"Mudanças, histórico, branches, commit, push, pull, merge e pull request do GitHub Desktop nas "
         "teclas.",
         "GitHub Desktop's changes, history, branches, commit, push, pull, merge and pull request on the "
         "keys.",
         "Cambios, historial, ramas, commit, push, pull, merge y pull request de GitHub Desktop en las "
         "teclas."},
        [](PresetBuilder& builder) {
            // Committing takes two keys: F5 goes to the message and F6 confirms with
            // Command+Return, so the message can be typed in between. Push and pull differ by
            // Shift alone: Command+P pushes and Shift+Command+P pulls. Losing the Shift sign on F8
            // would turn a pull into a push. Shift+Command+P also means pull in tower(), but
            // Shift+Command+U updates from the default branch here and pushes there.
            const Row rows[] = {
                {f1, keys("⌘1"), "Mudanças|Changes|Cambios", blue},
                {f2, keys("⌘2"), "Histórico|History|Historial", blue},
                {f3, keys("⌘B"), "Branches|Branches|Ramas", cyan},
                {f4, keys("⇧⌘N"), "Novo branch|New branch|Nueva rama", cyan},
                {f5, keys("⌘G"), "Mensagem do commit|Commit message|Mensaje del commit", yellow},
                {f6, keys("⌘↩"), "Commit|Commit|Commit", green},
                {f7, keys("⌘P"), "Enviar (push)|Push|Enviar (push)", green},
                {f8, keys("⇧⌘P"), "Baixar (pull)|Pull|Traer (pull)", lime},
                {f9, keys("⇧⌘U"), "Atualizar do padrão|Update from default|Actualizar desde el principal",
                 teal},
                {f10, keys("⇧⌘M"), "Merge no branch|Merge into branch|Merge en la rama", purple},
                {f11, keys("⌘R"), "Ver pull request|View pull request|Ver pull request", indigo},
                {f12, keys("⇧⌘A"), "Abrir no editor|Open in editor|Abrir en el editor", pink},
                {forwardDelete, keys("⇧⌘S"), "Guardar (stash)|Stash changes|Guardar (stash)", amber},
                {pageUp, keys("⌃`"), "Terminal|Terminal|Terminal", green},
                {pageDown, keys("⇧⌘G"), "Abrir no GitHub|Open on GitHub|Abrir en GitHub", indigo},
                {end, keys("⌘T"), "Repositórios|Repositories|Repositorios", blue},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // No tab mode is offered, unlike in the terminal presets. The list mode comes first,
            // which suits moving through changed files or past commits, and the undo and redo mode
            // takes the third place.
            builder.knob(PresetKnob::cycling({knob(listItems), knob(scrollVertical), knob(undoRedo)}));
            builder.accent("#8957E5", ProfileTypeDesign::standard);
        });
    return preset;
}

// Unlike githubDesktop(), this table has no key for push alone: F5 commits and pushes in one step.
// Anything that should be in the commit must be staged before it is pressed, which is why stage
// all sits just before it on F4.
const FactoryPreset& FactoryDevelopment::fork() {
    static const FactoryPreset preset = Preset::app(
        "Fork", "com.DanPristupov.Fork", "", PresetCategory::development, std::nullopt, std::nullopt,
        {"Início rápido, branches, stage de tudo, commit e push, pull, busca de commits e tags do Fork.",
         "Quick launch, branches, stage all, commit and push, pull, commit search and tags in Fork.",
         "Inicio rápido, ramas, stage de todo, commit y push, pull, búsqueda de commits y tags en Fork."},
        [](PresetBuilder& builder) {
            // Most chords here stack two or three modifiers, and each sign counts. F4 needs
            // Option, Shift and Command with S, and F5 needs Option and Command with Return. F11
            // and F12 combine Control with Command, so they do not clash with plain Command
            // letters. The table ends at F12 and the knob press; Page Up, Page Down, End and
            // Forward Delete get no action from it.
            const Row rows[] = {
                {f1, keys("⌘P"), "Início rápido|Quick launch|Inicio rápido", blue},
                {f2, keys("⌘B"), "Branches|Branches|Ramas", cyan},
                {f3, keys("⇧⌘C"), "Mensagem do commit|Commit message|Mensaje del commit", yellow},
                {f4, keys("⌥⇧⌘S"), "Stage de tudo|Stage all|Stage de todo", lime},
                {f5, keys("⌥⌘↩"), "Commit e push|Commit and push|Commit y push", green},
                {f6, keys("⇧⌘L"), "Baixar (pull)|Pull|Traer (pull)", teal},
                {f7, keys("⌘F"), "Buscar commits|Search commits|Buscar commits", cyan},
                {f8, keys("⌘0"), "Ir ao HEAD|Select HEAD|Ir a HEAD", indigo},
                {f9, keys("⇧⌘G"), "Criar tag|Create tag|Crear tag", purple},
                {f10, keys("⇧⌘T"), "Reabrir aba|Reopen tab|Reabrir pestaña", orange},
                {f11, keys("⌃⌘T"), "Terminal|Terminal|Terminal", green},
                {f12, keys("⌃⌘O"), "Mostrar no Finder|Show in Finder|Mostrar en Finder", pink},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // Tabs lead the cycle here, in contrast to githubDesktop() and tower(), whose knobs
            // start with the list and have no tab mode. Each mode is a full position in the cycle,
            // so adding a fourth would cost one more press to get back to the first.
            builder.knob(PresetKnob::cycling(
                {KnobFunction::switchTabs(TabSwitchStyle::brackets), knob(listItems), knob(scrollVertical)}));
            builder.accent("#E5533C", ProfileTypeDesign::standard);
        });
    return preset;
}

// The one preset here made with situation() instead of app(). It passes its own identifier,
// "tower", and a list of applications, because two bundle identifiers have to lead to the same
// layout. With app(), which takes one identifier, the same rows would have to be kept in two
// presets.
const FactoryPreset& FactoryDevelopment::tower() {
    // Both list entries show the same name and differ in the bundle identifier. macOS identifies
    // an application by that string, so it must match character for character; "Tower3" and
    // "Tower" are two separate applications to the system even though the user sees one name.
    static const FactoryPreset preset = Preset::situation(
        "Tower", "tower", "", PresetCategory::development,
        {{"Tower", "com.fournova.Tower3"}, {"Tower", "com.fournova.Tower"}},
        {"Fetch, pull, push, commit, branch, stash e stage de tudo do Tower, mais ação rápida e abrir "
         "rápido.",
         "Tower's fetch, pull, push, commit, branch, stash and stage all, plus quick actions and quick open.",
         "Fetch, pull, push, commit, rama, stash y stage de todo de Tower, más acciones rápidas y abrir "
         "rápido."},
        [](PresetBuilder& builder) {
            // Stage, message and confirm follow each other on F6, F7 and F8, and that is also the
            // order to press them in. Pull and push carry different letters, P and U, so a lost
            // Shift does not swap one for the other as it would in githubDesktop(). Command+1 and
            // Command+2 open the working copy and the history, matching the changes and history
            // pair on F1 and F2 there.
            const Row rows[] = {
                {f1, keys("⇧⌘O"), "Abrir rápido|Quick open|Abrir rápido", blue},
                {f2, keys("⇧⌘A"), "Ações rápidas|Quick actions|Acciones rápidas", blue},
                {f3, keys("⇧⌘F"), "Fetch|Fetch|Fetch", teal},
                {f4, keys("⇧⌘P"), "Baixar (pull)|Pull|Traer (pull)", lime},
                {f5, keys("⇧⌘U"), "Enviar (push)|Push|Enviar (push)", green},
                {f6, keys("⇧⌘E"), "Stage de tudo|Stage all|Stage de todo", lime},
                {f7, keys("⇧⌘C"), "Mensagem do commit|Commit message|Mensaje del commit", yellow},
                {f8, keys("⌘↩"), "Confirmar commit|Confirm commit|Confirmar commit", green},
                {f9, keys("⌘B"), "Novo branch|New branch|Nueva rama", cyan},
                {f10, keys("⇧⌘S"), "Guardar (stash)|Save to stash|Guardar (stash)", amber},
                {f11, keys("⌘1"), "Cópia de trabalho|Working copy|Copia de trabajo", indigo},
                {f12, keys("⌘2"), "Histórico|History|Historial", indigo},
                {forwardDelete, keys("⌘0"), "Ir ao HEAD|HEAD|Ir a HEAD", indigo},
                {pageUp, keys("⇧⌘M"), "Merge|Merge|Merge", purple},
                {pageDown, keys("⇧⌘R"), "Rebase|Rebase|Rebase", purple},
                {end, keys("⌘R"), "Atualizar|Refresh|Actualizar", cyan},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            builder.knob(PresetKnob::cycling({knob(listItems), knob(scrollVertical), knob(undoRedo)}));
            builder.accent("#3B82F6", ProfileTypeDesign::standard);
        });
    return preset;
}

// Sending is on F1, as in insomnia(), so the main action keeps its place across both request
// tools. Saving comes next, followed by opening and closing tabs.
const FactoryPreset& FactoryDevelopment::postman() {
    static const FactoryPreset preset = Preset::app(
        "Postman", "com.postmanlabs.mac", "", PresetCategory::development, std::nullopt, std::nullopt,
        {"Enviar a requisição, salvar, nova aba, busca do Postman, paleta de comandos e barra lateral.",
         "Send the request, save, new tab, Postman search, command palette and sidebar.",
         "Enviar la petición, guardar, nueva pestaña, búsqueda de Postman, paleta de comandos y barra "
         "lateral."},
        [](PresetBuilder& builder) {
            // The three searches have different reach and must not be mixed up: Command+K searches
            // the whole app, Shift+Command+A the open tabs, and Shift+Command+F finds and replaces
            // text. Command+K is a good example of why chords cannot be carried over blindly,
            // since insomnia() uses it for cookies. The table stops at F10, leaving the remaining
            // function keys without an action from this preset.
            const Row rows[] = {
                {f1, keys("⌘↩"), "Enviar|Send|Enviar", green},
                {f2, keys("⌘S"), "Salvar|Save|Guardar", lime},
                {f3, keys("⌘T"), "Nova aba|New tab|Nueva pestaña", blue},
                {f4, keys("⌘W"), "Fechar aba|Close tab|Cerrar pestaña", orange},
                {f5, keys("⌘K"), "Buscar no Postman|Search Postman|Buscar en Postman", cyan},
                {f6, keys("⇧⌘P"), "Paleta de comandos|Command palette|Paleta de comandos", purple},
                {f7, keys("⇧⌘A"), "Buscar nas abas|Search open tabs|Buscar en pestañas", cyan},
                {f8, keys("⇧⌘F"), "Buscar e substituir|Find and replace|Buscar y reemplazar", yellow},
                {f9, keys("⌘\\"), "Barra lateral|Sidebar|Barra lateral", indigo},
                {f10, keys("⌘L"), "Foco na URL|Focus the URL|Foco en la URL", pink},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            builder.knob(PresetKnob::cycling({knob(scrollVertical), knob(listItems), knob(undoRedo)}));
            builder.accent("#FF6C37", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryDevelopment::insomnia() {
    static const FactoryPreset preset = Preset::app(
        "Insomnia", "com.insomnia.app", "", PresetCategory::development, std::nullopt, std::nullopt,
        {"Enviar, nova requisição, duplicar, trocar de requisição, ambientes, cookies e gerar código no "
         "Insomnia.",
         "Send, new request, duplicate, quick switch, environments, cookies and code generation in Insomnia.",
         "Enviar, nueva petición, duplicar, cambio rápido, entornos, cookies y generar código en Insomnia."},
        [](PresetBuilder& builder) {
            // Environment keys come as a pair that differs by Shift: Command+E on F7 edits them
            // and Shift+Command+E on F8 switches the active one. F4 moves to another request with
            // Command+P, a chord that stands for push in githubDesktop(). The sidebar chord is
            // written with an escaped backslash and reaches keys() as a single one.
            const Row rows[] = {
                {f1, keys("⌘↩"), "Enviar|Send|Enviar", green},
                {f2, keys("⌘N"), "Nova requisição|New request|Nueva petición", blue},
                {f3, keys("⌘D"), "Duplicar|Duplicate|Duplicar", cyan},
                {f4, keys("⌘P"), "Trocar requisição|Quick switch|Cambio rápido", blue},
                {f5, keys("⌘L"), "Foco na URL|Focus the URL|Foco en la URL", pink},
                {f6, keys("⌘\\"), "Barra lateral|Sidebar|Barra lateral", indigo},
                {f7, keys("⌘E"), "Editar ambientes|Edit environments|Editar entornos", purple},
                {f8, keys("⇧⌘E"), "Trocar ambiente|Switch environment|Cambiar entorno", purple},
                {f9, keys("⇧⌘G"), "Gerar código|Generate code|Generar código", lime},
                {f10, keys("⇧⌘H"), "Histórico|Request history|Historial", teal},
                {f11, keys("⌘K"), "Cookies|Cookies|Cookies", amber},
                {f12, keys("⌘W"), "Fechar aba|Close tab|Cerrar pestaña", orange},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            builder.knob(PresetKnob::cycling({knob(listItems), knob(scrollVertical), knob(undoRedo)}));
            builder.accent("#6A5ACD", ProfileTypeDesign::standard);
        });
    return preset;
}

// Splits running SQL into two keys with different reach: F1 runs the current query and F2 adds
// Shift to run them all. With several statements in the editor, F2 executes each of them,
// including ones that change data, so the two labels must stay true to their chords.
const FactoryPreset& FactoryDevelopment::tablePlus() {
    static const FactoryPreset preset = Preset::app(
        "TablePlus", "com.tinyapp.TablePlus", "", PresetCategory::development, std::nullopt, std::nullopt,
        {"Rodar a consulta atual ou todas, novo editor SQL, salvar mudanças, atualizar, abrir qualquer coisa "
         "e filtrar.",
         "Run the current query or all, new SQL editor, commit changes, refresh, open anything and filter.",
         "Ejecutar la consulta actual o todas, nuevo editor SQL, guardar cambios, actualizar, abrir "
         "cualquier cosa y filtrar."},
        [](PresetBuilder& builder) {
            // The Command+S label reads "save" in Portuguese and Spanish but "commit" in English,
            // because here it applies edits to the database and not to a file. Command+R refreshes
            // in this table, while in sequelAce() the same chord runs the query. Option+Command+R
            // likewise refreshes a tab here and runs every query there, so swapping rows between
            // the two database presets would turn a harmless reload into an execution.
            const Row rows[] = {
                {f1, keys("⌘↩"), "Rodar a atual|Run current|Ejecutar la actual", green},
                {f2, keys("⇧⌘↩"), "Rodar tudo|Run all|Ejecutar todo", green},
                {f3, keys("⌘E"), "Novo editor SQL|New SQL editor|Nuevo editor SQL", blue},
                {f4, keys("⌘T"), "Nova aba|New tab|Nueva pestaña", blue},
                {f5, keys("⌘W"), "Fechar aba|Close tab|Cerrar pestaña", orange},
                {f6, keys("⌘S"), "Salvar mudanças|Commit changes|Guardar cambios", amber},
                {f7, keys("⌘R"), "Atualizar|Refresh|Actualizar", cyan},
                {f8, keys("⌥⌘R"), "Atualizar a aba|Refresh tab|Actualizar la pestaña", cyan},
                {f9, keys("⌘P"), "Abrir qualquer coisa|Open anything|Abrir cualquier cosa", purple},
                {f10, keys("⌘K"), "Abrir banco|Open database|Abrir base de datos", indigo},
                {f11, keys("⌘F"), "Filtro|Filter|Filtro", yellow},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // The one knob in these presets that offers the history mode, and it stands first in
            // the cycle. Scrolling and list movement follow, which cover long results and the
            // table list.
            builder.knob(PresetKnob::cycling({knob(history), knob(scrollVertical), knob(listItems)}));
            builder.accent("#FFB300", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryDevelopment::sequelAce() {
    static const FactoryPreset preset = Preset::app(
        "Sequel Ace", "com.sequel-ace.sequel-ace", "", PresetCategory::development, std::nullopt,
        std::nullopt,
        {"Rodar a consulta, ir para estrutura, conteúdo e consulta, filtrar, atualizar bancos e tabelas no "
         "Sequel Ace.",
         "Run the query, jump to structure, content and query, filter, refresh databases and tables in "
         "Sequel Ace.",
         "Ejecutar la consulta, ir a estructura, contenido y consulta, filtrar, actualizar bases y tablas en "
         "Sequel Ace."},
        [](PresetBuilder& builder) {
            // The view keys are not consecutive: structure and content use Command+1 and
            // Command+2, but the query view uses Command+6. Renumbering it to 3 for neatness would
            // open a different view. The two refresh rows share the letter R and differ in the
            // modifier: Shift+Command for the databases, Control+Command for the tables.
            const Row rows[] = {
                {f1, keys("⌘R"), "Rodar consulta|Run query|Ejecutar consulta", green},
                {f2, keys("⌥⌘R"), "Rodar todas|Run all queries|Ejecutar todas", green},
                {f3, keys("⌘1"), "Estrutura|Structure|Estructura", blue},
                {f4, keys("⌘2"), "Conteúdo|Content|Contenido", blue},
                {f5, keys("⌘6"), "Consulta|Query|Consulta", blue},
                {f6, keys("⌃⌘F"), "Filtrar conteúdo|Filter content|Filtrar contenido", yellow},
                {f7, keys("⇧⌘R"), "Atualizar bancos|Refresh databases|Actualizar bases", cyan},
                {f8, keys("⌃⌘R"), "Atualizar tabelas|Refresh tables|Actualizar tablas", cyan},
                {f9, keys("⇧⌘D"), "Escolher banco|Choose database|Elegir base de datos", purple},
                {f10, keys("⌘T"), "Nova aba|New tab|Nueva pestaña", indigo},
                {f11, keys("⇧⌘K"), "Mostrar console|Show console|Mostrar consola", teal},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // Tab switching uses the control style here, where every other tab mode in these
            // presets uses brackets. The style selects the chords the knob sends, so it has to
            // suit the app; changing it to brackets for uniformity could stop the knob from
            // changing tabs.
            builder.knob(PresetKnob::cycling(
                {KnobFunction::switchTabs(TabSwitchStyle::control), knob(scrollVertical), knob(listItems)}));
            builder.accent("#00A3E0", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryDevelopment::proxyman() {
    static const FactoryPreset preset = Preset::app(
        "Proxyman", "com.proxyman.NSProxy", "", PresetCategory::development, std::nullopt, std::nullopt,
        {"Gravar e parar o tráfego, repetir e editar requisições, compor e Map Local no Proxyman.",
         "Start and stop recording, repeat and edit requests, compose and Map Local in Proxyman.",
         "Grabar y detener el tráfico, repetir y editar peticiones, componer y Map Local en Proxyman."},
        [](PresetBuilder& builder) {
            // F1 is a toggle: the same chord starts recording when it is off and stops it when it
            // is on, so the result depends on the app's current state and one key is enough. F2
            // and F3 differ by Option: Command+Return repeats the request as it was, and
            // Option+Command+Return opens it for editing first. Option+Command+R has other
            // meanings in tablePlus() and sequelAce().
            const Row rows[] = {
                {f1, keys("⌥⌘R"), "Gravar/parar|Start/stop recording|Grabar/detener", red},
                {f2, keys("⌘↩"), "Repetir requisição|Repeat request|Repetir petición", green},
                {f3, keys("⌥⌘↩"), "Editar e repetir|Edit and repeat|Editar y repetir", lime},
                {f4, keys("⌥⌘C"), "Compor|Compose|Componer", blue},
                {f5, keys("⌥⌘L"), "Map Local|Map Local|Map Local", purple},
                {f6, keys("⇧⌘F"), "Buscar apps e domínios|Search apps and domains|Buscar apps y dominios",
                 cyan},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // The modes run in the reverse of the usual order for a knob with tabs: the list comes
            // first and tabs last. Moving through captured requests is therefore the first mode,
            // and switching tabs takes two presses from there.
            builder.knob(PresetKnob::cycling(
                {knob(listItems), knob(scrollVertical), KnobFunction::switchTabs(TabSwitchStyle::brackets)}));
            builder.accent("#6C5CE7", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryDevelopment::claude() {
    static const FactoryPreset preset = Preset::app(
        "Claude", "com.anthropic.claudefordesktop", "", PresetCategory::development, std::nullopt,
        std::nullopt,
        {"Nova conversa, paleta de comandos, barra lateral, reabrir sessão fechada, buscar no texto e lista "
         "de atalhos.",
         "New chat, command palette, sidebar, reopen a closed session, find in the text and the shortcut "
         "list.",
         "Nueva conversación, paleta de comandos, barra lateral, reabrir sesión cerrada, buscar en el texto "
         "y lista de atajos."},
        [](PresetBuilder& builder) {
            // A short table: F1 to F7 and the knob press are the whole layout. Shift+Command+T
            // brings back something already closed and so differs from the plain Command+T that
            // opens a new tab in other presets; without the Shift sign the label would no longer
            // describe the action.
            const Row rows[] = {
                {f1, keys("⌘N"), "Novo|New|Nuevo", orange},
                {f2, keys("⌘K"), "Paleta de comandos|Command palette|Paleta de comandos", blue},
                {f3, keys("⌘B"), "Barra lateral|Sidebar|Barra lateral", indigo},
                {f4, keys("⇧⌘T"), "Reabrir sessão|Reopen session|Reabrir sesión", green},
                {f5, keys("⌘F"), "Buscar no texto|Find in text|Buscar en el texto", cyan},
                {f6, keys("⌘/"), "Atalhos|Shortcuts|Atajos", purple},
                {f7, keys("⌘,"), "Ajustes|Settings|Ajustes", yellow},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            builder.knob(PresetKnob::cycling({knob(scrollVertical), knob(zoom), knob(listItems)}));
            builder.accent("#D97757", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryList& FactoryDevelopment::tools() {
    // The order of the calls is the order handed to factoryList(): terminals, Git clients, request
    // tools, database clients, the traffic recorder, then the chat apps. A new preset method has
    // no effect on this list until its call is added here. The presets finish construction before
    // the list does, and statics are destroyed in reverse, so at exit the list goes first and the
    // presets are still alive while it is torn down.
    static const FactoryList list =
        factoryList({terminal(), iterm2(), warp(), ghostty(), githubDesktop(), fork(), tower(), postman(),
                     insomnia(), tablePlus(), sequelAce(), proxyman(), claude(), chatGPT()});
    return list;
}

} // namespace kestrune

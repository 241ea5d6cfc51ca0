/*
 * Builds five ready-made layouts for the function keys and the knob, covering pull requests in a
 * browser, debugging in three families of editor, and terminal work. Each preset accessor keeps
 * its preset in a function-local static and hands `Preset::situation` the names, a description in
 * three languages and a lambda. That lambda fills a `PresetBuilder` with a key table, a cycling
 * knob and an accent. `situations` calls the five accessors, so asking for the list also builds
 * whichever presets do not exist yet. User-facing text runs Portuguese, English, Spanish
 * throughout, joined by `|` in titles and labels and as separate strings in the descriptions.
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

// Works through browser shortcuts alone, with nothing tied to a particular review site. The match
// keys depend on a search already made: F1 opens find, then F2 and F3 step through its results.
const FactoryPreset& FactoryDevelopment::codeReview() {
    // Initialised on the first call and only once, even if several threads arrive together, so the
    // returned reference stays good until static destruction at program exit. The lambda captures
    // nothing, so it depends on no local of this function, whenever it is run.
    static const FactoryPreset preset = Preset::situation(
        "Revisão de código|Code review|Revisión de código", "revisao-de-codigo", "",
        PresetCategory::development, {},
        {"Pull request no navegador: buscar no diff, próximo resultado, abas, voltar e avançar, zoom. Fixe o "
         "perfil.",
         "Pull requests in a browser: find in the diff, next match, tabs, back and forward, zoom. Pin the "
         "profile.",
         "Pull requests en el navegador: buscar en el diff, siguiente resultado, pestañas, atrás y adelante, "
         "zoom. Fija el perfil."},
        [](PresetBuilder& builder) {
            // The left column is the control on the keyboard, the second the action it triggers,
            // then the label and the colour. Names such as `f1` and `scrollVertical` are
            // unqualified thanks to the `using enum` lines above. Shift alone separates two pairs:
            // F4 sends ⌘[ to go back in history, while F6 sends ⇧⌘[ for the previous tab. F12 is
            // the one function key in these five tables that uses a built-in action instead of a
            // typed shortcut. The knob row gives no colour, so that member takes its default.
            const Row rows[] = {
                {f1, keys("⌘F"), "Buscar na página|Find in page|Buscar en la página", cyan},
                {f2, keys("⌘G"), "Próximo resultado|Next match|Siguiente resultado", blue},
                {f3, keys("⇧⌘G"), "Resultado anterior|Previous match|Resultado anterior", blue},
                {f4, keys("⌘["), "Voltar|Back|Atrás", indigo},
                {f5, keys("⌘]"), "Avançar|Forward|Adelante", indigo},
                {f6, keys("⇧⌘["), "Aba anterior|Previous tab|Pestaña anterior", purple},
                {f7, keys("⇧⌘]"), "Próxima aba|Next tab|Siguiente pestaña", purple},
                {f8, keys("⌘L"), "Barra de endereço|Address bar|Barra de direcciones", teal},
                {f9, keys("⌘T"), "Nova aba|New tab|Nueva pestaña", green},
                {f10, keys("⇧⌘T"), "Reabrir aba|Reopen tab|Reabrir pestaña", lime},
                {f11, keys("⌘W"), "Fechar aba|Close tab|Cerrar pestaña", orange},
                {f12, builtin(BuiltinAction::copy), "Copiar|Copy|Copiar", yellow},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // Pressing the knob moves between these modes through the `knobPress` row, so the two
            // belong together: without that row no control in this table would change the mode.
            // `switchTabs` is called directly because it needs a style, which the `knob` shorthand
            // has no parameter for.
            builder.knob(PresetKnob::cycling(
                {knob(scrollVertical), KnobFunction::switchTabs(TabSwitchStyle::brackets), knob(zoom)}));
            builder.accent("#8957E5", ProfileTypeDesign::standard);
        });
    return preset;
}

// Serves two editors with one table, since Cursor is built on VS Code and shares its default
// debugging shortcuts.
const FactoryPreset& FactoryDevelopment::debuggingVSCode() {
    static const FactoryPreset preset = Preset::situation(
        "Depuração (VS Code e Cursor)|Debugging (VS Code and Cursor)|Depuración (VS Code y Cursor)",
        "depuracao-vscode", "", PresetCategory::development, {},
        {"Continuar, passo sobre, para dentro e para fora, pausar, reiniciar, parar e breakpoint. Fixe o "
         "perfil.",
         "Continue, step over, into and out, pause, restart, stop and breakpoint. Pin the profile.",
         "Continuar, paso sobre, adentro y afuera, pausar, reiniciar, detener y breakpoint. Fija el perfil."},
        [](PresetBuilder& builder) {
            // The key pressed and the key sent differ here, so read the columns with care: F2 on
            // the keyboard sends F10 (step over), F3 sends F11 and F8 sends F9. F12 is the only
            // one that sends its own plain key. F5 as a shortcut starts a session when none is
            // running and continues a paused one, hence the double label on F1. Labels repeat a
            // word that is the same in all three languages, as with `Breakpoint`, to keep the
            // three-part form.
            const Row rows[] = {
                {f1, keys("F5"), "Iniciar/continuar|Start/continue|Iniciar/continuar", green},
                {f2, keys("F10"), "Passo sobre|Step over|Paso sobre", amber},
                {f3, keys("F11"), "Passo para dentro|Step into|Paso adentro", amber},
                {f4, keys("⇧F11"), "Passo para fora|Step out|Paso afuera", amber},
                {f5, keys("F6"), "Pausar|Pause|Pausar", yellow},
                {f6, keys("⇧⌘F5"), "Reiniciar|Restart|Reiniciar", orange},
                {f7, keys("⇧F5"), "Parar|Stop|Detener", red},
                {f8, keys("F9"), "Breakpoint|Breakpoint|Breakpoint", red},
                {f9, keys("⌃F5"), "Rodar sem depurar|Run without debugging|Ejecutar sin depurar", lime},
                {f10, keys("⇧⌘D"), "Painel de depuração|Run and Debug view|Panel de depuración", cyan},
                {f11, keys("⇧⌘Y"), "Console de depuração|Debug console|Consola de depuración", cyan},
                {f12, keys("F12"), "Ir à definição|Go to definition|Ir a la definición", purple},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            builder.knob(PresetKnob::cycling({knob(scrollVertical), knob(listItems), knob(zoom)}));
            // The three debugging presets share this accent colour; this one differs from the
            // other two in its monospaced type.
            builder.accent("#F5A623", ProfileTypeDesign::monospaced);
        });
    return preset;
}

// Needs its own table because the same shortcut means different things in each editor: F6 pauses
// in the VS Code table but steps over here, and F8 steps out here but steps over in the JetBrains
// one.
const FactoryPreset& FactoryDevelopment::debuggingXcode() {
    static const FactoryPreset preset = Preset::situation(
        "Depuração (Xcode)|Debugging (Xcode)|Depuración (Xcode)", "depuracao-xcode", "",
        PresetCategory::development, {},
        {"Continuar, passo sobre, dentro e fora, breakpoints, área de depuração e rodar ou parar. Fixe o "
         "perfil.",
         "Continue, step over, into and out, breakpoints, debug area and run or stop. Pin the profile.",
         "Continuar, paso sobre, adentro y afuera, breakpoints, área de depuración y ejecutar o detener. "
         "Fija el perfil."},
        [](PresetBuilder& builder) {
            // Three rows differ only in their modifiers on Y: ⌃⌘Y continues or pauses, ⌘Y switches
            // all breakpoints on or off, and ⇧⌘Y shows the debug area. In F7's shortcut the
            // doubled backslash is C++ escaping, so the string holds ⌘ and a single backslash.
            const Row rows[] = {
                {f1, keys("⌃⌘Y"), "Continuar/pausar|Continue/pause|Continuar/pausar", green},
                {f2, keys("F6"), "Passo sobre|Step over|Paso sobre", amber},
                {f3, keys("F7"), "Passo para dentro|Step into|Paso adentro", amber},
                {f4, keys("F8"), "Passo para fora|Step out|Paso afuera", amber},
                {f5, keys("⌘R"), "Rodar|Run|Ejecutar", green},
                {f6, keys("⌘."), "Parar|Stop|Detener", red},
                {f7, keys("⌘\\"), "Breakpoint|Breakpoint|Breakpoint", red},
                {f8, keys("⌘Y"),
                 "Ligar/desligar breakpoints|Activate/deactivate breakpoints|Activar/desactivar breakpoints",
                 orange},
                {f9, keys("⇧⌘Y"), "Área de depuração|Debug area|Área de depuración", cyan},
                {f10, keys("⌘7"), "Navegador de depuração|Debug navigator|Navegador de depuración", cyan},
                {f11, keys("⌘8"), "Navegador de breakpoints|Breakpoint navigator|Navegador de breakpoints",
                 teal},
                {f12, keys("⌃⌘R"), "Rodar sem compilar|Run without building|Ejecutar sin compilar", lime},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // The only knob in this file that offers undo and redo, in the place where the VS Code
            // preset has zoom.
            builder.knob(PresetKnob::cycling({knob(scrollVertical), knob(listItems), knob(undoRedo)}));
            builder.accent("#F5A623", ProfileTypeDesign::standard);
        });
    return preset;
}

// Relies on the macOS keymap that the JetBrains IDEs have in common, so one table covers them all.
const FactoryPreset& FactoryDevelopment::debuggingJetBrains() {
    static const FactoryPreset preset = Preset::situation(
        "Depuração (JetBrains)|Debugging (JetBrains)|Depuración (JetBrains)", "depuracao-jetbrains", "",
        PresetCategory::development, {},
        {"Depurar, continuar, passo a passo, até o cursor, avaliar expressão e breakpoints no IntelliJ, "
         "PyCharm e afins.",
         "Debug, resume, step through, run to cursor, evaluate expression and breakpoints in IntelliJ, "
         "PyCharm and kin.",
         "Depurar, continuar, paso a paso, hasta el cursor, evaluar expresión y breakpoints en IntelliJ, "
         "PyCharm y afines."},
        [](PresetBuilder& builder) {
            // Five rows share F8 and are told apart by modifiers alone: plain steps over, ⇧ steps
            // out, ⌥ evaluates, ⌘ toggles a breakpoint and ⇧⌘ lists them. Dropping a modifier from
            // one of these strings would still give a working shortcut, but for another command.
            // F1 starts a debug session, F2 resumes a paused one and F12 runs without the
            // debugger.
            const Row rows[] = {
                {f1, keys("⌃D"), "Depurar|Debug|Depurar", amber},
                {f2, keys("⌥⌘R"), "Continuar|Resume|Continuar", green},
                {f3, keys("F8"), "Passo sobre|Step over|Paso sobre", amber},
                {f4, keys("F7"), "Passo para dentro|Step into|Paso adentro", amber},
                {f5, keys("⇧F7"), "Passo inteligente|Smart step into|Paso inteligente", amber},
                {f6, keys("⇧F8"), "Passo para fora|Step out|Paso afuera", amber},
                {f7, keys("⌥F9"), "Até o cursor|Run to cursor|Hasta el cursor", lime},
                {f8, keys("⌥F8"), "Avaliar expressão|Evaluate expression|Evaluar expresión", purple},
                {f9, keys("⌘F8"), "Breakpoint|Breakpoint|Breakpoint", red},
                {f10, keys("⇧⌘F8"), "Ver breakpoints|View breakpoints|Ver breakpoints", orange},
                {f11, keys("⌘F2"), "Parar|Stop|Detener", red},
                {f12, keys("⌃R"), "Executar|Run|Ejecutar", green},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            builder.knob(PresetKnob::cycling(
                {knob(scrollVertical), knob(listItems), KnobFunction::switchTabs(TabSwitchStyle::brackets)}));
            builder.accent("#F5A623", ProfileTypeDesign::standard);
        });
    return preset;
}

// Keeps to shortcuts that suit both terminals named in the description, so one table serves
// either.
const FactoryPreset& FactoryDevelopment::terminalAndLogs() {
    static const FactoryPreset preset = Preset::situation(
        "Terminal e logs|Terminal and logs|Terminal y logs", "terminal-e-logs", "",
        PresetCategory::development, {},
        {"Rolar até o topo ou o fim, buscar, pular entre prompts, interromper e limpar no Terminal ou no "
         "Ghostty.",
         "Scroll to the top or the end, find, jump between prompts, interrupt and clear in Terminal or "
         "Ghostty.",
         "Desplazar al inicio o al final, buscar, saltar entre prompts, interrumpir y limpiar en Terminal o "
         "Ghostty."},
        [](PresetBuilder& builder) {
            // ↖ and ↘ are the macOS signs for Home and End, so F1 sends ⌘Home and F2 sends ⌘End.
            // F8 must use Control, not Command: ⌃C reaches the running program as an interrupt,
            // whereas ⌘C would copy. The table stops at F11 and assigns nothing to F12.
            const Row rows[] = {
                {f1, keys("⌘↖"), "Ir ao topo|Scroll to top|Ir al inicio", indigo},
                {f2, keys("⌘↘"), "Ir ao fim|Scroll to end|Ir al final", indigo},
                {f3, keys("⌘↑"), "Prompt anterior|Previous prompt|Prompt anterior", purple},
                {f4, keys("⌘↓"), "Próximo prompt|Next prompt|Siguiente prompt", purple},
                {f5, keys("⌘F"), "Buscar|Find|Buscar", cyan},
                {f6, keys("⌘G"), "Próximo resultado|Next match|Siguiente resultado", blue},
                {f7, keys("⇧⌘G"), "Resultado anterior|Previous match|Resultado anterior", blue},
                {f8, keys("⌃C"), "Interromper (Ctrl+C)|Interrupt (Ctrl+C)|Interrumpir (Ctrl+C)", red},
                {f9, keys("⌘K"), "Limpar a tela|Clear screen|Limpiar pantalla", yellow},
                {f10, keys("⌘T"), "Nova aba|New tab|Nueva pestaña", green},
                {f11, keys("⌘W"), "Fechar|Close|Cerrar", orange},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // Tabs switch in the `control` style here, unlike the `brackets` style of the code
            // review and JetBrains presets.
            builder.knob(PresetKnob::cycling(
                {knob(scrollVertical), KnobFunction::switchTabs(TabSwitchStyle::control), knob(zoom)}));
            builder.accent("#4CAF50", ProfileTypeDesign::monospaced);
        });
    return preset;
}

// A new situation must be named in this list as well as defined, or it will not appear among the
// situations. The order in the braces is the order passed on.
const FactoryList& FactoryDevelopment::situations() {
    // The five presets finish construction before this list does, so at exit they are destroyed
    // after it. None of their accessors may call `situations`, because re-entering the
    // initialisation of a static is undefined behaviour.
    static const FactoryList list = factoryList(
        {codeReview(), debuggingVSCode(), debuggingXcode(), debuggingJetBrains(), terminalAndLogs()});
    return list;
}

} // namespace kestrune

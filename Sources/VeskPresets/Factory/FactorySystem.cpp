/*
 * Defines twelve built-in presets, each a table that binds keys and usually a knob to window,
 * system or shortcut actions, plus the list that gathers them. An accessor builds its preset once,
 * in a function-local static, and returns a reference to that same object on later calls. The
 * build passes titles and descriptions to Preset::situation for a task or Preset::app for one
 * application, along with a lambda that fills a PresetBuilder with key rows, mostly a knob setup,
 * and an accent. FactorySystem::all() calls the accessors in a fixed order, so that list is where
 * a preset joins the set.
 */
#include "VeskPresets/Factory/FactorySystem.hpp"

#include "VeskPresets/Factory/FactoryNotation.hpp"
#include "VeskPresets/PresetPalette.hpp"

namespace kestrune {

namespace {

using namespace FactoryNotation;
using namespace PresetPalette;
using enum KeyControl;
using enum KnobFunctionKind;

} // namespace

// Builds the preset on the first call; C++ makes that initialisation thread-safe, and if it
// throws, the next call tries again. The title packs Portuguese, English and Spanish into one
// string split by "|", while the description passes the same three languages, in the same order,
// as separate arguments. Long descriptions are adjacent literals that the compiler joins, so only
// a comma ends a language: drop one and two languages fuse into a single text.
const FactoryPreset& FactorySystem::windowsStyle() {
    static const FactoryPreset preset = Preset::situation(
        "Janelas estilo Windows|Windows-style windows|Ventanas estilo Windows", "janelas-estilo-windows", "",
        PresetCategory::system, {},
        {"Jogue a janela para a esquerda ou a direita como no Windows, e use terços, cantos, monitores e "
         "tamanho anterior.",
         "Throw the window left or right like on Windows, and use thirds, corners, displays and the previous "
         "size.",
         "Lleva la ventana a la izquierda o a la derecha como en Windows, y usa tercios, esquinas, pantallas "
         "y tamaño anterior."},
        [](PresetBuilder& builder) {
            // A row reads key, action, label, colour, and the bare names such as f1 and blue
            // resolve through the using lines at the top. Colour carries the side: left-hand
            // targets (f1, f8, forwardDelete, pageDown) are blue and right-hand ones (f2, f10,
            // pageUp, end) are orange, so a moved or added position should keep that pairing. The
            // knobPress row stops after the label and leaves the colour to its default.
            const Row rows[] = {
                {f1, window(WindowCommand::throwLeft), "Jogar à esquerda|Throw left|Lanzar a la izquierda",
                 blue},
                {f2, window(WindowCommand::throwRight), "Jogar à direita|Throw right|Lanzar a la derecha",
                 orange},
                {f3, window(WindowCommand::maximize), "Maximizar|Maximize|Maximizar", green},
                {f4, window(WindowCommand::restore), "Tamanho anterior|Previous size|Tamaño anterior", amber},
                {f5, window(WindowCommand::center), "Centralizar|Center|Centrar", teal},
                {f6, window(WindowCommand::nextDisplay), "Próximo monitor|Next display|Siguiente pantalla",
                 purple},
                {f7, window(WindowCommand::previousDisplay),
                 "Monitor anterior|Previous display|Pantalla anterior", purple},
                {f8, window(WindowCommand::leftThird), "Terço esquerdo|Left third|Tercio izquierdo", blue},
                {f9, window(WindowCommand::centerThird), "Terço central|Center third|Tercio central", green},
                {f10, window(WindowCommand::rightThird), "Terço direito|Right third|Tercio derecho", orange},
                {f11, builtin(BuiltinAction::minimize), "Minimizar|Minimize|Minimizar", indigo},
                {f12, builtin(BuiltinAction::fullScreen), "Tela cheia|Full screen|Pantalla completa", cyan},
                {forwardDelete, window(WindowCommand::topLeft),
                 "Canto superior esquerdo|Top left|Arriba a la izquierda", blue},
                {pageUp, window(WindowCommand::topRight),
                 "Canto superior direito|Top right|Arriba a la derecha", orange},
                {pageDown, window(WindowCommand::bottomLeft),
                 "Canto inferior esquerdo|Bottom left|Abajo a la izquierda", blue},
                {end, window(WindowCommand::bottomRight),
                 "Canto inferior direito|Bottom right|Abajo a la derecha", orange},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            // The array is local to the lambda and gone when it returns, so nothing may keep a
            // pointer into it past this build step.
            builder.keys(rows);
            // The knob gets two functions to cycle through, spaces first and appWindows second,
            // and the knobPress row above binds nextKnobMode to move between them. Dropping either
            // half means looking at the other.
            builder.knob(PresetKnob::cycling({knob(spaces), knob(appWindows)}));
            // The accent is a hex string for the preset as a whole and is separate from the
            // palette names that colour single rows, so changing one leaves the other as it was.
            builder.accent("#2F80FF", ProfileTypeDesign::standard);
        });
    return preset;
}

// Same build-once pattern as windowsStyle(), for work spread over several displays and desktops.
// The slug is its own literal and not computed from the title, so rewording "Multi-monitor e
// Mesas" leaves "multi-monitor-e-mesas" unchanged.
const FactoryPreset& FactorySystem::multiDisplayAndSpaces() {
    static const FactoryPreset preset = Preset::situation(
        "Multi-monitor e Mesas|Multi-display and desktops|Multipantalla y escritorios",
        "multi-monitor-e-mesas", "", PresetCategory::system, {},
        {"Mande a janela para o outro monitor, troque de Mesa, abra a visão geral das janelas e ajuste a "
         "janela em "
         "metade ou quase cheia.",
         "Send the window to the other display, change desktop, open the window overview and set the window "
         "to "
         "half or almost full.",
         "Envía la ventana a la otra pantalla, cambia de escritorio, abre la vista general de ventanas y "
         "ajusta la "
         "ventana a mitad o casi llena."},
        [](PresetBuilder& builder) {
            // Key positions are private to a preset: the previous display sits on f1 and the next
            // on f2 here, whereas windowsStyle() has next on f6 and previous on f7. Rows mix two
            // action families, window(WindowCommand) for placing the window and
            // builtin(BuiltinAction) for desktops and overviews, and a value from one enum cannot
            // be passed as the other.
            const Row rows[] = {
                {f1, window(WindowCommand::previousDisplay),
                 "Monitor anterior|Previous display|Pantalla anterior", purple},
                {f2, window(WindowCommand::nextDisplay), "Próximo monitor|Next display|Siguiente pantalla",
                 purple},
                {f3, builtin(BuiltinAction::spaceLeft),
                 "Mesa à esquerda|Desktop to the left|Escritorio a la izquierda", blue},
                {f4, builtin(BuiltinAction::spaceRight),
                 "Mesa à direita|Desktop to the right|Escritorio a la derecha", blue},
                {f5, builtin(BuiltinAction::missionControl), "Visão geral|Overview|Vista general", indigo},
                {f6, builtin(BuiltinAction::appWindows), "Janelas do app|App windows|Ventanas de la app",
                 indigo},
                {f7, builtin(BuiltinAction::showDesktop), "Mostrar a Mesa|Show Desktop|Mostrar el Escritorio",
                 teal},
                {f8, window(WindowCommand::leftHalf), "Metade esquerda|Left half|Mitad izquierda", blue},
                {f9, window(WindowCommand::rightHalf), "Metade direita|Right half|Mitad derecha", orange},
                {f10, window(WindowCommand::maximize), "Maximizar|Maximize|Maximizar", green},
                {f11, window(WindowCommand::almostMaximize), "Quase maximizar|Almost maximize|Casi maximizar",
                 lime},
                {f12, window(WindowCommand::center), "Centralizar|Center|Centrar", cyan},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // The same two knob functions in the same order as windowsStyle(), so the knob acts
            // alike in both presets even though their keys differ.
            builder.knob(PresetKnob::cycling({knob(spaces), knob(appWindows)}));
            builder.accent("#9B5CFF", ProfileTypeDesign::standard);
        });
    return preset;
}

// Collects one-press system actions that are not tied to a single application. The slug
// "power-ups-do-mac" differs in wording from the Portuguese title "Power ups do computador"; they
// are independent literals, so do not regenerate one from the other.
const FactoryPreset& FactorySystem::macPowerUps() {
    static const FactoryPreset preset = Preset::situation(
        "Power ups do computador|Computer power-ups|Power-ups del ordenador", "power-ups-do-mac", "",
        PresetCategory::system, {},
        {"Pesquisa do sistema, visão geral das janelas, apagar a tela, manter acordado, painel, arquivos "
         "ocultos, cor da tela, "
         "colar sem formatação e mais.",
         "System search, window overview, turn the display off, keep awake, panel, hidden files, color "
         "picker, "
         "paste without formatting and more.",
         "Búsqueda del sistema, vista general de ventanas, apagar la pantalla, mantener activo, panel, "
         "archivos ocultos, gotero de "
         "color, pegar sin formato y más."},
        [](PresetBuilder& builder) {
            // Most rows go through system(SystemCommand), while f1 to f3 and forwardDelete use
            // builtin(BuiltinAction), so check which enum holds an action before moving it. The
            // commands whose names start with toggle (f10, f11, f12) need just one key for both
            // directions, which is why the panel label says show/hide instead of having two rows.
            const Row rows[] = {
                {f1, builtin(BuiltinAction::spotlight), "Pesquisa|Search|Búsqueda", blue},
                {f2, builtin(BuiltinAction::missionControl), "Visão geral|Overview|Vista general", blue},
                {f3, builtin(BuiltinAction::showDesktop), "Mostrar a Mesa|Show Desktop|Mostrar el Escritorio",
                 cyan},
                {f4, system(SystemCommand::launchpad), "Grade de apps|App grid|Cuadrícula de apps", indigo},
                {f5, system(SystemCommand::pickScreenColor), "Cor da tela|Screen color|Color de pantalla",
                 pink},
                {f6, system(SystemCommand::pastePlainText),
                 "Colar sem formatação|Paste plain text|Pegar sin formato", lime},
                {f7, system(SystemCommand::searchSelectionOnGoogle),
                 "Pesquisar no Google|Search Google|Buscar en Google", yellow},
                {f8, system(SystemCommand::cleanCopiedURL),
                 "Limpar link copiado|Clean copied link|Limpiar enlace copiado", green},
                {f9, system(SystemCommand::displayOff), "Apagar a tela|Display off|Apagar la pantalla", red},
                {f10, system(SystemCommand::toggleKeepAwake), "Manter acordado|Keep awake|Mantener activo",
                 amber},
                {f11, system(SystemCommand::toggleDock),
                 "Painel (mostrar/ocultar)|Panel (show/hide)|Panel (mostrar/ocultar)", red},
                {f12, system(SystemCommand::toggleHiddenFiles),
                 "Arquivos ocultos|Hidden files|Archivos ocultos", red},
                {forwardDelete, builtin(BuiltinAction::lockScreen),
                 "Bloquear a tela|Lock screen|Bloquear pantalla", orange},
                {pageUp, system(SystemCommand::controlCenter),
                 "Central de Controle|Control Center|Centro de control", teal},
                {pageDown, system(SystemCommand::notificationCenter),
                 "Notificações|Notifications|Notificaciones", purple},
                {end, system(SystemCommand::emojiPalette), "Emojis|Emoji picker|Emojis", amber},
            };
            builder.keys(rows);
            // Three functions share the knob, with volume first, then brightness, then spaces. The
            // order in this list is the order of the cycle, so inserting an entry in the middle
            // shifts what follows it.
            builder.knob(PresetKnob::cycling({knob(volume), knob(brightness), knob(spaces)}));
            builder.accent("#FFB000", ProfileTypeDesign::standard);
        });
    return preset;
}

// Gathers app, window and desktop switching into one preset. It mixes plain shortcuts, sent as key
// strings, with builtin actions for the overviews, desktops and search.
const FactoryPreset& FactorySystem::keyboardNavigation() {
    static const FactoryPreset preset = Preset::situation(
        "Navegação por teclado|Keyboard navigation|Navegación por teclado", "navegacao-por-teclado", "",
        PresetCategory::system, {},
        {"Troque de app, de janela e de Mesa, abra a visão geral das janelas e a pesquisa do sistema e "
         "esconda o que "
         "atrapalha.",
         "Switch apps, windows and desktops, open the window overview and system search, and hide what gets "
         "in the "
         "way.",
         "Cambia de app, de ventana y de escritorio, abre la vista general de ventanas y la búsqueda del "
         "sistema y oculta lo que "
         "estorba."},
        [](PresetBuilder& builder) {
            // Switching pairs differ by one modifier: ⌘⇥ goes to the next app and ⇧⌘⇥ to the
            // previous, and ⌘` with ⇧⌘` does the same for windows of the current app. Keep both
            // rows of a pair in step when changing one. H works likewise, ⌘H hiding the front app
            // and ⌥⌘H hiding the others. The dots in "Force Quit…" follow the macOS convention
            // that more input is needed: ⌥⌘⎋ opens a window and ends nothing by itself.
            const Row rows[] = {
                {f1, keys("⌘⇥"), "Próximo app|Next app|Siguiente app", blue},
                {f2, keys("⇧⌘⇥"), "App anterior|Previous app|App anterior", blue},
                {f3, keys("⌘`"), "Próxima janela do app|App's next window|Siguiente ventana de la app", cyan},
                {f4, keys("⇧⌘`"), "Janela anterior do app|App's previous window|Ventana anterior de la app",
                 cyan},
                {f5, builtin(BuiltinAction::missionControl), "Visão geral|Overview|Vista general", indigo},
                {f6, builtin(BuiltinAction::appWindows), "Janelas do app|App windows|Ventanas de la app",
                 indigo},
                {f7, builtin(BuiltinAction::spaceLeft),
                 "Mesa à esquerda|Desktop to the left|Escritorio a la izquierda", purple},
                {f8, builtin(BuiltinAction::spaceRight),
                 "Mesa à direita|Desktop to the right|Escritorio a la derecha", purple},
                {f9, builtin(BuiltinAction::showDesktop), "Mostrar a Mesa|Show Desktop|Mostrar el Escritorio",
                 teal},
                {f10, builtin(BuiltinAction::spotlight), "Pesquisa|Search|Búsqueda", green},
                {f11, keys("⌘H"), "Esconder o app|Hide the app|Ocultar la app", amber},
                {f12, keys("⌥⌘H"), "Esconder os outros|Hide the others|Ocultar las demás", amber},
                {forwardDelete, keys("⌥⌘⎋"), "Forçar encerrar…|Force Quit…|Forzar salida…", red},
                {pageUp, builtin(BuiltinAction::minimize), "Minimizar|Minimize|Minimizar", orange},
                {pageDown, builtin(BuiltinAction::closeWindow),
                 "Fechar a janela|Close the window|Cerrar la ventana", red},
                {end, builtin(BuiltinAction::fullScreen), "Tela cheia|Full screen|Pantalla completa", green},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // listItems joins the two functions used by windowsStyle(), and appWindows comes
            // before spaces here, the reverse of that preset.
            builder.knob(PresetKnob::cycling({knob(appWindows), knob(spaces), knob(listItems)}));
            builder.accent("#2F80FF", ProfileTypeDesign::standard);
        });
    return preset;
}

// First of the presets tied to one application. Preset::app takes the bundle identifier where
// Preset::situation takes a slug, and here both optional arguments are std::nullopt. The
// identifier must keep the spelling the application declares, "com.apple.finder" with a small f,
// unlike the display title "Finder".
const FactoryPreset& FactorySystem::finder() {
    static const FactoryPreset preset =
        Preset::app("Finder", "com.apple.finder", "", PresetCategory::system, std::nullopt, std::nullopt,
                    {"Nova janela, nova pasta, ir para a pasta, arquivos ocultos, visualização rápida e os "
                     "modos de visualização.",
                     "New window, new folder, go to a folder, hidden files, Quick Look and the view modes.",
                     "Nueva ventana, nueva carpeta, ir a la carpeta, archivos ocultos, vista rápida y los "
                     "modos de visualización."},
                    [](PresetBuilder& builder) {
                        // The view modes run in step with the digits: f9 sends ⌘1 for icons, f10
                        // ⌘2 for list, f11 ⌘3 for columns and f12 ⌘4 for gallery, so the key
                        // number less eight gives the digit. "Space" is spelled out because a
                        // blank in the string would be hard to see. In Finder, ⇧⌘. is a toggle, so
                        // a second press of f4 hides the files again although the label only
                        // mentions showing them.
                        const Row rows[] = {
                            {f1, keys("⌘N"), "Nova janela|New window|Nueva ventana", blue},
                            {f2, keys("⇧⌘N"), "Nova pasta|New folder|Nueva carpeta", green},
                            {f3, keys("⇧⌘G"), "Ir para a pasta…|Go to folder…|Ir a la carpeta…", blue},
                            {f4, keys("⇧⌘."), "Mostrar ocultos|Show hidden|Mostrar ocultos", cyan},
                            {f5, keys("Space"), "Visualização rápida|Quick Look|Vista rápida", purple},
                            {f6, keys("⌘I"), "Obter informações|Get info|Obtener información", indigo},
                            {f7, keys("⌘T"), "Nova aba|New tab|Nueva pestaña", cyan},
                            {f8, keys("⌥⌘P"), "Barra de caminho|Path bar|Barra de ruta", teal},
                            {f9, keys("⌘1"), "Ícones|Icons|Iconos", lime},
                            {f10, keys("⌘2"), "Lista|List|Lista", lime},
                            {f11, keys("⌘3"), "Colunas|Columns|Columnas", lime},
                            {f12, keys("⌘4"), "Galeria|Gallery|Galería", lime},
                            {pageUp, keys("⌘↑"), "Pasta acima|Enclosing folder|Carpeta superior", blue},
                            {pageDown, keys("⌘↓"), "Abrir|Open|Abrir", green},
                        };
                        builder.keys(rows);
                        // listItems leads the cycle, with history and zoom after it, which suits a
                        // window that is mainly a list of files to step through.
                        builder.knob(PresetKnob::cycling({knob(listItems), knob(history), knob(zoom)}));
                        builder.accent("#2F80FF", ProfileTypeDesign::standard);
                    });
    return preset;
}

// One of four browser presets whose layouts look alike but whose shortcuts do not match. Compare
// the rows with chrome(), arc() and firefox() before copying one across, since the same chord can
// mean something else in another browser.
const FactoryPreset& FactorySystem::safari() {
    static const FactoryPreset preset = Preset::app(
        "Safari", "com.apple.Safari", "", PresetCategory::system, std::nullopt, std::nullopt,
        {"Endereço, abas, reabrir aba, histórico, favoritos, modo Leitura e janela privada; o botão gira "
         "entre as abas.",
         "Address bar, tabs, reopen a tab, history, bookmarks, Reader and a private window; the knob turns "
         "through tabs.",
         "Dirección, pestañas, reabrir pestaña, historial, favoritos, Lector y ventana privada; la rueda "
         "cambia de pestaña."},
        [](PresetBuilder& builder) {
            // Reload has two strengths: ⌘R on f5 and ⌥⌘R on f6, which reloads from the origin.
            // ⇧⌘R, the hard reload in Chrome and Firefox, opens Reader in Safari and is bound to
            // f11. In the f9 string the doubled backslash is a C++ escape, so the text handed to
            // keys() is ⇧⌘ followed by a single backslash; writing it once would escape the
            // closing quote and break the literal.
            const Row rows[] = {
                {f1, keys("⌘L"), "Endereço ou busca|Address or search|Dirección o búsqueda", blue},
                {f2, keys("⌘T"), "Nova aba|New tab|Nueva pestaña", cyan},
                {f3, keys("⇧⌘T"), "Reabrir aba|Reopen tab|Reabrir pestaña", amber},
                {f4, keys("⌘W"), "Fechar aba|Close tab|Cerrar pestaña", red},
                {f5, keys("⌘R"), "Recarregar|Reload|Recargar", blue},
                {f6, keys("⌥⌘R"), "Recarregar da origem|Reload from origin|Recargar desde el origen", blue},
                {f7, keys("⌘Y"), "Histórico|History|Historial", purple},
                {f8, keys("⌘D"), "Favoritar|Bookmark|Añadir a favoritos", yellow},
                {f9, keys("⇧⌘\\"), "Visão geral das abas|Tab overview|Resumen de pestañas", indigo},
                {f10, keys("⇧⌘L"), "Barra lateral|Sidebar|Barra lateral", indigo},
                {f11, keys("⇧⌘R"), "Modo Leitura|Reader|Lector", teal},
                {f12, keys("⌥⌘I"), "Inspetor web|Web Inspector|Inspector web", green},
                {forwardDelete, keys("⇧⌘N"), "Janela privada|Private window|Ventana privada", purple},
                {pageUp, keys("⌘["), "Voltar|Back|Atrás", blue},
                {pageDown, keys("⌘]"), "Avançar|Forward|Adelante", blue},
                {end, keys("⌥⌘L"), "Downloads|Downloads|Descargas", lime},
            };
            builder.keys(rows);
            // switchTabs is built by a call and not by knob() because it needs a TabSwitchStyle.
            // Safari uses the brackets style while chrome() and firefox() use control, so this
            // argument belongs to the browser and should not be copied blindly between them.
            builder.knob(PresetKnob::cycling(
                {KnobFunction::switchTabs(TabSwitchStyle::brackets), knob(scrollVertical), knob(history)}));
            builder.accent("#2F80FF", ProfileTypeDesign::standard);
        });
    return preset;
}

// The title carries no "|" because the product name is the same in the three languages; the
// description is still given three times.
const FactoryPreset& FactorySystem::chrome() {
    static const FactoryPreset preset = Preset::app(
        "Google Chrome", "com.google.Chrome", "", PresetCategory::system, std::nullopt, std::nullopt,
        {"Endereço, abas, reabrir aba, buscar nas abas, DevTools, console e janela anônima; o botão gira "
         "entre as abas.",
         "Address bar, tabs, reopen a tab, search tabs, DevTools, console and an incognito window; the knob "
         "turns through tabs.",
         "Dirección, pestañas, reabrir pestaña, buscar pestañas, DevTools, consola y ventana de incógnito; "
         "la rueda cambia de pestaña."},
        [](PresetBuilder& builder) {
            // ⇧⌘R on f6 reloads while bypassing the cache, next to the ordinary ⌘R on f5. Three
            // rows open developer tools in different places: f10 the tools themselves, f11 the
            // element picker and f12 the JavaScript console. ⇧⌘A searches tabs here but opens the
            // add-ons page in Firefox, and ⇧⌘C inspects an element here but copies the URL in Arc.
            const Row rows[] = {
                {f1, keys("⌘L"), "Barra de endereço|Address bar|Barra de direcciones", blue},
                {f2, keys("⌘T"), "Nova aba|New tab|Nueva pestaña", cyan},
                {f3, keys("⇧⌘T"), "Reabrir aba|Reopen tab|Reabrir pestaña", amber},
                {f4, keys("⌘W"), "Fechar aba|Close tab|Cerrar pestaña", red},
                {f5, keys("⌘R"), "Recarregar|Reload|Recargar", blue},
                {f6, keys("⇧⌘R"), "Recarregar sem cache|Hard reload|Recarga completa", blue},
                {f7, keys("⌘Y"), "Histórico|History|Historial", purple},
                {f8, keys("⌘D"), "Favoritar|Bookmark|Añadir a favoritos", yellow},
                {f9, keys("⇧⌘A"), "Buscar nas abas|Search tabs|Buscar pestañas", indigo},
                {f10, keys("⌥⌘I"), "DevTools|DevTools|DevTools", green},
                {f11, keys("⇧⌘C"), "Inspecionar elemento|Inspect element|Inspeccionar elemento", teal},
                {f12, keys("⌥⌘J"), "Console JS|JS console|Consola JS", lime},
                {forwardDelete, keys("⇧⌘N"), "Janela anônima|Incognito window|Ventana de incógnito", purple},
                {pageUp, keys("⌘["), "Voltar|Back|Atrás", blue},
                {pageDown, keys("⌘]"), "Avançar|Forward|Adelante", blue},
            };
            builder.keys(rows);
            // The control style stands in for Safari's brackets; the other two functions, vertical
            // scrolling and history, follow in the same order as in safari().
            builder.knob(PresetKnob::cycling(
                {KnobFunction::switchTabs(TabSwitchStyle::control), knob(scrollVertical), knob(history)}));
            builder.accent("#2F80FF", ProfileTypeDesign::standard);
        });
    return preset;
}

// The bundle identifier "company.thebrowser.Browser" does not contain the word Arc, so a search
// for the product name finds the title and not the identifier.
const FactoryPreset& FactorySystem::arc() {
    static const FactoryPreset preset = Preset::app(
        "Arc", "company.thebrowser.Browser", "", PresetCategory::system, std::nullopt, std::nullopt,
        {"Barra de comandos, barra lateral, fixar aba, copiar URL, Little Arc, Espaços e Biblioteca na ponta "
         "dos dedos.",
         "Command bar, sidebar, pin a tab, copy the URL, Little Arc, Spaces and the Library at your "
         "fingertips.",
         "Barra de comandos, barra lateral, fijar pestaña, copiar URL, Little Arc, Espacios y Biblioteca al "
         "alcance."},
        [](PresetBuilder& builder) {
            // New tab comes first and ⌘L second, the opposite of the other browser presets. Labels
            // follow Arc's own vocabulary: ⌘W is described as archiving a tab and ⌘D as pinning
            // one, where the other browsers close and bookmark with the same chords. f9 and f10
            // move between Spaces with ⌥⌘← and ⌥⌘→, and these are Arc's Spaces, not the macOS
            // desktops that builtin(BuiltinAction::spaceLeft) addresses.
            const Row rows[] = {
                {f1, keys("⌘T"), "Nova aba|New tab|Nueva pestaña", cyan},
                {f2, keys("⌘L"), "Barra de comandos|Command bar|Barra de comandos", blue},
                {f3, keys("⌘S"), "Barra lateral|Sidebar|Barra lateral", indigo},
                {f4, keys("⌘D"), "Fixar aba|Pin tab|Fijar pestaña", yellow},
                {f5, keys("⇧⌘C"), "Copiar URL|Copy URL|Copiar URL", lime},
                {f6, keys("⌥⌘N"), "Little Arc|Little Arc|Little Arc", purple},
                {f7, keys("⇧⌘T"), "Reabrir aba|Reopen tab|Reabrir pestaña", amber},
                {f8, keys("⌘W"), "Arquivar aba|Archive tab|Archivar pestaña", red},
                {f9, keys("⌥⌘←"), "Espaço anterior|Previous Space|Espacio anterior", blue},
                {f10, keys("⌥⌘→"), "Próximo Espaço|Next Space|Siguiente Espacio", blue},
                {f11, keys("⇧⌘L"), "Biblioteca|Library|Biblioteca", indigo},
                {f12, keys("⌥⌘I"), "Ferramentas de dev|Developer tools|Herramientas de dev", green},
                {pageUp, keys("⌘["), "Voltar|Back|Atrás", blue},
                {pageDown, keys("⌘]"), "Avançar|Forward|Adelante", blue},
                {end, keys("⌃⇧="), "Dividir a tela|Split view|Dividir vista", teal},
            };
            builder.keys(rows);
            // No tab switching here, unlike the other three browsers: the knob starts on history,
            // then scrolls vertically, then zooms.
            builder.knob(PresetKnob::cycling({knob(history), knob(scrollVertical), knob(zoom)}));
            builder.accent("#9B5CFF", ProfileTypeDesign::standard);
        });
    return preset;
}

// Follows the Chrome layout for f1 to f6 and departs from it afterwards, so an edit to the shared
// part of one preset usually deserves a look at the other. They are separate tables and nothing
// keeps them in step.
const FactoryPreset& FactorySystem::firefox() {
    static const FactoryPreset preset = Preset::app(
        "Firefox", "org.mozilla.firefox", "", PresetCategory::system, std::nullopt, std::nullopt,
        {"Endereço, abas, reabrir aba, janela privada, ferramentas do desenvolvedor, console e modo "
         "responsivo.",
         "Address bar, tabs, reopen a tab, a private window, developer tools, the console and responsive "
         "mode.",
         "Dirección, pestañas, reabrir pestaña, ventana privada, herramientas de desarrollo, consola y modo "
         "adaptable."},
        [](PresetBuilder& builder) {
            // The private window is ⇧⌘P in Firefox, not the ⇧⌘N of Safari and Chrome, and the web
            // console is ⌥⌘K, not Chrome's ⌥⌘J. pageUp and pageDown carry back and forward, ⌘[ and
            // ⌘], as they do in the other browser presets.
            const Row rows[] = {
                {f1, keys("⌘L"), "Barra de endereço|Address bar|Barra de direcciones", blue},
                {f2, keys("⌘T"), "Nova aba|New tab|Nueva pestaña", cyan},
                {f3, keys("⇧⌘T"), "Reabrir aba|Reopen tab|Reabrir pestaña", amber},
                {f4, keys("⌘W"), "Fechar aba|Close tab|Cerrar pestaña", red},
                {f5, keys("⌘R"), "Recarregar|Reload|Recargar", blue},
                {f6, keys("⇧⌘R"), "Recarregar sem cache|Hard reload|Recarga completa", blue},
                {f7, keys("⌘D"), "Favoritar|Bookmark|Añadir a marcadores", yellow},
                {f8, keys("⇧⌘P"), "Janela privada|Private window|Ventana privada", purple},
                {f9, keys("⌥⌘I"), "Ferramentas do dev|Developer tools|Herramientas de desarrollo", green},
                {f10, keys("⌥⌘K"), "Console da web|Web console|Consola web", lime},
                {f11, keys("⌥⌘M"), "Modo responsivo|Responsive mode|Modo adaptable", teal},
                {f12, keys("⇧⌘A"), "Extensões|Add-ons|Complementos", indigo},
                {pageUp, keys("⌘["), "Voltar|Back|Atrás", blue},
                {pageDown, keys("⌘]"), "Avançar|Forward|Adelante", blue},
            };
            builder.keys(rows);
            builder.knob(PresetKnob::cycling(
                {KnobFunction::switchTabs(TabSwitchStyle::control), knob(scrollVertical), knob(history)}));
            builder.accent("#FF8A1F", ProfileTypeDesign::standard);
        });
    return preset;
}

// Unlike the browser presets, this one has a title translated in three parts, and it passes the
// explicit slug "monitor-de-atividade" where they pass std::nullopt. systemSettings() follows the
// same pattern, so a new app preset with a translated title has these two as its model.
const FactoryPreset& FactorySystem::activityMonitor() {
    static const FactoryPreset preset =
        Preset::app("Monitor de Atividade|Activity Monitor|Monitor de Actividad", "com.apple.ActivityMonitor",
                    "", PresetCategory::system, "monitor-de-atividade", std::nullopt,
                    {"As abas CPU, Memória, Energia, Disco e Rede em uma tecla, filtrar, inspecionar, "
                     "amostrar e encerrar processos.",
                     "The CPU, Memory, Energy, Disk and Network tabs on one key each, filter, inspect, "
                     "sample and quit processes.",
                     "Las pestañas CPU, Memoria, Energía, Disco y Red en una tecla, filtrar, inspeccionar, "
                     "muestrear y cerrar procesos."},
                    [](PresetBuilder& builder) {
                        // f1 to f5 pair with ⌥⌘1 to ⌥⌘5 in the order CPU, Memory, Energy, Disk,
                        // Network, so f3 sends ⌥⌘3 for Energy; reordering the rows means moving
                        // key, chord and label together. pageUp and pageDown step through the same
                        // tabs one at a time. f10 is the row that ends a process, and red marks it
                        // apart from the viewing keys.
                        const Row rows[] = {
                            {f1, keys("⌥⌘1"), "CPU|CPU|CPU", blue},
                            {f2, keys("⌥⌘2"), "Memória|Memory|Memoria", blue},
                            {f3, keys("⌥⌘3"), "Energia|Energy|Energía", blue},
                            {f4, keys("⌥⌘4"), "Disco|Disk|Disco", blue},
                            {f5, keys("⌥⌘5"), "Rede|Network|Red", blue},
                            {f6, keys("⌘F"), "Buscar processo|Find process|Buscar proceso", cyan},
                            {f7, keys("⌥⌘F"), "Filtrar processos|Filter processes|Filtrar procesos", cyan},
                            {f8, keys("⌘I"), "Inspecionar|Inspect|Inspeccionar", indigo},
                            {f9, keys("⌥⌘S"), "Amostrar processo|Sample process|Muestrear proceso", purple},
                            {f10, keys("⌥⌘Q"), "Encerrar processo|Quit process|Cerrar proceso", red},
                            {pageUp, keys("⇧⌘["), "Aba anterior|Previous tab|Pestaña anterior", blue},
                            {pageDown, keys("⇧⌘]"), "Próxima aba|Next tab|Siguiente pestaña", blue},
                        };
                        builder.keys(rows);
                        // Both functions suit a long process list: moving the selection first,
                        // then scrolling.
                        builder.knob(PresetKnob::cycling({knob(listItems), knob(scrollVertical)}));
                        builder.accent("#2ECC71", ProfileTypeDesign::standard);
                    });
    return preset;
}

// The bundle identifier still spells "systempreferences" while the title says System Settings. It
// identifies the application to macOS, so it must not be renamed to match the title.
const FactoryPreset& FactorySystem::systemSettings() {
    static const FactoryPreset preset =
        Preset::app("Ajustes do Sistema|System Settings|Ajustes del Sistema", "com.apple.systempreferences",
                    "", PresetCategory::system, "ajustes-do-sistema", std::nullopt,
                    {"Buscar, voltar e avançar nos Ajustes, e abrir Monitor de Atividade, Utilitário de "
                     "Disco, Informações e Console.",
                     "Search, back and forward in Settings, and open Activity Monitor, Disk Utility, System "
                     "Information and Console.",
                     "Buscar, atrás y adelante en Ajustes, y abrir Monitor de Actividad, Utilidad de Discos, "
                     "Información y Consola."},
                    [](PresetBuilder& builder) {
                        // f5 to f8 open other applications instead of sending a chord to this one.
                        // app() takes a single name, in Portuguese where it is translated, and a
                        // bundle identifier, while the three-language text stays in the row label.
                        // The name and the identifier can disagree, as with System Information,
                        // whose identifier ends in SystemProfiler.
                        const Row rows[] = {
                            {f1, keys("⌘F"), "Buscar|Search|Buscar", cyan},
                            {f2, keys("⌘["), "Voltar|Back|Atrás", blue},
                            {f3, keys("⌘]"), "Avançar|Forward|Adelante", blue},
                            {f4, builtin(BuiltinAction::closeWindow), "Fechar|Close|Cerrar", red},
                            {f5, app("Monitor de Atividade", "com.apple.ActivityMonitor"),
                             "Monitor de Atividade|Activity Monitor|Monitor de Actividad", green},
                            {f6, app("Utilitário de Disco", "com.apple.DiskUtility"),
                             "Utilitário de Disco|Disk Utility|Utilidad de Discos", orange},
                            {f7, app("Informações do Sistema", "com.apple.SystemProfiler"),
                             "Informações do Sistema|System Information|Información del Sistema", purple},
                            {f8, app("Console", "com.apple.Console"), "Console|Console|Consola", indigo},
                        };
                        builder.keys(rows);
                        // A fixed knob holds one function, listItems, so there is no cycle to step
                        // through and no nextKnobMode row is needed.
                        builder.knob(PresetKnob::fixed(knob(listItems), 1.0));
                        builder.accent("#8E8E93", ProfileTypeDesign::standard);
                    });
    return preset;
}

// A situation preset, since taking and pasting captures happens across applications; it therefore
// gives a slug and no bundle identifier.
const FactoryPreset& FactorySystem::screenshots() {
    static const FactoryPreset preset = Preset::situation(
        "Prints e compartilhar|Screenshots and sharing|Capturas y compartir", "prints-e-compartilhar", "",
        PresetCategory::system, {},
        {"Captura de área ou da tela direto para a área de transferência, gravação de tela e colar, para "
         "mandar prints.",
         "Capture an area or the screen straight to the clipboard, record the screen and paste, to send "
         "screenshots.",
         "Captura un área o la pantalla directo al portapapeles, graba la pantalla y pega, para enviar "
         "capturas."},
        [](PresetBuilder& builder) {
            // On macOS, adding ⌃ to a screenshot chord sends the image to the clipboard instead of
            // a file. That gives two pairs: f1 and f2 capture an area with ⌃⌘⇧4 and ⌘⇧4, f3 and f4
            // the whole screen with ⌃⌘⇧3 and ⌘⇧3, cyan marking the copy and blue the file. ⌘⇧5
            // opens the capture controls, where recording is then started. Plain paste is sent
            // here as the chord ⌥⇧⌘V, so the front application has to support it, whereas
            // macPowerUps() uses SystemCommand::pastePlainText.
            const Row rows[] = {
                {f1, keys("⌃⌘⇧4"), "Área → copiar|Area → copy|Área → copiar", cyan},
                {f2, keys("⌘⇧4"), "Área → arquivo|Area → file|Área → archivo", blue},
                {f3, keys("⌃⌘⇧3"), "Tela inteira → copiar|Screen → copy|Pantalla → copiar", cyan},
                {f4, keys("⌘⇧3"), "Tela inteira → arquivo|Screen → file|Pantalla → archivo", blue},
                {f5, keys("⌘⇧5"), "Gravar a tela|Record the screen|Grabar la pantalla", red},
                {f6, builtin(BuiltinAction::paste), "Colar|Paste|Pegar", green},
                {f7, keys("⌥⇧⌘V"), "Colar sem formatação|Paste plain|Pegar sin formato", lime},
                {f8, builtin(BuiltinAction::copy), "Copiar|Copy|Copiar", purple},
            };
            // No knob call follows, which makes this the one preset here that leaves the knob as
            // the builder starts it.
            builder.keys(rows);
            builder.accent("#22D3EE", ProfileTypeDesign::standard);
        });
    return preset;
}

// The first call builds whatever presets have not been requested yet, because evaluating the list
// runs the twelve accessors. A braced list is evaluated left to right, so if safari() threw, the
// five before it would stay built, the list would remain unset, and the next call would start the
// list again using those finished objects. No accessor may call all(), since re-entering a static
// while it is being initialised is undefined behaviour.
const FactoryList& FactorySystem::all() {
    // An accessor that is missing here still works when called directly but does not appear in the
    // list, so add a new preset in both places. The presets finish construction before the list
    // does, and statics are destroyed in reverse, so the list goes first at exit.
    static const FactoryList list = factoryList(
        {windowsStyle(), multiDisplayAndSpaces(), macPowerUps(), keyboardNavigation(), finder(), safari(),
         chrome(), arc(), firefox(), activityMonitor(), systemSettings(), screenshots()});
    return list;
}

} // namespace kestrune

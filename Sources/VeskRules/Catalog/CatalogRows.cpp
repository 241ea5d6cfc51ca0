/*
 * Holds the fixed tables behind the action picker: one row per category and one per built-in
 * action, with the Portuguese title, its English and Spanish forms and a symbol name. Rows are
 * found by using the enum value as an index, without a search. That works only while each table
 * follows the declaration order of its enum, which the static assertions check when the program is
 * built. A new enum value therefore needs its row at the same position.
 */
#include "VeskRules/Catalog/CatalogRows.hpp"

#include <array>

namespace kestrune::catalog_rows {

namespace {

using enum ActionCategory;

// The size comes from the enum, so a surplus row does not compile. A forgotten row would leave a
// zero-filled one at the end; its category would read as `basic`, the value 0, and the order check
// below would reject it.
constexpr std::array<CategoryRow, enumCount<ActionCategory>> categoryRows = {{
    {basic, {"Básico", {"Basic", "Básico"}}, "keyboard"},
    {shortcut, {"Atalho", {"Shortcut", "Atajo"}}, "keyboard.shortcut"},
    {open, {"Abrir", {"Open", "Abrir"}}, "arrow.up.forward.app"},
    {automation, {"Automação", {"Automation", "Automatización"}}, "wand.and.stars"},
    {system, {"Sistema", {"System", "Sistema"}}, "macwindow"},
    {media, {"Mídia", {"Media", "Multimedia"}}, "playpause"},
    {edit, {"Edição", {"Editing", "Edición"}}, "pencil"},
    {navigation, {"Navegação", {"Navigation", "Navegación"}}, "safari"},
    {window, {"Janela", {"Window", "Ventana"}}, "rectangle.on.rectangle"},
    // The knob's modes and light effects go under the product's own name.
    {knob, {"Kestrune", {"Kestrune", "Kestrune"}}, "dial.medium"},
    {hold, {"Segurar para ativar", {"Hold to activate", "Mantener para activar"}}, "hand.tap"},
    {dictation, {"Ditado", {"Dictation", "Dictado"}}, "mic"},
}};

// The order here is also the order in which `builtinActions` lists the actions of a category. The
// second column is a category named without its enum, thanks to the `using enum` above, while the
// actions stay qualified. Moving an action to another group means changing only that column;
// moving the row itself breaks the order check.
constexpr std::array<BuiltinRow, enumCount<BuiltinAction>> builtinRows = {{
    {BuiltinAction::missionControl,
     system,
     {"Visão geral das janelas", {"Window overview", "Vista general de ventanas"}},
     "rectangle.3.group"},
    {BuiltinAction::appWindows,
     system,
     {"Janelas do app", {"App windows", "Ventanas de la app"}},
     "macwindow.on.rectangle"},
    {BuiltinAction::showDesktop,
     system,
     {"Mostrar mesa", {"Show desktop", "Mostrar escritorio"}},
     "menubar.dock.rectangle"},
    {BuiltinAction::spaceLeft,
     system,
     {"Mesa à esquerda", {"Desktop to the left", "Escritorio a la izquierda"}},
     "arrow.left.to.line"},
    {BuiltinAction::spaceRight,
     system,
     {"Mesa à direita", {"Desktop to the right", "Escritorio a la derecha"}},
     "arrow.right.to.line"},
    {BuiltinAction::spotlight,
     system,
     {"Pesquisa do sistema", {"System search", "Búsqueda del sistema"}},
     "magnifyingglass"},
    {BuiltinAction::screenshot,
     system,
     {"Capturar tela", {"Screenshot", "Captura de pantalla"}},
     "camera.viewfinder"},
    {BuiltinAction::lockScreen, system, {"Bloquear tela", {"Lock screen", "Bloquear pantalla"}}, "lock"},
    {BuiltinAction::playPause, media, {"Tocar/pausar", {"Play/pause", "Reproducir/pausar"}}, "playpause"},
    {BuiltinAction::nextTrack, media, {"Próxima faixa", {"Next track", "Pista siguiente"}}, "forward.end"},
    {BuiltinAction::previousTrack,
     media,
     {"Faixa anterior", {"Previous track", "Pista anterior"}},
     "backward.end"},
    {BuiltinAction::volumeUp, media, {"Aumentar volume", {"Volume up", "Subir volumen"}}, "speaker.wave.3"},
    {BuiltinAction::volumeDown,
     media,
     {"Diminuir volume", {"Volume down", "Bajar volumen"}},
     "speaker.wave.1"},
    {BuiltinAction::mute, media, {"Mudo", {"Mute", "Silenciar"}}, "speaker.slash"},
    {BuiltinAction::brightnessUp, media, {"Aumentar brilho", {"Brightness up", "Subir brillo"}}, "sun.max"},
    {BuiltinAction::brightnessDown,
     media,
     {"Diminuir brilho", {"Brightness down", "Bajar brillo"}},
     "sun.min"},
    {BuiltinAction::copy, edit, {"Copiar", {"Copy", "Copiar"}}, "doc.on.doc"},
    {BuiltinAction::paste, edit, {"Colar", {"Paste", "Pegar"}}, "doc.on.clipboard"},
    {BuiltinAction::cut, edit, {"Recortar", {"Cut", "Cortar"}}, "scissors"},
    {BuiltinAction::undo, edit, {"Desfazer", {"Undo", "Deshacer"}}, "arrow.uturn.backward"},
    {BuiltinAction::redo, edit, {"Refazer", {"Redo", "Rehacer"}}, "arrow.uturn.forward"},
    {BuiltinAction::selectAll,
     edit,
     {"Selecionar tudo", {"Select all", "Seleccionar todo"}},
     "square.dashed"},
    {BuiltinAction::back, navigation, {"Voltar", {"Back", "Atrás"}}, "chevron.left"},
    {BuiltinAction::forward, navigation, {"Avançar", {"Forward", "Adelante"}}, "chevron.right"},
    {BuiltinAction::previousTab,
     navigation,
     {"Aba anterior", {"Previous tab", "Pestaña anterior"}},
     "arrow.left.square"},
    {BuiltinAction::nextTab,
     navigation,
     {"Próxima aba", {"Next tab", "Pestaña siguiente"}},
     "arrow.right.square"},
    {BuiltinAction::newTab, navigation, {"Nova aba", {"New tab", "Nueva pestaña"}}, "plus.square"},
    {BuiltinAction::closeTab, navigation, {"Fechar aba", {"Close tab", "Cerrar pestaña"}}, "xmark.square"},
    {BuiltinAction::reload, navigation, {"Recarregar", {"Reload", "Recargar"}}, "arrow.clockwise"},
    {BuiltinAction::minimize, window, {"Minimizar", {"Minimize", "Minimizar"}}, "minus.circle"},
    {BuiltinAction::closeWindow,
     window,
     {"Fechar janela", {"Close window", "Cerrar ventana"}},
     "xmark.circle"},
    {BuiltinAction::fullScreen,
     window,
     {"Tela cheia", {"Full screen", "Pantalla completa"}},
     "arrow.up.left.and.arrow.down.right"},
    {BuiltinAction::zoomIn, window, {"Aumentar zoom", {"Zoom in", "Acercar"}}, "plus.magnifyingglass"},
    {BuiltinAction::zoomOut, window, {"Diminuir zoom", {"Zoom out", "Alejar"}}, "minus.magnifyingglass"},
}};

// Takes the key column as a pointer to member, so one function checks both tables although their
// rows have different types and name that column differently.
template <class Row, class Key, std::size_t N>
constexpr bool inDeclarationOrder(const std::array<Row, N>& rows, Key Row::* key) {
    for (std::size_t index = 0; index < N; ++index) {
        // Compares each row's key with its own position. Copy is value 16 and must be at index 16;
        // if it were swapped with paste, index 16 would hold value 17 and the result would be
        // false.
        if (rows[index].*key != static_cast<Key>(index)) {
            return false;
        }
    }
    return true;
}
// Evaluated by the compiler, so a misplaced category stops the build instead of showing the wrong
// title.
static_assert(inDeclarationOrder(categoryRows, &CategoryRow::category));
// The same guarantee for built-ins, where a misplaced row would also give an action another one's
// category and symbol.
static_assert(inDeclarationOrder(builtinRows, &BuiltinRow::action));

} // namespace

// The span refers to a constant array that lasts as long as the program, so callers may keep it,
// or string views taken from its rows.
std::span<const CategoryRow> categories() {
    return categoryRows;
}
std::span<const BuiltinRow> builtins() {
    return builtinRows;
}

// Precondition: `category` is a declared value, as the index is not checked. `media` is value 5
// and so gets the sixth row, "Mídia".
const CategoryRow& row(ActionCategory category) {
    return categoryRows[static_cast<std::size_t>(category)];
}
// Relies on the same precondition for `action`. The returned reference points into the table,
// which lets callers hand out its title and symbol as string views without copying.
const BuiltinRow& row(BuiltinAction action) {
    return builtinRows[static_cast<std::size_t>(action)];
}

} // namespace kestrune::catalog_rows

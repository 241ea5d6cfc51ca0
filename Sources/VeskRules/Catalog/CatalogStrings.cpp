#include "VeskRules/Catalog/CatalogStrings.hpp"

#include "VeskRules/Catalog/CatalogRows.hpp"
#include "VeskRules/Knob/KnobStrings.hpp"
#include "VeskRules/TranslationRows.hpp"

#include <vector>

namespace kestrune {

namespace {

// The knob function titles that the knob's own table does not translate ("Janelas do app" is the
// built-in's row).
constexpr TranslationEntry knobTitleRows[] = {
    {"Volume", {"Volume", "Volumen"}},
    {"Brilho", {"Brightness", "Brillo"}},
    {"Scroll vertical", {"Vertical scroll", "Desplazamiento vertical"}},
    {"Scroll horizontal", {"Horizontal scroll", "Desplazamiento horizontal"}},
    {"Zoom", {"Zoom", "Zoom"}},
    {"Desfazer/Refazer", {"Undo/Redo", "Deshacer/Rehacer"}},
    {"Trocar de aba", {"Switch tabs", "Cambiar de pestaña"}},
    {"Brilho das luzes", {"Light brightness", "Brillo de las luces"}},
    {"Par de atalhos", {"Pair of shortcuts", "Par de atajos"}},
};

constexpr TranslationEntry actionRows[] = {
    {"Tecla original", {"Original key", "Tecla original"}},
    {"Nenhuma ação", {"No action", "Ninguna acción"}},
    {"Abrir %@", {"Open %@", "Abrir %@"}},
    {"Atalho “%@”", {"Shortcut “%@”", "Atajo “%@”"}},
    {"Tecla %d", {"Key %d", "Tecla %d"}},
    {"Inserir “%@”", {"Type “%@”", "Escribir “%@”"}},
    {"Próximo modo do knob", {"Next knob mode", "Siguiente modo de la perilla"}},
    {"Mostrar teclas", {"Show keys", "Mostrar teclas"}},
    {"Knob: %@ ao segurar", {"Knob: %@ while held", "Perilla: %@ al mantener"}},
    {"Próximo efeito de luz", {"Next light effect", "Siguiente efecto de luz"}},
    {"Todos os apps", {"All apps", "Todas las apps"}},
};

// The names of the ready keyboard looks.
constexpr TranslationEntry lookRows[] = {
    {"Grafite", {"Graphite", "Grafito"}},
    {"Violeta neon", {"Neon violet", "Violeta neón"}},
    {"Branco", {"White", "Blanco"}},
    {"Preto", {"Black", "Negro"}},
    {"Creme e cinza", {"Cream and grey", "Crema y gris"}},
    {"Azul com luz", {"Blue with light", "Azul con luz"}},
    {"Igual ao do sistema", {"Same as the system", "Igual que el sistema"}},
    {"Neon roxo", {"Purple neon", "Neón morado"}},
    {"Claro", {"Light", "Claro"}},
    {"Meia-noite", {"Midnight", "Medianoche"}},
};

// An earlier part keeps its entry for a key that a later part repeats.
} // namespace

TranslationTable CatalogStrings::table() {
    static const std::vector<TranslationEntry> entries = [] {
        TranslationRows joined;
        for (const auto& row : catalog_rows::categories()) {
            joined.add(row.title);
        }
        for (const auto& row : catalog_rows::builtins()) {
            joined.add(row.title);
        }
        joined.add(knobTitleRows).add(KnobStrings::table()).add(actionRows).add(lookRows);
        return joined.rows();
    }();
    return entries;
}

} // namespace kestrune

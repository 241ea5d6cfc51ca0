/*
 * Keeps a fixed table of risky key combinations and answers whether a given combination is one of
 * them. The source rows hold readable notation and a shared description; on first use they are
 * parsed into key codes and modifiers, which is what matching compares. The translation list is
 * built separately from the same source rows, so a new row reaches both. Both results are built
 * once and kept for the life of the program.
 */
#include "VeskRules/Presets/RiskyShortcuts.hpp"

#include "VeskRules/Catalog/ShortcutNotation.hpp"
#include "VeskRules/TranslationRows.hpp"

#include <algorithm>
#include <string_view>

namespace kestrune {

namespace {

// What each combination does as it is posted here: ⌘ and ⌃ both become Ctrl, ⌥ Alt, ⇧ Shift (and a
// terminal takes ⌘ and a letter as Ctrl+Shift and the letter). Rows that post one combination
// share one sentence.
constexpr TranslationEntry quitsTheApp{"fecha o app em primeiro plano",
                                       {"quits the app in front", "cierra la app en primer plano"}};
constexpr TranslationEntry quitsBrowserOrTerminal{
    "fecha o navegador ou o terminal em primeiro plano, com todas as janelas",
    {"quits the browser or the terminal in front, with all its windows",
     "cierra el navegador o la terminal en primer plano, con todas sus ventanas"}};
constexpr TranslationEntry killsClickedWindow{
    "no Plasma e no Xfce, troca o ponteiro por um que força o fechamento da janela clicada",
    {"on Plasma and Xfce, turns the pointer into one that force-closes the window clicked",
     "en Plasma y Xfce, cambia el puntero por uno que fuerza el cierre de la ventana en la que se hace "
     "clic"}};
constexpr TranslationEntry endsTheXSession{
    "encerra na hora a sessão gráfica onde o X tem essa combinação ligada, e perde o que não foi salvo",
    {"ends the graphical session at once where X has this combination turned on, losing what was not "
     "saved",
     "cierra al instante la sesión gráfica donde X tiene esta combinación activada, y se pierde lo que no "
     "se guardó"}};
constexpr TranslationEntry doesWhatTheAppSays{
    "não tem função própria no Linux: faz o que o app em primeiro plano lhe der",
    {"has no meaning of its own on Linux: it does whatever the app in front gives it",
     "no tiene función propia en Linux: hace lo que le dé la app en primer plano"}};

// Refers to its sentence instead of copying it, so the sentence must have static storage, as the
// constants above do.
struct RiskyRow {
    std::string_view notation;
    const TranslationEntry& does;
};

// Order matters twice: a match takes the first fitting row, and translations follow first use.
// Nine rows share five sentences, so the translations start with the one for ⌥⇧⌘Q, then ⇧⌘Q, then
// ⌃⌘Q, while ⌘Q adds nothing new.
constexpr RiskyRow riskyRows[] = {
    {"⌥⇧⌘Q", doesWhatTheAppSays},    // Ctrl+Alt+Shift+Q
    {"⇧⌘Q", quitsBrowserOrTerminal}, // Ctrl+Shift+Q
    {"⌃⌘Q", quitsTheApp},            // Ctrl+Q
    {"⌘Q", quitsTheApp},             // Ctrl+Q
    {"⌥⌘⎋", killsClickedWindow},     // Ctrl+Alt+Escape
    {"⌥⇧⌘⎋", doesWhatTheAppSays},    // Ctrl+Alt+Shift+Escape
    {"⇧⌘⌫", doesWhatTheAppSays},     // Ctrl+Shift+Backspace
    {"⌥⇧⌘⌫", doesWhatTheAppSays},    // Ctrl+Alt+Shift+Backspace
    {"⌥⌘⌫", endsTheXSession},        // Ctrl+Alt+Backspace
};

} // namespace

const std::vector<RiskyShortcut>& RiskyShortcutTable::rows() {
    static const std::vector<RiskyShortcut> table = [] {
        std::vector<RiskyShortcut> built;
        for (const RiskyRow& row : riskyRows) {
            const std::optional<KeyCombo> combo = ShortcutNotation::combo(row.notation);
            // A notation that does not parse is left out of the table, and so can never match; its
            // sentence still appears in the translations.
            if (!combo) {
                continue;
            }
            built.push_back({
                .notation = std::string(row.notation),
                .keyCode = combo->keyCode,
                .modifiers = combo->modifiers,
                .does = {std::string(row.does.source), std::string(row.does.translation.en),
                         std::string(row.does.translation.es)},
            });
        }
        return built;
    }();
    return table;
}

std::optional<RiskyShortcut> RiskyShortcutTable::match(const KeyCombo& combo) {
    // Only `function` is dropped; the other modifiers must be equal, not merely included. With it
    // held, ⌘Q still finds its row, while ⌥⌘Q finds none, although ⌘Q and ⌥⇧⌘Q are both listed.
    const Modifiers modifiers = combo.modifiers.subtracting(Modifiers::function());
    const auto& table = rows();
    const auto found = std::ranges::find_if(table, [&](const RiskyShortcut& row) {
        return row.keyCode == combo.keyCode && row.modifiers == modifiers;
    });
    if (found == table.end()) {
        return std::nullopt;
    }
    return *found;
}

TranslationTable RiskyShortcutTable::translations() {
    // Static, so the entries outlive the call.
    static const std::vector<TranslationEntry> entries = [] {
        TranslationRows built;
        for (const RiskyRow& row : riskyRows) {
            built.add(row.does);
        }
        return built.rows();
    }();
    return entries;
}

} // namespace kestrune

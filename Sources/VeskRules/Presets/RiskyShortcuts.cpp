#include "VeskRules/Presets/RiskyShortcuts.hpp"

#include "VeskRules/Catalog/ShortcutNotation.hpp"

#include <algorithm>
#include <string_view>

namespace kestrune {

namespace {

struct RiskyRow {
    std::string_view notation;
    TranslationEntry does;
};

constexpr RiskyRow riskyRows[] = {
    {"⌥⇧⌘Q",
     {"sai da conta agora, sem perguntar",
      {"logs out now, without asking", "cierra la sesión ahora, sin preguntar"}}},
    {"⇧⌘Q",
     {"sai da conta (o sistema pergunta antes)",
      {"logs out (the desktop asks first)", "cierra la sesión (el sistema pregunta antes)"}}},
    {"⌃⌘Q", {"bloqueia a tela", {"locks the screen", "bloquea la pantalla"}}},
    {"⌘Q", {"fecha o app em primeiro plano", {"quits the app in front", "cierra la app en primer plano"}}},
    {"⌥⌘⎋",
     {"abre a janela de forçar encerramento",
      {"opens the Force Quit window", "abre la ventana de forzar salida"}}},
    {"⌥⇧⌘⎋",
     {"força o encerramento do app em primeiro plano, sem janela",
      {"force-quits the app in front, with no window",
       "fuerza el cierre de la app en primer plano, sin ventana"}}},
    {"⇧⌘⌫",
     {"esvazia a Lixeira (o gerenciador de arquivos pergunta antes)",
      {"empties the Trash (the file manager asks first)",
       "vacía la Papelera (el gestor de archivos pregunta antes)"}}},
    {"⌥⇧⌘⌫",
     {"esvazia a Lixeira sem perguntar",
      {"empties the Trash without asking", "vacía la Papelera sin preguntar"}}},
    {"⌥⌘⌫",
     {"apaga de vez o que estiver selecionado no gerenciador de arquivos",
      {"deletes the selection in the file manager for good",
       "borra de forma definitiva la selección en el gestor de archivos"}}},
};

} // namespace

const std::vector<RiskyShortcut>& RiskyShortcutTable::rows() {
    static const std::vector<RiskyShortcut> table = [] {
        std::vector<RiskyShortcut> built;
        for (const RiskyRow& row : riskyRows) {
            const std::optional<KeyCombo> combo = ShortcutNotation::combo(row.notation);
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
    static const std::vector<TranslationEntry> entries = [] {
        std::vector<TranslationEntry> built;
        for (const RiskyRow& row : riskyRows) {
            built.push_back(row.does);
        }
        return built;
    }();
    return entries;
}

} // namespace kestrune

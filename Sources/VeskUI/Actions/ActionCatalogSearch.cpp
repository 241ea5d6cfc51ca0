/*
 * Finds catalog entries from typed words. Each entry's titles and keywords are gathered into
 * search terms, folded and kept in a map keyed by the entry; a query is split into tokens and
 * compared with those stored texts. The map is filled from the unfiltered section list, while a
 * search walks only the sections offered to one control, so each entry it meets has its texts
 * ready. The keyword tables serve built-ins and plain entries; window and system commands bring
 * their own terms from the command registry.
 */
#include "VeskRules/Catalog/ActionCatalog.hpp"
#include "VeskRules/Catalog/CommandRegistry.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Actions/ActionCatalog.hpp"
#include "VeskUI/Design/SearchForm.hpp"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace kestrune {

namespace {

// One row of extra search words for a built-in. The array size is the limit: a seventh word does
// not compile until the size is raised here.
struct BuiltinKeywords {
    BuiltinAction action;
    std::array<std::string_view, 6> words; // empty slots end the list
};

// A built-in without a row is still found by its titles, so rows are needed only where other words
// should match. Words are written in lower case without accents, as CatalogKeywords promises them
// already folded. The lookup takes the first row for an action, so a second row for the same one
// would have no effect.
constexpr BuiltinKeywords builtinKeywordRows[] = {
    {BuiltinAction::missionControl, {"spaces", "mesas", "desktops", "visao", "geral"}},
    {BuiltinAction::appWindows, {"expose", "janelas"}},
    {BuiltinAction::showDesktop, {"mesa", "desktop", "area", "trabalho", "limpar", "tela"}},
    {BuiltinAction::spaceLeft, {"space", "desktop", "mesa", "anterior"}},
    {BuiltinAction::spaceRight, {"space", "desktop", "proxima", "mesa"}},
    {BuiltinAction::spotlight, {"buscar", "procurar", "search", "find"}},
    {BuiltinAction::screenshot, {"print", "captura", "screen", "capture", "recorte"}},
    {BuiltinAction::lockScreen, {"bloquear", "lock", "trancar"}},
    {BuiltinAction::playPause, {"musica", "play", "pause", "tocar"}},
    {BuiltinAction::mute, {"silenciar", "som", "sound"}},
    {BuiltinAction::minimize, {"minimizar", "dock", "esconder", "janela"}},
    {BuiltinAction::closeWindow, {"fechar", "close"}},
    {BuiltinAction::fullScreen, {"tela", "cheia", "full", "screen", "maximizar"}},
};

// The same layout for plain entries, with room for eight words because openURLWithSelection fills
// all eight.
struct PlainKeywords {
    CatalogPlainItem item;
    std::array<std::string_view, 8> words; // empty slots end the list
};

// These words matter more than those of the built-ins, because a plain entry otherwise contributes
// only its title in the current language. Both dictation entries carry the same words, so a query
// such as "voz" matches the two of them.
constexpr PlainKeywords plainKeywordRows[] = {
    {CatalogPlainItem::original, {"padrao", "default", "restaurar"}},
    {CatalogPlainItem::disabled, {"nada", "desativar", "none", "off", "nenhuma"}},
    {CatalogPlainItem::shortcut, {"atalho", "hotkey", "teclado", "combinacao", "shortcut", "keyboard"}},
    {CatalogPlainItem::openApp, {"app", "aplicativo", "programa", "abrir", "open", "application"}},
    {CatalogPlainItem::openPath, {"pasta", "arquivo", "folder", "file", "finder", "documento"}},
    {CatalogPlainItem::openURL, {"site", "web", "link", "url", "endereco", "address", "pagina"}},
    {CatalogPlainItem::openURLWithSelection,
     {"url", "selecao", "selection", "modelo", "template", "web", "pesquisar", "search"}},
    {CatalogPlainItem::runShortcut, {"atalhos", "shortcuts", "automacao", "siri"}},
    {CatalogPlainItem::typeText, {"texto", "digitar", "escrever", "type", "snippet", "frase"}},
    {CatalogPlainItem::runRoutine, {"rotina", "macro", "sequencia", "routine", "workflow"}},
    {CatalogPlainItem::knobNextMode, {"knob", "modo", "mode", "botao", "giratorio"}},
    {CatalogPlainItem::nextLightEffect, {"luz", "luzes", "led", "efeito", "light", "rgb"}},
    {CatalogPlainItem::showKeyGuide, {"guia", "teclas", "ajuda", "legenda", "cheat", "sheet", "help"}},
    {CatalogPlainItem::holdKnobFunction, {"segurar", "knob", "hold", "temporario"}},
    {CatalogPlainItem::dictateHold, {"ditado", "voz", "microfone", "dictation", "voice", "falar"}},
    {CatalogPlainItem::dictateToggle, {"ditado", "voz", "microfone", "dictation", "voice", "falar"}},
};

template <std::size_t N>
std::span<const std::string_view> filledWords(const std::array<std::string_view, N>& words) {
    // The first empty slot marks the end. The row of spaceLeft has four words and gives a span of
    // four; the row of showDesktop fills all six slots, so nothing empty is found and the whole
    // array is returned. An empty string between two words would hide those after it. The span
    // points into the array passed in, which for the keyword tables has static lifetime.
    const auto end = std::ranges::find(words, std::string_view{});
    return {words.begin(), end};
}

// What an entry is found by: its title in the language in force (the only language for the plain
// entries), the three titles of built-ins and commands, then the keywords.
std::vector<std::string> catalogSearchTerms(const CatalogItem& item) {
    std::vector<std::string> terms;
    // At most one of these casts succeeds, as an entry holds a single kind; what is left for the
    // last branch is a plain entry.
    if (const auto* builtin = item.as<BuiltinAction>()) {
        terms = L10n::variants(sourceTitle(*builtin));
    } else if (const auto* command = item.as<WindowCommand>()) {
        terms = CommandRegistry::info(*command).searchTerms();
    } else if (const auto* command = item.as<SystemCommand>()) {
        terms = CommandRegistry::info(*command).searchTerms();
    } else {
        terms.push_back(item.title());
    }
    for (std::string_view word : CatalogKeywords::words(item)) {
        terms.emplace_back(word);
    }
    return terms;
}

using CatalogFoldedEntries = std::unordered_map<CatalogItem, FoldedTexts>;

// The search runs on every keystroke, so each entry's texts are folded once per language.
FoldedPerLanguage<CatalogFoldedEntries>& foldedCatalog() {
    static FoldedPerLanguage<CatalogFoldedEntries> catalog([] {
        CatalogFoldedEntries entries;
        for (const CatalogSection& section : ActionCatalog::sections()) {
            for (const CatalogItem& item : section.items) {
                // The full terms decide whether an entry matches, and the title is folded
                // separately so that results can be ordered by how their titles start. If an item
                // is listed in two sections, emplace keeps the first record, which loses nothing
                // because the texts depend on the item alone.
                entries.emplace(item,
                                FoldedTexts{searchText(catalogSearchTerms(item)), searchForm(item.title())});
            }
        }
        return entries;
    });
    return catalog;
}

} // namespace

std::span<const std::string_view> CatalogKeywords::words(const CatalogItem& item) {
    if (const auto* builtin = item.as<BuiltinAction>()) {
        const auto row = std::ranges::find(builtinKeywordRows, *builtin, &BuiltinKeywords::action);
        return row == std::end(builtinKeywordRows) ? std::span<const std::string_view>{}
                                                   : filledWords(row->words);
    }
    if (const auto* plain = item.as<CatalogPlainItem>()) {
        const auto row = std::ranges::find(plainKeywordRows, *plain, &PlainKeywords::item);
        return row == std::end(plainKeywordRows) ? std::span<const std::string_view>{}
                                                 : filledWords(row->words);
    }
    // Window and system commands end here with no words; their search terms come from
    // CommandRegistry instead.
    return {};
}

bool ActionCatalog::matches(const CatalogItem& item, std::span<const std::string> tokens) {
    return foldedCatalog().with([&](const CatalogFoldedEntries& entries) {
        // An entry that is in no catalog section has no folded texts and counts as not matching,
        // whereas search() below can rely on its entries being present.
        const auto entry = entries.find(item);
        return entry != entries.end() && containsEveryToken(entry->second.searchText, tokens);
    });
}

std::vector<CatalogSection> ActionCatalog::search(std::string_view query, KeyControl control) {
    const std::vector<std::string> tokens = searchTokens(query);
    if (tokens.empty()) {
        return {};
    }
    // Filtering by control comes first, and the order of these sections is the order of the
    // results: for a knob press, knob matches come right after basic ones.
    const std::vector<CatalogSection> offered = sections(control);
    return foldedCatalog().with([&](const CatalogFoldedEntries& entries) {
        std::vector<CatalogSection> found;
        for (const CatalogSection& section : offered) {
            // The lookup with at() relies on the offered items being a subset of those the map was
            // built from. The lambda names its return type so that it yields a reference into the
            // map; without it, each call would copy the folded texts.
            std::vector<CatalogItem> matching = matchingTitlesFirst<CatalogItem>(
                section.items, tokens,
                [&](const CatalogItem& item) -> const FoldedTexts& { return entries.at(item); });
            if (!matching.empty()) {
                found.push_back({section.category, std::move(matching)});
            }
        }
        return found;
    });
}

} // namespace kestrune

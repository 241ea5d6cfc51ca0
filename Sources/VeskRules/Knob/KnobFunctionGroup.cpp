/*
 * Answers the pickers' questions from two tables: one lists the functions of each group, the other
 * holds a hint and search keywords for each kind. Group lookups index the first table by the
 * enum's number, while function lookups search the second by kind. Finding a function's group goes
 * the other way, scanning the groups in order and comparing kinds only. Texts are stored in
 * Portuguese and go through L10n when a translated form is asked for.
 */
#include "VeskRules/Knob/KnobFunctionGroup.hpp"

#include "VeskRules/L10n.hpp"

#include <algorithm>
#include <array>
#include <type_traits>

namespace kestrune {

namespace {

using Kind = KnobFunctionKind;

// One group as a picker shows it. A row's position decides which group it belongs to, since the
// row does not name it.
struct GroupRow {
    std::string_view sourceTitle;
    std::string_view symbolName;
    std::vector<KnobFunction> functions;
};

// In the order of KnobFunctionGroup.
const std::array<GroupRow, 7>& groupRows() {
    // Built on the first call and kept until the program ends, so references and spans into the
    // rows stay valid between calls. The vectors rule out a constexpr table like the one for the
    // functions' titles.
    static const std::array<GroupRow, 7> rows = {{
        {"Rolagem e zoom",
         "plus.magnifyingglass",
         {KnobFunction::of(Kind::scrollVertical), KnobFunction::of(Kind::scrollHorizontal),
          KnobFunction::of(Kind::zoom), KnobFunction::of(Kind::page)}},
        {"Navegação",
         "safari",
         {KnobFunction::switchTabs(TabSwitchStyle::brackets), KnobFunction::of(Kind::history),
          KnobFunction::of(Kind::listItems)}},
        {"Texto",
         "textformat",
         {KnobFunction::textCursor(TextUnit::character), KnobFunction::selectText(TextUnit::character),
          KnobFunction::of(Kind::undoRedo)}},
        {"Mídia",
         "playpause",
         {KnobFunction::of(Kind::volume), KnobFunction::of(Kind::mediaTrack),
          KnobFunction::of(Kind::frameStep)}},
        {"Sistema",
         "macwindow",
         {KnobFunction::of(Kind::brightness), KnobFunction::of(Kind::spaces),
          KnobFunction::of(Kind::appWindows)}},
        {"Luzes", "light.max", {KnobFunction::of(Kind::lightBrightness)}},
        {"Criação", "paintpalette", {KnobFunction::of(Kind::brushSize)}},
    }};
    return rows;
}

// Indexes by the enum's number, so reordering the groups means reordering the rows too; otherwise
// a group would show another's title and functions.
const GroupRow& rowOf(KnobFunctionGroup group) {
    return groupRows()[static_cast<std::size_t>(group)];
}

// What a kind adds for the pickers beyond its title and symbol. The row names its kind because it
// is found by search, not by position.
struct FunctionRow {
    Kind kind;
    // Empty when the title is enough on its own, as for volume or zoom.
    std::optional<std::string_view> sourceHint;
    std::vector<std::string_view> keywords;
};

// One row per kind; the order carries no meaning.
const FunctionRow functionRows[] = {
    {Kind::switchTabs,
     "Troca de aba no navegador, no terminal e no gerenciador de arquivos.",
     {"aba", "abas", "tab", "tabs", "pestaña", "pestañas", "navegador", "browser", "Safari", "Chrome",
      "VS Code"}},
    {Kind::textCursor,
     "Move o cursor de texto em qualquer campo, por letra ou por palavra.",
     {"cursor", "texto", "text", "caret", "seta", "palavra", "letra", "word", "flechas"}},
    {Kind::selectText,
     "Aumenta ou diminui a seleção de texto, por letra ou por palavra.",
     {"selecionar", "seleção", "select", "selection", "seleccionar", "texto", "text", "palavra", "word"}},
    {Kind::customPair,
     std::nullopt,
     {"personalizado", "custom", "atalho", "shortcut", "atajo", "personalizado"}},
    {Kind::volume, std::nullopt, {"som", "áudio", "sound", "audio", "sonido"}},
    {Kind::brightness, std::nullopt, {"tela", "monitor", "screen", "display", "pantalla", "brillo"}},
    {Kind::scrollVertical,
     std::nullopt,
     {"rolar", "rolagem", "scroll", "desplazar", "cima", "baixo", "up", "down"}},
    {Kind::scrollHorizontal,
     std::nullopt,
     {"rolar", "lado", "esquerda", "direita", "sideways", "side", "izquierda"}},
    {Kind::zoom, std::nullopt, {"ampliar", "lupa", "magnify", "acercar", "alejar"}},
    {Kind::undoRedo, std::nullopt, {"desfazer", "refazer", "undo", "redo", "deshacer", "rehacer"}},
    {Kind::lightBrightness,
     "Muda o brilho das luzes do teclado, não o da tela.",
     {"luz", "luzes", "light", "lights", "luces", "teclado", "keyboard", "RGB"}},
    {Kind::spaces,
     "Usa Ctrl+← e Ctrl+→, que precisam estar ligados nos atalhos de teclado do ambiente de trabalho.",
     {"mesa", "mesas", "desktop", "desktops", "spaces", "escritorio", "área de trabalho"}},
    {Kind::appWindows,
     "Passa de uma janela para outra do app em uso (Ctrl+` e Ctrl+Shift+`).",
     {"janela", "janelas", "window", "windows", "ventana", "ventanas", "app"}},
    {Kind::history,
     "Volta e avança no histórico do navegador, do gerenciador de arquivos e do editor.",
     {"voltar", "avançar", "back", "forward", "histórico", "history", "navegador", "browser", "arquivos",
      "files", "Xcode", "atrás", "adelante"}},
    {Kind::mediaTrack,
     "Pula para a faixa anterior ou a próxima do player.",
     {"faixa", "música", "music", "track", "próxima", "anterior", "next", "previous", "player", "Spotify",
      "pista"}},
    {Kind::listItems,
     "Sobe e desce os itens de uma lista no gerenciador de arquivos, no e-mail, nas notas e no Slack.",
     {"itens", "items", "cima", "baixo", "up", "down", "arriba", "abajo", "arquivos", "files", "Mail",
      "Notas", "Notes", "Slack"}},
    {Kind::frameStep,
     "Anda um quadro por vez na linha do tempo de vídeo ou de áudio.",
     {"quadro", "frame", "vídeo", "video", "áudio", "audio", "timeline", "linha do tempo", "edição",
      "fotograma", "Premiere", "Final Cut", "QuickTime"}},
    {Kind::brushSize,
     "Diminui e aumenta o pincel no GIMP, no Krita e parecidos.",
     {"pincel", "brush", "GIMP", "Krita", "Photoshop", "desenho", "drawing", "tamanho", "size", "dibujo"}},
    {Kind::page,
     "Sobe e desce uma página inteira por vez.",
     {"página", "pagina", "page", "Page Up", "Page Down", "documento", "document"}},
};

// This compares only the number of rows. A kind listed twice in place of another would still
// compile, so each kind must be checked to have its own row.
static_assert(std::extent_v<decltype(functionRows)> == enumCount<KnobFunctionKind>,
              "one row per knob function");

// The result of the search is dereferenced without a check, which relies on every kind having a
// row in the table.
const FunctionRow& rowOf(Kind kind) {
    return *std::ranges::find(functionRows, kind, &FunctionRow::kind);
}

} // namespace

std::string_view sourceTitle(KnobFunctionGroup group) {
    return rowOf(group).sourceTitle;
}

std::string title(KnobFunctionGroup group) {
    return L10n::tr(sourceTitle(group));
}

std::string_view symbolName(KnobFunctionGroup group) {
    return rowOf(group).symbolName;
}

// The span points into the static table and copies nothing, so callers may keep it but do not own
// the functions.
std::span<const KnobFunction> functions(KnobFunctionGroup group) {
    return rowOf(group).functions;
}

bool isSameKind(const KnobFunction& function, const KnobFunction& other) {
    return function.kind() == other.kind();
}

// Comparing kinds lets a function be found whatever its option: tab switching with the control
// style is found under navigation, though the table lists it with brackets. A custom pair is in no
// group, so the loop runs out and nothing is returned.
std::optional<KnobFunctionGroup> group(const KnobFunction& function) {
    for (const KnobFunctionGroup candidate : allCases<KnobFunctionGroup>()) {
        if (std::ranges::any_of(functions(candidate),
                                [&](const KnobFunction& listed) { return isSameKind(listed, function); })) {
            return candidate;
        }
    }
    return std::nullopt;
}

// Any other kind comes back unchanged with its parameter, so a picker can call this without
// testing the kind first.
KnobFunction withTabStyle(const KnobFunction& function, TabSwitchStyle style) {
    return function.kind() == Kind::switchTabs ? KnobFunction::switchTabs(style) : function;
}

// The two text kinds share one unit type, so each is rebuilt through its own factory; a single
// case for both would turn one kind into the other.
KnobFunction withTextUnit(const KnobFunction& function, TextUnit unit) {
    switch (function.kind()) {
    case Kind::textCursor:
        return KnobFunction::textCursor(unit);
    case Kind::selectText:
        return KnobFunction::selectText(unit);
    default:
        return function;
    }
}

std::optional<std::string_view> sourceHint(const KnobFunction& function) {
    return rowOf(function.kind()).sourceHint;
}

// A kind without a hint gives nothing rather than an empty string, so a caller can leave the line
// out.
std::optional<std::string> hint(const KnobFunction& function) {
    const std::optional<std::string_view> source = sourceHint(function);
    if (!source) {
        return std::nullopt;
    }
    return L10n::tr(*source);
}

// The title's variants come first and the keywords follow in table order. For volume that means
// the title variants, then "som", "áudio", "sound", "audio" and "sonido". Keywords are copied as
// they stand, without translation or removal of repeats.
std::vector<std::string> searchTerms(const KnobFunction& function) {
    std::vector<std::string> terms = L10n::variants(function.sourceTitle());
    for (const std::string_view keyword : rowOf(function.kind()).keywords) {
        terms.emplace_back(keyword);
    }
    return terms;
}

} // namespace kestrune

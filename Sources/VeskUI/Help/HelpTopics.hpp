#pragma once

// The help's ten topics, every text it shows, which single topic is open, and the search that
// keeps the topics whose question and answer, in the language shown, hold every word typed.

#include "Platform/Values/EnumTable.hpp"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

KESTRUNE_ENUM(HelpTopicID, givingAFunction, keysNotResponding, profiles, lights, knob, dictation, routines,
              presets, privacy, undo);

// The stored text of a case is its Portuguese source text.
enum class HelpText {
    title,
    searchPrompt,
    noResults,
    close,
    sendFeedback,
    supportProject,
    copyTechnicalDetails,
    expanded,
    collapsed,
    questionGivingAFunction,
    questionKeysNotResponding,
    questionProfiles,
    questionLights,
    questionKnob,
    questionDictation,
    questionRoutines,
    questionPresets,
    questionPrivacy,
    questionUndo,
    answerGivingAFunction,
    answerKeysNotResponding,
    answerProfiles,
    answerLights,
    answerKnob,
    answerDictation,
    answerRoutines,
    answerPresets,
    answerPrivacy,
    answerUndo,
};

constexpr std::array<std::string_view, 29> kestruneEnumNames(HelpText*) {
    return {
        "Ajuda",
        "Buscar na ajuda",
        "Nada encontrado",
        "Fechar",
        "Enviar feedback ou sugestão",
        "Apoie o projeto",
        "Copiar dados técnicos",
        "Aberta",
        "Fechada",
        "Como dou uma função a uma tecla?",
        "As teclas não respondem: o que fazer?",
        "O que são perfis?",
        "Como mudo as luzes e as cores?",
        "Como funcionam o knob e seus modos?",
        "Como uso o ditado?",
        "O que são rotinas e como crio uma?",
        "O que são presets e como compartilho?",
        "Meus dados: o que fica guardado e para onde vai?",
        "Algo deu errado: como desfazer?",
        "Na área Teclado, clique na tecla no desenho e escolha a ação no painel. Vale para F1–F12, Del, "
        "PgUp, "
        "PgDn, End e o knob. A mudança é salva na hora.",
        "Confira se a permissão para digitar (/dev/uinput ou a tela X) e a do receptor (a regra udev) estão "
        "concedidas (Ajustes → Teclado). Ponha o R38 no modo Windows (Fn+W) e, se usa o receptor 2.4G, "
        "deixe-o conectado. Depois de atualizar ou recompilar o app, reabra-o; se não voltar, tire o "
        "receptor "
        "e conecte-o de novo: o acesso vem da regra udev que o app instala.",
        "Um perfil é um conjunto de funções. O perfil Todos os apps vale em todo lugar; um perfil de app, ou "
        "com "
        "nome (para vários apps ou nenhum), assume quando o app dele está na frente. O que o perfil não "
        "define, "
        "ele herda de Todos os apps.",
        "Na área Luzes (só com o receptor 2.4G), escolha efeito, brilho, velocidade e cor. Para pintar tecla "
        "por "
        "tecla, escolha a cor no painel da tecla e clique em “Gravar no teclado”: o modo por tecla "
        "substitui o efeito animado. Cada gravação vai para a memória permanente do teclado, com teto de 60 "
        "por "
        "hora.",
        "Cada modo dá ao giro uma função: volume, rolagem, zoom, trocar de aba e outras. Apertar o knob "
        "passa ao "
        "próximo modo, se essa opção estiver ligada, e segurá-lo pode mostrar as teclas. Para ajustar modos "
        "e "
        "sensibilidade, clique no knob no desenho.",
        "Dê a uma tecla a ação “Ditar”, do grupo Ditado: segure para falar e solte para digitar, ou use o "
        "modo "
        "de um toque. A voz é reconhecida neste computador: nada pede permissão e nada é enviado, e o app "
        "não "
        "grava áudio nem texto; o idioma fica em Ajustes → Teclado.",
        "Uma rotina é uma sequência de passos: abrir apps e sites, rodar um Atalho ou um comando, digitar um "
        "texto. Dê a uma tecla a ação “Executar rotina”, crie com “Nova rotina” e confira com “Testar a "
        "rotina”. Passos de comando rodam com as suas permissões: use só os que você entende.",
        "Um preset é um conjunto de teclas, luzes e rotinas guardado num arquivo. Para compartilhar, exporte "
        "em "
        "Ajustes → Geral e envie o arquivo; para usar o de alguém, importe. Importar substitui a "
        "configuração "
        "atual, e antes o app mostra o que o arquivo abre ou executa.",
        "Tudo fica neste computador, em ~/.config/Kestrune: o app não envia nada nem grava o que você "
        "digita, e "
        "o ditado também é reconhecido aqui, sem nada sair do computador. Exporte a configuração em Ajustes "
        "→ "
        "Geral para ter uma cópia; se o arquivo estragar, o app oferece a última cópia de segurança.",
        "Pausar no menu do ícone da bandeja devolve as funções originais ao teclado, e sair do app também. "
        "Nas "
        "luzes, remova as cores das teclas e aplique de novo, ou escolha outro efeito. Se algo persistir, "
        "use "
        "Enviar feedback abaixo e diga a versão (Ajustes → Geral → Sobre).",
    };
}

struct HelpTopic {
    HelpTopicID id;
    std::string_view symbolName;
    HelpText question;
    HelpText answer;

    bool operator==(const HelpTopic&) const = default;
};

struct HelpCatalog {
    // The ten topics, in the order of `HelpTopicID`.
    static std::span<const HelpTopic> topics();
};

// At most one topic is open.
struct HelpAccordion {
    std::optional<HelpTopicID> expanded;

    // Tapping the open topic closes it; tapping another opens it and closes the one that was open.
    void toggle(HelpTopicID topic);
    bool isExpanded(HelpTopicID topic) const { return expanded == topic; }

    bool operator==(const HelpAccordion&) const = default;
};

struct HelpSearch {
    using TextOf = std::function<std::string(HelpText)>;

    // The text shown: the translation in the language in force.
    static std::string shownText(HelpText text);
    // The topics whose question and answer hold every word of the query, folded alike (letter case
    // and accents aside, punctuation kept), in their order; all of them for a blank query.
    static std::vector<HelpTopic> filter(std::span<const HelpTopic> topics, std::string_view query,
                                         const TextOf& text = shownText);
    // The same over the catalogue in the language shown, whose texts are folded once per language.
    static std::vector<HelpTopic> filterCatalog(std::string_view query);
};

} // namespace kestrune

/*
 * Holds the Portuguese wording of the routines area as compile-time constants that serve two
 * purposes at once. A constant is the text shown in Portuguese and also the key under which
 * table() carries its English and Spanish versions. Views therefore pass the constant itself to
 * the translating helpers and never compare or build these sentences by hand. Changing a letter
 * here changes the key too, which the rows follow because they name the constant, except where a
 * row writes its key out.
 */
#pragma once

#include "VeskRules/Translation.hpp"

#include <string_view>

namespace kestrune {

// The routines area's texts: the key's routine chooser, the editor's sheet, the step cards and
// their editors, the run report, what a step still lacks, and the routines wherever a menu runs
// them (the tray panel's card and the routines list).
struct RoutinesStrings {
    // Static because the struct has no state of its own; it serves as a named scope for the
    // constants and their table.
    static TranslationTable table();

    // The chooser.
    static constexpr std::string_view routineGone = "A rotina desta tecla não existe mais.";
    // Neighbouring literals are joined without a separator, so the space that ends a piece is part
    // of the sentence: without it "digitar" and "um" would run together.
    static constexpr std::string_view routineExplained =
        "Uma rotina é uma sequência de passos: abrir apps e sites, rodar um Atalho ou um comando, digitar "
        "um texto.";
    // The singular has its own text because the plural pattern filled with 1 would read "1
    // passos".
    static constexpr std::string_view oneStep = "1 passo";
    // Takes the count as a number: 3 gives "3 passos". A count of 1 belongs to oneStep.
    static constexpr std::string_view steps = "%d passos";
    static constexpr std::string_view editRoutine = "Editar a rotina";
    static constexpr std::string_view newRoutine = "Nova rotina";
    static constexpr std::string_view blankRoutine = "Rotina em branco";
    static constexpr std::string_view noRoutines = "Nenhuma rotina";

    // The sheet.
    static constexpr std::string_view emoji = "Emoji";
    static constexpr std::string_view routineName = "Nome da rotina";
    static constexpr std::string_view keepGoing = "Continuar se falhar";
    static constexpr std::string_view runsCommands = "Roda comandos no seu computador";
    static constexpr std::string_view runsCode = "Roda código";
    static constexpr std::string_view keepGoingExplained =
        "Os passos seguintes ainda rodam e todas as falhas são contadas.";
    // Describes the opposite policy to keepGoingExplained, so the two sentences have to change
    // together if the meaning of a failure changes.
    static constexpr std::string_view stopExplained = "A rotina para no primeiro passo que falhar.";
    static constexpr std::string_view noSteps = "Sem passos";
    static constexpr std::string_view addStep = "Adicionar passo";
    static constexpr std::string_view commandsWarning =
        "Esta rotina executa comandos no seu computador, com as suas permissões. Só use comandos que você "
        "entende.";
    static constexpr std::string_view confirmTest = "Testar a rotina agora?";
    static constexpr std::string_view runNow = "Executar agora";
    // Used as the message under confirmTest, when the routine about to be tested contains
    // commands.
    static constexpr std::string_view commandsRunForReal = "Os comandos rodam de verdade no seu computador.";
    static constexpr std::string_view confirmRemove = "Remover esta rotina?";
    // Tells the user about an effect outside the sheet: removing a routine also removes the key
    // actions that ran it.
    static constexpr std::string_view removeExplained = "As teclas que a executam voltam à função original.";
    static constexpr std::string_view confirmDiscard = "Descartar as mudanças?";
    static constexpr std::string_view discard = "Descartar";
    static constexpr std::string_view keepEditing = "Continuar editando";
    static constexpr std::string_view removeRoutine = "Remover esta rotina";
    static constexpr std::string_view stopRoutine = "Parar a rotina";
    static constexpr std::string_view testRoutine = "Testar a rotina";
    static constexpr std::string_view saveRoutine = "Salvar a rotina";
    // A new routine that the configuration has no room for.
    static constexpr std::string_view noRoomForRoutine =
        "Não cabem mais rotinas: o Kestrune guarda no máximo 50. Remova uma para salvar esta.";

    // The step cards and their editors.
    static constexpr std::string_view removeStep = "Remover este passo";
    static constexpr std::string_view dragToReorder = "Arraste para mudar a ordem";
    // Two values in a fixed order, the step's number and then a text: 2 and "Abrir" give "Passo 2:
    // Abrir".
    static constexpr std::string_view stepLabel = "Passo %d: %@";
    static constexpr std::string_view textPlaceholder = "Texto que a rotina vai digitar";
    // The seconds go in as text already formatted, not as a number, hence %@ where timeoutLabel
    // has %d.
    static constexpr std::string_view waitLabel = "Esperar %@ s";
    static constexpr std::string_view addressesPlaceholder =
        "Um endereço por linha, como https://www.exemplo.example";
    static constexpr std::string_view defaultBrowser = "Navegador padrão";
    static constexpr std::string_view shortcutName = "Nome do Atalho";
    static constexpr std::string_view chooseShortcut = "Escolher da lista de Atalhos";
    static constexpr std::string_view commandPlaceholder = "Ex.: claude -p 'resuma meu dia'";
    static constexpr std::string_view timeoutLabel = "Parar o comando depois de %d s";
    // The steppers' buttons.
    static constexpr std::string_view decrease = "Diminuir";
    static constexpr std::string_view increase = "Aumentar";
    static constexpr std::string_view commandRisk =
        "Executar comando roda código no seu computador, com as suas permissões.";

    // The run report's status words.
    static constexpr std::string_view succeeded = "Concluído";
    static constexpr std::string_view failed = "Falhou";
    static constexpr std::string_view skipped = "Não executado";
    static constexpr std::string_view cancelled = "Interrompido";

    // What a step still lacks. The address sentence is the action health check's, translated there.
    static constexpr std::string_view needsApp = "Escolha um app.";
    static constexpr std::string_view needsShortcut = "Escolha ou digite o nome de um Atalho.";
    static constexpr std::string_view needsText = "Digite o texto que este passo vai inserir.";
    static constexpr std::string_view needsAddress = "Escreva ao menos um endereço.";
    static constexpr std::string_view needsCommand = "Escreva o comando que este passo vai executar.";
    static constexpr std::string_view invalidAddress = "O endereço “%@” não é válido.";
    // The 20 is part of the sentence and not filled in from the rule that enforces it.
    static constexpr std::string_view tooManyAddresses = "Use no máximo 20 endereços por passo.";

    // The routines in a menu.
    static constexpr std::string_view routines = "Rotinas";
    static constexpr std::string_view run = "Executar a rotina %@";
    // Same words as steps, but with a text placeholder, so the two constants cannot stand in for
    // each other without changing what the caller passes.
    static constexpr std::string_view menuSteps = "%@ passos";
    static constexpr std::string_view running = "Rodando…";
    // The menu's outcomes are feminine, agreeing with "rotina", while the report's words above are
    // masculine, agreeing with "passo". That is why "Concluída" exists beside "Concluído".
    static constexpr std::string_view menuSucceeded = "Concluída";
    static constexpr std::string_view menuFailed = "Terminou com falhas";
    static constexpr std::string_view menuCancelled = "Interrompida";
    // The placeholder takes the number of routines left out as text: "3" gives "e mais 3 na janela
    // do Kestrune".
    static constexpr std::string_view moreInWindow = "e mais %@ na janela do Kestrune";
};

} // namespace kestrune

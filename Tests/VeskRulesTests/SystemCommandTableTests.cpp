/*
 * Checks the fixed rows of the system and window command tables against hand-written expectations:
 * their order, ids, risks, default confirmations, accessibility needs and texts. The system tests
 * go through two helpers, one filtering rows by a predicate and the other finding the row of one
 * command, and both read the list that SystemCommandTable::rows() returns. Row counts are asserted
 * before fixed indexes are used, so a shortened table stops a test instead of reading past its
 * end. Adding, moving or re-classifying a command means changing the counts and lists here too.
 */
#include "VeskRules/Catalog/SystemCommandTable.hpp"
#include "VeskRules/Catalog/WindowCommandTable.hpp"
#include "VeskRules/L10n.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace kestrune {
namespace {

// Collects matches in table order, so the expected lists below depend on row order as well as on
// content. The parameter is a plain function pointer, which means only lambdas without captures
// can be passed.
std::vector<SystemCommand> systemCommandsWhere(bool (*test)(const CommandInfo&)) {
    std::vector<SystemCommand> commands;
    for (const CommandInfo& row : SystemCommandTable::rows()) {
        if (test(row)) {
            // The dereference needs each row to hold a system command, which
            // HoldsEveryCommandOnceInPickerOrder asserts through kind().
            commands.push_back(*row.command.systemCommand());
        }
    }
    return commands;
}

// The search result is dereferenced without comparing it with end(), so the command passed in must
// have a row.
const CommandInfo& systemRow(SystemCommand command) {
    const auto& rows = SystemCommandTable::rows();
    return *std::ranges::find(rows, Command::system(command), &CommandInfo::command);
}

TEST(SystemCommandTableTest, StoredNamesAreExactAndInDeclarationOrder) {
    const auto& cases = allCases<SystemCommand>();
    // Eighteen cases make 17 the last valid index used below.
    ASSERT_EQ(cases.size(), 18U);
    EXPECT_EQ(cases[0], SystemCommand::sleepMac);
    EXPECT_EQ(cases[1], SystemCommand::displayOff);
    EXPECT_EQ(cases[16], SystemCommand::pastePlainText);
    EXPECT_EQ(cases[17], SystemCommand::cleanCopiedURL);
    EXPECT_EQ(fromRaw<SystemCommand>("sleepMac"), SystemCommand::sleepMac);
    // Matching is exact: other capitals, a shortened name and a trailing space give nullopt, not
    // the nearest command.
    for (std::string_view unknown : {"SleepMac", "sleepmac", "sleep", "", "sleepMac "}) {
        EXPECT_EQ(fromRaw<SystemCommand>(unknown), std::nullopt) << unknown;
    }
}

TEST(SystemCommandTableTest, HoldsEveryCommandOnceInPickerOrder) {
    const auto& rows = SystemCommandTable::rows();
    ASSERT_EQ(rows.size(), 18U);
    // Picker order is separate from declaration order: launchpad leads here while sleepMac is the
    // first enum case, though cleanCopiedURL is last in both.
    EXPECT_EQ(rows[0].command, Command::system(SystemCommand::launchpad));
    EXPECT_EQ(rows[1].command, Command::system(SystemCommand::controlCenter));
    EXPECT_EQ(rows[17].command, Command::system(SystemCommand::cleanCopiedURL));
    // A repeated id would collapse in the set, so 18 ids from 18 rows prove that no two rows share
    // one.
    std::set<std::string> ids;
    for (const CommandInfo& row : rows) {
        ASSERT_EQ(row.command.kind(), Command::Kind::system);
        ids.insert(row.id());
    }
    EXPECT_EQ(ids.size(), 18U);
}

TEST(SystemCommandTableTest, ConfirmsExactlyTheFourDisruptiveCommands) {
    using enum SystemCommand;
    EXPECT_EQ(systemCommandsWhere([](const CommandInfo& row) { return row.confirmsByDefault(); }),
              (std::vector{sleepMac, logOut, switchUser, emptyTrash}));
    EXPECT_EQ(systemCommandsWhere([](const CommandInfo& row) { return row.needsAccessibility; }),
              (std::vector{controlCenter, notificationCenter, emojiPalette, searchSelectionOnGoogle,
                           pastePlainText}));
    // With 18 rows, 11 summaries leave 7 rows without one, and the next check ties those 7 to the
    // safe risk.
    EXPECT_EQ(systemCommandsWhere([](const CommandInfo& row) { return row.riskSummary.has_value(); }).size(),
              11U);
    // A summary is exactly what a risky row has.
    EXPECT_TRUE(systemCommandsWhere([](const CommandInfo& row) {
                    // The equality picks the rows that break the rule: a safe row with a summary
                    // (true == true) or a risky row without one (false == false). An empty result
                    // therefore proves both directions.
                    return row.riskSummary.has_value() == (row.risk == ActionRisk::safe);
                }).empty());
    EXPECT_EQ(systemRow(searchSelectionOnGoogle).risk, ActionRisk::opensExternal);
    EXPECT_EQ(systemRow(pastePlainText).risk, ActionRisk::typesText);

    const CommandInfo& sleep = systemRow(sleepMac);
    EXPECT_EQ(sleep.risk, ActionRisk::system);
    EXPECT_FALSE(sleep.needsAccessibility);
    EXPECT_EQ(sleep.symbolName, "moon.zzz");
    EXPECT_EQ(sleep.riskSummary,
              (CommandText{"Suspende o computador", "Puts the computer to sleep", "Suspende el ordenador"}));
    EXPECT_EQ(
        sleep.confirmation,
        (CommandConfirmation{{"Suspender o computador?", "Sleep the computer?", "¿Suspender el ordenador?"},
                             {"O computador vai ser suspenso agora.", "The computer will go to sleep now.",
                              "El ordenador se suspenderá ahora."}}));
}

TEST(SystemCommandTableTest, KeywordsKeepOrderAndRepeats) {
    // "login" stands at positions 0 and 3, so removing duplicates or sorting the keywords would
    // fail here.
    EXPECT_EQ(
        systemRow(SystemCommand::switchUser).keywords,
        (std::vector<std::string>{"login", "tela", "de", "login", "usuario", "conta", "switch", "account"}));
    const auto& plain = systemRow(SystemCommand::pastePlainText).keywords;
    // The count compares whole keywords, so "texto" does not add to the count for "text".
    EXPECT_EQ(std::ranges::count(plain, "text"), 1);
    EXPECT_EQ(std::ranges::count(plain, "texto"), 1);
}

TEST(SystemCommandTableTest, TextsFollowTheLanguage) {
    // The first title is read before any scope exists and is expected in Portuguese. The same row
    // then answers in Spanish, which shows that the language is chosen when the text is asked for,
    // not when the row is built.
    const CommandInfo& logOut = systemRow(SystemCommand::logOut);
    EXPECT_EQ(logOut.localizedTitle(), "Sair da conta");
    const L10n::LanguageScope spanish(AppLanguage::spanish, {});
    EXPECT_EQ(logOut.localizedTitle(), "Cerrar sesión");
    EXPECT_EQ(logOut.confirmation->question.localized(), "¿Cerrar la sesión?");
}

TEST(WindowCommandTableTest, HoldsEveryCommandOnceWithItsRiskAndAccessibility) {
    const auto& rows = WindowCommandTable::rows();
    ASSERT_EQ(rows.size(), 23U);
    std::set<std::string> ids;
    for (const CommandInfo& row : rows) {
        ASSERT_EQ(row.command.kind(), Command::Kind::window);
        ids.insert(row.id());
        const WindowCommand command = *row.command.windowCommand();
        // These two commands are the only window rows expected to work without accessibility
        // access.
        const bool leavesTheWindowAlone =
            command == WindowCommand::hideApp || command == WindowCommand::quitApp;
        EXPECT_EQ(row.needsAccessibility, !leavesTheWindowAlone) << row.id();
        EXPECT_EQ(row.risk, command == WindowCommand::quitApp ? ActionRisk::system : ActionRisk::safe)
            << row.id();
        EXPECT_EQ(row.riskSummary.has_value(), command == WindowCommand::quitApp) << row.id();
        // This holds for quitApp too, although it has the same system risk as sleepMac, which does
        // confirm. The risk alone therefore does not decide the default confirmation.
        EXPECT_FALSE(row.confirmsByDefault()) << row.id();
    }
    EXPECT_EQ(ids.size(), 23U);
    EXPECT_EQ(rows.front().command, Command::window(WindowCommand::throwLeft));
    EXPECT_EQ(rows.back().command, Command::window(WindowCommand::quitApp));
    EXPECT_EQ(rows.back().riskSummary,
              (CommandText{"Fecha o app que está em primeiro plano", "Quits the app in front",
                           "Cierra la app en primer plano"}));
    // The fixed index also pins this row's position, so inserting a row before it fails here even
    // if the keywords are unchanged.
    EXPECT_EQ(rows[17].keywords,
              (std::vector<std::string>{"terco", "tercos", "esquerda", "two", "thirds", "2/3"}));
}

} // namespace
} // namespace kestrune

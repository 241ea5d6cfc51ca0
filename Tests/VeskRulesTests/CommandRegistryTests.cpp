/*
 * Tests the catalogue of window and system commands: the Command value that names one, the
 * CommandInfo row that describes it, the registry that finds rows, and the translations drawn from
 * them. A Command converts to and from an Action and serves as a key for lookup. Row texts carry
 * Portuguese, English and Spanish forms, and the Portuguese one is the key under which the global
 * translator finds the others. Language scopes set the language for the block they live in.
 */
#include "VeskRules/Actions/Action.hpp"
#include "VeskRules/Catalog/CommandRegistry.hpp"
#include "VeskRules/Catalog/CommandStrings.hpp"
#include "VeskRules/Catalog/SystemCommandTable.hpp"
#include "VeskRules/Catalog/WindowCommandTable.hpp"
#include "VeskRules/L10n.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <unordered_set>

namespace kestrune {
namespace {

std::vector<std::string> idsOf(std::span<const CommandInfo> rows) {
    std::vector<std::string> ids;
    for (const CommandInfo& row : rows) {
        ids.push_back(row.id());
    }
    return ids;
}

TEST(CommandTest, IdentifiesConvertsAndHashesByKindAndCommand) {
    EXPECT_EQ(Command::window(WindowCommand::leftHalf).id(), "window.leftHalf");
    EXPECT_EQ(Command::system(SystemCommand::sleepMac).id(), "system.sleepMac");
    EXPECT_EQ(Command::window(WindowCommand::center).category(), ActionCategory::window);
    EXPECT_EQ(Command::system(SystemCommand::logOut).category(), ActionCategory::system);

    const Action maximize = Action::window(WindowCommand::maximize);
    const auto command = Command::from(maximize);
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(*command, Command::window(WindowCommand::maximize));
    EXPECT_EQ(command->action(), maximize);
    EXPECT_EQ(Command::from(Action::system(SystemCommand::emptyTrash)),
              Command::system(SystemCommand::emptyTrash));
    // These actions belong to neither command family, so the conversion yields nothing.
    for (const Action& other : {Action::original(), Action::disabled(), Action::builtin(BuiltinAction::copy),
                                Action::openURL("https://example.com")}) {
        EXPECT_EQ(Command::from(other), std::nullopt);
    }

    // The set relies on both hash and equality. Window and system commands must stay apart even if
    // their enum values coincide, so 23 + 18 distinct entries make 41.
    std::unordered_set<Command> all;
    for (WindowCommand window : allCases<WindowCommand>()) {
        all.insert(Command::window(window));
    }
    for (SystemCommand system : allCases<SystemCommand>()) {
        all.insert(Command::system(system));
    }
    EXPECT_EQ(all.size(), 41U);
}

TEST(CommandInfoTest, RowConstructorSplitsKeywordsAndDefaultsAccessibilityByFamily) {
    // Keywords split on runs of spaces, ignore spaces at the ends and keep duplicates in their
    // given order. With no explicit argument, a window command needs accessibility.
    const CommandInfo window =
        CommandInfo::make(Command::window(WindowCommand::center), {"Centro", "Centre", "Centro"}, "square",
                          "  um  dois um ", ActionRisk::safe);
    EXPECT_EQ(window.keywords, (std::vector<std::string>{"um", "dois", "um"}));
    EXPECT_TRUE(window.needsAccessibility);
    // Search terms are the three titles followed by the keywords, and repeated words are not
    // removed: "Centro" and "um" each appear twice.
    EXPECT_EQ(window.searchTerms(),
              (std::vector<std::string>{"Centro", "Centre", "Centro", "um", "dois", "um"}));

    const CommandInfo system = CommandInfo::make(Command::system(SystemCommand::launchpad), {"L", "L", "L"},
                                                 "s", "", ActionRisk::safe);
    EXPECT_FALSE(system.needsAccessibility);
    EXPECT_TRUE(system.keywords.empty());
    // The last argument overrides the family default, which is false for system commands.
    EXPECT_TRUE(CommandInfo::make(Command::system(SystemCommand::launchpad), {"L", "L", "L"}, "s", "",
                                  ActionRisk::safe, true)
                    .needsAccessibility);
}

TEST(CommandInfoTest, RowsAreEqualOnlyWhenEveryFieldIs) {
    const CommandInfo base = SystemCommandTable::rows().front();
    EXPECT_EQ(base, CommandRegistry::info(SystemCommand::launchpad));
    // Each edit works on a fresh copy of base, so an inequality can come only from the one field
    // touched.
    auto changed = [&](auto edit) {
        CommandInfo copy = base;
        edit(copy);
        return copy;
    };
    EXPECT_NE(base, changed([](CommandInfo& r) { r.title.es = "x"; }));
    EXPECT_NE(base, changed([](CommandInfo& r) { r.keywords.pop_back(); }));
    EXPECT_NE(base, changed([](CommandInfo& r) { r.needsAccessibility = true; }));
    EXPECT_NE(base, changed([](CommandInfo& r) { r.riskSummary = CommandText{"a", "b", "c"}; }));
    EXPECT_NE(base, changed([](CommandInfo& r) {
                  r.confirmation = CommandConfirmation{{"a", "b", "c"}, {"d", "e", "f"}};
              }));
}

TEST(CommandRegistryTest, FindsEveryCommandsOwnRow) {
    ASSERT_EQ(CommandRegistry::all().size(), 41U);
    for (const CommandInfo& row : WindowCommandTable::rows()) {
        // The dereference needs a row that holds a window command, so the window table must not
        // contain system rows; the loop below needs the reverse.
        EXPECT_EQ(CommandRegistry::info(*row.command.windowCommand()), row) << row.id();
    }
    for (const CommandInfo& row : SystemCommandTable::rows()) {
        EXPECT_EQ(CommandRegistry::info(*row.command.systemCommand()), row) << row.id();
        // Lookup by the general Command must reach the same row as lookup by the family's own
        // enum.
        EXPECT_EQ(CommandRegistry::info(row.command), row) << row.id();
    }
    const CommandInfo& sleep = CommandRegistry::info(SystemCommand::sleepMac);
    EXPECT_EQ(sleep.risk, ActionRisk::system);
    EXPECT_FALSE(sleep.needsAccessibility);
    EXPECT_TRUE(sleep.riskSummary.has_value());
    EXPECT_TRUE(sleep.confirmsByDefault());
}

TEST(CommandRegistryTest, FallbackRowNamesTheCommandByItsIdentifier) {
    // A fallback row uses the command's ID for all three titles and takes the default
    // accessibility of its family: true for window, false for system.
    const CommandInfo fallback = CommandInfo::fallback(Command::window(WindowCommand::center));
    EXPECT_EQ(fallback.title, (CommandText{"window.center", "window.center", "window.center"}));
    EXPECT_EQ(fallback.symbolName, "questionmark");
    EXPECT_TRUE(fallback.keywords.empty());
    EXPECT_EQ(fallback.risk, ActionRisk::safe);
    EXPECT_TRUE(fallback.needsAccessibility);
    EXPECT_EQ(fallback.riskSummary, std::nullopt);
    EXPECT_EQ(fallback.confirmation, std::nullopt);
    EXPECT_FALSE(CommandInfo::fallback(Command::system(SystemCommand::logOut)).needsAccessibility);
    EXPECT_NE(CommandRegistry::info(WindowCommand::center), fallback);
}

TEST(CommandRegistryTest, ListsEachFamilyUnderItsCategory) {
    const auto window = idsOf(CommandRegistry::commands(ActionCategory::window));
    // The test stops here on a wrong size, since the iterator arithmetic below needs at least four
    // elements.
    ASSERT_EQ(window.size(), 23U);
    EXPECT_EQ(std::vector(window.begin(), window.begin() + 4),
              (std::vector<std::string>{"window.throwLeft", "window.throwRight", "window.leftHalf",
                                        "window.rightHalf"}));
    EXPECT_EQ(std::vector(window.end() - 3, window.end()),
              (std::vector<std::string>{"window.restore", "window.hideApp", "window.quitApp"}));
    const auto system = idsOf(CommandRegistry::commands(ActionCategory::system));
    ASSERT_EQ(system.size(), 18U);
    EXPECT_EQ(system.front(), "system.launchpad");
    EXPECT_EQ(system.back(), "system.cleanCopiedURL");
    for (ActionCategory other : {ActionCategory::media, ActionCategory::basic, ActionCategory::dictation}) {
        EXPECT_TRUE(CommandRegistry::commands(other).empty());
    }
}

TEST(CommandRegistryTest, SearchTermsAndTitlesInEachLanguage) {
    EXPECT_EQ(CommandRegistry::info(SystemCommand::launchpad).searchTerms(),
              (std::vector<std::string>{"Grade de apps", "App grid", "Cuadrícula de apps", "apps",
                                        "aplicativos", "lancador", "grade", "grid"}));
    const CommandInfo& leftHalf = CommandRegistry::info(WindowCommand::leftHalf);
    // No scope is active yet, so the Portuguese title is shown. The English scope then sits in its
    // own block and ends before the Spanish one begins.
    EXPECT_EQ(leftHalf.localizedTitle(), "Metade esquerda");
    {
        const L10n::LanguageScope english(AppLanguage::english, {});
        EXPECT_EQ(leftHalf.localizedTitle(), "Left half");
    }
    const L10n::LanguageScope spanish(AppLanguage::spanish, {});
    EXPECT_EQ(leftHalf.localizedTitle(), "Mitad izquierda");
}

TEST(CommandRegistryTest, TranslatesEveryRowTextWithItsOwnForms) {
    const TranslationTable translations = CommandRegistry::translations();
    EXPECT_EQ(translations.size(), 61U);
    std::set<std::string_view> keys;
    for (const TranslationEntry& entry : translations) {
        keys.insert(entry.source);
    }
    // As many distinct sources as entries means that no source text is listed twice.
    EXPECT_EQ(keys.size(), 61U);

    const TranslationTable table = CommandStrings::table();
    EXPECT_EQ(table.size(), 67U);
    // This translate() call takes no argument to insert, so the %@ placeholder comes through
    // unchanged.
    EXPECT_EQ(L10n::translate(CommandStrings::commandFailed, AppLanguage::english, table),
              "Could not run the command: %@");
    EXPECT_EQ(L10n::translate(CommandStrings::notAvailable, AppLanguage::spanish, table),
              "Función no disponible");

    // Each text shows the row's own English and Spanish through the global translator.
    for (const CommandInfo& row : CommandRegistry::all()) {
        // Every row has a title; the risk summary and the confirmation are optional, and a
        // confirmation adds two texts, its question and its detail.
        std::vector<CommandText> texts{row.title};
        if (row.riskSummary) {
            texts.push_back(*row.riskSummary);
        }
        if (row.confirmation) {
            texts.push_back(row.confirmation->question);
            texts.push_back(row.confirmation->detail);
        }
        for (const CommandText& text : texts) {
            {
                const L10n::LanguageScope english(AppLanguage::english, {});
                // If two rows shared a Portuguese text but differed in English or Spanish, one
                // translation would win and the other row would fail here; the message prints the
                // Portuguese form to identify it.
                EXPECT_EQ(text.localized(), text.en) << text.pt;
            }
            const L10n::LanguageScope spanish(AppLanguage::spanish, {});
            EXPECT_EQ(text.localized(), text.es) << text.pt;
        }
    }
}

} // namespace
} // namespace kestrune

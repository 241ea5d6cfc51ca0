/*
 * Checks the sentences that TextProblems::list gives for a field's text: which problems are
 * reported, in what order and in which language. Most cases go through one helper that fixes the
 * language to Portuguese, and the last test opens its own English scope and calls the list
 * directly. Expected values are whole sentences, so a change of wording or order fails as surely
 * as a change of rule.
 */
#include "RulesSamples.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Safety/TextProblems.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

using Messages = std::vector<std::string>;

using testing::repeated;

// The language scope makes the messages independent of the language set outside. It is declared
// after the list it receives, so it is destroyed first.
Messages problems(std::string_view text, std::size_t limit, TextSafety::Allowed allowed = {}) {
    const std::vector<std::string> none;
    const L10n::LanguageScope scope(AppLanguage::portuguese, none);
    return TextProblems::list(text, "O caminho", limit, allowed);
}

TEST(TextProblemsTests, ListsAtMostTwoMessagesLengthFirst) {
    const std::string tooLong = "O caminho passa de 10 caracteres.";
    const std::string controls = "O caminho tem caracteres de controle.";
    const std::string invisible = "O caminho tem caracteres invisíveis ou que mudam a direção do texto.";
    const std::string stacked = "O caminho tem acentos demais empilhados numa letra.";
    struct Case {
        std::string text;
        Messages expected;
    };
    // Three marks are the most a letter can carry here without a message; the case with four gets
    // the stacked one.
    const std::string markedA = "a" + repeated("\u0301", 3); // one character, four scalars
    // With a limit of 10 characters the scalar limit is 4 × 10 = 40. Nine marked letters give 36
    // scalars and the last letter with four marks gives 5, so 41 is too long. That last letter is
    // also stacked, yet only the length message is expected.
    const Case cases[] = {
        {"Ação 👨\u200D👩\u200D👧", {}},
        {repeated("a", 10), {}},
        {repeated("a", 11), {tooLong}},
        // Ten characters, 41 scalars: the scalar rule gives the length message.
        {repeated(markedA, 9) + "a" + repeated("\u0301", 4), {tooLong}},
        // Eleven characters, 45 scalars: the length message once.
        {repeated(markedA, 11) + "a", {tooLong}},
        {repeated("a", 11) + "\r", {tooLong, controls}},
        {"a\rb", {controls}},
        {"a\u202Eb", {invisible}},
        {repeated("a", 11) + "\u202E", {tooLong, invisible}},
        {"a" + repeated("\u0301", 4), {stacked}},
        // Ill-formed bytes: each maximal subpart is one replacement character.
        {repeated("\xE2\x82", 10), {}},
        {repeated("\xE2\x82", 11), {tooLong}},
        {repeated("\xFF", 11), {tooLong}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(problems(c.text, 10), c.expected);
    }
}

TEST(TextProblemsTests, LineFeedsAndTabsWhereAllowed) {
    const std::string text = "line\n\tindented";
    EXPECT_EQ(problems(text, 100, {.newline = true, .tab = true}), Messages{});
    // One character outside the permission is enough: the tab is allowed, the line feed is not.
    EXPECT_EQ(problems(text, 100, {.tab = true}), Messages{"O caminho tem caracteres de controle."});
    // Allowing newlines covers the line feed only, so the carriage return of a Windows line ending
    // is still reported.
    EXPECT_EQ(problems("line\r\nnext", 100, {.newline = true, .tab = true}),
              Messages{"O caminho tem caracteres de controle."});
}

TEST(TextProblemsTests, TranslatesFieldAndMessage) {
    const std::vector<std::string> none;
    const L10n::LanguageScope scope(AppLanguage::english, none);
    // The field name is passed in Portuguese even under English, and the list translates it along
    // with the sentence.
    EXPECT_EQ(TextProblems::list("abc", "O caminho", 2), Messages{"The path is longer than 2 characters."});
    EXPECT_EQ(TextProblems::list("a\u200Bb", "O endereço", 20),
              Messages{"The address has invisible characters or ones that change the text direction."});
}

} // namespace
} // namespace kestrune

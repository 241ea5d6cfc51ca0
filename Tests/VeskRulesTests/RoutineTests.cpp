/*
 * Covers reading and writing routines as JSON: the bounds put on values, what is tolerated with a
 * logged message, and what throws. Helpers wrap a step or a routine in a configuration fragment, a
 * DecodeRun holds that text and gathers the messages, and decodeRoutine turns it into a value.
 * Bounds apply on reading, while encode writes finite values out of range as they are, so a round
 * trip can change them. Messages are compared in order, so their sequence counts as much as their
 * wording.
 */
#include "DecodingFixture.hpp"
#include "VeskRules/Decoding/UnknownValueError.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Routines/Routine.hpp"
#include "VeskRules/Routines/RoutineLimits.hpp"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <utility>

namespace kestrune {
namespace {

using testing::DecodeRun;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* routineID = "6F1C2B8E-0D4A-4F7B-9C3E-1A2B3C4D5E6F";

// A configuration fragment holding one routine, so that coding paths read as they do in the file.
std::string document(std::string_view name, std::string_view steps, std::string_view extra = "") {
    Json routine = {{"id", routineID}, {"name", name}, {"steps", Json::parse(steps)}};
    // Merged last, so a key in `extra` adds to the routine or replaces one set above, as the
    // malformed “id” in OtherDamageFailsTheRoutine does.
    if (!extra.empty()) {
        routine.update(Json::parse(extra));
    }
    return Json{{"routines", Json::array({routine})}}.dump();
}

// Takes the run by reference because decoding adds messages to it, which the caller reads
// afterwards. Going through member and item makes the paths in those messages start with
// “routines.item 0”.
Routine firstRoutine(DecodeRun& run) {
    const JsonReader root = run.reader();
    const JsonReader routines = root.member("routines");
    return decodeRoutine(routines.item(0));
}

RoutineStep onlyStep(std::string_view step) {
    DecodeRun run(document("R", "[" + std::string(step) + "]"));
    const Routine routine = firstRoutine(run);
    EXPECT_EQ(routine.steps.size(), 1u);
    // `at` throws on an empty list, so a step dropped as unknown can't lead to a read past the end
    // once the expectation above has failed without stopping.
    return routine.steps.at(0);
}

TEST(RoutineLimits, ClampWaitAndTimeout) {
    EXPECT_EQ(RoutineLimits::clampedWait(std::numeric_limits<double>::quiet_NaN()), 0.0);
    // Infinity is treated like NaN and becomes 0, not the 300 s maximum; only finite waits are
    // brought to the nearer bound.
    EXPECT_EQ(RoutineLimits::clampedWait(std::numeric_limits<double>::infinity()), 0.0);
    EXPECT_EQ(RoutineLimits::clampedWait(-std::numeric_limits<double>::infinity()), 0.0);
    EXPECT_EQ(RoutineLimits::clampedWait(-3), 0.0);
    EXPECT_EQ(RoutineLimits::clampedWait(1000), 300.0);
    EXPECT_EQ(RoutineLimits::clampedWait(2.5), 2.5);
    // A timeout runs from 1 to 1800, so 0 becomes 1 and does not mean “no limit”.
    EXPECT_EQ(RoutineLimits::clampedTimeout(-5), 1);
    EXPECT_EQ(RoutineLimits::clampedTimeout(0), 1);
    EXPECT_EQ(RoutineLimits::clampedTimeout(5000), 1800);
    EXPECT_EQ(RoutineLimits::clampedTimeout(1800), 1800);
    EXPECT_EQ(RoutineLimits::clampedTimeout(45), 45);
}

TEST(Routine, StepsReadWithTheirBounds) {
    EXPECT_EQ(onlyStep(R"({"type": "wait", "seconds": -3})"), RoutineStep(RoutineStep::Wait{0.0}));
    EXPECT_EQ(onlyStep(R"({"type": "wait", "seconds": 1000})"), RoutineStep(RoutineStep::Wait{300.0}));
    EXPECT_EQ(onlyStep(R"({"type": "wait", "seconds": 2.5})"), RoutineStep(RoutineStep::Wait{2.5}));
    // With no timeout given, the step equals the one built by RoutineStep::command, whose timeout
    // is 120.
    EXPECT_EQ(onlyStep(R"({"type": "runCommand", "script": "ls"})"), RoutineStep::command("ls"));
    EXPECT_EQ(onlyStep(R"({"type": "runCommand", "script": "", "timeoutSeconds": 0})"),
              RoutineStep(RoutineStep::RunCommand{"", 1}));
    EXPECT_EQ(onlyStep(R"({"type": "runCommand", "script": "x", "timeoutSeconds": 5000})"),
              RoutineStep(RoutineStep::RunCommand{"x", 1800}));
    // The “urls” key belongs to another kind of step, so a value of the wrong type under it does
    // not fail this one.
    EXPECT_EQ(onlyStep(R"({"type": "openApp", "bundleID": "com.example.Mail", "name": "Mail", "urls": 3})"),
              RoutineStep(RoutineStep::OpenApp{{"com.example.Mail", "Mail"}}));
    EXPECT_EQ(onlyStep(R"({"type": "runShortcut", "name": "Foco"})"),
              RoutineStep(RoutineStep::RunShortcut{"Foco"}));
    EXPECT_EQ(onlyStep(R"({"type": "typeText", "text": ""})"), RoutineStep(RoutineStep::TypeText{""}));
}

TEST(Routine, OpenAddressesKeepsTwentyAndNamesTheBrowserByItsIdentifierWhenUnnamed) {
    Json urls = Json::array();
    for (int index = 0; index < 25; ++index) {
        urls.push_back("https://example.com/" + std::to_string(index));
    }
    DecodeRun run(document("R", Json::array({Json{{"type", "openURLs"}, {"urls", urls}}}).dump()));
    const Routine routine = firstRoutine(run);
    const auto* step = routine.steps.at(0).as<RoutineStep::OpenURLs>();
    ASSERT_NE(step, nullptr);
    // Of 25 addresses, numbered 0 to 24, the first 20 are kept, so the last is 19. Unlike surplus
    // steps, surplus addresses leave no message.
    EXPECT_EQ(step->urls.size(), 20u);
    EXPECT_EQ(step->urls.back(), "https://example.com/19");
    EXPECT_EQ(step->browser, std::nullopt);
    EXPECT_THAT(run.messages(), IsEmpty());

    // The address keeps its spaces when read, and the missing browser name falls back to the
    // identifier.
    EXPECT_EQ(onlyStep(R"({"type": "openURLs", "urls": [" a "], "browserBundleID": "org.example.Browser"})"),
              RoutineStep(RoutineStep::OpenURLs{{" a "},
                                                AppReference{"org.example.Browser", "org.example.Browser"}}));
    // A browser name without an identifier is dropped, leaving no browser.
    EXPECT_EQ(onlyStep(R"({"type": "openURLs", "urls": [], "browserName": "Browser"})"),
              RoutineStep(RoutineStep::OpenURLs{{}, std::nullopt}));
}

TEST(Routine, UnknownStepsAndTooManyStepsAreLoggedInOrder) {
    Json steps = Json::array();
    for (int index = 0; index < 53; ++index) {
        // Entries 1 and 40 are of an unknown kind, which leaves 51 readable ones out of 53, one
        // more than the limit of 50.
        steps.push_back(index == 1 || index == 40
                            ? Json{{"type", "openFolder"}, {"path", "/tmp"}}
                            : Json{{"type", "typeText"}, {"text", std::to_string(index)}});
    }
    DecodeRun run(document("  Manhã ", steps.dump(), R"({"failurePolicy": "retry"})"));
    const Routine routine = firstRoutine(run);
    ASSERT_EQ(routine.steps.size(), 50u);
    // Skipped entries don't use up the limit: with 1 and 40 gone, the kept texts run 0, 2, 3 and
    // so on, the fiftieth is “51”, and only “52” is cut off.
    EXPECT_EQ(routine.steps[1], RoutineStep(RoutineStep::TypeText{"2"}));
    EXPECT_EQ(routine.steps.back(), RoutineStep(RoutineStep::TypeText{"51"}));
    EXPECT_EQ(routine.failurePolicy, RoutineFailurePolicy::stop);
    // Unknown steps come first, each with the index it had in the file, then the surplus of steps,
    // then the failure policy. The routine's name is quoted untrimmed.
    EXPECT_THAT(
        run.messages(),
        ElementsAre(
            "Tipo desconhecido “openFolder” em RoutineStep (routines.item 0.steps.item 1).",
            "Tipo desconhecido “openFolder” em RoutineStep (routines.item 0.steps.item 40).",
            "A rotina “  Manhã ” tem passos demais; só os primeiros 50 foram lidos.",
            "Política de falha desconhecida “retry” na rotina “  Manhã ”; ela vai parar no primeiro erro."));
}

TEST(Routine, FailurePolicySentenceQuotesEmptyTextsAsRead) {
    DecodeRun run(document("", "[]", R"({"failurePolicy": ""})"));
    EXPECT_EQ(firstRoutine(run).failurePolicy, RoutineFailurePolicy::stop);
    EXPECT_THAT(
        run.messages(),
        ElementsAre("Política de falha desconhecida “” na rotina “”; ela vai parar no primeiro erro."));

    // A missing policy also gives stop, but without a message; it is an unrecognised text that
    // gets logged.
    DecodeRun absent(document("R", "[]"));
    EXPECT_EQ(firstRoutine(absent).failurePolicy, RoutineFailurePolicy::stop);
    DecodeRun keepGoing(document("R", "[]", R"({"failurePolicy": "keepGoing"})"));
    EXPECT_EQ(firstRoutine(keepGoing).failurePolicy, RoutineFailurePolicy::keepGoing);
    EXPECT_THAT(absent.messages(), IsEmpty());
    EXPECT_THAT(keepGoing.messages(), IsEmpty());
}

TEST(Routine, OtherDamageFailsTheRoutine) {
    // Tolerance covers unknown step kinds and unknown policy texts. A missing or wrongly typed
    // field, a fractional timeout, a step without “type” or a malformed identifier rejects the
    // whole routine. The last two texts are written out because the helper puts in both a name and
    // steps.
    const std::string documents[] = {
        document("R", R"([{"type": "wait"}])"),
        document("R", R"([{"type": "wait", "seconds": "2"}])"),
        document("R", R"([{"type": "runCommand", "script": "x", "timeoutSeconds": 2.5}])"),
        document("R", R"([{"type": "openURLs", "urls": ["a", 1]}])"),
        document("R", R"([{"type": "openApp", "bundleID": "com.example.Mail"}])"),
        document("R", R"([{"kind": "wait", "seconds": 1}])"),
        document("R", R"([5])"),
        document("R", "[]", R"({"failurePolicy": 1})"),
        document("R", "[]", R"({"emoji": 1})"),
        document("R", "[]", R"({"id": "not-a-uuid"})"),
        R"({"routines": [{"id": "6F1C2B8E-0D4A-4F7B-9C3E-1A2B3C4D5E6F", "steps": []}]})",
        R"({"routines": [{"id": "6F1C2B8E-0D4A-4F7B-9C3E-1A2B3C4D5E6F", "name": "R"}]})",
    };
    for (const std::string& text : documents) {
        DecodeRun run(text);
        EXPECT_THROW(firstRoutine(run), JsonDecodeError) << text;
    }
}

TEST(Routine, UnknownStepOutsideATolerantListFailsWithItsOwnError) {
    // The step is the root of the text, so the path is empty, and with no list around it to skip
    // it the error reaches the caller.
    DecodeRun run(R"({"type": "openFolder"})");
    try {
        decodeRoutineStep(run.reader());
        FAIL();
    } catch (const UnknownValueError& error) {
        EXPECT_EQ(error.value(), "openFolder");
        EXPECT_EQ(error.owner(), "RoutineStep");
        EXPECT_EQ(error.path(), "");
    }
}

TEST(Routine, WritesWhatItReadsBack) {
    const Routine routine{
        .id = *Uuid::fromString(routineID),
        .name = " Trabalho ",
        .emoji = "💼",
        .steps = {RoutineStep::OpenApp{{"com.example.Mail", "Mail"}},
                  RoutineStep::OpenURLs{{"https://a.example", "b.example"},
                                        AppReference{"org.example.B", "B"}},
                  RoutineStep::OpenURLs{{}, std::nullopt}, RoutineStep::RunShortcut{"Foco"},
                  RoutineStep::TypeText{"olá\n"}, RoutineStep::Wait{1.5}, RoutineStep::command("echo oi")},
        .failurePolicy = RoutineFailurePolicy::keepGoing,
    };
    const Json written = encode(routine);
    EXPECT_EQ(written["steps"][1],
              Json::parse(R"({"type": "openURLs", "urls": ["https://a.example", "b.example"],
                                                   "browserBundleID": "org.example.B", "browserName": "B"})"));
    // With no browser, both browser keys are left out rather than written as null.
    EXPECT_EQ(written["steps"][2], Json::parse(R"({"type": "openURLs", "urls": []})"));
    EXPECT_EQ(written["steps"][6],
              Json::parse(R"({"type": "runCommand", "script": "echo oi", "timeoutSeconds": 120})"));
    // Reading refuses a fractional timeout such as 2.5, so the number type written matters as well
    // as the value.
    EXPECT_TRUE(written["steps"][6]["timeoutSeconds"].is_number_integer());

    // The routine can come back equal because its values are within bounds: the wait of 1.5 and
    // the timeout of 120 are not clamped.
    DecodeRun run(Json{{"routines", Json::array({written})}}.dump());
    EXPECT_EQ(firstRoutine(run), routine);
    EXPECT_THAT(run.messages(), IsEmpty());

    // An emoji that was not set is left out, while empty steps and the default stop policy are
    // written.
    const Routine plain{.id = routine.id, .name = "R"};
    EXPECT_EQ(encode(plain), Json::parse(std::string(R"({"id": ")") + routineID +
                                         R"(", "name": "R", "steps": [], "failurePolicy": "stop"})"));
}

TEST(Routine, ValuesOutOfRangeAreWrittenUnchangedAndBoundedWhenReadBack) {
    const Routine routine{.id = *Uuid::fromString(routineID),
                          .name = "R",
                          .steps = {RoutineStep::Wait{900}, RoutineStep::RunCommand{"x", 0}}};
    const Json written = encode(routine);
    // 900 and 0 go out as given and come back as 300 and 1, the nearest bounds.
    EXPECT_EQ(written["steps"][0]["seconds"], 900.0);
    EXPECT_EQ(written["steps"][1]["timeoutSeconds"], 0);
    DecodeRun run(Json{{"routines", Json::array({written})}}.dump());
    EXPECT_EQ(firstRoutine(run).steps,
              (std::vector<RoutineStep>{RoutineStep::Wait{300}, RoutineStep::RunCommand{"x", 1}}));

    // A wait that is not a number would make the whole file unwritable; it goes out as the 0 s it reads as.
    const Routine broken{.id = routine.id, .name = "R", .steps = {RoutineStep::Wait{std::nan("")}}};
    EXPECT_TRUE(writeJsonCompact(encode(broken)).has_value());
    EXPECT_EQ(encode(broken)["steps"][0]["seconds"], 0.0);
}

TEST(Routine, DerivedValues) {
    Routine routine{.name = " \n\t "};
    {
        const std::vector<std::string> none;
        const L10n::LanguageScope portuguese(AppLanguage::portuguese, none);
        EXPECT_EQ(routine.displayName(), "Rotina sem nome");
    }
    // The Portuguese scope has ended, which makes no difference here: a name with visible text is
    // only trimmed, not replaced by a translated one.
    routine.name = "  Manhã\n";
    EXPECT_EQ(routine.displayName(), "Manhã");
    EXPECT_EQ(Routine::symbolName, "play.circle");
    EXPECT_FALSE(routine.containsCommand());
    routine.steps = {RoutineStep::TypeText{"a"}, RoutineStep::command("ls")};
    EXPECT_TRUE(routine.containsCommand());
    EXPECT_TRUE(routine.steps[1].isCommand());
    EXPECT_FALSE(routine.steps[0].isCommand());
    EXPECT_EQ(routine.steps[1].as<RoutineStep::RunCommand>()->timeoutSeconds, 120);
    EXPECT_EQ(fromRaw<RoutineFailurePolicy>("KeepGoing"), std::nullopt);
    EXPECT_EQ(rawValue(RoutineFailurePolicy::keepGoing), "keepGoing");
}

TEST(Routine, EachKindStartsFromItsBlankStep) {
    const std::vector<std::pair<RoutineStepKind, RoutineStep>> blanks = {
        {RoutineStepKind::openApp, RoutineStep::OpenApp{{"", ""}}},
        {RoutineStepKind::openURLs, RoutineStep::OpenURLs{{}, std::nullopt}},
        {RoutineStepKind::runShortcut, RoutineStep::RunShortcut{""}},
        {RoutineStepKind::typeText, RoutineStep::TypeText{""}},
        {RoutineStepKind::wait, RoutineStep::Wait{2.0}},
        {RoutineStepKind::runCommand, RoutineStep::RunCommand{"", 120}},
    };
    // Ties the table to the enum, so a new kind needs a row before the test can pass.
    ASSERT_EQ(blanks.size(), allCases<RoutineStepKind>().size());
    for (const auto& [kind, expected] : blanks) {
        EXPECT_EQ(blankStep(kind), expected) << rawValue(kind);
        EXPECT_EQ(blankStep(kind).kind(), kind);
    }
}

} // namespace
} // namespace kestrune

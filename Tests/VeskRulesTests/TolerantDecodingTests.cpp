/*
 * Checks how lists in a JSON document are read when some items are damaged, and what is written to
 * the issue log about it. A reader carries a DecodeContext, and the log attached to that context
 * collects the messages. Tolerant reading drops items of an unknown kind and lets other damage
 * fail the whole list, while skipping reading drops damaged items of either sort. Errors that do
 * not come from the data pass through both the skipping and the log.
 */
#include "VeskRules/Decoding/TolerantDecoding.hpp"

#include <gtest/gtest.h>
#include <new>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestrune {
namespace {

// A small item with a kind name: "a" and "b" are known, anything else is an unknown kind.
struct Sample {
    std::string kind;
    int count = 0;

    bool operator==(const Sample&) const = default;
};

// The kind is checked before the count is read, so an item of an unknown kind throws
// UnknownValueError whatever its count holds. A known kind with a missing count fails with
// JsonDecodeError instead, and the tests rely on that difference.
Sample decodeSample(const JsonReader& reader) {
    std::string kind = reader.string("type");
    if (kind != "a" && kind != "b") {
        throw UnknownValueError::at(reader, kind, "Sample");
    }
    return {kind, reader.integer<int>("count")};
}

Json parsed(std::string_view text) {
    return parseJson(text).value();
}

// Pairs a context with its own log, attached on construction, so readers built on the context
// record here. A new run for each test or case keeps messages from mixing.
struct DecodingRun {
    DecodeContext context;
    DecodingIssueLog log;
    DecodingRun() { log.attach(context); }
};

TEST(UnknownValueErrorTest, DescribesItselfWithTheCodingPath) {
    // An empty path leaves out the parentheses as well.
    EXPECT_EQ(UnknownValueError("x", "Action", "").description(), "Tipo desconhecido “x” em Action.");
    EXPECT_EQ(UnknownValueError("x", "Action", "profiles.item 0.keys.f5").description(),
              "Tipo desconhecido “x” em Action (profiles.item 0.keys.f5).");
    // The damaged item is element 0 of element 2, so zero-based indexes give the path "item 2.item
    // 0". The two empty arrays only move the position.
    const Json document = parsed(R"([[], [], [{"type": "zz", "count": 1}]])");
    DecodingRun run;
    const JsonReader root(document, run.context);
    const JsonReader third = root.item(2);
    const UnknownValueError error = UnknownValueError::at(third.item(0), "zz", "Sample");
    EXPECT_EQ(error.path(), "item 2.item 0");
    EXPECT_STREQ(error.what(), "Tipo desconhecido “zz” em Sample (item 2.item 0).");
}

TEST(DecodingIssueLogTest, RecordsInOrderAndOnlyWhenAttached) {
    const Json document = parsed("{}");
    DecodingRun run;
    const JsonReader reader(document, run.context);
    DecodingIssueLog::record("primeira", reader);
    DecodingIssueLog::record("segunda", reader);
    EXPECT_EQ(run.log.messages(), (std::vector<std::string>{"primeira", "segunda"}));

    // Without an attached log the message is dropped silently, so decoding code can record without
    // checking for a log first.
    DecodeContext bare;
    EXPECT_NO_THROW(DecodingIssueLog::record("perdida", JsonReader(document, bare)));

    DecodingIssueLog replacement;
    // The reader was made before this attach, yet its next message goes to the new log. The log is
    // looked up through the context at the time of recording, and the old one keeps its two
    // messages.
    replacement.attach(run.context);
    DecodingIssueLog::record("terceira", reader);
    EXPECT_EQ(replacement.messages(), std::vector<std::string>{"terceira"});
    EXPECT_EQ(run.log.messages().size(), 2U);
}

TEST(TolerantDecodingTest, BareTypeNamesDropNamespaces) {
    EXPECT_EQ(bareTypeName<Sample>(), "Sample");
    EXPECT_EQ(bareTypeName<UnknownValueError>(), "UnknownValueError");
    EXPECT_EQ(bareTypeName<int>(), "int");
}

TEST(TolerantDecodingTest, TolerantItemsDropOnlyUnknownKinds) {
    DecodingRun run;
    const Json unknownKind = parsed(R"({"items": [{"type": "a", "count": 1}, {"type": "later", "count": 2},
                                                 {"type": "b", "count": 3}]})");
    const JsonReader root(unknownKind, run.context);
    // The good items keep their order, and the message gives the position in the input: "later" is
    // item 1 although it has no place in the result.
    const auto values = decodeTolerantItems(root.member("items"), decodeSample);
    EXPECT_EQ(values, (std::vector<Sample>{{"a", 1}, {"b", 3}}));
    EXPECT_EQ(run.log.messages(),
              std::vector<std::string>{"Tipo desconhecido “later” em Sample (items.item 1)."});

    const Json missingField =
        parsed(R"([{"type": "a", "count": 1}, {"type": "b"}, {"type": "b", "count": 3}])");
    // One known kind without its count costs the whole list, including the good items around it.
    EXPECT_THROW(decodeTolerantItems(JsonReader(missingField, run.context), decodeSample), JsonDecodeError);
}

TEST(TolerantDecodingTest, SkippableItemsDropAnyDamageWithTheTypeName) {
    DecodingRun run;
    const Json document = parsed(R"({"list": [{"type": "a", "count": 1}, {"type": "b", "count": "two"},
                                              {"type": "b", "count": 3}, {"type": "new", "count": 4}]})");
    // Item 1 has text for its count and item 3 has an unknown kind. Both give the same general
    // sentence, once per item, with the type name but no path.
    const auto values =
        decodeSkippingBadItems(JsonReader(document, run.context), "list", "faixas de horário", decodeSample);
    EXPECT_EQ(values, (std::vector<Sample>{{"a", 1}, {"b", 3}}));
    EXPECT_EQ(run.log.messages(),
              (std::vector<std::string>{"Ignorei um item que não consegui ler (Sample).",
                                        "Ignorei um item que não consegui ler (Sample)."}));
}

TEST(TolerantDecodingTest, FailuresOtherThanDamagedDataAreNotSkipped) {
    const Json document = parsed(R"({"list": [{"type": "a", "count": 1}]})");
    DecodingRun run;
    const JsonReader root(document, run.context);
    // The return type must be written out: a lambda that only throws would otherwise be deduced to
    // return void, not Sample.
    const auto outOfMemory = [](const JsonReader&) -> Sample { throw std::bad_alloc(); };
    const auto libraryFailure = [](const JsonReader&) -> Sample { throw std::runtime_error("ICU failed"); };
    EXPECT_THROW(decodeSkippingBadItems(root, "list", "faixas", outOfMemory), std::bad_alloc);
    EXPECT_THROW(decodeSkippingBadItems(root, "list", "faixas", libraryFailure), std::runtime_error);
    // The item itself is valid, so a logged message would wrongly blame the document for a failure
    // of the program.
    EXPECT_TRUE(run.log.messages().empty());
}

TEST(TolerantDecodingTest, SkippingBadItemsReadsAWrongShapeAsEmpty) {
    struct Case {
        const char* document;
        std::vector<std::string> expected;
    };
    const std::string wholeList =
        "A lista de esquemas de cores está num formato que não entendi; ignorei tudo.";
    // A missing key and an empty array are normal and stay silent. An explicit null counts as a
    // wrong shape, not as a missing key, and gets one message for the whole list.
    const Case cases[] = {
        {R"({})", {}},
        {R"({"list": []})", {}},
        {R"({"list": 3})", {wholeList}},
        {R"({"list": {"type": "a", "count": 1}})", {wholeList}},
        {R"({"list": null})", {wholeList}},
    };
    for (const Case& c : cases) {
        DecodingRun run;
        const Json document = parsed(c.document);
        // The label passed here is the wording that appears in the whole-list message.
        const auto values = decodeSkippingBadItems(JsonReader(document, run.context), "list",
                                                   "esquemas de cores", decodeSample);
        EXPECT_TRUE(values.empty()) << c.document;
        EXPECT_EQ(run.log.messages(), c.expected) << c.document;
    }
}

} // namespace
} // namespace kestrune

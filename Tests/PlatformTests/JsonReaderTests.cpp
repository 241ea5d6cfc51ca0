#include "Platform/Json/JsonReader.hpp"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>

namespace kestrune {
namespace {

Json parsed(std::string_view text) {
    auto tree = parseJson(text);
    EXPECT_TRUE(tree.has_value()) << text << ": " << (tree ? "" : tree.error().message);
    return tree ? std::move(*tree) : Json();
}

// Runs `read` on the reader of `text` and returns the error it throws.
std::optional<JsonDecodeError> decodeError(std::string_view text,
                                           const std::function<void(const JsonReader&)>& read) {
    const Json tree = parsed(text);
    DecodeContext context;
    try {
        read(JsonReader(tree, context));
    } catch (const JsonDecodeError& error) {
        return error;
    }
    return std::nullopt;
}

TEST(JsonReader, PathsNameKeysAndListPositions) {
    const Json tree = parsed(R"({"profiles": [{"keys": {"f5": 1}}], "grid": [[0], [1], [[2]]]})");
    DecodeContext context;
    const JsonReader root(tree, context);
    EXPECT_EQ(root.pathText(), "");
    const JsonReader profiles = root.member("profiles");
    const JsonReader profile = profiles.item(0);
    const JsonReader keys = profile.member("keys");
    EXPECT_EQ(keys.member("f5").pathText(), "profiles.item 0.keys.f5");

    const JsonReader grid = root.member("grid");
    const JsonReader third = grid.item(2);
    EXPECT_EQ(third.item(0).pathText(), "grid.item 2.item 0");

    const Json list = parsed("[[], [], [7]]");
    const JsonReader listRoot(list, context);
    const JsonReader listItem = listRoot.item(2);
    EXPECT_EQ(listItem.item(0).pathText(), "item 2.item 0");

    // An empty key is a key, not a list position.
    const Json emptyKey = parsed(R"({"": {"a": 1}})");
    const JsonReader emptyKeyRoot(emptyKey, context);
    const JsonReader unnamed = emptyKeyRoot.member("");
    EXPECT_EQ(unnamed.member("a").pathText(), ".a");
}

// A child refers to its parent, so making one from a temporary parent does not compile.
template <class Reader>
concept GivesMembers = requires(Reader&& reader) { static_cast<Reader&&>(reader).member("a"); };
template <class Reader>
concept GivesItems = requires(Reader&& reader) { static_cast<Reader&&>(reader).item(0); };
template <class Reader>
concept GivesOptionalMembers =
    requires(Reader&& reader) { static_cast<Reader&&>(reader).optionalMember("a"); };
static_assert(GivesMembers<const JsonReader&> && GivesItems<const JsonReader&> &&
              GivesOptionalMembers<const JsonReader&>);
static_assert(!GivesMembers<JsonReader> && !GivesItems<JsonReader> && !GivesOptionalMembers<JsonReader>);

TEST(JsonReader, ErrorsSayWhatAndWhere) {
    const auto error = decodeError(R"({"profiles": [{"name": 5}]})", [](const JsonReader& root) {
        const JsonReader profiles = root.member("profiles");
        (void)profiles.item(0).string("name");
    });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), JsonDecodeError::Kind::typeMismatch);
    EXPECT_EQ(error->path(), "profiles.item 0.name");
    EXPECT_STREQ(error->what(), "Expected a string but found a number (at profiles.item 0.name).");

    const auto atTop = decodeError("[]", [](const JsonReader& root) { (void)root.member("a"); });
    ASSERT_TRUE(atTop);
    EXPECT_STREQ(atTop->what(), "Expected an object but found a list.");

    const auto custom = decodeError(R"({"color": "#12"})", [](const JsonReader& root) {
        root.member("color").fail("The colour must have six hexadecimal digits.");
    });
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->kind(), JsonDecodeError::Kind::dataCorrupted);
    EXPECT_STREQ(custom->what(), "The colour must have six hexadecimal digits (at color).");
}

TEST(JsonReader, ScalarsMustHaveExactlyTheirJsonType) {
    struct Case {
        const char* json;
        std::function<void(const JsonReader&)> read;
        const char* message;
    };
    const Case cases[] = {
        {"true", [](const JsonReader& r) { (void)r.integer<int>(); },
         "Expected a whole number but found a boolean."},
        {"1", [](const JsonReader& r) { (void)r.boolean(); }, "Expected a boolean but found a number."},
        {R"("1")", [](const JsonReader& r) { (void)r.number(); }, "Expected a number but found a string."},
        {R"("1")", [](const JsonReader& r) { (void)r.integer<int>(); },
         "Expected a whole number but found a string."},
        {"1", [](const JsonReader& r) { (void)r.string(); }, "Expected a string but found a number."},
        {"null", [](const JsonReader& r) { (void)r.string(); }, "Expected a string but found null."},
        {"{}", [](const JsonReader& r) { (void)r.size(); }, "Expected a list but found an object."},
        {"[]", [](const JsonReader& r) { (void)r.keys(); }, "Expected an object but found a list."},
        {"false", [](const JsonReader& r) { (void)r.integer<bool>(); }, nullptr},
    };
    for (const Case& testCase : cases) {
        const auto error = decodeError(testCase.json, testCase.read);
        if (testCase.message == nullptr) {
            EXPECT_FALSE(error) << testCase.json;
            continue;
        }
        ASSERT_TRUE(error) << testCase.json;
        EXPECT_EQ(error->kind(), JsonDecodeError::Kind::typeMismatch) << testCase.json;
        EXPECT_STREQ(error->what(), testCase.message) << testCase.json;
    }
}

template <class I> std::optional<I> readInteger(std::string_view json) {
    const Json tree = parsed(json);
    DecodeContext context;
    try {
        return JsonReader(tree, context).integer<I>();
    } catch (const JsonDecodeError& error) {
        EXPECT_EQ(error.kind(), JsonDecodeError::Kind::dataCorrupted) << json;
        return std::nullopt;
    }
}

TEST(JsonReader, IntegersAreWholeAndInRange) {
    EXPECT_EQ(readInteger<std::uint16_t>("65535"), 65535);
    EXPECT_EQ(readInteger<std::uint16_t>("70000"), std::nullopt);
    EXPECT_EQ(readInteger<std::uint16_t>("-1"), std::nullopt);
    EXPECT_EQ(readInteger<std::uint16_t>("3.0"), 3);
    EXPECT_EQ(readInteger<std::uint16_t>("-0.0"), 0);
    EXPECT_EQ(readInteger<std::uint16_t>("3.5"), std::nullopt);
    EXPECT_EQ(readInteger<std::int8_t>("-128"), -128);
    EXPECT_EQ(readInteger<std::int8_t>("-129"), std::nullopt);
    EXPECT_EQ(readInteger<std::int8_t>("-2.0"), -2);
    EXPECT_EQ(readInteger<std::int64_t>("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(readInteger<std::int64_t>("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(readInteger<std::int64_t>("9223372036854775808"), std::nullopt);
    EXPECT_EQ(readInteger<std::uint64_t>("18446744073709551615"), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(readInteger<std::uint64_t>("18446744073709551616"), std::nullopt); // read as a float
    EXPECT_EQ(readInteger<std::int64_t>("1e300"), std::nullopt);
    EXPECT_EQ(readInteger<std::int64_t>("-1e300"), std::nullopt);
    EXPECT_EQ(readInteger<int>("1e3"), 1000);

    const auto error = decodeError("70000", [](const JsonReader& r) { (void)r.integer<std::uint16_t>(); });
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->what(), "Expected a whole number from 0 to 65535 but found 70000.");
}

TEST(JsonReader, MissingAndNullMembers) {
    const Json tree = parsed(R"({"name": "Ana", "nothing": null, "count": 2})");
    DecodeContext context;
    const JsonReader root(tree, context);

    EXPECT_TRUE(root.contains("nothing"));
    EXPECT_FALSE(root.contains("absent"));
    EXPECT_EQ(root.optionalString("name"), "Ana");
    EXPECT_EQ(root.optionalString("nothing"), std::nullopt);
    EXPECT_EQ(root.optionalString("absent"), std::nullopt);
    EXPECT_EQ(root.optionalInteger<int>("count"), 2);
    EXPECT_FALSE(root.optionalMember("nothing").has_value());

    try {
        (void)root.member("absent");
        FAIL();
    } catch (const JsonDecodeError& error) {
        EXPECT_EQ(error.kind(), JsonDecodeError::Kind::keyNotFound);
        EXPECT_STREQ(error.what(), "No value for the key \"absent\".");
    }
    try {
        (void)root.member("nothing");
        FAIL();
    } catch (const JsonDecodeError& error) {
        EXPECT_EQ(error.kind(), JsonDecodeError::Kind::valueNotFound);
        EXPECT_STREQ(error.what(), "Expected a value but found null (at nothing).");
    }
    // A present member of the wrong type is a mismatch even when optional.
    EXPECT_THROW((void)root.optionalBoolean("name"), JsonDecodeError);
}

TEST(JsonReader, ListsAndKeys) {
    const Json tree = parsed(R"({"b": [1, 2], "a": true, "c": null})");
    DecodeContext context;
    const JsonReader root(tree, context);
    EXPECT_EQ(root.keys(), (std::vector<std::string_view>{"a", "b", "c"}));
    const JsonReader list = root.member("b");
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(list.item(1).integer<int>(), 2);
    try {
        (void)list.item(2);
        FAIL();
    } catch (const JsonDecodeError& error) {
        EXPECT_EQ(error.kind(), JsonDecodeError::Kind::valueNotFound);
        EXPECT_STREQ(error.what(), "Expected an item at position 2 but the list has 2 items (at b).");
    }
}

TEST(ParseJson, RefusesDamagedText) {
    struct Case {
        std::string text;
        std::string messageStart;
    };
    const Case cases[] = {
        {"{\"name\": \"caf\xC3\"}", "The text is not valid UTF-8."},
        {"[1]\xFF", "The text is not valid UTF-8."},
        {R"(["\ud800"])", "The text is not valid JSON: parse error"},
        {"[1, 2", "The text is not valid JSON: parse error"},
        {"[1] 2", "The text is not valid JSON: parse error"},
        {std::string("123\0", 4), "The text is not valid JSON: parse error"},
        {std::string("{}\0{", 4), "The text is not valid JSON: parse error"},
        {"", "The text is not valid JSON: parse error"},
        {"[1e400]", "The text is not valid JSON: number overflow"},
        {"[NaN]", "The text is not valid JSON: parse error"},
    };
    for (const Case& testCase : cases) {
        const auto result = parseJson(testCase.text);
        ASSERT_FALSE(result.has_value()) << testCase.text;
        EXPECT_TRUE(result.error().message.starts_with(testCase.messageStart))
            << testCase.text << " gave: " << result.error().message;
    }
}

TEST(ParseJson, RefusesDeepNestingWithoutRecursing) {
    const std::string deep(100000, '[');
    const auto result = parseJson(deep);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().message, "The JSON nests deeper than 256 levels (at byte 256).");

    EXPECT_FALSE(parseJson(std::string(100000, '{')).has_value());

    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(parseJson(nested(3), 3).has_value());
    EXPECT_FALSE(parseJson(nested(4), 3).has_value());
    EXPECT_TRUE(parseJson(nested(defaultJsonMaxDepth)).has_value());

    // Brackets inside strings, escaped quotes included, are text.
    EXPECT_TRUE(parseJson(R"(["[[[[\"{{{{"])", 1).has_value());
}

TEST(ParseJson, ReadsLargeDocumentsAndKeepsTheLastOfRepeatedKeys) {
    const std::string large = "[\"" + std::string(4 << 20, 'x') + "\"]";
    const auto result = parseJson(large);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ((*result)[0].get_ref<const std::string&>().size(), std::size_t{4 << 20});

    EXPECT_EQ(parsed(R"({"a": 1, "a": 2})"), Json({{"a", 2}}));
}

TEST(WriteJson, PrettyOutputIsSortedAndIndentedWithoutTrailingNewline) {
    const Json tree = parsed(R"({"zeta": [1, "é"], "alpha": {"b": true, "a": null}})");
    EXPECT_EQ(writeJsonPretty(tree), "{\n"
                                     "  \"alpha\": {\n"
                                     "    \"a\": null,\n"
                                     "    \"b\": true\n"
                                     "  },\n"
                                     "  \"zeta\": [\n"
                                     "    1,\n"
                                     "    \"é\"\n"
                                     "  ]\n"
                                     "}");
    EXPECT_EQ(writeJsonCompact(tree), R"({"alpha":{"a":null,"b":true},"zeta":[1,"é"]})");
}

TEST(WriteJson, RefusesNonFiniteNumbersAndInvalidText) {
    for (const double bad :
         {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        Json tree = {{"profiles", Json::array({Json::object({{"weight", bad}})})}};
        for (const auto& written : {writeJsonPretty(tree), writeJsonCompact(tree)}) {
            ASSERT_FALSE(written.has_value());
            EXPECT_EQ(
                written.error().message,
                "Cannot write a number that is not finite (NaN or infinity) (at profiles.item 0.weight).");
        }
    }
    const Json badText = {{"name", "caf\xC3"}};
    ASSERT_FALSE(writeJsonPretty(badText).has_value());
    EXPECT_TRUE(writeJsonCompact(badText).error().message.starts_with("Cannot write the JSON: "));
}

} // namespace
} // namespace kestrune

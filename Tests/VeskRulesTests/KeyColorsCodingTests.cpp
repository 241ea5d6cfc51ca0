/*
 * Covers reading and writing two colour maps, one keyed by key controls and one by the remaining
 * board keys. Decoding is tolerant: a bad entry is dropped with a sentence in the log, a map of
 * the wrong shape becomes empty with a single sentence, and an absent or null map is empty without
 * one. The log just observes, so the decoded maps are the same when none is attached.
 */
#include "DecodingFixture.hpp"
#include "VeskRules/KeyLights/KeyColorsCoding.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using testing::DecodeRun;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

const KeyColor orange{0xFF, 0x8A, 0x1F};

TEST(KeyColorsCoding, KeepsGoodEntriesAndDropsEachBadOneWithItsSentence) {
    // "F1" fails because names are matched with their case, and "esc" because it is a board key
    // without a control. A null entry is reported as not being text, unlike a null map, which
    // passes silently. "000000" is accepted without its hash.
    DecodeRun run(R"({"colors": {
        "f1": "#ff8a1f", "F1": "#FFFFFF", "f2": 5, "f3": "#12345", "f4": null, "knobPress": "000000",
        "esc": "#FFFFFF"
    }})");
    const KeyColorMap colors = decodeKeyColorMap(run.reader(), "colors", "Profile");
    EXPECT_EQ(colors, (KeyColorMap{{KeyControl::f1, orange}, {KeyControl::knobPress, KeyColor::black}}));
    // The order of the sentences is left open here, so the match ignores it.
    EXPECT_THAT(run.messages(),
                UnorderedElementsAre("Cor para uma tecla desconhecida “F1” em Profile.",
                                     "Cor inválida “(não é texto)” para a tecla f2 em Profile.",
                                     "Cor inválida “#12345” para a tecla f3 em Profile.",
                                     "Cor inválida “(não é texto)” para a tecla f4 em Profile.",
                                     "Cor para uma tecla desconhecida “esc” em Profile."));
}

TEST(KeyColorsCoding, MapOfTheWrongShapeIsEmptyWithOneSentenceNamingTheOwner) {
    for (const char* value : {"[]", R"("#FFFFFF")", "3", "true"}) {
        DecodeRun run(std::string(R"({"colors": )") + value + "}");
        EXPECT_THAT(decodeKeyColorMap(run.reader(), "colors", "KeyLightScheme"), IsEmpty()) << value;
        // The third argument of the decoder appears in the sentence as the owner of the colours
        // and has no effect on what is decoded.
        EXPECT_THAT(
            run.messages(),
            ElementsAre(
                "As cores das teclas (KeyLightScheme) estão num formato que não entendi; ignorei todas."))
            << value;
    }
}

TEST(KeyColorsCoding, AbsentOrNullMapIsEmptySilently) {
    for (const char* text : {"{}", R"({"colors": null})"}) {
        DecodeRun run(text);
        EXPECT_THAT(decodeKeyColorMap(run.reader(), "colors", "Preset"), IsEmpty());
        EXPECT_THAT(decodeBoardColorMap(run.reader(), "colors"), IsEmpty());
        EXPECT_THAT(run.messages(), IsEmpty()) << text;
    }
}

TEST(KeyColorsCoding, BoardMapKeepsOnlyKeysThatAreNoControl) {
    // f1 and knobPress carry good colours but are controls, whose colours belong in the other map.
    // "space" and "q" have bad values instead. The sentence is the same in both situations, so it
    // names the key and not the cause.
    DecodeRun run(R"({"boardColors": {
        "esc": "#FF8A1F", "f1": "#FF8A1F", "knobPress": "#FF8A1F", "Esc": "#FF8A1F", "space": "nope", "q": 1
    }})");
    const BoardColorMap colors = decodeBoardColorMap(run.reader(), "boardColors");
    EXPECT_EQ(colors, (BoardColorMap{{LightKey::esc, orange}}));
    EXPECT_THAT(run.messages(),
                UnorderedElementsAre("Cor ignorada para a tecla “f1”.",
                                     "Cor ignorada para a tecla “knobPress”.",
                                     "Cor ignorada para a tecla “Esc”.", "Cor ignorada para a tecla “space”.",
                                     "Cor ignorada para a tecla “q”."));
}

TEST(KeyColorsCoding, BoardMapOfTheWrongShapeIsEmptyWithOneSentence) {
    DecodeRun run(R"({"boardColors": ["esc"]})");
    EXPECT_THAT(decodeBoardColorMap(run.reader(), "boardColors"), IsEmpty());
    EXPECT_THAT(run.messages(),
                ElementsAre("As cores das outras teclas estão num formato que não entendi; ignorei todas."));
}

TEST(KeyColorsCoding, WithoutALogTheMapsComeOutTheSame) {
    // Both maps contain an entry that has to be dropped, f2 for its value and f1 for its name, so
    // the decoder reaches its reporting step with nobody listening.
    const Json tree = Json::parse(
        R"({"colors": {"f1": "#FF8A1F", "f2": 5}, "board": {"esc": "#FF8A1F", "f1": "#000000"}})");
    DecodeContext context; // no log attached
    const JsonReader reader(tree, context);
    EXPECT_EQ(decodeKeyColorMap(reader, "colors", "Profile"), (KeyColorMap{{KeyControl::f1, orange}}));
    EXPECT_EQ(decodeBoardColorMap(reader, "board"), (BoardColorMap{{LightKey::esc, orange}}));
}

TEST(KeyColorsCoding, WrittenMapsReadBackEqual) {
    const KeyColorMap controls{{KeyControl::pageUp, orange}, {KeyControl::knobPress, KeyColor::white}};
    const BoardColorMap board{{LightKey::leftShift, KeyColor::spotifyGreen}};
    EXPECT_EQ(encode(controls), Json::parse(R"({"pageUp": "#FF8A1F", "knobPress": "#FFFFFF"})"));
    // An empty map is written as {} and not as null.
    EXPECT_EQ(encode(KeyColorMap{}), Json::object());

    // Dumping to text and parsing again takes the maps through the full file form, not just
    // through the tree in memory.
    DecodeRun run(Json{{"colors", encode(controls)}, {"board", encode(board)}}.dump());
    EXPECT_EQ(decodeKeyColorMap(run.reader(), "colors", "Profile"), controls);
    EXPECT_EQ(decodeBoardColorMap(run.reader(), "board"), board);
    EXPECT_THAT(run.messages(), IsEmpty());
}

} // namespace
} // namespace kestrune

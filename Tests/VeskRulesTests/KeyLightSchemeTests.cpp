/*
 * Pins how a key light scheme is repaired, read and written. Scheme texts built by schemeWith go
 * through a DecodeRun, and each test compares the decoded value with the Portuguese messages the
 * run gathered. A bad identifier throws, while a bad name, brightness or other-keys value falls
 * back by itself and leaves the rest of the scheme readable.
 */
#include "DecodingFixture.hpp"
#include "VeskRules/KeyLights/KeyLightScheme.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using testing::DecodeRun;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const Uuid schemeID = *Uuid::fromString("0A1B2C3D-4E5F-4061-8273-9485A6B7C8D9");

// Adds the comma only when there are members, because JSON allows no trailing one; an empty
// argument gives an object that holds just the id.
std::string schemeWith(std::string_view members) {
    return std::string(R"({"id": "0A1B2C3D-4E5F-4061-8273-9485A6B7C8D9")") + (members.empty() ? "" : ", ") +
           std::string(members) + "}";
}

TEST(KeyLightScheme, NamesAreTrimmedCutAndNeverEmpty) {
    const std::string fortyFive(45, 'a');
    // Trimming comes before the cut. Without its outer spaces this is 39 + 1 + 4 = 44 characters,
    // and the cut at 40 ends on the inner space, which stays because nothing trims again.
    const std::string cutAfterSpace = "  " + std::string(39, 'b') + " cdef  ";
    struct Case {
        std::string name;
        std::string expected;
    };
    // The limit counts whole visible characters, not bytes or code points. The thumb with its skin
    // tone is two code points but one character: after 39 letters it fits as the 40th, after 40 it
    // is dropped whole.
    const Case cases[] = {
        {" \n\t ", "Esquema"},
        {"", "Esquema"},
        {"  Noite  ", "Noite"},
        {fortyFive, std::string(40, 'a')},
        {cutAfterSpace, std::string(39, 'b') + " "},
        {std::string(40, 'c') + "👍🏽", std::string(40, 'c')},
        {std::string(39, 'c') + "👍🏽x", std::string(39, 'c') + "👍🏽"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyLightScheme::cleaned(c.name), c.expected) << c.name;
    }
}

TEST(KeyLightScheme, ConstructorCleansAndClamps) {
    EXPECT_EQ(KeyLightScheme(schemeID, "", {}, std::nullopt, 12).brightness, 9);
    EXPECT_EQ(KeyLightScheme(schemeID, "", {}, std::nullopt, -3).brightness, 0);
    // No brightness stays distinct from 0, which is a level of its own.
    EXPECT_EQ(KeyLightScheme(schemeID, "").brightness, std::nullopt);
    EXPECT_EQ(KeyLightScheme(schemeID, "  ").name, "Esquema");
    EXPECT_NE(KeyLightScheme(schemeID, "A"), KeyLightScheme(Uuid(), "A"));
}

TEST(KeyLightScheme, ReadsEveryMemberOnItsOwn) {
    DecodeRun run(schemeWith(
        R"("name": " Foco ", "colors": {"f1": "#FF0000", "x": "#00FF00"}, "otherKeys": "off", "brightness": 4)"));
    const KeyLightScheme scheme = decodeKeyLightScheme(run.reader());
    EXPECT_EQ(scheme,
              KeyLightScheme(schemeID, "Foco", {{KeyControl::f1, {0xFF, 0, 0}}}, OtherKeysLight::off, 4));
    // Only the unknown key is lost: “x” costs one message, and f1 keeps its red.
    EXPECT_THAT(run.messages(), ElementsAre("Cor para uma tecla desconhecida “x” em KeyLightScheme."));
}

TEST(KeyLightScheme, UnusableNameBecomesTheDefaultSilently) {
    for (const char* members : {"", R"("name": null)", R"("name": 7)", R"("name": " \n ")"}) {
        DecodeRun run(schemeWith(members));
        EXPECT_EQ(decodeKeyLightScheme(run.reader()).name, "Esquema") << members;
        EXPECT_THAT(run.messages(), IsEmpty()) << members;
    }
}

TEST(KeyLightScheme, BadOtherKeysIsDroppedWithItsSentence) {
    // Raw values are case-sensitive, and an explicit null is reported like any other bad value,
    // whereas a missing member gives no message.
    for (const char* value : {R"("OFF")", R"("dark")", "null", "1"}) {
        DecodeRun run(schemeWith(std::string(R"("name": "A", "otherKeys": )") + value));
        EXPECT_EQ(decodeKeyLightScheme(run.reader()).otherKeys, std::nullopt) << value;
        EXPECT_THAT(
            run.messages(),
            ElementsAre("Luz das outras teclas desconhecida num esquema de cores; usei a da configuração."))
            << value;
    }
}

TEST(KeyLightScheme, BadBrightnessIsDroppedNotClamped) {
    // Unlike the constructor, which turns 12 into 9, decoding drops the value. 10 is the first
    // integer past the range, 4.5 lies inside it but is no integer, and "4" is text.
    for (const char* value : {"12", "-1", "10", "4.5", "null", R"("4")", "true", "1e30"}) {
        DecodeRun run(schemeWith(std::string(R"("name": "A", "brightness": )") + value));
        EXPECT_EQ(decodeKeyLightScheme(run.reader()).brightness, std::nullopt) << value;
        EXPECT_THAT(run.messages(),
                    ElementsAre("Brilho fora de 0 a 9 num esquema de cores; deixei o brilho do teclado."))
            << value;
    }
    DecodeRun edge(schemeWith(R"("brightness": 9)"));
    EXPECT_EQ(decodeKeyLightScheme(edge.reader()).brightness, 9);
}

TEST(KeyLightScheme, MissingOrMalformedIdFailsTheScheme) {
    for (const char* text : {R"({"name": "A"})", R"({"id": "not-a-uuid"})", R"({"id": 3})"}) {
        DecodeRun run(text);
        EXPECT_THROW(decodeKeyLightScheme(run.reader()), JsonDecodeError) << text;
    }
}

TEST(KeyLightScheme, WritesOptionalMembersOnlyWhenPresent) {
    const KeyLightScheme plain(schemeID, "Noite");
    const Json written = encode(plain);
    // The colours are written even when empty, but absent optionals are left out; written as null
    // they would bring messages on the next read.
    EXPECT_EQ(written, Json::parse(schemeWith(R"("name": "Noite", "colors": {})")));

    DecodeRun run(written.dump());
    EXPECT_EQ(decodeKeyLightScheme(run.reader()), plain);

    // Brightness 0 must survive the round trip, so presence can't be tested by truth value.
    const KeyLightScheme full(schemeID, "Dia", {{KeyControl::end, KeyColor::white}}, OtherKeysLight::keep, 0);
    DecodeRun fullRun(encode(full).dump());
    EXPECT_EQ(decodeKeyLightScheme(fullRun.reader()), full);
    EXPECT_THAT(fullRun.messages(), IsEmpty());
}

} // namespace
} // namespace kestrune

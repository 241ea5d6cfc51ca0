/*
 * Decodes the light setting of the other keys from small JSON documents and checks that whatever
 * can't be used falls back to keep, with a message only for a text that isn't recognised.
 */
#include "DecodingFixture.hpp"
#include "VeskRules/KeyLights/OtherKeysLight.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using testing::DecodeRun;

TEST(OtherKeysLight, DecodeNeverFailsAndNamesOnlyUnknownTexts) {
    struct Case {
        const char* document;
        OtherKeysLight value;
        std::vector<std::string> messages;
    };
    // A missing key, a null and a number fall back silently. The match is case-sensitive, so "Off"
    // is an unknown text: it gives keep, and the message quotes it as written.
    const Case cases[] = {
        {"{}", OtherKeysLight::keep, {}},
        {R"({"otherKeysLight": "off"})", OtherKeysLight::off, {}},
        {R"({"otherKeysLight": "keep"})", OtherKeysLight::keep, {}},
        {R"({"otherKeysLight": null})", OtherKeysLight::keep, {}},
        {R"({"otherKeysLight": 1})", OtherKeysLight::keep, {}},
        {R"({"otherKeysLight": "Off"})",
         OtherKeysLight::keep,
         {"Valor desconhecido “Off” para a luz das outras teclas; mantive as teclas como estão."}},
        {R"({"otherKeysLight": ""})",
         OtherKeysLight::keep,
         {"Valor desconhecido “” para a luz das outras teclas; mantive as teclas como estão."}},
    };
    for (const Case& c : cases) {
        // Each case decodes in a run of its own, so messages from one can't show up in the next.
        DecodeRun run(c.document);
        EXPECT_EQ(decodeOtherKeysLight(run.reader(), "otherKeysLight"), c.value) << c.document;
        EXPECT_EQ(run.messages(), c.messages) << c.document;
    }
    EXPECT_EQ(encode(OtherKeysLight::off), Json("off"));
}

} // namespace
} // namespace kestrune

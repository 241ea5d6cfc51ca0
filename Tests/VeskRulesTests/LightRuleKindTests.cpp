/*
 * Checks the order in which the two kinds of light rule, app and schedule, take precedence. An
 * order counts as valid when it names both kinds once, and anything else is replaced as a whole by
 * the default, app first. The same rule is tested at three levels: reading a list of names,
 * repairing an order already in memory, and decoding a JSON member, which also records a message
 * saying why the default was taken.
 */
#include "DecodingFixture.hpp"
#include "VeskRules/KeyLights/LightRuleKind.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using testing::DecodeRun;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const LightRuleOrder appFirst{LightRuleKind::app, LightRuleKind::schedule};
const LightRuleOrder scheduleFirst{LightRuleKind::schedule, LightRuleKind::app};

TEST(LightRuleKind, ReadingTakesOnlyTwoDifferentKnownNames) {
    // The flag tells a default that was really written from one put in as a replacement, since
    // both give the same order.
    EXPECT_EQ(readLightRuleOrder(std::vector<std::string>{"schedule", "app"}),
              (LightRuleOrderReading{scheduleFirst, true}));
    EXPECT_EQ(readLightRuleOrder(std::vector<std::string>{"app", "schedule"}),
              (LightRuleOrderReading{appFirst, true}));
    // A half-good list is not completed: {"app", "calendar"} loses its known name as well and is
    // reported as irregular. Names are case-sensitive, and a third entry spoils the list even when
    // the first two would do.
    const std::vector<std::string> irregular[] = {
        {"app"}, {}, {"app", "app"}, {"app", "schedule", "app"}, {"app", "calendar"}, {"App", "schedule"},
    };
    for (const auto& texts : irregular) {
        EXPECT_EQ(readLightRuleOrder(texts), (LightRuleOrderReading{appFirst, false})) << texts.size();
    }
}

TEST(LightRuleKind, EffectiveOrderFallsBackToTheDefault) {
    // The lone schedule shows that the fallback is the fixed default and not the given kind with
    // the missing one appended, which would put schedule first.
    EXPECT_EQ(effectiveLightRuleOrder({LightRuleKind::schedule}), appFirst);
    EXPECT_EQ(effectiveLightRuleOrder({LightRuleKind::app, LightRuleKind::app}), appFirst);
    EXPECT_EQ(effectiveLightRuleOrder({}), appFirst);
    EXPECT_EQ(effectiveLightRuleOrder(scheduleFirst), scheduleFirst);
    EXPECT_EQ(defaultLightRuleOrder(), appFirst);
    EXPECT_FALSE(isValidLightRuleOrder({LightRuleKind::app}));
    EXPECT_TRUE(isValidLightRuleOrder(scheduleFirst));
}

TEST(LightRuleKind, DecodeOrderRecordsWhyItTookTheDefault) {
    struct Case {
        const char* document;
        LightRuleOrder order;
        std::vector<std::string> messages;
    };
    const std::string unreadable =
        "Ordem das regras de luz ilegível; usei a ordem padrão (app, depois horário).";
    const std::string irregular =
        "Ordem das regras de luz com nome desconhecido, repetido ou faltando; usei a ordem padrão.";
    // A missing member is normal and stays silent. A null, a non-array or an array holding a
    // non-string is unreadable, while an array of strings that does not name both kinds once is
    // irregular.
    const Case cases[] = {
        {"{}", appFirst, {}},
        {R"({"keyLightPrecedence": ["schedule", "app"]})", scheduleFirst, {}},
        {R"({"keyLightPrecedence": "schedule"})", appFirst, {unreadable}},
        {R"({"keyLightPrecedence": ["schedule", 1]})", appFirst, {unreadable}},
        {R"({"keyLightPrecedence": null})", appFirst, {unreadable}},
        {R"({"keyLightPrecedence": ["schedule"]})", appFirst, {irregular}},
        {R"({"keyLightPrecedence": ["app", "App"]})", appFirst, {irregular}},
    };
    for (const Case& c : cases) {
        // A new run per document keeps the messages of one case out of the next, so the lists can
        // be compared whole.
        DecodeRun run(c.document);
        EXPECT_EQ(decodeLightRuleOrder(run.reader(), "keyLightPrecedence"), c.order) << c.document;
        EXPECT_EQ(run.messages(), c.messages) << c.document;
    }
}

TEST(LightRuleKind, WrittenAsItsName) {
    EXPECT_EQ(encode(LightRuleKind::schedule), Json("schedule"));
    EXPECT_EQ(fromRaw<LightRuleKind>("App"), std::nullopt);
}

} // namespace
} // namespace kestrune

/*
 * Checks how action risks are named, ranked and marked for review, and how categories are named
 * and ordered.
 */
#include "VeskRules/Catalog/ActionCategory.hpp"
#include "VeskRules/Catalog/ActionRisk.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace kestrune {
namespace {

TEST(ActionRiskTest, OnlySafeNeedsNoReview) {
    for (ActionRisk risk : allCases<ActionRisk>()) {
        // Only safe is exempt, so a risk added later is expected to need review.
        EXPECT_EQ(needsReview(risk), risk != ActionRisk::safe) << rawValue(risk);
    }
    EXPECT_TRUE(needsReview(ActionRisk::blocked));
}

TEST(ActionRiskTest, RawValuesAreTheExactCaseNames) {
    EXPECT_EQ(allCases<ActionRisk>().size(), 7U);
    EXPECT_EQ(fromRaw<ActionRisk>("sendsSelection"), ActionRisk::sendsSelection);
    // Lookup is by exact case and gives nullopt for other spellings, with no fallback value.
    EXPECT_EQ(fromRaw<ActionRisk>("SendsSelection"), std::nullopt);
    EXPECT_EQ(fromRaw<ActionRisk>("runscode"), std::nullopt);
    EXPECT_EQ(rawValue(ActionRisk::opensExternal), "opensExternal");

    EXPECT_EQ(allCases<ActionCategory>().size(), 12U);
    EXPECT_EQ(allCases<ActionCategory>().front(), ActionCategory::basic);
    EXPECT_EQ(allCases<ActionCategory>().back(), ActionCategory::dictation);
    EXPECT_EQ(fromRaw<ActionCategory>("knob"), ActionCategory::knob);
    EXPECT_EQ(fromRaw<ActionCategory>("Knob"), std::nullopt);
}

TEST(ActionRiskTest, HighestRanksBlockedJustAboveSafe) {
    using enum ActionRisk;
    struct Case {
        std::vector<ActionRisk> risks;
        std::optional<ActionRisk> highest;
    };
    // Since blocked ranks 1 and opensExternal 2, the first row yields opensExternal; the highest
    // risk therefore cannot tell whether something in the list is blocked. An empty list gives
    // nullopt, not safe.
    const Case cases[] = {
        {{blocked, opensExternal}, opensExternal},
        {{safe, blocked}, blocked},
        {{runsCode, system, sendsSelection}, runsCode},
        {{typesText, sendsSelection, system}, system},
        {{safe}, safe},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(highestRisk(c.risks), c.highest);
    }
    std::vector<int> ranks;
    // Listed from lowest to highest, the seven risks get 0 to 6 without ties, so the highest of a
    // list does not depend on its order.
    for (ActionRisk risk : {safe, blocked, opensExternal, typesText, sendsSelection, system, runsCode}) {
        ranks.push_back(severity(risk));
    }
    EXPECT_EQ(ranks, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

} // namespace
} // namespace kestrune

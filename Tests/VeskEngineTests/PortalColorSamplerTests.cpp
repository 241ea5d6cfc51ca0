#include "Platform/Executors/ManualExecutor.hpp"
#include "Support/DBusStandIn.hpp"
#include "Support/Eventually.hpp"
#include "Support/StandInPortal.hpp"
#include "VeskEngine/System/PortalColorSampler.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using testing::eventually;
using Picked = SystemResult<std::optional<SampledColor>>;

class PortalColorSamplerTest : public ::testing::Test {
protected:
    // The wait keeps running the loop between checks, since the answer is delivered there. When
    // none comes in time the expectation fails and couldNotOpen takes its place, so the caller
    // never reads an empty optional.
    Picked pick(PortalColorSampler& sampler) {
        std::optional<Picked> picked;
        sampler.sample([&](Picked answer) { picked = std::move(answer); });
        EXPECT_TRUE(eventually([&] { return picked.has_value(); }, [&] { loop.runUntilIdle(); }));
        return picked.value_or(std::unexpected(SystemCommandError::couldNotOpen()));
    }

    ManualExecutor loop;
};

TEST_F(PortalColorSamplerTest, ThePortalsAnswerIsThePick) {
    test::StandInPortal portal(KESTRUNE_STAND_IN_PORTAL);
    PortalColorSampler sampler(test::connectionTo(portal.address()), loop);
    struct Case {
        std::string answer;
        Picked picked;
    };
    // Channels from 0 to 1 are scaled to 255: 0.2 becomes 51, 0.4 becomes 102 and 0.6 becomes 153.
    // A channel outside that range, such as 1.5, counts as no pick, just like a cancel, while a
    // failed call is an error.
    const Case cases[] = {
        {"pick 1 0 0", SampledColor{255, 0, 0}},
        {"pick 0.2 0.4 0.6", SampledColor{51, 102, 153}},
        {"pick cancel", std::nullopt},
        {"pick 1.5 0 0", std::nullopt},
        {"pick fail", std::unexpected(SystemCommandError::systemRefused("PickColor 2"))},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(portal.send(c.answer), "ok");
        EXPECT_EQ(pick(sampler), c.picked) << c.answer;
    }

    EXPECT_EQ(portal.send("picks"), "picks 5");
}

TEST_F(PortalColorSamplerTest, OlderPortalsAnswerAtARequestOfTheirOwn) {
    test::StandInPortal portal(KESTRUNE_STAND_IN_PORTAL);
    PortalColorSampler sampler(test::connectionTo(portal.address()), loop);
    portal.send("handles own");
    portal.send("pick hold");
    std::optional<Picked> picked;
    sampler.sample([&](Picked answer) { picked = std::move(answer); });
    // Listening there only once the portal named it; the user is slower than that.
    ASSERT_TRUE(eventually([&] { return loop.pendingCount() == 1; }, [&] { loop.runUntilIdle(); }));
    portal.send("pick 0 0 1");
    portal.send("respond");
    EXPECT_TRUE(eventually([&] { return picked.has_value(); }, [&] { loop.runUntilIdle(); }));
    EXPECT_EQ(picked, Picked(SampledColor{0, 0, 255}));
}

TEST_F(PortalColorSamplerTest, APickerLeftOpenIsClosedAsCancelled) {
    test::StandInPortal portal(KESTRUNE_STAND_IN_PORTAL);
    PortalColorSampler sampler(test::connectionTo(portal.address()), loop);
    portal.send("pick hold");
    std::optional<Picked> picked;
    sampler.sample([&](Picked answer) { picked = std::move(answer); });
    // Once the portal has opened its picker, only the deadline is left waiting.
    ASSERT_TRUE(eventually([&] { return loop.pendingCount() == 1; }, [&] { loop.runUntilIdle(); }));

    // One millisecond short of the limit nothing may be delivered; the last one ends the pick as
    // cancelled, and the portal then sees one close.
    loop.advance(PortalColorSampler::longestPick - 1ms);
    EXPECT_FALSE(picked);
    loop.advance(1ms);
    EXPECT_EQ(picked, Picked(std::nullopt));
    EXPECT_TRUE(
        eventually([&] { return portal.send("closes") == "closes 1"; }, [&] { loop.runUntilIdle(); }));
}

TEST_F(PortalColorSamplerTest, WithoutThePortalPickingIsUnsupported) {
    const Picked unsupported = std::unexpected(SystemCommandError::unsupportedOnThisMac());
    test::PrivateBus bus;
    PortalColorSampler withoutPortal(test::connectionTo(bus.address()), loop);
    EXPECT_EQ(pick(withoutPortal), unsupported);
    PortalColorSampler withoutBus(test::connectionTo("unix:path=/nonexistent/kestrune-bus"), loop);
    EXPECT_EQ(pick(withoutBus), unsupported);
}

// An element of a D-Bus object path takes only letters, digits and underscores, so ":1.42" has to
// become 1_42.
TEST(PortalRequestPathTest, NamesTheCallerWithoutColonAndDots) {
    EXPECT_EQ(PortalColorSampler::requestPath(":1.42", "kestrune3"),
              "/org/freedesktop/portal/desktop/request/1_42/kestrune3");
}

} // namespace
} // namespace kestrune

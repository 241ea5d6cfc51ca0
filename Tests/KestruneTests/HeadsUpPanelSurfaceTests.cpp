// The heads-up panels on a surface of the desktop's, through a surface that records what it is
// given: the picture and its place, the fade, the end, and the window that stands in where the
// surface is refused.

#include "HeadsUpTestValues.hpp"
#include "Kestrune/Floating/HeadsUpControllers.hpp"
#include "Kestrune/Floating/HeadsUpPanel.hpp"
#include "Platform/Executors/ManualExecutor.hpp"
#include "Support/Eventually.hpp"
#include "VeskRules/Knob/KnobFunction.hpp"
#include "VeskRules/Knob/KnobMode.hpp"

#include <QCoreApplication>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kestrune {
namespace {

using testing::knobMode;
using testing::pumpQt;

using namespace std::chrono_literals;
using testing::eventually;

struct SurfaceRecord {
    std::vector<std::pair<OverlayImage, Rect>> shows;
    std::vector<double> opacities;
    int hides = 0;
    int made = 0;
    bool refuses = false;
};

class RecordingSurface final : public HeadsUpSurface {
public:
    explicit RecordingSurface(std::shared_ptr<SurfaceRecord> record)
        : record_(std::move(record)) {}

    bool show(const OverlayImage& image, const Rect& frame) override {
        if (record_->refuses) {
            return false;
        }
        record_->shows.emplace_back(image, frame);
        return true;
    }
    void setOpacity(double alpha) override { record_->opacities.push_back(alpha); }
    void hide() override { ++record_->hides; }

private:
    std::shared_ptr<SurfaceRecord> record_;
};

class HeadsUpPanelOnASurface : public ::testing::Test {
protected:
    ManualExecutor mainLoop;
    std::shared_ptr<SurfaceRecord> record = std::make_shared<SurfaceRecord>();
    KnobHUDController knob{mainLoop, [] { return std::optional(Rect{0, 0, 1280, 800}); },
                           [this] {
                               ++record->made;
                               return std::make_unique<RecordingSurface>(record);
                           }};
};

TEST_F(HeadsUpPanelOnASurface, TheCardIsHandedOverAtItsFrameFadedInAndOutAndTakenAway) {
    knob.show(knobMode(KnobFunctionKind::volume));
    HeadsUpPanel* panel = knob.presenter().panel();
    ASSERT_TRUE(panel->isOnSurface());
    EXPECT_TRUE(panel->isOnScreen());
    EXPECT_TRUE(panel->windowHandle() == nullptr || !panel->windowHandle()->isVisible())
        << "its window shows";
    ASSERT_EQ(record->shows.size(), 1u);
    const auto& [picture, frame] = record->shows.front();
    const QRect geometry = panel->geometry();
    EXPECT_EQ(frame, (Rect{static_cast<double>(geometry.x()), static_cast<double>(geometry.y()),
                           static_cast<double>(geometry.width()), static_cast<double>(geometry.height())}));
    // At the offscreen screen's one device pixel per logical pixel.
    EXPECT_EQ(picture.scale, 1);
    EXPECT_EQ(picture.width, geometry.width());
    EXPECT_EQ(picture.height, geometry.height());
    ASSERT_EQ(picture.pixels.size(), static_cast<std::size_t>(picture.width) * picture.height);
    EXPECT_EQ(picture.pixels.front(), 0u) << "the corner of the shadow's margin is clear";
    EXPECT_FALSE(record->opacities.empty());
    EXPECT_TRUE(std::ranges::all_of(record->opacities, [](double alpha) { return alpha == 0; }))
        << "it comes in from transparent";

    ASSERT_TRUE(eventually([&] { return panel->opacity() >= 1; }, pumpQt, 10s));
    EXPECT_TRUE(std::ranges::is_sorted(record->opacities)) << "the fade in only rises";
    EXPECT_EQ(record->opacities.back(), 1);
    // The card's entrance repaints it: each new look is handed over, the card at its centre drawn.
    EXPECT_GT(record->shows.size(), 1u);
    const OverlayImage& settled = record->shows.back().first;
    // The glass card lets a little of what lies below through.
    EXPECT_GT(
        settled.pixels[static_cast<std::size_t>(settled.height / 2) * settled.width + settled.width / 2] >>
            24,
        0xC0u)
        << "the card's middle is not drawn";

    record->opacities.clear();
    mainLoop.advance(1100ms);
    ASSERT_TRUE(eventually([&] { return panel->opacity() <= 0; }, pumpQt, 10s));
    EXPECT_TRUE(std::ranges::is_sorted(record->opacities, std::greater<>()))
        << "the fade out only falls: " << ::testing::PrintToString(record->opacities);
    EXPECT_EQ(record->hides, 0);
    mainLoop.advance(180ms);
    EXPECT_EQ(record->hides, 1);
    EXPECT_FALSE(panel->isOnScreen());

    // Shown again, on the same surface.
    knob.show(knobMode(KnobFunctionKind::scrollVertical));
    EXPECT_TRUE(panel->isOnSurface());
    EXPECT_EQ(record->made, 1);
}

TEST_F(HeadsUpPanelOnASurface, ARefusedSurfaceLeavesTheDisplayToItsWindowFromThenOn) {
    record->refuses = true;
    knob.show(knobMode(KnobFunctionKind::volume));
    HeadsUpPanel* panel = knob.presenter().panel();
    EXPECT_FALSE(panel->isOnSurface());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->isOnScreen());
    mainLoop.advance(1100ms + 180ms);
    ASSERT_FALSE(panel->isOnScreen());

    record->refuses = false;
    knob.show(knobMode(KnobFunctionKind::scrollVertical));
    EXPECT_FALSE(panel->isOnSurface()) << "a desktop that refused once is not asked again";
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(record->made, 1);
    EXPECT_TRUE(record->shows.empty());
}

// A compositor that takes the surface away for good (it went, or closed it and refuses another):
// the display carries on in its window rather than vanish.
TEST_F(HeadsUpPanelOnASurface, ASurfaceRefusedWhileShownHandsTheDisplayToItsWindow) {
    knob.show(knobMode(KnobFunctionKind::volume));
    HeadsUpPanel* panel = knob.presenter().panel();
    ASSERT_TRUE(panel->isOnSurface());
    record->refuses = true;
    knob.show(knobMode(KnobFunctionKind::scrollVertical));
    // At the new card's first picture that differs from the one shown.
    EXPECT_TRUE(eventually([&] { return !panel->isOnSurface(); }, pumpQt, 10s));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->isOnScreen());
}

} // namespace
} // namespace kestrune

#include "Platform/DBus/DBusConnection.hpp"
#include "Platform/DBus/DesktopBridge.hpp"
#include "Platform/DBus/GnomeOverlaySurface.hpp"
#include "Support/DBusStandIn.hpp"
#include "Support/Eventually.hpp"
#include "Support/StandInDesktopAddOn.hpp"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <mutex>

namespace kestrune {
namespace {

using testing::eventually;

// The surface over the bridge, with a stand-in extension that shows whatever it is asked to, or
// refuses it with `refusal`.
class GnomeOverlaySurfaceTest : public ::testing::Test {
protected:
    GnomeOverlaySurfaceTest() {
        EXPECT_TRUE(bridge->start());
        addOn.serve([this](const DBusDictionary&) -> DBusDictionary {
            const std::lock_guard lock(mutex);
            return refusal.empty() ? DBusDictionary{} : DBusDictionary{{"error", refusal}};
        });
        EXPECT_TRUE(eventually([&] { return addOn.idlePolls() > 0; }));
    }

    std::vector<std::string> commands() const {
        std::vector<std::string> commands;
        for (const DBusDictionary& request : addOn.requests()) {
            commands.push_back(textIn(request, "command").value_or(""));
        }
        return commands;
    }

    // Waits for the stand-in to have been asked `count` commands in all.
    bool asked(std::size_t count) const {
        return eventually([&] { return addOn.requests().size() == count; });
    }

    test::PrivateBus bus;
    std::shared_ptr<DesktopBridge> bridge = std::make_shared<DesktopBridge>(
        DesktopBridge::Options{test::connectionTo(bus.address()), test::StandInDesktopAddOn::gnomeShellName,
                               std::chrono::milliseconds(200)});
    test::StandInDesktopAddOn addOn{bus.address(), test::StandInDesktopAddOn::gnomeShellName};
    std::mutex mutex;
    std::string refusal;
    GnomeOverlaySurface surface{bridge};
};

// A picture of 3×2 device pixels drawn at twice the scale.
OverlayImage smallPicture() {
    return {3, 2, 2, {0x80402010, 0xff000000, 0x00000000, 0xffffffff, 0x01020304, 0x7f7f7f7f}};
}

TEST_F(GnomeOverlaySurfaceTest, ThePictureTravelsAsBytesInAFixedOrderWithItsFrameAndOpacity) {
    surface.setOpacity(0.4);
    EXPECT_TRUE(commands().empty()) << "nothing is sent while nothing shows";
    ASSERT_TRUE(surface.show(smallPicture(), {100.5, 40, 1.5, 1}));
    const DBusDictionary shown = addOn.requests().at(0);
    EXPECT_EQ(textIn(shown, "command"), "show-overlay");
    EXPECT_EQ(numberIn(shown, "x"), 100.5);
    EXPECT_EQ(numberIn(shown, "y"), 40);
    EXPECT_EQ(numberIn(shown, "width"), 1.5);
    EXPECT_EQ(numberIn(shown, "height"), 1);
    EXPECT_EQ(numberIn(shown, "imageWidth"), 3);
    EXPECT_EQ(numberIn(shown, "imageHeight"), 2);
    EXPECT_EQ(numberIn(shown, "opacity"), 0.4) << "the opacity set before the show";
    // Blue, green, red, alpha: what the extension hands the Shell, on any byte order.
    EXPECT_EQ(bytesOfBridgeText(textIn(shown, "pixels").value_or("")), std::string("\x10\x20\x40\x80"
                                                                                   "\x00\x00\x00\xff"
                                                                                   "\x00\x00\x00\x00"
                                                                                   "\xff\xff\xff\xff"
                                                                                   "\x04\x03\x02\x01"
                                                                                   "\x7f\x7f\x7f\x7f",
                                                                                   24));

    // What follows goes without waiting, in order: a picture that replaces the first, a fade.
    EXPECT_TRUE(surface.show(smallPicture(), {7, 8, 1.5, 1}));
    surface.setOpacity(0.75);
    ASSERT_TRUE(asked(3));
    EXPECT_EQ(numberIn(addOn.requests().at(1), "x"), 7);
    EXPECT_EQ(numberIn(addOn.requests().at(2), "opacity"), 0.75);
    surface.hide();
    ASSERT_TRUE(asked(4));
    EXPECT_THAT(commands(), ::testing::ElementsAre("show-overlay", "show-overlay", "set-overlay-opacity",
                                                   "hide-overlay"));
    surface.hide();
    surface.setOpacity(1);
    EXPECT_EQ(addOn.requests().size(), 4u) << "a hidden surface sends nothing";
    EXPECT_TRUE(surface.show(smallPicture(), {0, 0, 1.5, 1}));
    EXPECT_EQ(numberIn(addOn.requests().back(), "opacity"), 1);
    EXPECT_EQ(addOn.requests().size(), 5u);

    {
        GnomeOverlaySurface leaving{bridge};
        ASSERT_TRUE(leaving.show(smallPicture(), {0, 0, 1.5, 1}));
    }
    ASSERT_TRUE(asked(7));
    EXPECT_EQ(commands().back(), "hide-overlay") << "a surface that goes takes its picture with it";
}

// The caller then falls back to a window of its own: nothing of the surface's may stay on screen.
TEST_F(GnomeOverlaySurfaceTest, ARefusedPictureIsNotShownAndTheExtensionIsNotAskedForOneTooLarge) {
    struct Case {
        const char* what;
        OverlayImage image;
        Rect frame;
    };
    const int side = GnomeOverlaySurface::largestSide;
    const int pixels = GnomeOverlaySurface::largestPixels;
    const Case cases[] = {
        {"no pixels", {0, 0, 1, {}}, {0, 0, 10, 10}},
        {"fewer pixels than its size", {2, 2, 1, {1, 2, 3}}, {0, 0, 2, 2}},
        {"a side too long", {side + 1, 1, 1, std::vector<std::uint32_t>(side + 1)}, {0, 0, side + 1.0, 1}},
        {"too many pixels",
         {side, pixels / side + 1, 1, std::vector<std::uint32_t>(std::size_t(side) * (pixels / side + 1))},
         {0, 0, 100, 100}},
        {"an empty frame", smallPicture(), {0, 0, 0, 1}},
        {"a frame at no place", smallPicture(), {std::nan(""), 0, 1.5, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(surface.show(c.image, c.frame));
    }
    EXPECT_TRUE(commands().empty());

    // A side as long as the bound goes.
    EXPECT_TRUE(surface.show({side, 1, 1, std::vector<std::uint32_t>(side)}, {0, 0, side + 0.0, 1}));

    // One to replace it that is refused here takes away what shows.
    EXPECT_FALSE(surface.show(cases[0].image, cases[0].frame));
    ASSERT_TRUE(asked(2));

    // Refused by the extension: should it have shown it after all, it is taken away.
    {
        const std::lock_guard lock(mutex);
        refusal = "too-large";
    }
    EXPECT_FALSE(surface.show(smallPicture(), {0, 0, 1.5, 1}));
    ASSERT_TRUE(asked(4));
    EXPECT_THAT(commands(),
                ::testing::ElementsAre("show-overlay", "hide-overlay", "show-overlay", "hide-overlay"));
    surface.setOpacity(0.5);
    surface.hide();
    EXPECT_EQ(addOn.requests().size(), 4u) << "nothing shows, so nothing more is sent";
}

TEST_F(GnomeOverlaySurfaceTest, WithoutAnExtensionPollingTheShowFails) {
    GnomeOverlaySurface alone{std::make_shared<DesktopBridge>(
        DesktopBridge::Options{test::connectionTo(bus.address()), "org.example.NoShell"})};
    EXPECT_FALSE(alone.show(smallPicture(), {0, 0, 1.5, 1}));
}

} // namespace
} // namespace kestrune

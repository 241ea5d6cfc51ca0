// A burst of presses that begins as the application takes the receiver's keys: every edge has one
// owner. Until the take holds, every key is the desktop's, read from the receiver's own node; from
// then on the taken key is the application's and the others reach the desktop through the stand-in.
// So the desktop's edges (the node's, then the stand-in's) and the application's after the grab
// together are the burst, each edge once, each owner's in order. What the application hears of the
// taken key before the grab, beside the desktop, is counted.

#include "EmulatedReceiver.hpp"
#include "GuestNodes.hpp"
#include "NodeReader.hpp"
#include "Platform/Input/UinputDevice.hpp"
#include "ReceiverKeys.hpp"
#include "Support/Eventually.hpp"
#include "TakingApplication.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <linux/uinput.h>
#include <optional>
#include <ranges>
#include <thread>

namespace kestrune::testing {
namespace {

using namespace std::chrono_literals;
using namespace receiver_keys;

std::vector<KeyStroke> withoutRepeats(std::vector<KeyStroke> strokes) {
    std::erase_if(strokes, [](const KeyStroke& stroke) { return stroke.value == 2; });
    for (KeyStroke& stroke : strokes) {
        stroke.scan = 0;
    }
    return strokes;
}

// The system's uinput calls, with a stand-in's creation as slow as it was seen beside a udev busy
// with the receiver's new nodes (54 ms in this guest): longer than the node's queue lasts in a burst.
class SlowCreationUinput final : public UinputPort {
public:
    int open(const char* path, int flags) override { return system_.open(path, flags); }
    int ioctl(int fd, unsigned long request, unsigned long argument) override {
        if (request == UI_DEV_CREATE) {
            std::this_thread::sleep_for(60ms);
        }
        return system_.ioctl(fd, request, argument);
    }
    int ioctl(int fd, unsigned long request, void* argument) override {
        return system_.ioctl(fd, request, argument);
    }
    ssize_t read(int fd, void* data, std::size_t size) override { return system_.read(fd, data, size); }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        return system_.write(fd, data, size);
    }
    int close(int fd) override { return system_.close(fd); }

private:
    LinuxUinputPort system_;
};

class BurstStart : public ::testing::Test {
protected:
    // How long the suite's reader, the desktop here, waits for the stand-in to open it.
    static constexpr std::chrono::milliseconds readerPatience = 10s;

    // 4,000 reports a second, a press and a release each; every seventh press is the taken F5. Fast
    // enough that the node's queue lasts 5 ms, slow enough that a two-core guest keeps up with the
    // rest of the burst. It goes on until the stand-in has `handedOver` and `afterHandover` presses
    // more, so that the take falls inside it however long udev takes to handle the stand-in, which
    // the grab waits for (beside the burst a busy udev was seen to take seconds).
    void sendBurst(int presses, int afterHandover, const std::function<bool()>& handedOver) {
        auto next = std::chrono::steady_clock::now();
        const auto giveUp = next + 30s;
        const auto report = [&](const std::vector<std::uint8_t>& usages) {
            next = std::max(next + 250us, std::chrono::steady_clock::now());
            std::this_thread::sleep_until(next);
            ASSERT_TRUE(receiver.holdKeys(usages));
        };
        std::optional<int> handedOverAt;
        for (int i = 0; i < presses || !handedOverAt || i < *handedOverAt + afterHandover; ++i) {
            if (!handedOverAt && i % 7 == 0 && handedOver()) {
                handedOverAt = i;
            }
            if (!handedOverAt && std::chrono::steady_clock::now() > giveUp) {
                ADD_FAILURE() << "nothing came through the stand-in in the burst's " << i << " presses";
                break;
            }
            const std::uint8_t usage = i % 7 == 6 ? f5 : static_cast<std::uint8_t>(a + i % 26);
            const std::uint16_t code = usage == f5 ? KEY_F5 : letterKeys[usage - a];
            report({usage});
            burst.push_back({.code = code, .value = 1});
            report({});
            burst.push_back({.code = code, .value = 0});
        }
    }

    SimulatedReceiver model;
    EmulatedReceiver receiver{model};
    // The desktop here is the suite's own reader, in an emulated guest busy with the burst: it may
    // open the stand-in later than the application's bound allows a desktop on the machine it is
    // set for, so the grab waits for the opening as long as the reader waits to make it.
    TakingApplication application{
        {takenKey},
        3s,
        nullptr,
        std::make_shared<SlowCreationUinput>(),
        {.handling = LinuxHidSystem::defaultStandInWaits.handling, .opening = readerPatience}};
    std::vector<KeyStroke> burst;
};

// When the burst begins: as the application starts, so that it takes the keys at once; or while it
// reads the node already, its grab waiting for a key held since before it started.
enum class Start {
    withTheApplication,
    whileItReads,
};

class BurstStartAt : public BurstStart, public ::testing::WithParamInterface<Start> {};

TEST_P(BurstStartAt, EveryEdgeReachesOneOwnerOnceAndInOrder) {
    constexpr std::uint8_t space = 0x2C;
    constexpr std::uint8_t f1 = 0x3A;
    ASSERT_TRUE(receiver.plugIn());
    ASSERT_TRUE(receiverNodesReady());
    const std::unique_ptr<NodeReader> desktop = readLetterNodeNamed(EmulatedReceiver::name);
    ASSERT_NE(desktop, nullptr);

    // The stand-in's reader, once the desktop opened it; what it heard says that the stand-in took over.
    std::atomic<const NodeReader*> throughStandInReader = nullptr;
    const auto handedOver = [&throughStandInReader] {
        const NodeReader* reader = throughStandInReader.load();
        return reader != nullptr && !reader->strokes().empty();
    };
    std::jthread sender;
    if (GetParam() == Start::withTheApplication) {
        sender = std::jthread([&] { sendBurst(1000, 200, handedOver); });
        ASSERT_TRUE(application.start());
    } else {
        ASSERT_TRUE(receiver.holdKeys({space}));
        ASSERT_TRUE(application.start());
        // Once the application hears F1 tapped beside Space, it reads the node; the burst's first
        // report lets Space go, and the grab follows in the burst.
        const auto tapped = [&] {
            return application.performedValues({HIDUsage::keyboardPage, f1}).size() >= 2;
        };
        for (int attempt = 0; attempt < 20 && !tapped(); ++attempt) {
            ASSERT_TRUE(receiver.holdKeys({space, f1}));
            ASSERT_TRUE(receiver.holdKeys({space}));
            eventually(tapped, [] {}, 500ms);
        }
        ASSERT_TRUE(tapped());
        sender = std::jthread([&] { sendBurst(1000, 200, handedOver); });
    }
    const std::unique_ptr<NodeReader> standIn =
        readLetterNodeNamed(TakingApplication::standInName(), readerPatience);
    ASSERT_NE(standIn, nullptr) << application.lastTakingFailure();
    throughStandInReader = standIn.get();
    sender.join();

    const auto ofTaken = [](bool taken) {
        return [taken](const KeyStroke& stroke) { return (stroke.code == KEY_F5) == taken; };
    };
    const auto part = [](const std::vector<KeyStroke>& strokes, const auto& belongs) {
        std::vector<KeyStroke> found;
        std::ranges::copy_if(strokes, std::back_inserter(found), belongs);
        return found;
    };
    const auto values = [](const std::vector<KeyStroke>& strokes) {
        std::vector<std::int64_t> found;
        std::ranges::transform(strokes, std::back_inserter(found), &KeyStroke::value);
        return found;
    };
    const std::vector<std::int64_t> takenEdges = values(part(burst, ofTaken(true)));
    const std::vector<KeyStroke> letters = part(burst, ofTaken(false));
    const auto heardByDesktop = [&] {
        std::vector<KeyStroke> strokes = withoutRepeats(desktop->strokes());
        // What was held and tapped before the burst.
        std::erase_if(strokes, [](const KeyStroke& stroke) {
            return stroke.code == KEY_SPACE || stroke.code == KEY_F1;
        });
        return strokes;
    };
    // Where the application's first read of the node fell among the taken key's edges: its first
    // edge is one the desktop read from the node too, with the stamp the kernel gave both; read after
    // the grab, it is the edge after the desktop's last.
    const auto firstReadAmong = [](const std::vector<KeyStroke>& takenByDesktop,
                                   const std::vector<HIDInputEvent>& heard) {
        if (heard.empty()) {
            return takenByDesktop.size();
        }
        const double stamp = std::chrono::duration<double>(heard.front().timestamp).count();
        return static_cast<std::size_t>(std::distance(
            takenByDesktop.begin(), std::ranges::find_if(takenByDesktop, [stamp](const KeyStroke& stroke) {
                return std::abs(stroke.time - stamp) < 1e-6;
            })));
    };
    // The application's edges of the taken key after the grab: those the desktop did not read from the
    // node, which it read every edge of until then (told by the stamps the kernel gave both).
    const auto afterTheGrab = [](const std::vector<KeyStroke>& takenByDesktop,
                                 const std::vector<HIDInputEvent>& heard) {
        const double grabbed = takenByDesktop.empty() ? 0 : takenByDesktop.back().time + 1e-6;
        std::vector<std::int64_t> after;
        for (const HIDInputEvent& event : heard) {
            if (std::chrono::duration<double>(event.timestamp).count() > grabbed) {
                after.push_back(event.value);
            }
        }
        return after;
    };
    // The burst ends on a letter's release, and the application is no further behind than the stand-in.
    EXPECT_TRUE(eventually(
        [&] {
            const auto through = withoutRepeats(standIn->strokes());
            const auto heard = application.performedEvents(takenKey);
            const auto takenByDesktop = part(heardByDesktop(), ofTaken(true));
            return !through.empty() && through.back() == letters.back() &&
                   takenByDesktop.size() + afterTheGrab(takenByDesktop, heard).size() >= takenEdges.size();
        },
        [] {}, 10s));

    const std::vector<KeyStroke> byDesktop = heardByDesktop();
    const std::vector<KeyStroke> takenByDesktop = part(byDesktop, ofTaken(true));
    const std::vector<KeyStroke> lettersByDesktop = part(byDesktop, ofTaken(false));
    const std::vector<HIDInputEvent> heardByApplication = application.performedEvents(takenKey);
    std::vector<std::int64_t> byApplication;
    std::ranges::transform(heardByApplication, std::back_inserter(byApplication), &HIDInputEvent::value);
    const std::vector<KeyStroke> throughStandIn = withoutRepeats(standIn->strokes());

    // Until the grab the desktop reads every key from the node: the start of the burst, in order.
    ASSERT_LE(takenByDesktop.size(), takenEdges.size());
    EXPECT_TRUE(
        std::ranges::equal(values(takenByDesktop), takenEdges | std::views::take(takenByDesktop.size())));
    ASSERT_LE(lettersByDesktop.size(), letters.size());
    EXPECT_TRUE(std::ranges::equal(lettersByDesktop, letters | std::views::take(lettersByDesktop.size())));
    // From the grab on the application hears every edge of the taken key, not one pair lost, however
    // the values would pair up.
    const std::vector<std::int64_t> byApplicationAfterGrab = afterTheGrab(takenByDesktop, heardByApplication);
    const std::size_t takenAfterGrab = takenEdges.size() - takenByDesktop.size();
    EXPECT_TRUE(
        std::ranges::equal(byApplicationAfterGrab, takenEdges | std::views::drop(takenByDesktop.size())))
        << "the application lost edges of the taken key: heard " << byApplicationAfterGrab.size()
        << " of the " << takenAfterGrab << " after the grab";
    const std::size_t firstRead = firstReadAmong(takenByDesktop, heardByApplication);
    const std::size_t afterFirstRead = takenEdges.size() - firstRead;
    // The stand-in passes on the rest of the burst, each letter's edge once and in order, none of
    // those the desktop had from the node: the grab waited for this reader to open it.
    ASSERT_LE(lettersByDesktop.size() + throughStandIn.size(), letters.size()) << "edges heard twice";
    EXPECT_TRUE(std::ranges::equal(throughStandIn,
                                   letters | std::views::drop(letters.size() - throughStandIn.size())))
        << "a hole in what the stand-in passed on"
        << (standIn->droppedAny() ? ", its reader fell behind" : "");
    EXPECT_EQ(lettersByDesktop.size() + throughStandIn.size(), letters.size())
        << "letters passed on before the stand-in was read"
        << (standIn->droppedAny() ? ", or its reader fell behind" : "");
    std::cout << "of " << takenEdges.size() << " taken edges: " << firstRead
              << " before the application's first read, " << takenByDesktop.size()
              << " by the desktop before the grab; the application heard " << byApplication.size() << " of "
              << afterFirstRead << " after its first read ("
              << byApplication.size() - byApplicationAfterGrab.size() << " of "
              << takenByDesktop.size() - std::min(firstRead, takenByDesktop.size()) << " before the grab, "
              << byApplicationAfterGrab.size() << " of " << takenAfterGrab << " after it). Of "
              << letters.size() << " letter edges: " << lettersByDesktop.size() << " from the node, "
              << throughStandIn.size() << " through the stand-in, "
              << letters.size() - lettersByDesktop.size() - throughStandIn.size() << " lost at its start\n";
    EXPECT_FALSE(desktop->droppedAny());
}

INSTANTIATE_TEST_SUITE_P(Takes, BurstStartAt,
                         ::testing::Values(Start::withTheApplication, Start::whileItReads),
                         [](const ::testing::TestParamInfo<Start>& info) {
                             return info.param == Start::withTheApplication ? "WithTheApplication"
                                                                            : "WhileItReads";
                         });

} // namespace
} // namespace kestrune::testing

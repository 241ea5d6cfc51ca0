// Giving back: the application killed, asked to quit, hung or stopped, with a key held; the
// receiver's node must come back to the desktop and the stand-in go, and nothing the application
// posted may run on by itself.

#include "EmulatedReceiver.hpp"
#include "GuestNodes.hpp"
#include "GuestPace.hpp"
#include "KeyHolder.hpp"
#include "NodeReader.hpp"
#include "Platform/Input/UinputDevice.hpp"
#include "Platform/Input/UinputInputSink.hpp"
#include "ReceiverKeys.hpp"
#include "Support/Eventually.hpp"
#include "TakingApplication.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

namespace kestrune::testing {
namespace {

using namespace std::chrono_literals;
using namespace receiver_keys;

// Whether the process is stopped (SIGSTOP took hold of it), as /proc says.
bool isStopped(pid_t process) {
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    const std::string line((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t name = line.rfind(')');
    return name != std::string::npos && name + 2 < line.size() && line[name + 2] == 'T';
}

// The keys the kernel holds down on an event node, asked on a descriptor of the caller's own.
std::vector<std::uint16_t> keysDownOn(const std::filesystem::path& node) {
    const int descriptor = ::open(node.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    constexpr std::size_t bitsPerWord = CHAR_BIT * sizeof(unsigned long);
    std::array<unsigned long, KEY_MAX / bitsPerWord + 1> bits{};
    const bool asked = descriptor >= 0 && ::ioctl(descriptor, EVIOCGKEY(sizeof bits), bits.data()) >= 0;
    if (descriptor >= 0) {
        ::close(descriptor);
    }
    std::vector<std::uint16_t> down;
    for (unsigned code = 0; asked && code <= KEY_MAX; ++code) {
        if ((bits[code / bitsPerWord] >> (code % bitsPerWord) & 1UL) != 0) {
            down.push_back(static_cast<std::uint16_t>(code));
        }
    }
    return down;
}

// Of these keys, those a desktop repeats while they are held, as its keymap says (xkbcommon's
// reading of the usual keymap, which compositors and the X server share).
std::vector<std::uint16_t> repeatingOf(const std::vector<std::uint16_t>& keys) {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
    const xkb_rule_names names{
        .rules = nullptr, .model = "pc105", .layout = "us", .variant = nullptr, .options = nullptr};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    std::vector<std::uint16_t> repeating;
    for (const std::uint16_t key : keys) {
        // evdev codes are xkb's less eight.
        if (keymap == nullptr || xkb_keymap_key_repeats(keymap, key + 8U) != 0) {
            repeating.push_back(key);
        }
    }
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return repeating;
}

class GivingBack : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(receiver.plugIn());
        ASSERT_TRUE(receiverNodesReady());
        other = readLetterNodeNamed(EmulatedReceiver::name);
        ASSERT_NE(other, nullptr);
    }

    static bool standInGone() { return eventNodeNamed(TakingApplication::standInName()).empty(); }

    // Within `bound` and the guest's slack of now the stand-in is gone, and a key pressed then reaches
    // the other reader.
    void expectGivenBackWithin(const std::string& what, std::chrono::milliseconds bound) {
        const auto since = std::chrono::steady_clock::now();
        EXPECT_TRUE(eventually(
            standInGone, [] {}, bound + 10s));
        const auto took = std::chrono::steady_clock::now() - since;
        noteTime(what, took);
        EXPECT_LT(took, bound + guestSlack());
        const KeyStroke released{.scan = keyboardScan | b, .code = KEY_B, .value = 0};
        const auto before = std::ranges::count(other->strokes(), released);
        ASSERT_TRUE(receiver.holdKeys({b}));
        ASSERT_TRUE(receiver.holdKeys({}));
        EXPECT_TRUE(eventually([&] { return std::ranges::count(other->strokes(), released) == before + 1; },
                               [] {}, 2s));
    }

    SimulatedReceiver model;
    EmulatedReceiver receiver{model};
    std::unique_ptr<NodeReader> other;
};

TEST_F(GivingBack, AKilledOrTerminatedApplicationGivesTheNodeBackWithinTwoSeconds) {
    for (const int signal : {SIGKILL, SIGTERM}) {
        SCOPED_TRACE(signal == SIGKILL ? "SIGKILL" : "SIGTERM");
        const pid_t holder = startKeyHolder();
        ASSERT_GT(holder, 0);
        ASSERT_TRUE(receiver.holdKeys({a}));
        std::this_thread::sleep_for(100ms);
        ASSERT_EQ(::kill(holder, signal), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(holder, &status, 0), holder);
        expectGivenBackWithin(signal == SIGKILL ? "given back after SIGKILL" : "given back after SIGTERM",
                              2s);
        ASSERT_TRUE(receiver.holdKeys({}));
    }
}

TEST_F(GivingBack, AHungMainLoopGivesTheKeysBackWithinTheGuardsTime) {
    constexpr auto stallLimit = 1s;
    TakingApplication application{{takenKey}, stallLimit};
    ASSERT_TRUE(application.start());
    ASSERT_TRUE(eventually([] { return !standInGone(); }, [] {}, 5s)) << application.lastTakingFailure();
    ASSERT_TRUE(receiver.holdKeys({a}));
    application.stallLoop(3s);
    // The guard looks every third of its limit: the keys are back within a limit and a third.
    expectGivenBackWithin("given back by the guard", stallLimit + stallLimit / 3);
    ASSERT_TRUE(receiver.holdKeys({}));
}

TEST_F(GivingBack, AHungMainLoopLetsGoOfTheCombinationItPostedToo) {
    constexpr auto stallLimit = 1s;
    LinuxUinputPort port;
    const std::unique_ptr<UinputInputSink> sink = UinputInputSink::create(port);
    ASSERT_NE(sink, nullptr);
    const std::string postingName = "Kestrune synthetic input";
    ASSERT_TRUE(eventually([&] { return !eventNodeNamed(postingName).empty(); }, [] {}, 5s));
    ASSERT_TRUE(udevHandledEveryNode());
    auto opened = NodeReader::open(eventNodeNamed(postingName));
    ASSERT_TRUE(opened) << opened.error();
    const std::unique_ptr<NodeReader> posted = std::move(*opened);
    // Each key's last value on the posting device, as the desktop reads it.
    const auto postedDown = [&posted] {
        std::map<std::uint16_t, std::int32_t> last;
        for (const KeyStroke& stroke : posted->strokes()) {
            last[stroke.code] = stroke.value;
        }
        std::vector<std::uint16_t> down;
        for (const auto& [code, value] : last) {
            if (value != 0) {
                down.push_back(code);
            }
        }
        return down;
    };

    TakingApplication application{{takenKey}, stallLimit, sink.get()};
    ASSERT_TRUE(application.start());
    ASSERT_TRUE(eventually([] { return !standInGone(); }, [] {}, 5s)) << application.lastTakingFailure();
    // F5 held, its combination held down by the application, as the engine posts it.
    ASSERT_TRUE(receiver.holdKeys({f5}));
    application.onLoop([&sink] {
        sink->key(KEY_LEFTCTRL, true);
        sink->key(KEY_C, true);
    });
    ASSERT_TRUE(eventually(
        [&] {
            return postedDown() == std::vector<std::uint16_t>{KEY_LEFTCTRL, KEY_C};
        },
        [] {}, 3s));

    application.stallLoop(3s);
    const auto slack = guestSlack();
    const auto since = std::chrono::steady_clock::now();
    EXPECT_TRUE(eventually([&] { return postedDown().empty(); }, [] {}, stallLimit + 10s));
    const auto took = std::chrono::steady_clock::now() - since;
    noteTime("posted combination let go of by the guard", took);
    EXPECT_LT(took, stallLimit + stallLimit / 3 + slack);
    expectGivenBackWithin("given back by the guard with a combination held", stallLimit + stallLimit / 3);
    ASSERT_TRUE(receiver.holdKeys({}));
}

// Stopped (SIGSTOP, as a debugger or a shell's job control stops a program) while the key whose
// action is Ctrl+C is held, and the key let go meanwhile: no thread of the process can post the
// release, so the posting device must hold nothing the desktop would repeat; once the process goes
// on, the combination comes up, and the app in front has had one Ctrl+C.
TEST_F(GivingBack, AStoppedApplicationLeavesNoPostedKeyToRepeatAndLetsGoOnceItGoesOn) {
    const pid_t holder = startKeyHolder(HolderPosting::combination);
    ASSERT_GT(holder, 0);
    ASSERT_TRUE(udevHandledEveryNode());
    const std::filesystem::path postingNode = eventNodeNamed(holderPostingName);
    auto opened = NodeReader::open(postingNode);
    ASSERT_TRUE(opened) << opened.error();
    const std::unique_ptr<NodeReader> posted = std::move(*opened);
    const auto presses = [&posted](std::uint16_t code) {
        return std::ranges::count_if(posted->strokes(), [code](const KeyStroke& stroke) {
            return stroke.code == code && stroke.value == 1;
        });
    };

    ASSERT_TRUE(receiver.holdKeys({f5}));
    ASSERT_TRUE(
        eventually([&] { return presses(KEY_C) == 1 && keysDownOn(postingNode).size() == 1; }, [] {}, 5s));
    ASSERT_EQ(::kill(holder, SIGSTOP), 0);
    ASSERT_TRUE(eventually([&] { return isStopped(holder); }, [] {}, 5s));
    ASSERT_TRUE(receiver.holdKeys({}));
    const std::vector<std::uint16_t> heldWhileStopped = keysDownOn(postingNode);
    EXPECT_EQ(heldWhileStopped, std::vector<std::uint16_t>{KEY_LEFTCTRL});
    EXPECT_EQ(repeatingOf(heldWhileStopped), std::vector<std::uint16_t>{});

    ASSERT_EQ(::kill(holder, SIGCONT), 0);
    EXPECT_TRUE(eventually([&] { return keysDownOn(postingNode).empty(); }, [] {}, 5s));
    EXPECT_EQ(presses(KEY_C), 1);
    EXPECT_EQ(presses(KEY_LEFTCTRL), 1);
    ASSERT_EQ(::kill(holder, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace
} // namespace kestrune::testing

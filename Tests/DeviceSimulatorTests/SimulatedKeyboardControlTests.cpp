#include "DeviceSimulator/SimulatedKeyboardControl.hpp"
#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Hid/SimulatedHidSystem.hpp"
#include "Platform/Unix/UniqueDescriptor.hpp"
#include "Platform/Unix/UnixSocketAddress.hpp"
#include "Support/TemporaryFolder.hpp"

#include <atomic>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <utility>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

class SimulatedKeyboardControlTest : public ::testing::Test {
protected:
    SimulatedKeyboardControlTest() {
        keyboard_.plugIn();
        manager_ = hid_.createManager();
        manager_->matchAllDevices();
        manager_->setInputValueCallback(
            [this](const HidValue& value) { values_.push_back({value.usage, value.integerValue}); });
        manager_->schedule(executor_);
        manager_->open();
    }

    std::string answer(std::string_view request) {
        std::string said = SimulatedKeyboardControl::answer(request, keyboard_, receiver_);
        executor_.runUntilIdle();
        return said;
    }

    ManualExecutor executor_;
    SimulatedHidSystem hid_;
    SimulatedVeskKeyboard keyboard_{hid_, SimulatedVeskKeyboard::Link::receiver};
    SimulatedReceiver receiver_;
    std::unique_ptr<HidManager> manager_;
    std::vector<std::pair<std::uint32_t, std::int64_t>> values_;
};

TEST_F(SimulatedKeyboardControlTest, RequestsDriveTheKeyboardAndBadOnesSayWhy) {
    EXPECT_EQ(answer("press f5"), "ok");
    EXPECT_EQ(answer("release f5"), "ok");
    EXPECT_EQ(answer("knob turn clockwise 2"), "ok");
    EXPECT_EQ(answer("  knob   press "), "ok");
    const std::uint32_t f5 = SimulatedVeskKeyboard::keyboardUsage(SimulatedVeskKey::f5);
    const std::vector<std::pair<std::uint32_t, std::int64_t>> expected{
        {f5, 1},
        {f5, 0},
        {SimulatedVeskKeyboard::knobClockwiseUsage, 1},
        {SimulatedVeskKeyboard::knobClockwiseUsage, 0},
        {SimulatedVeskKeyboard::knobClockwiseUsage, 1},
        {SimulatedVeskKeyboard::knobClockwiseUsage, 0},
        {SimulatedVeskKeyboard::knobPressUsage, 1}};
    EXPECT_EQ(values_, expected);

    const std::pair<std::string_view, std::string_view> refused[] = {
        {"", "error: empty request"},
        {"press f13", "error: no key named \"f13\""},
        {"press", "error: unknown request \"press\""},
        {"knob turn left", "error: a knob turns clockwise or counterClockwise"},
        {"knob turn clockwise 0", "error: detents are a number from 1 to 100"},
        {"knob turn clockwise 2x", "error: detents are a number from 1 to 100"},
        {"reboot", "error: unknown request \"reboot\""},
        // What is quoted back shows only visible characters: a terminal that prints the answer is
        // not driven by it.
        {"reboot\x1b[2J\x07", "error: unknown request \"reboot\\x1B[2J\\x07\""},
        {"press \x1b]0;title\x07", "error: no key named \"\\x1B]0;title\\x07\""},
        {"dize \"ol\xc3\xa1\" \\ fim", "error: unknown request \"dize \\\"olá\\\" \\\\ fim\""},
        {"bad\xff\xc3 utf8", "error: unknown request \"bad\\xFF\\xC3 utf8\""},
        {"del\x7f c1\xc2\x9b", "error: unknown request \"del\\x7F c1\\u{009B}\""},
        {"rtl\xe2\x80\xae lines\xe2\x80\xa8", "error: unknown request \"rtl\\u{202E} lines\\u{2028}\""},
    };
    for (const auto& [request, expectedAnswer] : refused) {
        EXPECT_EQ(answer(request), expectedAnswer) << request;
    }
    EXPECT_EQ(values_.size(), expected.size());
}

TEST_F(SimulatedKeyboardControlTest, ReportsListEveryReportOfTheReceiverInHex) {
    EXPECT_EQ(answer("reports"), "");
    auto node = receiver_.open(SimulatedReceiver::vendorPath());
    ASSERT_TRUE(node.has_value());
    std::vector<std::uint8_t> report(20, 0);
    report[0] = 0x13;
    report[1] = 0x0F;
    report[19] = SimulatedReceiver::checksum(report);
    ASSERT_GE((*node)->write(report), 0);
    const std::string lines = answer("reports");
    EXPECT_TRUE(lines.starts_with("out 13 0F 00")) << lines;
}

TEST_F(SimulatedKeyboardControlTest, AnotherProcessDrivesItThroughAPrivateSocket) {
    testing::TemporaryFolder folder("kestrune-control");
    auto listening = SimulatedKeyboardControl::listen(folder.path(), keyboard_, receiver_);
    ASSERT_TRUE(listening.has_value()) << listening.error();
    std::optional<SimulatedKeyboardControl> control(std::move(*listening));
    struct stat status{};
    ASSERT_EQ(::stat(control->socketPath().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    auto reply = std::async(std::launch::async, [&] {
        return SimulatedKeyboardControl::request(control->socketPath(), "press pageUp");
    });
    // The keyboard is the test thread's: serve here until the answer came.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (reply.wait_for(0ms) != std::future_status::ready && std::chrono::steady_clock::now() < deadline) {
        pollfd waiting{control->descriptor(), POLLIN, 0};
        if (::poll(&waiting, 1, 10) > 0) {
            control->serve();
            executor_.runUntilIdle();
        }
    }
    ASSERT_EQ(reply.wait_for(0ms), std::future_status::ready);
    EXPECT_EQ(reply.get(), "ok");
    ASSERT_EQ(values_.size(), 1u);
    EXPECT_EQ(values_[0].first, SimulatedVeskKeyboard::keyboardUsage(SimulatedVeskKey::pageUp));

    // Gone with the control: nobody answers any more.
    const std::filesystem::path path = control->socketPath();
    control.reset();
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(SimulatedKeyboardControl::request(path, "press f1").has_value());
}

// A client on the test's own thread, so that the test decides when it sends and when the control
// serves: a serve that waited for the client would wait in vain.
class RawClient {
public:
    explicit RawClient(const std::filesystem::path& path)
        : socket_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        const auto address = unixSocketAddress(path);
        connected_ = address && ::connect(socket_.get(), reinterpret_cast<const sockaddr*>(&*address),
                                          sizeof(*address)) == 0;
    }
    bool connected() const { return connected_; }
    int descriptor() const { return socket_.get(); }
    void send(std::string_view text) const {
        static_cast<void>(::send(socket_.get(), text.data(), text.size(), MSG_NOSIGNAL));
    }
    // What came before the control closed the connection; none while it is still open.
    std::optional<std::string> answerSoFar() const {
        std::string said;
        char buffer[256];
        for (;;) {
            const ssize_t received = ::recv(socket_.get(), buffer, sizeof(buffer), MSG_DONTWAIT);
            if (received == 0) {
                return said;
            }
            if (received < 0) {
                return std::nullopt;
            }
            said.append(buffer, static_cast<std::size_t>(received));
        }
    }

private:
    UniqueDescriptor socket_;
    bool connected_ = false;
};

bool readableWithin(int descriptor, std::chrono::milliseconds limit) {
    pollfd waiting{descriptor, POLLIN, 0};
    return ::poll(&waiting, 1, static_cast<int>(limit.count())) > 0;
}

// The control listening in a folder of the test's own, served on the test's thread.
class ServedSimulatedKeyboardControlTest : public SimulatedKeyboardControlTest {
protected:
    ServedSimulatedKeyboardControlTest() {
        auto listening = SimulatedKeyboardControl::listen(folder_.path(), keyboard_, receiver_);
        EXPECT_TRUE(listening.has_value()) << listening.error();
        if (listening) {
            control_.emplace(std::move(*listening));
        }
    }

    testing::TemporaryFolder folder_{"kestrune-control"};
    std::optional<SimulatedKeyboardControl> control_;
};

// A client that sends its request a byte at a time holds neither the serve nor the other clients:
// each serve takes what has come, and the slow one is answered once its line is whole.
TEST_F(ServedSimulatedKeyboardControlTest, ASlowClientHoldsNothingAndIsAnsweredOnceItsLineIsWhole) {
    ASSERT_TRUE(control_.has_value());
    SimulatedKeyboardControl& control = *control_;

    const RawClient slow(control.socketPath());
    ASSERT_TRUE(slow.connected());
    slow.send("pr");
    ASSERT_TRUE(readableWithin(control.descriptor(), 2s));
    control.serve();
    const RawClient quick(control.socketPath());
    ASSERT_TRUE(quick.connected());
    quick.send("press f1\n");
    slow.send("ess f5");
    ASSERT_TRUE(readableWithin(control.descriptor(), 2s));
    control.serve();
    EXPECT_EQ(quick.answerSoFar(), "ok\n");
    EXPECT_EQ(slow.answerSoFar(), std::nullopt) << "answered before its line was whole";

    slow.send("\n");
    ASSERT_TRUE(readableWithin(control.descriptor(), 2s));
    control.serve();
    EXPECT_EQ(slow.answerSoFar(), "ok\n");
    executor_.runUntilIdle();
    ASSERT_EQ(values_.size(), 2u);
    EXPECT_EQ(values_[0].first, SimulatedVeskKeyboard::keyboardUsage(SimulatedVeskKey::f1));
    EXPECT_EQ(values_[1].first, SimulatedVeskKeyboard::keyboardUsage(SimulatedVeskKey::f5));
}

// A client that never finishes its line is dropped once its time is up: the descriptor says when,
// with no request of anyone's to wake the loop.
TEST_F(ServedSimulatedKeyboardControlTest, AClientThatNeverFinishesIsDroppedWhenItsTimeIsUp) {
    ASSERT_TRUE(control_.has_value());
    SimulatedKeyboardControl& control = *control_;
    const RawClient silent(control.socketPath());
    ASSERT_TRUE(silent.connected());
    silent.send("press");

    const auto deadline = std::chrono::steady_clock::now() + SimulatedKeyboardControl::requestPatience + 3s;
    std::optional<std::string> closedWith;
    while (!closedWith && std::chrono::steady_clock::now() < deadline) {
        if (readableWithin(control.descriptor(), 100ms)) {
            control.serve();
        }
        closedWith = silent.answerSoFar();
    }
    EXPECT_EQ(closedWith, "");
    EXPECT_TRUE(values_.empty());
}

// Clients that connect and say nothing, many more than were ever served at once, each connecting
// again as soon as it is dropped: none of them keeps another client's request from its answer.
TEST_F(ServedSimulatedKeyboardControlTest, SilentClientsThatReconnectKeepNoOneElseWaiting) {
    ASSERT_TRUE(control_.has_value());
    SimulatedKeyboardControl& control = *control_;
    constexpr int silentClients = 24;
    std::atomic<int> connected = 0;
    std::atomic<bool> done = false;
    std::vector<std::jthread> silent;
    for (int client = 0; client < silentClients; ++client) {
        silent.emplace_back([&] {
            bool counted = false;
            while (!done) {
                const RawClient quiet(control.socketPath());
                if (!quiet.connected()) {
                    continue;
                }
                if (!std::exchange(counted, true)) {
                    ++connected;
                }
                // Until the control drops it, or the test ends.
                while (!done && !quiet.answerSoFar()) {
                    pollfd waiting{quiet.descriptor(), POLLIN, 0};
                    ::poll(&waiting, 1, 50);
                }
            }
        });
    }
    // Set however the test ends, before the clients are joined.
    const struct Ending {
        std::atomic<bool>& done;
        ~Ending() { done = true; }
    } ending{done};
    // Served here, the keyboard's thread, until every silent client is in and the request has its
    // answer; the request is the client's own, which waits a few seconds for its answer.
    const auto serveUntil = [&](const auto& condition) {
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            if (readableWithin(control.descriptor(), 20ms)) {
                control.serve();
                executor_.runUntilIdle();
            }
        }
        return condition();
    };
    ASSERT_TRUE(serveUntil([&] { return connected == silentClients; }));
    auto reply = std::async(std::launch::async, [&] {
        return SimulatedKeyboardControl::request(control.socketPath(), "press f5");
    });
    EXPECT_TRUE(serveUntil([&] { return reply.wait_for(0ms) == std::future_status::ready; }));
    ASSERT_EQ(reply.wait_for(0ms), std::future_status::ready);
    EXPECT_EQ(reply.get(), "ok");
    executor_.runUntilIdle();
    ASSERT_EQ(values_.size(), 1u);
    EXPECT_EQ(values_[0].first, SimulatedVeskKeyboard::keyboardUsage(SimulatedVeskKey::f5));
}

} // namespace
} // namespace kestrune

#include "DeviceSimulator/SimulatedKeyboardControl.hpp"
#include "Platform/Hid/SimulatedHidSystem.hpp"
#include "Platform/ManualExecutor.hpp"
#include "Support/TemporaryFolder.hpp"

#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

class SimulatedKeyboardControlTest : public ::testing::Test {
protected:
    SimulatedKeyboardControlTest() {
        keyboard_.plugIn();
        manager_ = hid_.createManager();
        manager_->matchAllDevices();
        manager_->setInputValueCallback([this](const HidValue& value) {
            values_.push_back({value.usage, value.integerValue});
        });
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
    struct stat status {};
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

} // namespace
} // namespace kestrune

#include "FakeInputNodes.hpp"

#include <cerrno>
#include <chrono>
#include <linux/input.h>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>

namespace kestrune::testing {

namespace {

void signal(int descriptor) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(descriptor, &one, sizeof one);
}

void clear(int descriptor) {
    std::uint64_t value = 0;
    [[maybe_unused]] const auto read = ::read(descriptor, &value, sizeof value);
}

class FakeNode final : public InputNode {
public:
    explicit FakeNode(std::shared_ptr<FakeNodeFeed> feed)
        : feed_(std::move(feed)) {
        ++feed_->opens;
    }
    ~FakeNode() override { ++feed_->closes; }

    int pollDescriptor() const override { return feed_->descriptor; }

    ReadResult read(std::vector<InputEventRecord>& events) override {
        const std::scoped_lock lock(feed_->mutex);
        clear(feed_->descriptor);
        if (reportedGone_) {
            ++feed_->readsAfterGone;
        }
        events.insert(events.end(), feed_->waiting.begin(), feed_->waiting.end());
        feed_->waiting.clear();
        reportedGone_ = feed_->isGone;
        return feed_->isGone ? ReadResult::gone : ReadResult::drained;
    }

    int setGrabbed(bool grabbed) override {
        while (grabbed && feed_->grabHeld) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (grabbed && feed_->grabAnswer != 0) {
            return feed_->grabAnswer;
        }
        feed_->isGrabbed = grabbed;
        return 0;
    }
    int setLed(std::uint16_t code, bool isOn) override {
        feed_->recordLed({.code = code, .isOn = isOn});
        return 0;
    }
    InputNodeCapabilities capabilities() const override { return feed_->capabilities; }
    std::expected<std::vector<std::uint16_t>, int> keysDown() const override { return feed_->keysDown(); }

private:
    std::shared_ptr<FakeNodeFeed> feed_;
    bool reportedGone_ = false;
};

} // namespace

FakeNodeFeed::FakeNodeFeed()
    : descriptor(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

FakeNodeFeed::~FakeNodeFeed() {
    ::close(descriptor);
}

void FakeNodeFeed::push(std::vector<InputEventRecord> events) {
    const std::scoped_lock lock(mutex);
    const ContinuousClock::time_point now = ContinuousClock::now();
    for (InputEventRecord& event : events) {
        // As the kernel stamps what it delivers, unless the test gave the time.
        if (event.time == ContinuousClock::time_point{}) {
            event.time = now;
        }
        if (event.type == EV_KEY && event.value == 1) {
            down_.insert(event.code);
        } else if (event.type == EV_KEY && event.value == 0) {
            down_.erase(event.code);
        }
    }
    waiting.insert(waiting.end(), events.begin(), events.end());
    signal(descriptor);
}

void FakeNodeFeed::holdUnseen(const std::vector<std::uint16_t>& keys) {
    const std::scoped_lock lock(mutex);
    down_.insert(keys.begin(), keys.end());
}

std::expected<std::vector<std::uint16_t>, int> FakeNodeFeed::keysDown() const {
    ++keysDownAsked;
    if (const int error = keysDownError; error != 0) {
        return std::unexpected(error);
    }
    const std::scoped_lock lock(mutex);
    return std::vector<std::uint16_t>(down_.begin(), down_.end());
}

void FakeNodeFeed::unplug() {
    const std::scoped_lock lock(mutex);
    isGone = true;
    signal(descriptor);
}

std::vector<LedState> FakeNodeFeed::ledsSet() const {
    const std::scoped_lock lock(ledsMutex_);
    return ledsSet_;
}

void FakeNodeFeed::recordLed(LedState led) {
    const std::scoped_lock lock(ledsMutex_);
    ledsSet_.push_back(led);
}

std::unique_ptr<InputNode> FakeNodeFeed::node(const std::shared_ptr<FakeNodeFeed>& feed) {
    return std::make_unique<FakeNode>(feed);
}

std::shared_ptr<FakeNodeFeed> FakeNodeOpener::add(const std::filesystem::path& node) {
    const std::scoped_lock lock(mutex_);
    auto feed = std::make_shared<FakeNodeFeed>();
    feeds_[node] = feed;
    refusals_.erase(node);
    return feed;
}

void FakeNodeOpener::refuse(const std::filesystem::path& node, int error) {
    const std::scoped_lock lock(mutex_);
    refusals_[node] = error;
}

std::expected<std::unique_ptr<InputNode>, int> FakeNodeOpener::open(const std::filesystem::path& node) {
    const std::scoped_lock lock(mutex_);
    if (const auto refusal = refusals_.find(node); refusal != refusals_.end()) {
        return std::unexpected(refusal->second);
    }
    const auto feed = feeds_.find(node);
    if (feed == feeds_.end()) {
        return std::unexpected(ENOENT);
    }
    return std::make_unique<FakeNode>(feed->second);
}

FakeChangeMonitor::FakeChangeMonitor()
    : descriptor_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

FakeChangeMonitor::~FakeChangeMonitor() {
    ::close(descriptor_);
}

void FakeChangeMonitor::announce() const {
    signal(descriptor_);
}

bool FakeChangeMonitor::drain() {
    std::uint64_t value = 0;
    return ::read(descriptor_, &value, sizeof value) == sizeof value && value > 0;
}

} // namespace kestrune::testing

#include "RecordedAudio.hpp"

#include "Support/TemporaryFolder.hpp"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace kestrune::testing {
namespace {

class RecordedCapture final : public AudioCapture {
public:
    RecordedCapture(const std::vector<std::int16_t>& samples, bool thenSilence,
                    std::shared_ptr<RecordedAudio::Counts> counts)
        : samples_(samples)
        , thenSilence_(thenSilence)
        , counts_(std::move(counts)) {
        ++counts_->opened;
    }
    ~RecordedCapture() override { ++counts_->closed; }

    std::expected<std::size_t, AudioCaptureError> read(std::span<std::int16_t> samples) override {
        const std::size_t recorded = std::min(samples.size(), samples_.size() - position_);
        std::copy_n(samples_.begin() + std::ptrdiff_t(position_), recorded, samples.begin());
        position_ += recorded;
        if (position_ == samples_.size()) {
            counts_->playedThrough = true;
        }
        if (recorded == 0 && thenSilence_) {
            // At a microphone's pace: silence read faster than it lasts would put seconds of it
            // after the words before a key let go is heard, and the recogniser's last pass over
            // the take weighs them.
            std::this_thread::sleep_for(
                std::chrono::microseconds(1'000'000 * samples.size() / AudioCapture::sampleRate));
            std::ranges::fill(samples, 0);
            return samples.size();
        }
        return recorded;
    }

private:
    std::vector<std::int16_t> samples_;
    bool thenSilence_;
    std::shared_ptr<RecordedAudio::Counts> counts_;
    std::size_t position_ = 0;
};

std::uint32_t little32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value |= std::uint32_t(std::uint8_t(bytes[at + i])) << (8 * i);
    }
    return value;
}

} // namespace

std::vector<std::int16_t> samplesOf(const std::filesystem::path& wav) {
    const std::string bytes = contentOf(wav);
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        return {};
    }
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = little32(bytes, at + 4);
        if (bytes.compare(at, 4, "data") == 0) {
            std::vector<std::int16_t> samples(std::min<std::size_t>(size, bytes.size() - at - 8) / 2);
            std::memcpy(samples.data(), bytes.data() + at + 8, samples.size() * 2);
            return samples;
        }
        at += 8 + size + (size & 1);
    }
    return {};
}

std::expected<std::unique_ptr<AudioCapture>, AudioCaptureError> RecordedAudio::openMicrophone() {
    if (refusal) {
        return std::unexpected(*refusal);
    }
    return std::make_unique<RecordedCapture>(samples_, thenSilence_, counts);
}

} // namespace kestrune::testing

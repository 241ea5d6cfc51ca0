/*
 * Keeps one pocketsphinx decoder and its configuration behind the SpeechDecoding interface: load
 * returns a ready object or null, begin opens an utterance, process feeds it samples, and finish
 * closes it and returns the words.
 */
#pragma once

#include "VeskDictation/SpeechBackend.hpp"

#include <memory>
#include <optional>
#include <string>

struct ps_decoder_s;
struct cmd_ln_s;

namespace kestrune {

// The on-device speech decoder of pocketsphinx over one model.
class SphinxDecoder final : public SpeechDecoding {
public:
    // None when the model cannot be loaded.
    static std::unique_ptr<SphinxDecoder> load(const SpeechModel& model,
                                               const std::optional<std::string>& grammar = std::nullopt);
    ~SphinxDecoder() override;
    SphinxDecoder(const SphinxDecoder&) = delete;
    SphinxDecoder& operator=(const SphinxDecoder&) = delete;

    bool begin() override;
    bool process(std::span<const std::int16_t> samples) override;
    std::string hypothesis() override;
    std::string finish() override;
    std::vector<float> cepstralMean() const override;
    bool startFrom(std::span<const float> mean) override;

private:
    SphinxDecoder(cmd_ln_s* configuration, ps_decoder_s* decoder);

    // Both pointers are owned; the destructor frees the decoder before its configuration.
    cmd_ln_s* configuration_;
    ps_decoder_s* decoder_;
    // True from a successful begin until finish; process returns false while it is not set.
    bool inUtterance_ = false;
};

} // namespace kestrune

#pragma once

#include "VeskDictation/SpeechModel.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct ps_decoder_s;
struct cmd_ln_s;

namespace kestrune {

// The on-device speech decoder over one model, for one utterance at a time. Loading a model
// takes a second or more, so one decoder serves take after take. Not thread-safe: one thread uses it.
class SphinxDecoder {
public:
    // `grammar`, a JSGF grammar, limits what can be heard to its sentences in place of the
    // model's word sequences. None when the model cannot be loaded.
    static std::unique_ptr<SphinxDecoder> load(const SpeechModel& model,
                                               const std::optional<std::string>& grammar = std::nullopt);
    ~SphinxDecoder();
    SphinxDecoder(const SphinxDecoder&) = delete;
    SphinxDecoder& operator=(const SphinxDecoder&) = delete;

    // Starts an utterance, dropping one that was left unfinished.
    bool begin();
    // 16 kHz mono samples.
    bool process(std::span<const std::int16_t> samples);
    // The words heard so far.
    std::string hypothesis();
    // Ends the utterance: the words heard in it.
    std::string finish();

    // The cepstral mean that the decoder measures its input against; it adapts while it listens
    // and carries over from one utterance to the next.
    std::vector<float> cepstralMean() const;
    // Starts the next utterance from `mean`; false (and the mean unchanged) when it has not the
    // model's length.
    bool startFrom(std::span<const float> mean);

private:
    SphinxDecoder(cmd_ln_s* configuration, ps_decoder_s* decoder);

    cmd_ln_s* configuration_;
    ps_decoder_s* decoder_;
    bool inUtterance_ = false;
};

} // namespace kestrune

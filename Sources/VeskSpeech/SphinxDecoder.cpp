#include "VeskSpeech/SphinxDecoder.hpp"

#include <fstream>
#include <mutex>
#include <pocketsphinx.h>
#include <sphinxbase/cmn.h>
#include <sphinxbase/err.h>
#include <sphinxbase/feat.h>
#include <sphinxbase/jsgf.h>

namespace kestrune {
namespace {

constexpr const char* grammarSearch = "grammar";

cmd_ln_t* configurationFor(const SpeechModel& model, bool withLanguageModel) {
    const std::string acoustic = model.acousticModel.string();
    const std::string dictionary = model.dictionary.string();
    const std::string languageModel = model.languageModel.string();
    if (withLanguageModel) {
        return cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", acoustic.c_str(), "-dict", dictionary.c_str(),
                           "-lm", languageModel.c_str(), nullptr);
    }
    return cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", acoustic.c_str(), "-dict", dictionary.c_str(),
                       nullptr);
}

// The decoder ends the whole process on an acoustic model it cannot read, so a model that a user
// copied in by hand is looked at first: its model definition starts as the binary form (either
// byte order) or the text form does.
bool hasModelDefinition(const SpeechModel& model) {
    char start[4] = {};
    std::ifstream(model.acousticModel / "mdef", std::ios::binary).read(start, sizeof start);
    const std::string_view opening(start, sizeof start);
    return opening == "BMDF" || opening == "FDMB" || opening.starts_with("0.3");
}

// The decoder's own way in from grammar text keeps the parsed grammar for ever; parsing here lets
// it go once the search is built.
bool useGrammar(ps_decoder_t* decoder, cmd_ln_t* configuration, const std::string& text) {
    jsgf_t* grammar = jsgf_parse_string(text.c_str(), nullptr);
    if (grammar == nullptr) {
        return false;
    }
    fsg_model_t* search = nullptr;
    if (jsgf_rule_t* rule = jsgf_get_public_rule(grammar)) {
        search =
            jsgf_build_fsg(grammar, rule, ps_get_logmath(decoder), cmd_ln_float32_r(configuration, "-lw"));
    }
    jsgf_grammar_free(grammar);
    if (search == nullptr) {
        return false;
    }
    const bool used =
        ps_set_fsg(decoder, grammarSearch, search) == 0 && ps_set_search(decoder, grammarSearch) == 0;
    fsg_model_free(search);
    return used;
}

cmn_t* cepstralNormalisation(ps_decoder_t* decoder) {
    feat_t* features = ps_get_feat(decoder);
    return features == nullptr ? nullptr : features->cmn_struct;
}

} // namespace

std::unique_ptr<SphinxDecoder> SphinxDecoder::load(const SpeechModel& model,
                                                   const std::optional<std::string>& grammar) {
    // The decoder reports every step of its work; none of it is for the user or our log.
    static std::once_flag quiet;
    std::call_once(quiet, [] { err_set_logfp(nullptr); });

    if (!hasModelDefinition(model)) {
        return nullptr;
    }
    cmd_ln_t* configuration = configurationFor(model, !grammar);
    if (configuration == nullptr) {
        return nullptr;
    }
    ps_decoder_t* decoder = ps_init(configuration);
    if (decoder == nullptr) {
        cmd_ln_free_r(configuration);
        return nullptr;
    }
    std::unique_ptr<SphinxDecoder> loaded(new SphinxDecoder(configuration, decoder));
    if (grammar && !useGrammar(decoder, configuration, *grammar)) {
        return nullptr;
    }
    return loaded;
}

SphinxDecoder::SphinxDecoder(cmd_ln_s* configuration, ps_decoder_s* decoder)
    : configuration_(configuration)
    , decoder_(decoder) {}

SphinxDecoder::~SphinxDecoder() {
    ps_free(decoder_);
    cmd_ln_free_r(configuration_);
}

bool SphinxDecoder::begin() {
    finish();
    inUtterance_ = ps_start_utt(decoder_) == 0;
    return inUtterance_;
}

bool SphinxDecoder::process(std::span<const std::int16_t> samples) {
    return inUtterance_ && ps_process_raw(decoder_, samples.data(), samples.size(), FALSE, FALSE) >= 0;
}

std::string SphinxDecoder::hypothesis() {
    int32 score = 0;
    const char* words = ps_get_hyp(decoder_, &score);
    return words == nullptr ? std::string() : std::string(words);
}

std::string SphinxDecoder::finish() {
    if (!inUtterance_) {
        return {};
    }
    inUtterance_ = false;
    ps_end_utt(decoder_);
    return hypothesis();
}

std::vector<float> SphinxDecoder::cepstralMean() const {
    cmn_t* normalisation = cepstralNormalisation(decoder_);
    if (normalisation == nullptr) {
        return {};
    }
    std::vector<mfcc_t> mean(std::size_t(normalisation->veclen));
    cmn_live_get(normalisation, mean.data());
    return {mean.begin(), mean.end()};
}

bool SphinxDecoder::startFrom(std::span<const float> mean) {
    cmn_t* normalisation = cepstralNormalisation(decoder_);
    if (normalisation == nullptr || mean.size() != std::size_t(normalisation->veclen)) {
        return false;
    }
    const std::vector<mfcc_t> components(mean.begin(), mean.end());
    cmn_live_set(normalisation, components.data());
    return true;
}

} // namespace kestrune

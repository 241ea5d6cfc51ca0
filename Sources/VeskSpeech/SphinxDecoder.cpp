#include "VeskSpeech/SphinxDecoder.hpp"

#include <charconv>
#include <fstream>
#include <mutex>
#include <pocketsphinx.h>
#include <string>
#include <string_view>
#include <vector>

// pocketsphinx 5prealpha (Debian 12 and 13) is configured, and keeps its cepstral mean, through
// sphinxbase's own types; pocketsphinx 5 (Debian testing) folded sphinxbase in and gives both
// through its decoder's interface. Which one is here is told by sphinxbase's headers.
#if __has_include(<sphinxbase/cmn.h>)
#define KESTRUNE_SPHINXBASE 1
#include <sphinxbase/cmn.h>
#include <sphinxbase/err.h>
#include <sphinxbase/feat.h>
#include <sphinxbase/jsgf.h>
#else
#define KESTRUNE_SPHINXBASE 0
#include <pocketsphinx/err.h>
#endif

namespace kestrune {
namespace {

constexpr const char* grammarSearch = "grammar";

cmd_ln_s* configurationFor(const SpeechModel& model, bool withLanguageModel) {
    const std::string acoustic = model.acousticModel.string();
    const std::string dictionary = model.dictionary.string();
    const std::string languageModel = model.languageModel.string();
#if KESTRUNE_SPHINXBASE
    if (withLanguageModel) {
        return cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", acoustic.c_str(), "-dict", dictionary.c_str(),
                           "-lm", languageModel.c_str(), nullptr);
    }
    return cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", acoustic.c_str(), "-dict", dictionary.c_str(),
                       nullptr);
#else
    ps_config_t* configuration = ps_config_init(nullptr);
    if (configuration == nullptr || ps_config_set_str(configuration, "hmm", acoustic.c_str()) == nullptr ||
        ps_config_set_str(configuration, "dict", dictionary.c_str()) == nullptr ||
        (withLanguageModel && ps_config_set_str(configuration, "lm", languageModel.c_str()) == nullptr)) {
        ps_config_free(configuration);
        return nullptr;
    }
    return configuration;
#endif
}

void freeConfiguration(cmd_ln_s* configuration) {
#if KESTRUNE_SPHINXBASE
    cmd_ln_free_r(configuration);
#else
    ps_config_free(configuration);
#endif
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

#if KESTRUNE_SPHINXBASE
// The decoder's own way in from grammar text keeps the parsed grammar for ever; parsing here lets
// it go once the search is built.
bool useGrammar(ps_decoder_t* decoder, cmd_ln_s* configuration, const std::string& text) {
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
#else
bool useGrammar(ps_decoder_t* decoder, cmd_ln_s*, const std::string& text) {
    return ps_add_jsgf_string(decoder, grammarSearch, text.c_str()) == 0 &&
           ps_activate_search(decoder, grammarSearch) == 0;
}

// The mean as the decoder writes it: its components, separated by commas.
std::vector<float> componentsOf(std::string_view text) {
    std::vector<float> components;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view piece = text.substr(0, comma);
        float component = 0;
        if (std::from_chars(piece.data(), piece.data() + piece.size(), component).ec != std::errc()) {
            return {};
        }
        components.push_back(component);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return components;
}
#endif

} // namespace

std::unique_ptr<SphinxDecoder> SphinxDecoder::load(const SpeechModel& model,
                                                   const std::optional<std::string>& grammar) {
    // The decoder reports every step of its work; none of it is for the user or our log.
    static std::once_flag quiet;
    std::call_once(quiet, [] { err_set_logfp(nullptr); });

    if (!hasModelDefinition(model)) {
        return nullptr;
    }
    cmd_ln_s* configuration = configurationFor(model, !grammar);
    if (configuration == nullptr) {
        return nullptr;
    }
    ps_decoder_t* decoder = ps_init(configuration);
    if (decoder == nullptr) {
        freeConfiguration(configuration);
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
    freeConfiguration(configuration_);
}

bool SphinxDecoder::begin() {
    finish();
    inUtterance_ = ps_start_utt(decoder_) == 0;
    return inUtterance_;
}

bool SphinxDecoder::process(std::span<const std::int16_t> samples) {
    return inUtterance_ && ps_process_raw(decoder_, samples.data(), samples.size(), 0, 0) >= 0;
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
#if KESTRUNE_SPHINXBASE
    cmn_t* normalisation = cepstralNormalisation(decoder_);
    if (normalisation == nullptr) {
        return {};
    }
    std::vector<mfcc_t> mean(std::size_t(normalisation->veclen));
    cmn_live_get(normalisation, mean.data());
    return {mean.begin(), mean.end()};
#else
    const char* mean = ps_get_cmn(decoder_, 0);
    return mean == nullptr ? std::vector<float>() : componentsOf(mean);
#endif
}

bool SphinxDecoder::startFrom(std::span<const float> mean) {
#if KESTRUNE_SPHINXBASE
    cmn_t* normalisation = cepstralNormalisation(decoder_);
    if (normalisation == nullptr || mean.size() != std::size_t(normalisation->veclen)) {
        return false;
    }
    const std::vector<mfcc_t> components(mean.begin(), mean.end());
    cmn_live_set(normalisation, components.data());
    return true;
#else
    if (mean.empty() || mean.size() != cepstralMean().size()) {
        return false;
    }
    std::string text;
    for (const float component : mean) {
        text += (text.empty() ? "" : ",") + std::to_string(component);
    }
    return ps_set_cmn(decoder_, text.c_str()) == 0;
#endif
}

} // namespace kestrune

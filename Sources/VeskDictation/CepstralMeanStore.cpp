/*
 * Stores one array of numbers per speech model in a single JSON object, keyed by the model's
 * folder. Nothing is cached: mean and keep both read the file through stored, which turns every
 * failure into an empty object, so a missing file and a damaged one look alike to them.
 */
#include "VeskDictation/CepstralMeanStore.hpp"

#include "Platform/Json/JsonReader.hpp"
#include "Platform/Logging/Log.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace kestrune {

namespace {

constexpr std::size_t largestMeanFile = 64 << 10;

// Models are told apart by the folder of their acoustic model, which the mean belongs to.
std::string meanKey(const SpeechModel& model) {
    // Normalising is purely textual: "a/./b" and "a/b" share a key, but a symbolic link and its
    // target do not.
    return model.acousticModel.lexically_normal().string();
}

} // namespace

CepstralMeanStore::CepstralMeanStore(std::filesystem::path folder, std::shared_ptr<FileSystem> files)
    : path_(folder / fileName)
    , files_(std::move(files)) {}

Json CepstralMeanStore::stored() const {
    auto text = files_->readFile(path_, largestMeanFile);
    if (!text) {
        return Json::object();
    }
    auto tree = parseJson(*text);
    return tree && tree->is_object() ? std::move(*tree) : Json::object();
}

std::optional<std::vector<float>> CepstralMeanStore::mean(const SpeechModel& model) const {
    const Json tree = stored();
    const auto found = tree.find(meanKey(model));
    if (found == tree.end() || !found->is_array() || found->empty()) {
        return std::nullopt;
    }
    std::vector<float> mean;
    for (const Json& component : *found) {
        // One bad component rejects the whole mean, since leaving it out would shift the later
        // ones to wrong positions.
        if (!component.is_number() || !std::isfinite(component.get<double>())) {
            return std::nullopt;
        }
        mean.push_back(component.get<float>());
    }
    return mean;
}

void CepstralMeanStore::keep(const SpeechModel& model, const std::vector<float>& mean) {
    // The whole file is rewritten, so the current tree is read first to carry the other models'
    // entries over.
    Json tree = stored();
    tree[meanKey(model)] = mean;
    auto text = writeJsonPretty(tree);
    if (!text) {
        logger(LogCategory::storage).warn("the speech decoder's mean is not kept: {}", text.error().message);
        return;
    }
    if (auto written = files_->writeFileAtomically(path_, *text + "\n"); !written) {
        logger(LogCategory::storage)
            .warn("the speech decoder's mean is not kept: {}", written.error().message());
    }
}

} // namespace kestrune

#pragma once

#include "Platform/Files/FileSystem.hpp"
#include "Platform/Json/Json.hpp"
#include "VeskDictation/SpeechModel.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace kestrune {

// The cepstral mean that each speech model's decoder ended its last take with, kept in the support
// folder. The decoder measures what it hears against this mean and adapts it while it listens; one
// that starts from its model's default mishears the first take after loading, before it has
// adapted to this microphone and room. Read and written by one thread.
class CepstralMeanStore {
public:
    static constexpr std::string_view fileName = "dictation-cepstral-means.json";

    CepstralMeanStore(std::filesystem::path folder, std::shared_ptr<FileSystem> files);

    // None before the model's first take, or when the file cannot be read.
    std::optional<std::vector<float>> mean(const SpeechModel& model) const;
    // Keeps `mean` for the model beside those of the others; a failed write is logged.
    void keep(const SpeechModel& model, const std::vector<float>& mean);

private:
    Json stored() const;

    std::filesystem::path path_;
    std::shared_ptr<FileSystem> files_;
};

} // namespace kestrune

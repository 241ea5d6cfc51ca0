#include "VeskDictation/SystemDictationPermissions.hpp"

#include "Platform/Audio/PulseAudioInputs.hpp"

namespace kestrune {
namespace {

DictationPermissionStatus statusOf(const std::optional<std::string>& server,
                                   const SpeechModelLocator& models) {
    const auto inputs = AudioInputs::list(server);
    if (!inputs || inputs->inputs.empty()) {
        return DictationPermissionStatus::denied(DictationPermission::microphone);
    }
    if (!models.hasAnyModel()) {
        return DictationPermissionStatus::denied(DictationPermission::speechRecognition);
    }
    return DictationPermissionStatus::granted();
}

} // namespace

SystemDictationPermissions::SystemDictationPermissions(std::optional<std::string> server,
                                                       SpeechModelLocator models, Executor& mainLoop)
    : server_(std::move(server))
    , models_(std::move(models))
    , mainLoop_(mainLoop) {}

DictationPermissionStatus SystemDictationPermissions::status() {
    return statusOf(server_, models_);
}

void SystemDictationPermissions::request(std::function<void(DictationPermissionOutcome)> completion) {
    mainLoop_.post([server = server_, models = models_, completion = std::move(completion)] {
        const DictationPermissionStatus status = statusOf(server, models);
        completion(status.refused ? DictationPermissionOutcome::denied(*status.refused)
                                  : DictationPermissionOutcome::granted());
    });
}

} // namespace kestrune

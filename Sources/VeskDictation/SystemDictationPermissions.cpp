/*
 * Answers whether dictation can work by probing what it needs: a backend that lists an audio
 * input, and a speech model for some language. `status` probes on the calling thread, while
 * `request` posts the same probe to the main loop and hands its outcome to the completion. No
 * answer is stored, so a microphone plugged in later changes the next one.
 */
#include "VeskDictation/SystemDictationPermissions.hpp"

namespace kestrune {
namespace {

DictationPermissionStatus statusOf(const std::optional<std::string>& server, const SpeechModelLocator& models,
                                   const SpeechBackendSource& backend) {
    const SpeechBackend* speech = backend();
    const auto inputs =
        speech ? speech->listInputs(server)
               : std::expected<AudioInputs, AudioCaptureError>(std::unexpected(AudioCaptureError::noServer));
    // The microphone is checked first, so it is the one named when the model is missing too.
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
                                                       SpeechModelLocator models, SpeechBackendSource backend,
                                                       Executor& mainLoop)
    : server_(std::move(server))
    , models_(std::move(models))
    , backend_(std::move(backend))
    , mainLoop_(mainLoop) {}

DictationPermissionStatus SystemDictationPermissions::status() {
    return statusOf(server_, models_, backend_);
}

void SystemDictationPermissions::request(std::function<void(DictationPermissionOutcome)> completion) {
    // Captures copies instead of `this`, so the answer still arrives if this object is destroyed
    // before the main loop runs it.
    mainLoop_.post(
        [server = server_, models = models_, backend = backend_, completion = std::move(completion)] {
            const DictationPermissionStatus status = statusOf(server, models, backend);
            completion(status.refused ? DictationPermissionOutcome::denied(*status.refused)
                                      : DictationPermissionOutcome::granted());
        });
}

} // namespace kestrune

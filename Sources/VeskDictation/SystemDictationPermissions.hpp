#pragma once

#include "Platform/Executors/Executor.hpp"
#include "VeskDictation/DictationServices.hpp"
#include "VeskDictation/SpeechBackend.hpp"
#include "VeskDictation/SpeechModel.hpp"

#include <optional>
#include <string>

namespace kestrune {

// The two permissions as this desktop has them: there is no prompt to answer, so each is either
// there or not. The microphone is refused when no sound server answers or it offers no input at
// all (or there is no backend to ask it); speech recognition is refused when no language has a
// speech model. Neither is ever "not
// determined", so a take never waits for an answer.
class SystemDictationPermissions final : public DictationPermissions {
public:
    // `server`: a pulse server address; none means the user's own.
    SystemDictationPermissions(std::optional<std::string> server, SpeechModelLocator models,
                               SpeechBackendSource backend, Executor& mainLoop);

    DictationPermissionStatus status() override;
    // Looks again and answers on the main loop.
    void request(std::function<void(DictationPermissionOutcome)> completion) override;

private:
    std::optional<std::string> server_;
    SpeechModelLocator models_;
    SpeechBackendSource backend_;
    Executor& mainLoop_;
};

} // namespace kestrune

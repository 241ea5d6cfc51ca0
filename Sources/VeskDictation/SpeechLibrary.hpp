#pragma once

#include "VeskDictation/SpeechBackend.hpp"

#include <filesystem>

namespace kestrune {

// The backend of the speech library at `file`, which is loaded the first time the source is asked
// (on any thread) and kept for the rest of the process: the decoders and captures it makes run its
// code. The source gives none when the library cannot be loaded; why is logged once.
SpeechBackendSource speechLibraryAt(std::filesystem::path file);

// Where the speech library of `program` is: in an installed program's prefix, lib/kestrune; in
// a build tree, beside the program.
std::filesystem::path speechLibraryOf(const std::filesystem::path& program);

// The microphone of the backend that `backend` gives when it is opened: without a backend there
// is no sound server to record from.
class SpeechBackendMicrophone final : public AudioCaptureOpening {
public:
    explicit SpeechBackendMicrophone(SpeechBackendSource backend,
                                     std::optional<std::string> server = std::nullopt);

    std::expected<std::unique_ptr<AudioCapture>, AudioCaptureError> openMicrophone() override;

private:
    SpeechBackendSource backend_;
    std::optional<std::string> server_;
};

} // namespace kestrune

/*
 * Loads the speech library at run time, on first use. speechLibraryOf() works out the path,
 * speechLibraryAt() wraps a path in a source that loads once and remembers the outcome, and
 * SpeechBackendMicrophone asks its source whenever a microphone is opened. A failed load shows up
 * as a null backend, which the microphone reports as noServer.
 */
#include "VeskDictation/SpeechLibrary.hpp"

#include "Platform/Files/InstallPrefix.hpp"
#include "Platform/Logging/Log.hpp"

#include <dlfcn.h>
#include <mutex>
#include <spdlog/spdlog.h>

namespace kestrune {
namespace {

const SpeechBackend* loadSpeechBackend(const std::filesystem::path& file) {
    // Never closed, as the source says.
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        logger(LogCategory::dictation).error("the speech library cannot be loaded: {}", dlerror());
        return nullptr;
    }
    const auto entry = reinterpret_cast<SpeechBackendEntry>(dlsym(library, speechBackendSymbol));
    if (entry == nullptr) {
        logger(LogCategory::dictation).error("{} has no speech backend", file.string());
        return nullptr;
    }
    return entry();
}

} // namespace

SpeechBackendSource speechLibraryAt(std::filesystem::path file) {
    struct Loading {
        std::filesystem::path file;
        std::once_flag once;
        const SpeechBackend* backend = nullptr;
    };
    // Copies of the returned function share this state, so they load once between them. A null
    // result is remembered too, and a failed load is not tried again.
    auto loading = std::make_shared<Loading>(std::move(file));
    return [loading] {
        std::call_once(loading->once, [&] { loading->backend = loadSpeechBackend(loading->file); });
        return loading->backend;
    };
}

std::filesystem::path speechLibraryOf(const std::filesystem::path& program) {
    constexpr const char* name = "libkestrune-speech.so";
    // Without an install prefix the library is expected beside the program: /build/app gives
    // /build/libkestrune-speech.so.
    if (const auto prefix = installPrefixOf(program)) {
        return *prefix / "lib" / "kestrune" / name;
    }
    return program.parent_path() / name;
}

SpeechBackendMicrophone::SpeechBackendMicrophone(SpeechBackendSource backend,
                                                 std::optional<std::string> server)
    : backend_(std::move(backend))
    , server_(std::move(server)) {}

std::expected<std::unique_ptr<AudioCapture>, AudioCaptureError> SpeechBackendMicrophone::openMicrophone() {
    const SpeechBackend* backend = backend_();
    if (backend == nullptr) {
        return std::unexpected(AudioCaptureError::noServer);
    }
    return backend->microphone(server_)->openMicrophone();
}

} // namespace kestrune

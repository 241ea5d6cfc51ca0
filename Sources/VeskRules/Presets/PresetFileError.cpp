/*
 * Turns a preset file error into a sentence for the user, choosing the text by the kind of error
 * held and filling in its size, version or reason where it has one. The sentence is looked up on
 * each call, so the error itself stores only data.
 */
#include "VeskRules/Presets/PresetFileError.hpp"

#include "VeskRules/L10n.hpp"

namespace kestrune {

namespace {

// The size limit of a preset file, as its message names it.
constexpr std::int64_t presetLimitKilobytes = 64;

// Rounds up so that a file just over the limit is not shown as equal to it: 65537 bytes give 66560
// / 1024 = 65 KB, while 65536 bytes give 64.
constexpr std::int64_t kilobytesRoundedUp(std::int64_t bytes) {
    return (bytes + 1023) / 1024;
}

// One overload per alternative of the error's value. `std::visit` needs them all, so a new kind
// does not compile until it has a message here.
struct FileErrorMessage {
    std::string operator()(const PresetFileError::TooLarge& error) const {
        return L10n::tr("Esse arquivo é grande demais para ser um preset (%d KB; o limite é %d KB).",
                        kilobytesRoundedUp(error.size), presetLimitKilobytes);
    }
    std::string operator()(const PresetFileError::NewerVersion& error) const {
        return L10n::tr(
            "Esse preset foi criado por uma versão mais nova do Kestrune (formato %d). Atualize o app.",
            error.version);
    }
    std::string operator()(const PresetFileError::Invalid& error) const {
        return L10n::tr("Esse preset não serve: %@", error.reason);
    }
    std::string operator()(const PresetFileError::Unreadable&) const {
        return L10n::tr("Não consegui ler esse arquivo.");
    }
    std::string operator()(const PresetFileError::NotLocalFile&) const {
        return L10n::tr("Só abro arquivos que estão neste computador, não links da internet.");
    }
    std::string operator()(const PresetFileError::NotRegularFile&) const {
        return L10n::tr("Esse item não é um arquivo comum.");
    }
    std::string operator()(const PresetFileError::Malformed&) const {
        return L10n::tr("Esse arquivo não é um preset: o conteúdo não é um JSON válido.");
    }
    std::string operator()(const PresetFileError::WrongFormat&) const {
        return L10n::tr("Esse arquivo não é um preset do Kestrune.");
    }
    std::string operator()(const PresetFileError::TooComplex&) const {
        return L10n::tr("Esse arquivo é complexo demais para ser um preset.");
    }
};

} // namespace

std::string PresetFileError::userMessage() const {
    return std::visit(FileErrorMessage{}, value_);
}

} // namespace kestrune

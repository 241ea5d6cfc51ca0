/*
 * Turns the dictation values into the texts and symbol names that the interface shows.
 * DictationState::title() and detail() switch on the phase, and for a failed phase they go on to
 * its DictationFailure, whose kind selects the sentence and whose payload fills it in. Translated
 * sentences go through L10n::tr with the Portuguese text as the key, so wording changed here has
 * to change in DictationStrings.cpp too. The switches have no default, which lets a compiler point
 * out an enumerator that was added but not handled.
 */
#include "VeskRules/Dictation/Dictation.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskRules/L10n.hpp"

#include <vector>

namespace kestrune {

// English is the fallback: `system` shares its branch, so a language that stays unresolved still
// gives a value.
DictationLanguage dictationLanguage(AppLanguage following, std::span<const std::string> preferredLanguages) {
    switch (resolved(following, preferredLanguages)) {
    case AppLanguage::portuguese:
        return DictationLanguage::portuguese;
    case AppLanguage::spanish:
        return DictationLanguage::spanish;
    case AppLanguage::english:
    case AppLanguage::system:
        break;
    }
    return DictationLanguage::english;
}

std::string title(DictationMode mode) {
    return L10n::tr(mode == DictationMode::hold ? "Ditar: segurar para falar"
                                                : "Ditar: um toque liga e desliga");
}

std::string caption(DictationMode mode) {
    return L10n::tr(mode == DictationMode::hold ? "Segurar para falar" : "Ligar e desligar");
}

std::string_view symbolName(DictationMode mode) {
    return mode == DictationMode::hold ? "mic.fill" : "mic.badge.plus";
}

std::string_view nativeName(DictationLanguage language) {
    switch (language) {
    case DictationLanguage::portuguese:
        return "Português";
    case DictationLanguage::english:
        return "English";
    case DictationLanguage::spanish:
        break;
    }
    return "Español";
}

// get_if gives null when the payload holds the other alternative or nothing, so asking a failure
// of the wrong kind yields nullopt where std::get would throw.
std::optional<DictationPermission> DictationFailure::permission() const {
    if (const auto* permission = std::get_if<DictationPermission>(&payload_)) {
        return *permission;
    }
    return std::nullopt;
}

std::optional<DictationLanguage> DictationFailure::language() const {
    if (const auto* language = std::get_if<DictationLanguage>(&payload_)) {
        return *language;
    }
    return std::nullopt;
}

// The language cases dereference language() unchecked, which holds because the constructor is
// private and the factories pair those two kinds with a language.
std::string DictationFailure::message() const {
    switch (kind_) {
    case Kind::permissionDenied:
        return permission() == DictationPermission::microphone
                   ? L10n::tr("O Kestrune não tem acesso ao Microfone. Confira se o servidor de som "
                              "(PulseAudio ou PipeWire) está rodando e tem uma entrada de áudio.")
                   : L10n::tr("O Kestrune não tem acesso ao Reconhecimento de Fala: não há modelo de fala "
                              "instalado. Instale o pacote pocketsphinx-en-us ou um modelo em "
                              "~/.local/share/Kestrune/speech.");
    case Kind::languageUnsupported:
        return L10n::tr("O Kestrune não reconhece fala em %@.", nativeName(*language()));
    case Kind::languageNeedsDownload:
        // The placeholders are filled in order, first the name for reading, then the identifier
        // for the folder: for Spanish, "Español" and "es-ES".
        return L10n::tr(
            "O ditado em %@ precisa de download: não há modelo de fala deste idioma neste computador, "
            "e o Kestrune não baixa nada. Instale um modelo em ~/.local/share/Kestrune/speech/%@.",
            nativeName(*language()), rawValue(*language()));
    case Kind::permissionsGranted:
        return L10n::tr("Permissões concedidas. Use a tecla de novo para ditar.");
    case Kind::noMicrophone:
        return L10n::tr("Não encontrei um microfone para ouvir.");
    case Kind::noSpeechHeard:
        return L10n::tr("Não ouvi nada.");
    case Kind::recognitionFailed:
        return L10n::tr("O reconhecimento de fala falhou. Tente de novo.");
    case Kind::cannotType:
        break;
    }
    return L10n::tr("Não consegui digitar o texto. Confira o acesso a /dev/uinput ou a tela X.");
}

// A failed phase is not active, yet DictationState::isVisible() still shows it, since only idle is
// hidden.
bool DictationPhase::isActive() const {
    return kind_ != Kind::idle && kind_ != Kind::failed;
}

std::string DictationState::title() const {
    switch (phase.kind()) {
    case DictationPhase::Kind::idle:
        return {};
    case DictationPhase::Kind::requestingPermission:
        return L10n::tr("Antes de ditar");
    case DictationPhase::Kind::listening:
        return L10n::tr("Ouvindo…");
    case DictationPhase::Kind::finalizing:
        return L10n::tr("Finalizando…");
    case DictationPhase::Kind::inserting:
        return L10n::tr("Digitando…");
    case DictationPhase::Kind::failed:
        break;
    }
    // Only a failed phase gets here, and its factory stores a failure, so the optional holds one.
    // permissionsGranted travels as a failure too, hence the second title.
    return phase.failure()->isInformational() ? L10n::tr("Tudo pronto") : L10n::tr("Não deu para ditar");
}

std::string DictationState::detail() const {
    switch (phase.kind()) {
    case DictationPhase::Kind::idle:
    case DictationPhase::Kind::inserting:
        return {};
    case DictationPhase::Kind::requestingPermission:
        return L10n::tr(
            "O Kestrune vai conferir o acesso ao Microfone e se há um modelo de fala instalado. O áudio "
            "fica neste computador e nada é gravado.");
    case DictationPhase::Kind::listening: {
        // The hint below gives way to the transcript once that has a word; partial text of white
        // space alone yields none, so the hint stays.
        std::string words = lastWords(partialText, shownWordCount);
        if (!words.empty()) {
            return words;
        }
        return mode == DictationMode::hold ? L10n::tr("Fale e solte a tecla para digitar")
                                           : L10n::tr("Fale e aperte de novo para digitar");
    }
    case DictationPhase::Kind::finalizing:
        return hitTimeLimit ? L10n::tr("Limite de %@ s atingido", DictationLimits::maximumSeconds)
                            : std::string();
    case DictationPhase::Kind::failed:
        break;
    }
    return phase.failure()->message();
}

// Splits at white space by code point, keeping views into `text` that are copied only when joined.
// With a count of 2, "um dois três" gives three words, `first` is 1 and the result is "…dois
// três". wordStart is npos between words, so a run of white space adds no empty word.
std::string DictationState::lastWords(std::string_view text, std::size_t count) {
    std::vector<std::string_view> words;
    std::size_t wordStart = std::string_view::npos;
    for (auto it = text::codePoints(text).begin(); it != std::default_sentinel; ++it) {
        if (text::isWhiteSpace(*it)) {
            if (wordStart != std::string_view::npos) {
                words.push_back(text.substr(wordStart, it.offset() - wordStart));
                wordStart = std::string_view::npos;
            }
        } else if (wordStart == std::string_view::npos) {
            wordStart = it.offset();
        }
    }
    // Text that ends inside a word has no white space to close it, so the last word is added here.
    if (wordStart != std::string_view::npos) {
        words.push_back(text.substr(wordStart));
    }
    // Comparing first keeps the unsigned subtraction from wrapping: 9 words with a count of 7
    // start at index 2, while 3 words start at 0.
    const std::size_t first = words.size() > count ? words.size() - count : 0;
    std::string shown = first > 0 ? "…" : "";
    for (std::size_t index = first; index < words.size(); ++index) {
        if (index > first) {
            shown += ' ';
        }
        shown += words[index];
    }
    return shown;
}

} // namespace kestrune

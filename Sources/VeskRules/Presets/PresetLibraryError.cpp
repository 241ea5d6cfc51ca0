/*
 * Turns a refused preset change into the sentence the user reads. userMessage passes the stored
 * variant to a visitor with one overload per case, so a case added to the variant without an
 * overload here stops the build. The Portuguese texts are the keys given to L10n::tr.
 */
#include "VeskRules/Presets/PresetLibraryError.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetLimits.hpp"

namespace kestrune {

namespace {

struct LibraryErrorMessage {
    std::string operator()(const PresetLibraryError::Invalid& error) const {
        // The reason fills the placeholder as it stands, so it must be in the user's language
        // before the error is made.
        return L10n::tr("Esse preset não serve: %@", error.reason);
    }
    std::string operator()(const PresetLibraryError::Full&) const {
        // The number comes from the limit itself, so the sentence says 300 and follows the bound
        // when it changes.
        return L10n::tr("Você já tem %d presets seus; apague algum antes de guardar outro.",
                        PresetLimits::maxMyPresets);
    }
    std::string operator()(const PresetLibraryError::NotFound&) const {
        return L10n::tr("Esse preset não existe mais.");
    }
    std::string operator()(const PresetLibraryError::FactoryLocked&) const {
        return L10n::tr("Os presets de fábrica não mudam: duplique-o para os seus antes.");
    }
    std::string operator()(const PresetLibraryError::WriteFailed&) const {
        return L10n::tr("Não consegui guardar o preset.");
    }
    std::string operator()(const PresetLibraryError::DeleteFailed&) const {
        return L10n::tr("Não consegui apagar o preset.");
    }
    std::string operator()(const PresetLibraryError::NothingLeft&) const {
        return L10n::tr("Sem as ações de risco, não sobra nada no preset.");
    }
};

} // namespace

std::string PresetLibraryError::userMessage() const {
    return std::visit(LibraryErrorMessage{}, value_);
}

} // namespace kestrune

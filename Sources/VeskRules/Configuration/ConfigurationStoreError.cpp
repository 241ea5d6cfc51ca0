/*
 * Turns a store error into a translated sentence by visiting its variant with one overload per
 * payload; the version number and the detail of an invalid file go into the text, while the path
 * and the backup's failure text do not.
 */
#include "VeskRules/Configuration/ConfigurationStoreError.hpp"

#include "VeskRules/L10n.hpp"

namespace kestrune {

namespace {

// std::visit needs an overload for every alternative, so a new payload without one here fails to
// compile.
struct StoreErrorMessage {
    std::string operator()(const ConfigurationStoreError::Unreadable&) const {
        return L10n::tr("Não consegui ler esse arquivo.");
    }
    std::string operator()(const ConfigurationStoreError::UnsupportedVersion& error) const {
        return L10n::tr(
            "Esse arquivo foi salvo por uma versão mais nova do Kestrune (formato %d), que esta não entende.",
            error.version);
    }
    std::string operator()(const ConfigurationStoreError::Invalid& error) const {
        return L10n::tr("Esse arquivo não serve como configuração: %@", error.detail);
    }
    std::string operator()(const ConfigurationStoreError::BackupFailed&) const {
        return L10n::tr("Não consegui guardar uma cópia da configuração atual, então não mudei nada.");
    }
    std::string operator()(const ConfigurationStoreError::NoBackupAvailable&) const {
        return L10n::tr("Não há nenhuma cópia que esta versão consiga ler.");
    }
};

} // namespace

std::string ConfigurationStoreError::userMessage() const {
    return std::visit(StoreErrorMessage{}, value_);
}

} // namespace kestrune

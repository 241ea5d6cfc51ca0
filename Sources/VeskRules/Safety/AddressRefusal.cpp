/*
 * Turns a refusal into its sentence: a forbidden scheme is named, and any other case gets the
 * general sentence.
 */
#include "VeskRules/Safety/AddressRefusal.hpp"

#include "VeskRules/L10n.hpp"

namespace kestrune {

std::string AddressRefusal::message() const {
    if (const auto* forbidden = as<ForbiddenScheme>()) {
        return L10n::tr(
            "O Kestrune não abre endereços “%@:” por segurança. Use um endereço http(s) ou o link de um app.",
            forbidden->scheme);
    }
    return L10n::tr("O endereço não é válido.");
}

} // namespace kestrune

/*
 * Builds the user's sentence for a failure from its kind and the text it carries. Some sentences
 * are written here in Portuguese around the payload, and others come from the shared string tables
 * or from the routine and address rules, so their wording is changed there. A path failure
 * carrying "/tmp/a" reads "Não encontrei /tmp/a."
 */
#include "VeskEngine/ActionFailure.hpp"

#include "VeskRules/Catalog/CommandStrings.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Routines/RoutineText.hpp"
#include "VeskRules/Safety/AddressRefusal.hpp"

namespace kestrune {

std::string ActionFailure::message() const {
    switch (kind_) {
    case Kind::appNotFound:
        return "O app " + payload_ + " não está mais instalado.";
    case Kind::pathNotFound:
        return "Não encontrei " + payload_ + ".";
    case Kind::invalidURL:
        return "O endereço " + payload_ + " não é válido.";
    case Kind::noAppForURL:
        return L10n::tr(CommandStrings::noAppForAddress, payload_);
    case Kind::forbiddenURLScheme:
        // Builds the refusal only to borrow its sentence, which keeps both wordings the same.
        return AddressRefusal::forbiddenScheme(payload_).message();
    case Kind::shortcutFailed:
        return "Não consegui rodar o Atalho “" + payload_ + "”.";
    case Kind::lightsFailed:
        return payload_;
    case Kind::routineBusy:
        return RoutineText::busy(payload_);
    case Kind::commandFailed:
        return L10n::tr(CommandStrings::commandFailed, payload_);
    case Kind::accessibilityDenied:
        // Posting input here needs the uinput node or an X display, not a permission of its own.
        return "Não consigo enviar teclas: falta acesso a /dev/uinput (a regra udev do Kestrune) ou uma tela "
               "X para o XTest.";
    case Kind::routineNotFound:
        return RoutineText::notFound();
    case Kind::notAvailable:
        return L10n::tr(CommandStrings::notAvailable);
    case Kind::cannotType:
        return L10n::tr(CommandStrings::cannotType, payload_);
    }
    // Every kind returns above; this gives the function a value for one outside the enum.
    return payload_;
}

} // namespace kestrune

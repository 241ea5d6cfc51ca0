/*
 * Answers false within the call itself, so no request stays pending.
 */
#include "VeskEngine/DecliningConfirmation.hpp"

namespace kestrune {

void DecliningConfirmation::confirm(const ConfirmationRequest&, Answer answer) {
    answer(false);
}

} // namespace kestrune

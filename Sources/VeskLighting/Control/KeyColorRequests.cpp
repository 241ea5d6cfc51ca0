/*
 * Tells whether a paint or a reset sent anything: one table or one block is enough.
 */
#include "VeskLighting/Control/KeyColorRequests.hpp"

namespace kestrune {

bool KeyOutcome::usedFlash() const {
    if (const auto* paint = painted()) {
        return paint->table.sent.has_value() || paint->mode.sent.has_value();
    }
    const KeyResetResult& reset = std::get<KeyResetResult>(case_);
    return reset.effect.sent.has_value() || reset.table.sent.has_value();
}

} // namespace kestrune

#pragma once

// The design screens of the key colours' schemes and time bands.

#include "VeskUI/Snapshots/SnapshotScreen.hpp"

#include <vector>

namespace kestrune {

struct Configuration;
class UuidGenerator;

struct KeyLightSchemeSnapshots {
    // The screens in their fixed order, built anew on every call.
    static std::vector<SnapshotScreen> screens();
    // The coloured configuration, time bands on when `scheduling`; with `schemes`, also four
    // schemes ("Trabalho", "Foco", "Noite", "Fim de semana"), the all-apps profile's three bands
    // (working days 09:00-18:00, nights 22:00-06:00, weekend mornings 10:00-14:00), the design app's
    // one (13:00-15:00 every day) and per-app colours off.
    static Configuration configuration(bool scheduling, bool schemes, UuidGenerator& ids);
};

} // namespace kestrune

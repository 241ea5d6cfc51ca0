#pragma once

// The keyboard's fixed lighting effects: number, Portuguese name, symbol and the controls each
// accepts. Pure data.

#include "VeskUI/Lights/LightEffectInfo.hpp"

#include <optional>
#include <vector>

namespace kestrune::LightEffectCatalog {

inline constexpr int offID = 0;
inline constexpr int perKeyID = 21;

// Every effect in table order, names translated into the language in force now.
std::vector<LightEffectInfo> builtin();
std::optional<LightEffectInfo> effect(int id);

} // namespace kestrune::LightEffectCatalog

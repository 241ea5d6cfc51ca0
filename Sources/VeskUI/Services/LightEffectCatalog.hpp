#pragma once

// The keyboard's fixed lighting effects: number, Portuguese name, symbol and the controls each
// accepts. Pure data.

#include "VeskUI/Services/LightEffectInfo.hpp"

#include <array>
#include <optional>
#include <vector>

namespace kestrune::LightEffectCatalog {

inline constexpr int offID = 0;
inline constexpr int perKeyID = 21;
// Effects the panel offers only while the keyboard already shows one of them.
inline constexpr std::array<int, 3> unconfirmedIDs{9, 14, 18};

// Every effect in table order, names translated into the language in force now.
std::vector<LightEffectInfo> builtin();
std::optional<LightEffectInfo> effect(int id);
// The effects of `effects`, in their order, without the unconfirmed ones other than `current`.
std::vector<LightEffectInfo> offered(const std::vector<LightEffectInfo>& effects, std::optional<int> current);

} // namespace kestrune::LightEffectCatalog

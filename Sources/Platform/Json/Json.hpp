#pragma once

// The JSON tree, forward-declared: headers that encode or decode say `Json` without pulling in
// the whole library, which only the .cpp files that build or read trees include.

#include <nlohmann/json_fwd.hpp>

namespace kestrune {

using Json = nlohmann::json;

} // namespace kestrune

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrune::WebAddress {

// The address an open-address action stores for what the user typed, or none when it is not
// acceptable: trimmed, "https://" put in front when no scheme is written, web addresses with a
// plausible host, other schemes only when they parse and are not refused. Selection templates are
// judged by their validation sample and kept with their placeholder. Pure.
std::optional<std::string> normalized(std::string_view typed);

} // namespace kestrune::WebAddress

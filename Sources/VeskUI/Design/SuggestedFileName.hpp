#pragma once

#include <string>
#include <string_view>

namespace kestrune {

// A name that came from elsewhere (a preset's or a style's) as the name of one file in the folder a
// save panel shows: each "/", NUL or other control character becomes "-", and leading dots and
// spaces go, so that the name can neither reach another folder nor hide the file. `fallback` when
// nothing is left.
std::string suggestedFileName(std::string_view name, std::string_view fallback);

} // namespace kestrune

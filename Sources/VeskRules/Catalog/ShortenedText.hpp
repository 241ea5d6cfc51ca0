#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrune {

// What `shortened` puts after the characters it keeps.
inline constexpr std::string_view ellipsis = "…";

// A user's text quoted in a one-line sentence: kept whole up to `limit` characters (user-perceived
// characters, so an emoji or an accented letter is never split), else its first `limit`
// characters followed by the ellipsis.
std::string shortened(std::string_view text, std::size_t limit);

// The last `count` characters of a text, the whole text when it is shorter.
std::string characterSuffix(std::string_view text, std::size_t count);

} // namespace kestrune

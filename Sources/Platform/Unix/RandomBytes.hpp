#pragma once

#include <cstddef>
#include <span>

namespace kestrune {

// Fills `bytes` from the kernel's random source (getrandom), waiting for it to be seeded. Throws
// std::system_error if the kernel refuses, which leaves nothing sound to fall back on.
void fillRandomBytes(std::span<std::byte> bytes);

} // namespace kestrune

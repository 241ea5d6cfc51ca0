#pragma once

// Renders compared with the stored images in Tests/VeskUITests/Golden/ as a person sees them
// (SeenDifference.hpp): text drawn a little aside by another release's fonts passes, a cut word, a
// missing icon or another colour does not. Running the tests with KESTRUNE_REGENERATE_GOLDEN=1
// writes the renders there instead; nothing else ever does.

#include <QImage>
#include <gtest/gtest.h>
#include <string_view>

namespace kestrune::testing {

::testing::AssertionResult matchesGolden(const QImage& render, std::string_view name);

} // namespace kestrune::testing

#pragma once

// Renders compared with the stored images in Tests/VeskUITests/Golden/, within a tolerance that lets
// antialiasing wobble but not a moved, missing or recoloured part. Running the tests with
// KESTRUNE_REGENERATE_GOLDEN=1 writes the renders there instead; nothing else ever does.

#include <QImage>
#include <gtest/gtest.h>
#include <string_view>

namespace kestrune::testing {

::testing::AssertionResult matchesGolden(const QImage& render, std::string_view name);

} // namespace kestrune::testing

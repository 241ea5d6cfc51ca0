#pragma once

// Window failures and outcomes in test failures by their kind ("failed: noFocusedWindow"), where
// googletest would print their bytes.

#include "Support/RectPrinting.hpp"
#include "VeskEngine/WindowFailure.hpp"

#include <expected>
#include <gtest/gtest.h>
#include <ostream>
#include <type_traits>

namespace kestrune {

// What a command that was carried out returns, to compare outcomes with.
inline constexpr std::expected<void, WindowFailure> carriedOut{};

inline void PrintTo(WindowFailure failure, std::ostream* out) {
    *out << rawValue(failure);
}

inline void PrintTo(const std::unexpected<WindowFailure>& failure, std::ostream* out) {
    *out << "failed: " << rawValue(failure.error());
}

template <class Value> void PrintTo(const std::expected<Value, WindowFailure>& outcome, std::ostream* out) {
    if (!outcome) {
        *out << "failed: " << rawValue(outcome.error());
    } else if constexpr (std::is_void_v<Value>) {
        *out << "done";
    } else {
        *out << ::testing::PrintToString(*outcome);
    }
}

} // namespace kestrune

#pragma once

#include "VeskEngine/ActionError.hpp"

#include <functional>

namespace kestrune {

// The completion of work that finishes later, called once on the main loop.
using ActionCompletion = std::move_only_function<void(ActionResult)>;

} // namespace kestrune

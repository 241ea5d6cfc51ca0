#pragma once

// One logger per subject, named "Kestrune.<category>", writing to stderr. A new subject is a new
// case of `LogCategory`.
//
//     logger(LogCategory::device).warn("receiver {} did not answer", path);

#include "Platform/Values/EnumTable.hpp"

#include <spdlog/fwd.h>

namespace kestrune {

KESTRUNE_ENUM(LogCategory, device, engine, opener, shortcut, presets, storage, executor, desktop, dictation);

// Thread-safe; the loggers live for the whole program.
spdlog::logger& logger(LogCategory category);

} // namespace kestrune

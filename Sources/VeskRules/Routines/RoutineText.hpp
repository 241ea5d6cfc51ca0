#pragma once

// The sentences that running a routine can show: the refusals to start and the failure details of
// its steps, each in the language in force when it is asked for. An argument is put in as it is,
// never translated or read as a format.

#include <cstdint>
#include <string>
#include <string_view>

namespace kestrune {

struct RoutineText {
    // `routine` is the display name of the routine that runs.
    static std::string busy(std::string_view routine);
    static std::string notFound();
    static std::string appNotFound(std::string_view app);
    static std::string browserNotFound(std::string_view browser);
    // `address` as the user wrote it.
    static std::string invalidAddress(std::string_view address);
    static std::string couldNotOpenAddresses();
    static std::string shortcutFailed(std::string_view shortcut);
    static std::string commandExit(std::int64_t code);
    // `seconds` is the time limit actually applied.
    static std::string commandTimeout(std::int64_t seconds);
    static std::string commandCouldNotStart();
    static std::string commandEmpty();
    static std::string typingFailed();
};

} // namespace kestrune

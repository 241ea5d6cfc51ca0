#pragma once

// A line that says how far a long test has come, for a person watching the test run. CTest shows a
// test's own output only once the test has ended, so `make test` gives the tests a file in
// KESTRUNE_PROGRESS and prints its lines as they are written (scripts/follow-progress.sh): a long
// test that says where it is, batch by batch or phase by phase, can be told from a hung one. Without
// KESTRUNE_PROGRESS the line goes nowhere. The line names the test as CTest names it.

#include <string_view>

namespace kestrune::testing {

void reportProgress(std::string_view test, std::string_view line);

} // namespace kestrune::testing

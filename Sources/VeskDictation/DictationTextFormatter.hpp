#pragma once

#include <string>
#include <string_view>

namespace kestrune {

// Turns a recogniser's transcript into the text that is typed. Carriage returns and invisible
// control characters never reach the focused field; with cleanup on, spacing, punctuation and
// blank lines are tidied and the first letter is capitalised. An empty result means nothing was said.
struct DictationTextFormatter {
    static std::string format(std::string_view transcript, bool cleanup);
};

} // namespace kestrune

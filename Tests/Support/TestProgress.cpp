#include "TestProgress.hpp"

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace kestrune::testing {

void reportProgress(std::string_view test, std::string_view line) {
    const char* progressFile = std::getenv("KESTRUNE_PROGRESS");
    if (progressFile == nullptr || *progressFile == '\0') {
        return;
    }
    // One write of the whole line in append mode: tests that run side by side write to the same
    // file, and their lines stay whole.
    const int file = ::open(progressFile, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) {
        return;
    }
    std::string text;
    text.append(test).append(": ").append(line).append("\n");
    static_cast<void>(::write(file, text.data(), text.size()));
    ::close(file);
}

} // namespace kestrune::testing

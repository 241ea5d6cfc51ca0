#include "VeskRules/Presets/PresetFileReader.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrune {

namespace {

constexpr bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
constexpr bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// An address starts with a scheme (a letter, then letters, digits, "+", "-" or ".") and "://".
// A path such as "notes:draft/a.json" has no "//" after its colon and stays a path.
bool isAddress(std::string_view text) {
    if (text.empty() || !isAsciiLetter(text.front())) {
        return false;
    }
    const std::size_t end =
        text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.");
    return end != std::string_view::npos && text.substr(end).starts_with("://");
}

// Closes the descriptor on every way out of the read.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { ::close(fd_); }

    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

std::expected<std::string, PresetFileError> PresetFileReader::read(std::string_view location,
                                                                   std::int64_t limit) {
    if (isAddress(location)) {
        return std::unexpected(PresetFileError::notLocalFile());
    }
    const std::string path(location);

    // Refused before opening, so that opening never touches a pipe or a device. A path that cannot
    // be inspected is left to the open below, which reports it.
    struct stat pathStatus {};
    if (::stat(path.c_str(), &pathStatus) == 0 && !S_ISREG(pathStatus.st_mode)) {
        return std::unexpected(PresetFileError::notRegularFile());
    }

    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return std::unexpected(PresetFileError::unreadable());
    }
    const Descriptor file(fd);

    // The path may have been swapped for something else between the two checks.
    struct stat fileStatus {};
    if (::fstat(file.get(), &fileStatus) != 0) {
        return std::unexpected(PresetFileError::unreadable());
    }
    if (!S_ISREG(fileStatus.st_mode)) {
        return std::unexpected(PresetFileError::notRegularFile());
    }

    const auto allowed = static_cast<std::uint64_t>(std::max<std::int64_t>(limit, 0));
    const auto reportedSize = static_cast<std::uint64_t>(fileStatus.st_size);
    if (reportedSize > allowed) {
        return std::unexpected(PresetFileError::tooLarge(static_cast<std::int64_t>(reportedSize)));
    }

    // One byte more than allowed tells a file that grew since its size was reported.
    const std::uint64_t wanted = allowed + 1;
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(std::min(reportedSize + 1, wanted)));
    std::array<char, chunkSize> chunk{};
    while (bytes.size() < wanted) {
        const std::size_t request =
            static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), wanted - bytes.size()));
        const ssize_t count = ::read(file.get(), chunk.data(), request);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::unexpected(PresetFileError::unreadable());
        }
        if (count == 0) {
            break;
        }
        bytes.append(chunk.data(), static_cast<std::size_t>(count));
    }
    if (bytes.size() > allowed) {
        return std::unexpected(PresetFileError::tooLarge(static_cast<std::int64_t>(bytes.size())));
    }
    return bytes;
}

} // namespace kestrune

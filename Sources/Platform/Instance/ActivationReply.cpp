#include "Platform/Instance/ActivationReply.hpp"

#include <array>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

namespace kestrune {

namespace {

constexpr std::string_view keptWord = "kept";
constexpr std::string_view notKeptWord = "not kept\n";

} // namespace

std::string ActivationAnswer::encoded() const {
    if (kept) {
        return std::string(keptWord);
    }
    std::string bytes = std::string(notKeptWord) + sentence;
    bytes.resize(std::min(bytes.size(), largestSize));
    return bytes;
}

std::optional<ActivationAnswer> ActivationAnswer::decode(std::string_view bytes) {
    if (bytes == keptWord) {
        return ActivationAnswer{};
    }
    if (bytes.starts_with(notKeptWord) && bytes.size() <= largestSize) {
        return ActivationAnswer{false, std::string(bytes.substr(notKeptWord.size()))};
    }
    return std::nullopt;
}

void ActivationReply::answer(const ActivationAnswer& answer) {
    if (!descriptor_.isOpen()) {
        return;
    }
    const std::string bytes = answer.encoded();
    // A launch that went away meanwhile must not hold the instance up, nor end it with SIGPIPE.
    (void)::send(descriptor_.get(), bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    descriptor_.reset();
}

std::optional<ActivationAnswer> ActivationReply::await(const UniqueDescriptor& descriptor,
                                                       std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    std::array<char, ActivationAnswer::largestSize + 1> bytes{};
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        pollfd waiting{descriptor.get(), POLLIN, 0};
        const int ready = ::poll(&waiting, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return std::nullopt;
        }
        const ssize_t got = ::recv(descriptor.get(), bytes.data(), bytes.size(), MSG_DONTWAIT);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (got <= 0) {
            return std::nullopt;
        }
        return ActivationAnswer::decode({bytes.data(), static_cast<std::size_t>(got)});
    }
}

} // namespace kestrune

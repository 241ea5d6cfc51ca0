/*
 * Turns a request to the running instance into bytes and back. Encoding first counts the leading
 * files that can go and writes just those; decoding holds the bytes to the same size and path
 * rules, so it accepts whatever encoding makes.
 */
#include "Platform/Instance/ActivationRequest.hpp"

namespace kestrune {
namespace {

constexpr std::string_view showOnly = "show";
constexpr std::string_view openHeader = "open\n";

// A path travels whole or not at all: absolute, and without the separator.
bool canTravel(const std::string& path) {
    return path.starts_with('/') && path.find('\0') == std::string::npos;
}

} // namespace

std::size_t ActivationRequest::filesThatFit() const {
    std::size_t size = openHeader.size();
    std::size_t fitting = 0;
    for (const std::filesystem::path& file : files) {
        // The extra 1 is the closing NUL: after the 5-byte header, "/a" brings the size to 5 + 2 +
        // 1 = 8.
        size += file.native().size() + 1;
        if (!canTravel(file.native()) || size > largestSize) {
            break;
        }
        ++fitting;
    }
    return fitting;
}

std::string ActivationRequest::encoded() const {
    const std::size_t fitting = filesThatFit();
    // A first file that cannot go holds back those after it too; the window is still shown.
    if (fitting == 0) {
        return std::string(showOnly);
    }
    std::string bytes(openHeader);
    for (std::size_t index = 0; index < fitting; ++index) {
        bytes += files[index].native();
        bytes += '\0';
    }
    return bytes;
}

std::optional<ActivationRequest> ActivationRequest::decode(std::string_view bytes) {
    if (bytes == showOnly) {
        return ActivationRequest{};
    }
    if (bytes.size() > largestSize || !bytes.starts_with(openHeader) || !bytes.ends_with('\0')) {
        return std::nullopt;
    }
    ActivationRequest request;
    for (std::string_view rest = bytes.substr(openHeader.size()); !rest.empty();) {
        // The closing NUL checked above means one is found on each pass, so `end + 1` stays within
        // `rest`.
        const std::size_t end = rest.find('\0');
        const std::string path(rest.substr(0, end));
        if (!canTravel(path)) {
            return std::nullopt;
        }
        request.files.emplace_back(path);
        rest.remove_prefix(end + 1);
    }
    if (request.files.empty()) {
        return std::nullopt;
    }
    return request;
}

} // namespace kestrune

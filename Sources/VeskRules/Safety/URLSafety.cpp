#include "VeskRules/Safety/URLSafety.hpp"

#include "Platform/Text/Text.hpp"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

namespace kestrune {

namespace {

constexpr std::string_view refused[] = {
    "file", "javascript", "vbscript", "data", "blob", "ssh", "telnet", "sftp", "applescript", "ftp", "ftps",
    // What the desktop's opener mounts or browses as files on this system (network shares, device
    // storage, the file manager's own places), never a web page.
    "smb", "dav", "davs", "afp", "nfs", "admin", "archive", "trash", "recent", "computer", "network", "mtp",
    "gphoto2", "google-drive", "webdav", "webdavs"};

// Schemes whose address is another address, which is what opening them reaches: "view-source:file:…"
// shows a local file, "jar:file:…!/entry" unpacks one.
constexpr std::string_view wrappingSchemes[] = {"view-source", "jar", "feed"};

constexpr std::string_view hostBasedSchemes[] = {"http", "https"};

constexpr unsigned maxPort = 65535;

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

template <class Range> bool contains(const Range& range, std::string_view value) {
    return std::ranges::find(range, value) != std::ranges::end(range);
}

bool isWellFormedText(std::string_view text) {
    if (text.empty() || text::characterCount(text) > URLSafety::maxLength) {
        return false;
    }
    for (const char32_t scalar : text::codePoints(text)) {
        const text::GeneralCategory category = text::generalCategory(scalar);
        if (text::isWhiteSpace(scalar) || category == text::GeneralCategory::control ||
            category == text::GeneralCategory::format) {
            return false;
        }
    }
    return true;
}

// The length of a leading "letter (letter | digit | + | . | -)* :", or none.
std::optional<std::size_t> schemePrefixLength(std::string_view text) {
    if (text.empty() || !text::isAsciiLetter(text.front())) {
        return std::nullopt;
    }
    const auto end = std::ranges::find_if_not(text.substr(1), [](char c) {
        return text::isAsciiLetter(c) || isAsciiDigit(c) || c == '+' || c == '.' || c == '-';
    });
    if (end == text.end() || *end != ':') {
        return std::nullopt;
    }
    return static_cast<std::size_t>(end - text.begin()) + 1;
}

// "8080" or "8080/path": what follows a host name and its colon when no scheme was written.
bool isPortAndPath(std::string_view rest) {
    const std::size_t digits =
        static_cast<std::size_t>(std::ranges::find_if_not(rest, isAsciiDigit) - rest.begin());
    return digits >= 1 && digits <= 5 && (digits == rest.size() || rest[digits] == '/');
}

// The scheme written at the start of the text, in lower case; none for "host:port".
std::optional<std::string> writtenScheme(std::string_view text) {
    const std::optional<std::size_t> prefix = schemePrefixLength(text);
    if (!prefix || isPortAndPath(text.substr(*prefix))) {
        return std::nullopt;
    }
    return text::asciiLowerCased(text.substr(0, *prefix - 1));
}

bool hasValidPort(const Url& url) {
    const std::optional<std::string_view> port = url.port();
    if (!port || port->empty()) {
        return true;
    }
    unsigned value = 0;
    const auto [end, error] = std::from_chars(port->data(), port->data() + port->size(), value);
    return error == std::errc() && end == port->data() + port->size() && value <= maxPort;
}

// The address a wrapping scheme holds: what follows "scheme:", without a jar's entry.
std::string_view wrappedAddress(std::string_view text, std::string_view scheme) {
    std::string_view inner = text.substr(scheme.size() + 1);
    if (scheme == "jar") {
        inner = inner.substr(0, inner.rfind("!/"));
    }
    return inner;
}

} // namespace

std::span<const std::string_view> URLSafety::refusedSchemes() {
    return refused;
}

bool URLSafety::isWebScheme(std::string_view scheme) {
    return contains(hostBasedSchemes, text::asciiLowerCased(scheme));
}

std::expected<Url, AddressRefusal> URLSafety::resolve(std::string_view typed) {
    const std::string text = text::trimmed(typed);
    if (!isWellFormedText(text)) {
        return std::unexpected(AddressRefusal::invalid());
    }
    const std::optional<std::string> scheme = writtenScheme(text);
    if (scheme && contains(refused, *scheme)) {
        return std::unexpected(AddressRefusal::forbiddenScheme(*scheme));
    }
    // "feed://host/x" names a host of its own; "feed:https://host/x" wraps an address.
    if (scheme && contains(wrappingSchemes, *scheme) && !wrappedAddress(text, *scheme).starts_with("//")) {
        // Refused as the address inside is, however deep the wrapping goes.
        if (const auto inner = resolve(wrappedAddress(text, *scheme)); !inner) {
            return std::unexpected(inner.error());
        }
    }
    if (!scheme && text.find("://") != std::string::npos) {
        return std::unexpected(AddressRefusal::invalid());
    }
    const std::optional<Url> url = Url::parse(scheme ? text : "https://" + text);
    if (!url) {
        return std::unexpected(AddressRefusal::invalid());
    }
    const std::string parsedScheme = text::asciiLowerCased(url->scheme());
    if (contains(refused, parsedScheme)) {
        return std::unexpected(AddressRefusal::forbiddenScheme(parsedScheme));
    }
    if (contains(hostBasedSchemes, parsedScheme) && url->host().value_or("").empty()) {
        return std::unexpected(AddressRefusal::invalid());
    }
    if (!hasValidPort(*url)) {
        return std::unexpected(AddressRefusal::invalid());
    }
    return *url;
}

} // namespace kestrune

#pragma once

// The keyboard layouts of an X11 session: XKB holds up to four groups (layouts set up with
// `setxkbmap -layout us,br` or by the desktop), one of them locked as the one in use.

#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {

class X11KeyboardGroups {
public:
    // `display` as in $DISPLAY; empty opens $DISPLAY itself. Fails with a sentence for the log.
    static std::expected<std::unique_ptr<X11KeyboardGroups>, std::string>
    open(const std::string& display = {});
    ~X11KeyboardGroups();
    X11KeyboardGroups(const X11KeyboardGroups&) = delete;
    X11KeyboardGroups& operator=(const X11KeyboardGroups&) = delete;

    // The groups' names ("English (US)"), in group order; empty when the server gives none.
    std::vector<std::string> names();
    // The group in use, or none when the server does not answer.
    std::optional<std::size_t> current();
    // Locks the group; false when the server refused.
    bool lock(std::size_t group);

    struct Connection;

private:
    explicit X11KeyboardGroups(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> connection_;
};

} // namespace kestrune

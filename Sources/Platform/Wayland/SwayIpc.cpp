/*
 * Asks sway for its windows, outputs and keyboards, and has it run commands. The queries go
 * through exchange, which opens a socket, sends one framed message, reads one framed reply and
 * closes. The reply then passes through decoded, which parses the JSON and hands it to the query's
 * own lambda, turning a thrown decode error into an error value. Failures of the socket, the
 * framing, the JSON and the command thus reach the caller as a string in std::expected. Only the
 * socket path and the patience are kept between calls.
 */
#include "Platform/Wayland/SwayIpc.hpp"

#include "Platform/Json/JsonReader.hpp"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace kestrune {

namespace {

constexpr std::string_view magic = "i3-ipc";
// 6 bytes of magic and two 32-bit numbers, the payload's length and the message type: 14 bytes.
constexpr std::size_t headerSize = magic.size() + 2 * sizeof(std::uint32_t);
// Far above any tree a desktop holds; a larger length means the stream is not what we think.
constexpr std::uint32_t maxReply = 64 * 1024 * 1024;

enum MessageType : std::uint32_t {
    runCommand = 0,
    getWorkspaces = 1,
    getOutputs = 3,
    getTree = 4,
    getInputs = 100
};

class Connection {
public:
    explicit Connection(int fd)
        : fd_(fd) {}
    ~Connection() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

std::expected<void, std::string> writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL makes a closed peer show as EPIPE in errno, where a plain send would raise
        // SIGPIPE and could end the process. A send may take part of the bytes; the loop goes on
        // with the rest.
        const ssize_t written = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return std::unexpected(
                fmt::format("cannot write to sway's IPC socket: {}", std::strerror(errno)));
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

// The deadline is a point in time, so slow pieces share one allowance and do not each start a new
// one. A size of 0 gives an empty string without touching the socket.
std::expected<std::string, std::string> readExactly(int fd, std::size_t size,
                                                    std::chrono::steady_clock::time_point deadline) {
    std::string bytes(size, '\0');
    std::size_t done = 0;
    while (done < size) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd fds{fd, POLLIN, 0};
        // The cast drops fractions of a millisecond, so less than 1 ms left counts as out of time.
        // The first test also keeps a negative number from poll, which would wait without end.
        if (left.count() <= 0 || poll(&fds, 1, static_cast<int>(left.count())) == 0) {
            return std::unexpected(std::string("sway's IPC did not answer in time"));
        }
        const ssize_t got = recv(fd, bytes.data() + done, size - done, 0);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return std::unexpected(std::string("sway's IPC closed the connection"));
        }
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

Rect rectOf(const JsonReader& rect) {
    return {rect.number("x"), rect.number("y"), rect.number("width"), rect.number("height")};
}

// Decodes and runs `read` over the reply; sway's own replies never fail to decode, so a failure
// means another program answered on the socket.
template <class Read>
auto decoded(const std::expected<std::string, std::string>& reply, Read read)
    -> std::expected<decltype(read(std::declval<JsonReader&>())), std::string> {
    // A failed exchange passes through unchanged, so callers can nest the call to exchange as the
    // argument.
    if (!reply) {
        return std::unexpected(reply.error());
    }
    auto tree = parseJson(*reply);
    if (!tree) {
        return std::unexpected("sway's IPC sent unreadable JSON: " + tree.error().message);
    }
    DecodeContext context;
    JsonReader reader(*tree, context);
    try {
        return read(reader);
    } catch (const JsonDecodeError& error) {
        return std::unexpected(std::string("sway's IPC sent an unexpected reply: ") + error.what());
    }
}

// Outputs, workspaces and split containers are nodes of the same tree. A process ID together with
// either client description marks the nodes that hold a window.
bool isView(const JsonReader& node) {
    return node.optionalInteger<std::int32_t>("pid").has_value() &&
           (node.optionalString("app_id") || node.optionalMember("window_properties"));
}

void collectWindows(const JsonReader& node, bool floating, std::vector<SwayWindow>& windows) {
    // Returning here drops the whole subtree, so windows hidden in the scratchpad are not visited.
    if (node.optionalString("type") == "workspace" && node.optionalString("name") == "__i3_scratch") {
        return;
    }
    if (isView(node)) {
        SwayWindow window;
        window.id = node.integer<std::int64_t>("id");
        window.pid = node.integer<std::int32_t>("pid");
        if (auto appId = node.optionalString("app_id")) {
            window.appId = *appId;
        } else if (auto properties = node.optionalMember("window_properties")) {
            window.appId = properties->optionalString("class").value_or("");
        }
        // `rect` leaves out the title bar, which `deco_rect` measures above it.
        const Rect content = rectOf(node.member("rect"));
        const double title = node.optionalMember("deco_rect") ? node.member("deco_rect").number("height") : 0;
        // The frame grows upwards by the title bar. Content at y 130 with height 570 and a title
        // of 30 gives y 100 and height 600; the bottom edge stays at 700.
        window.frame = {content.x, content.y - title, content.width, content.height + title};
        window.focused = node.optionalBoolean("focused").value_or(false);
        window.floating = floating;
        window.fullScreen = node.optionalInteger<int>("fullscreen_mode").value_or(0) != 0;
        windows.push_back(std::move(window));
    }
    // Children in nodes inherit the caller's value and those in floating_nodes get true, so a
    // window tiled inside a floating container is still reported as floating.
    for (const auto& [key, isFloating] : {std::pair{"nodes", floating}, std::pair{"floating_nodes", true}}) {
        if (auto children = node.optionalMember(key)) {
            for (std::size_t index = 0; index < children->size(); ++index) {
                collectWindows(children->item(index), isFloating, windows);
            }
        }
    }
}

} // namespace

SwayIpc::SwayIpc(std::string socket, std::chrono::milliseconds patience)
    : socket_(std::move(socket))
    , patience_(patience) {
    // The environment is read once, here; later calls use the same path. With no variable set the
    // path stays empty, and exchange then fails before it opens a socket.
    if (socket_.empty()) {
        const char* fromSession = std::getenv("SWAYSOCK");
        socket_ = fromSession ? fromSession : "";
    }
}

std::expected<std::string, std::string> SwayIpc::exchange(std::uint32_t type,
                                                          const std::string& payload) const {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must be shorter than sun_path so that a zero byte remains after it; sun_path holds
    // 108 bytes on Linux, so 107 is the longest path. The zero comes from address{}, as memcpy
    // copies none.
    if (socket_.empty() || socket_.size() >= sizeof address.sun_path) {
        return std::unexpected(std::string("no sway IPC socket is known ($SWAYSOCK)"));
    }
    std::memcpy(address.sun_path, socket_.data(), socket_.size());
    Connection connection(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (connection.fd() < 0 ||
        connect(connection.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return std::unexpected(
            fmt::format("cannot reach sway's IPC at {}: {}", socket_, std::strerror(errno)));
    }
    std::string message(magic);
    // Length first, then type, in the machine's own byte order. For getTree with no payload the
    // two numbers are 0 and 4.
    const std::array<std::uint32_t, 2> header{static_cast<std::uint32_t>(payload.size()), type};
    message.append(reinterpret_cast<const char*>(header.data()), sizeof header);
    message += payload;
    if (auto written = writeAll(connection.fd(), message); !written) {
        return std::unexpected(written.error());
    }
    // One deadline covers header and payload together; the time spent connecting and writing is
    // not counted.
    const auto deadline = std::chrono::steady_clock::now() + patience_;
    auto head = readExactly(connection.fd(), headerSize, deadline);
    if (!head) {
        return std::unexpected(head.error());
    }
    std::array<std::uint32_t, 2> replyHeader{};
    std::memcpy(replyHeader.data(), head->data() + magic.size(), sizeof replyHeader);
    // Checked before the payload is read, since readExactly allocates the full length up front.
    // The reply repeats the request's type, so another type means the stream is out of step.
    if (!head->starts_with(magic) || replyHeader[1] != type || replyHeader[0] > maxReply) {
        return std::unexpected(std::string("sway's IPC sent a reply of another kind"));
    }
    return readExactly(connection.fd(), replyHeader[0], deadline);
}

std::expected<std::vector<SwayWindow>, std::string> SwayIpc::windows() const {
    return decoded(exchange(getTree, {}), [](JsonReader& tree) {
        std::vector<SwayWindow> windows;
        collectWindows(tree, false, windows);
        return windows;
    });
}

// No focused window is a success with an empty optional; a failed query is an error.
std::expected<std::optional<SwayWindow>, std::string> SwayIpc::focusedWindow() const {
    auto windows = this->windows();
    if (!windows) {
        return std::unexpected(windows.error());
    }
    for (SwayWindow& window : *windows) {
        if (window.focused) {
            return std::move(window);
        }
    }
    return std::nullopt;
}

// Joins two replies by output name: the workspaces give the usable areas, the outputs the rest. On
// a 1920 by 1080 output with a 30 pixel bar on top, the visible workspace's rect starts at y 30
// with height 1050, and that becomes usable.
std::expected<std::vector<SwayOutput>, std::string> SwayIpc::outputs() const {
    auto workspaces = decoded(exchange(getWorkspaces, {}), [](JsonReader& list) {
        // The visible workspace of each output spans what its bars leave free.
        std::vector<std::pair<std::string, Rect>> usable;
        for (std::size_t index = 0; index < list.size(); ++index) {
            const JsonReader workspace = list.item(index);
            if (workspace.optionalBoolean("visible").value_or(false)) {
                usable.emplace_back(workspace.string("output"), rectOf(workspace.member("rect")));
            }
        }
        return usable;
    });
    if (!workspaces) {
        return std::unexpected(workspaces.error());
    }
    return decoded(exchange(getOutputs, {}), [&](JsonReader& list) {
        std::vector<SwayOutput> outputs;
        for (std::size_t index = 0; index < list.size(); ++index) {
            const JsonReader output = list.item(index);
            if (!output.optionalBoolean("active").value_or(false)) {
                continue;
            }
            SwayOutput entry{output.string("name"), rectOf(output.member("rect")), {}, false};
            // Stands when no visible workspace names this output.
            entry.usable = entry.frame;
            for (const auto& [name, rect] : *workspaces) {
                if (name == entry.name) {
                    entry.usable = rect;
                }
            }
            entry.focused = output.optionalBoolean("focused").value_or(false);
            outputs.push_back(std::move(entry));
        }
        return outputs;
    });
}

// Two layers of result: the outer error is a failed exchange or an unreadable reply, the inner
// optional is sway's refusal. The first failed entry is reported, and commands that succeeded are
// not undone.
std::expected<void, std::string> SwayIpc::run(const std::string& commands) const {
    auto failure =
        decoded(exchange(runCommand, commands), [](JsonReader& results) -> std::optional<std::string> {
            for (std::size_t index = 0; index < results.size(); ++index) {
                const JsonReader result = results.item(index);
                if (!result.boolean("success")) {
                    return result.optionalString("error").value_or("the command failed");
                }
            }
            return std::nullopt;
        });
    if (!failure) {
        return std::unexpected(failure.error());
    }
    if (*failure) {
        return std::unexpected("sway refused the command: " + **failure);
    }
    return {};
}

std::expected<std::vector<SwayKeyboard>, std::string> SwayIpc::keyboards() const {
    return decoded(exchange(getInputs, {}), [](JsonReader& list) {
        std::vector<SwayKeyboard> keyboards;
        for (std::size_t index = 0; index < list.size(); ++index) {
            const JsonReader input = list.item(index);
            if (input.optionalString("type") != "keyboard") {
                continue;
            }
            SwayKeyboard keyboard{input.string("identifier"), {}, std::nullopt};
            if (const auto names = input.optionalMember("xkb_layout_names")) {
                // A virtual keyboard's client may upload a keymap whose layouts have no names:
                // sway lists each as null.
                for (std::size_t name = 0; name < names->size(); ++name) {
                    const JsonReader layoutName = names->item(name);
                    // An unnamed layout still takes a slot, so activeLayout stays in step with the
                    // list: for "English (US)" and null with index 1 active, layoutNames[1] is the
                    // empty string.
                    keyboard.layoutNames.push_back(layoutName.isNull() ? std::string() : layoutName.string());
                }
            }
            // An absent or null index leaves activeLayout empty, which differs from 0, the first
            // layout.
            if (const auto active = input.optionalMember("xkb_active_layout_index");
                active && !active->isNull()) {
                keyboard.activeLayout = active->integer<std::size_t>();
            }
            keyboards.push_back(std::move(keyboard));
        }
        return keyboards;
    });
}

} // namespace kestrune

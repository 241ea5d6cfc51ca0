// What the desktop session hands over: desktop entry files that any package installs, sway's IPC
// replies, the desktop add-ons' messages on the session bus, the requests a second launch sends to
// the running copy, and the arguments (paths or file:// addresses) that a launcher starts us with.

#include "FuzzTarget.hpp"
#include "Kestrune/LaunchArguments.hpp"
#include "Platform/DBus/DBusConnection.hpp"
#include "Platform/DBus/DesktopBridge.hpp"
#include "Platform/Instance/ActivationRequest.hpp"
#include "Platform/Wayland/SwayIpc.hpp"
#include "VeskContext/DesktopEntry.hpp"

#include <array>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kestrune::fuzz {
namespace {

// A stand-in for sway on a socket of its own: it answers every request with the bytes it was given,
// framed as a reply to that request unless they carry a header of their own. The socket is in the
// abstract namespace, named after the process: afl-fuzz kills each forked copy of the program, and
// a socket file would be left behind by every one.
class SwayStandIn {
public:
    SwayStandIn() {
        path_ = std::string(1, '\0') + "kestrune-fuzz-sway-" + std::to_string(::getpid());
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path_.data(), path_.size());
        if (listener_ < 0 ||
            ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 4) != 0) {
            std::abort();
        }
        // Lives as long as the process: the fuzzer ends it.
        std::thread([this] { serve(); }).detach();
    }

    const std::string& path() const { return path_; }

    void answerWith(std::string_view reply) {
        const std::lock_guard lock(mutex_);
        reply_.assign(reply);
    }

private:
    static bool readExactly(int fd, char* into, std::size_t size) {
        for (std::size_t done = 0; done < size;) {
            const ssize_t got = ::read(fd, into + done, size - done);
            if (got <= 0) {
                return false;
            }
            done += static_cast<std::size_t>(got);
        }
        return true;
    }

    void serve() {
        constexpr std::string_view magic = "i3-ipc";
        for (;;) {
            const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) {
                continue;
            }
            std::array<char, 14> header{};
            std::array<std::uint32_t, 2> lengthAndType{};
            if (readExactly(connection, header.data(), header.size())) {
                std::memcpy(lengthAndType.data(), header.data() + magic.size(), sizeof lengthAndType);
                std::vector<char> payload(std::min<std::uint32_t>(lengthAndType[0], 1 << 20));
                if (readExactly(connection, payload.data(), payload.size())) {
                    std::string message;
                    {
                        const std::lock_guard lock(mutex_);
                        message = reply_;
                    }
                    if (!message.starts_with(magic)) {
                        const std::array<std::uint32_t, 2> replyHeader{
                            static_cast<std::uint32_t>(message.size()), lengthAndType[1]};
                        message.insert(0, reinterpret_cast<const char*>(replyHeader.data()),
                                       sizeof replyHeader);
                        message.insert(0, magic);
                    }
                    static_cast<void>(::send(connection, message.data(), message.size(), MSG_NOSIGNAL));
                }
            }
            ::close(connection);
        }
    }

    std::string path_;
    int listener_ = -1;
    std::mutex mutex_;
    std::string reply_;
};

} // namespace

bool fuzzDesktopEntry(FuzzInput input) {
    const auto entry =
        DesktopEntry::parse(textOf(input), "org.example.Fuzzed", "/usr/share/applications/x.desktop");
    if (!entry) {
        return false;
    }
    for (const std::string_view locale : {"pt_BR.UTF-8", "es_ES@euro", "en", "C", "", "_@", "."}) {
        static_cast<void>(entry->localizedName(locale));
    }
    static_cast<void>(entry->hasCategory("Utility"));
    return true;
}

bool fuzzSwayReplies(FuzzInput input) {
    static SwayStandIn sway;
    sway.answerWith(textOf(input));
    const SwayIpc ipc(sway.path(), std::chrono::milliseconds(500));
    const auto windows = ipc.windows();
    const auto outputs = ipc.outputs();
    static_cast<void>(ipc.focusedWindow());
    static_cast<void>(ipc.run("nop"));
    return windows.has_value() || outputs.has_value();
}

bool fuzzDesktopBridgeMessages(FuzzInput input) {
    const std::optional<DBusMethodCall> message = DBusConnection::decodeMessage(input);
    if (!message) {
        return false;
    }
    // Values read from the bus go back onto it as the same values; a descriptor is never sent. The
    // bytes are compared, not the values: a double may be NaN, which equals nothing.
    if (const auto wire = DBusConnection::encodeMethodCall(*message)) {
        const std::optional<DBusMethodCall> again = DBusConnection::decodeMessage(*wire);
        fuzzCheck(again && DBusConnection::encodeMethodCall(*again) == wire,
                  "a call's arguments read back as sent");
    }
    const DBusDictionary* payload =
        message->arguments.empty() ? nullptr : std::get_if<DBusDictionary>(&message->arguments.front());
    if (payload == nullptr) {
        return true;
    }
    if (const std::optional<BridgeWindow> window = DesktopBridge::windowIn(*payload)) {
        fuzzCheck(window->pid >= 0 && window->pid < 4194305, "a window's process number is one Linux gives");
    }
    if (const std::optional<BridgeAnswer> answer = DesktopBridge::answerIn(*payload)) {
        fuzzCheck(!answer->outcome || !answer->outcome->contains("serial"),
                  "an answer's results hold no serial");
        fuzzCheck(numberIn(*payload, "serial") == double(answer->serial),
                  "an answer names the serial it carried");
    }
    return true;
}

bool fuzzActivationRequest(FuzzInput input) {
    const auto request = ActivationRequest::decode(textOf(input));
    if (!request) {
        return false;
    }
    fuzzCheck(request->filesThatFit() == request->files.size(), "every file of a request fits in one");
    fuzzCheck(request->encoded() == textOf(input), "a request is exactly what encoding it gives");
    return true;
}

bool fuzzLaunchArguments(FuzzInput input) {
    // The arguments are the input's NUL-separated pieces, as the kernel hands them over.
    std::vector<std::string_view> arguments;
    for (std::string_view rest = textOf(input); !rest.empty();) {
        const std::size_t end = rest.find('\0');
        arguments.push_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    const auto launch = LaunchArguments::parse(arguments, "/home/someone/Downloads");
    if (!launch) {
        return false;
    }
    for (const std::filesystem::path& file : launch->files) {
        fuzzCheck(file.is_absolute(), "a file to open has an absolute path");
        fuzzCheck(file.native().find('\0') == std::string::npos, "a file to open has no NUL in its path");
    }
    fuzzCheck(launch->files.size() + launch->leftOut.size() <= arguments.size(),
              "no more files than arguments");
    return true;
}

} // namespace kestrune::fuzz

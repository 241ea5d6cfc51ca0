#pragma once

// The XTest keyboard of an X server as the stop watcher reaches it: libxcb and its XTest library are
// loaded at the first release, not when the watcher starts. The watcher starts beside every start of
// the application and stays for its whole run, and most runs never see a stop (nor, on Wayland, an
// X server): loaded at its start, the libraries and the two they load would stay resident for
// nothing. Without either library (or a function of theirs), without the server or without its
// XTest extension, nothing is released on the server and nothing is said: the watcher still lets
// go of the keys of its uinput devices.

#include <memory>
#include <string>

struct xcb_connection_t;

namespace kestrune {

class OnDemandXTestKeyboard {
public:
    static constexpr const char* xcbLibrary = "libxcb.so.1";
    static constexpr const char* xtestLibrary = "libxcb-xtest.so.0";

    // `display` as DISPLAY names it; with none, it never loads anything. The libraries are the
    // system's by their sonames unless named.
    explicit OnDemandXTestKeyboard(std::string display, std::string xcb = xcbLibrary,
                                   std::string xtest = xtestLibrary);
    ~OnDemandXTestKeyboard();

    OnDemandXTestKeyboard(const OnDemandXTestKeyboard&) = delete;
    OnDemandXTestKeyboard& operator=(const OnDemandXTestKeyboard&) = delete;

    bool hasDisplay() const { return !display_.empty(); }

    // Posts the release of every key code, which the server drops for the keys that are not down:
    // connected at the first call, and again at the next after the connection broke. False when
    // nothing was posted (no display, the libraries, the server or its XTest extension missing).
    bool releaseEveryKey();

private:
    struct Functions;

    // The functions, loaded at the first call; none for good once they could not be.
    const Functions* functions();

    std::string display_;
    std::string xcbLibrary_;
    std::string xtestLibrary_;
    std::unique_ptr<Functions> functions_;
    bool loadFailed_ = false;
    xcb_connection_t* connection_ = nullptr;
};

} // namespace kestrune

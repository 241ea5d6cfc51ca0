/*
 * Releases all keys on an X server through XTest, using libraries loaded at run time.
 * `releaseEveryKey` gets the function table from `functions`, which loads it once, then makes or
 * renews the connection, checks for the extension and sends the releases. The connection is only
 * ever made with a loaded table, so a non-null `connection_` implies that `functions_` is set.
 */
#include "Platform/Input/OnDemandXTestKeyboard.hpp"

#include <cstdint>
#include <dlfcn.h>
#include <utility>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace kestrune {

namespace {

// The key codes an X server has.
constexpr unsigned firstXTestReleasedKeycode = 8;
constexpr unsigned lastXTestReleasedKeycode = 255;

// Sets `symbol` to the one `name` stands for in `library`, of the type `symbol` was declared with;
// to none when it is missing.
template <class Pointer> void bindXTestKeyboardSymbol(Pointer& symbol, void* library, const char* name) {
    symbol = reinterpret_cast<Pointer>(::dlsym(library, name));
}

} // namespace

// Each typed as the headers declare it, so that a change of a declaration breaks the build, not the
// call.
struct OnDemandXTestKeyboard::Functions {
    void* xcb = nullptr;
    void* xtest = nullptr;
    decltype(&xcb_connect) connect = nullptr;
    decltype(&xcb_disconnect) disconnect = nullptr;
    decltype(&xcb_connection_has_error) hasError = nullptr;
    decltype(&xcb_get_extension_data) extensionData = nullptr;
    decltype(&xcb_flush) flush = nullptr;
    decltype(&xcb_test_fake_input) fakeInput = nullptr;
    // The address of a data object, not a function: libxcb uses it as the key when asked about the
    // extension.
    decltype(&xcb_test_id) testExtension = nullptr;

    Functions() = default;
    // A copy would close the same library handles a second time.
    Functions(const Functions&) = delete;
    Functions& operator=(const Functions&) = delete;
    ~Functions() {
        // XTest goes first because it depends on libxcb. Either handle may be null after a load
        // that half succeeded.
        for (void* library : {xtest, xcb}) {
            if (library != nullptr) {
                ::dlclose(library);
            }
        }
    }

    // A symbol that was not found, or never looked up because a library is missing, stays null, so
    // this one check covers both failures.
    bool isComplete() const {
        return connect != nullptr && disconnect != nullptr && hasError != nullptr &&
               extensionData != nullptr && flush != nullptr && fakeInput != nullptr &&
               testExtension != nullptr;
    }
};

OnDemandXTestKeyboard::OnDemandXTestKeyboard(std::string display, std::string xcb, std::string xtest)
    : display_(std::move(display))
    , xcbLibrary_(std::move(xcb))
    , xtestLibrary_(std::move(xtest)) {}

// Disconnecting happens in the body, while `functions_` still keeps the library loaded; the
// members are destroyed only afterwards.
OnDemandXTestKeyboard::~OnDemandXTestKeyboard() {
    if (connection_ != nullptr) {
        functions_->disconnect(connection_);
    }
}

const OnDemandXTestKeyboard::Functions* OnDemandXTestKeyboard::functions() {
    if (functions_ != nullptr || loadFailed_) {
        return functions_.get();
    }
    auto loaded = std::make_unique<Functions>();
    // Local: nothing else in the watcher binds to them.
    loaded->xcb = ::dlopen(xcbLibrary_.c_str(), RTLD_NOW | RTLD_LOCAL);
    loaded->xtest = ::dlopen(xtestLibrary_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (loaded->xcb != nullptr && loaded->xtest != nullptr) {
        bindXTestKeyboardSymbol(loaded->connect, loaded->xcb, "xcb_connect");
        bindXTestKeyboardSymbol(loaded->disconnect, loaded->xcb, "xcb_disconnect");
        bindXTestKeyboardSymbol(loaded->hasError, loaded->xcb, "xcb_connection_has_error");
        bindXTestKeyboardSymbol(loaded->extensionData, loaded->xcb, "xcb_get_extension_data");
        bindXTestKeyboardSymbol(loaded->flush, loaded->xcb, "xcb_flush");
        bindXTestKeyboardSymbol(loaded->fakeInput, loaded->xtest, "xcb_test_fake_input");
        bindXTestKeyboardSymbol(loaded->testExtension, loaded->xtest, "xcb_test_id");
    }
    // Not tried again: a library missing at the first stop is missing at the next.
    if (!loaded->isComplete()) {
        // Leaving here destroys `loaded`, which closes whichever library did open.
        loadFailed_ = true;
        return nullptr;
    }
    functions_ = std::move(loaded);
    return functions_.get();
}

bool OnDemandXTestKeyboard::releaseEveryKey() {
    if (!hasDisplay()) {
        return false;
    }
    const Functions* xcb = functions();
    if (xcb == nullptr) {
        return false;
    }
    // An xcb connection never recovers from an error, yet it must still be disconnected to free it
    // before a new one is made.
    if (connection_ != nullptr && xcb->hasError(connection_) != 0) {
        xcb->disconnect(connection_);
        connection_ = nullptr;
    }
    if (connection_ == nullptr) {
        // `xcb_connect` does not return null on failure but a connection in an error state, which
        // the check below catches and the next call replaces.
        connection_ = xcb->connect(display_.c_str(), nullptr);
    }
    // The first query waits for the server's reply, so the error check comes after it. The reply
    // belongs to the connection and must not be freed.
    const xcb_query_extension_reply_t* extension = xcb->extensionData(connection_, xcb->testExtension);
    if (xcb->hasError(connection_) != 0 || extension == nullptr || extension->present == 0) {
        return false;
    }
    // The counter is wider than a key code on purpose: an 8-bit one would wrap from 255 to 0 and
    // the loop would not end.
    for (unsigned keycode = firstXTestReleasedKeycode; keycode <= lastXTestReleasedKeycode; ++keycode) {
        xcb->fakeInput(connection_, XCB_KEY_RELEASE, static_cast<std::uint8_t>(keycode), XCB_CURRENT_TIME,
                       XCB_NONE, 0, 0, 0);
    }
    // The releases may still sit in xcb's buffer until this flush, which answers zero or less on
    // an error. True means they were sent, not that the server has handled them.
    return xcb->flush(connection_) > 0;
}

} // namespace kestrune

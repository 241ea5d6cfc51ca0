#include "VeskUI/Design/Views/WindowCoverage.hpp"

#include "Platform/X11/XcbReply.hpp"
#include "VeskUI/Design/Views/QtX11Connection.hpp"

#include <QCoreApplication>
#include <QWindow>
#include <algorithm>

namespace kestrune {

namespace {

// The event's kind, without the bit that tells it was sent by a client.
std::uint8_t eventKind(const xcb_generic_event_t& event) {
    return event.response_type & 0x7f;
}

} // namespace

WindowCoverage& WindowCoverage::shared() {
    // Lives as long as the process: windows may ask after it until the very end.
    static auto* const coverage = new WindowCoverage;
    return *coverage;
}

void WindowCoverage::follow(QWindow* window) {
    xcb_connection_t* connection = qtX11Connection();
    if (connection == nullptr || window == nullptr || window->handle() == nullptr) {
        return;
    }
    if (filtered_ != QCoreApplication::instance()) {
        filtered_ = QCoreApplication::instance();
        filtered_->installNativeEventFilter(this);
    }
    const auto id = static_cast<std::uint32_t>(window->winId());
    // A window gone leaves its id to the next one.
    std::erase_if(followed_, [](const auto& entry) { return entry.second.window.isNull(); });
    if (followed_.contains(id)) {
        return;
    }
    // Qt's events for the window and the visibility ones beside them: the mask is the client's own.
    const XcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr));
    if (attributes == nullptr) {
        return;
    }
    const std::uint32_t events = attributes->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    xcb_change_window_attributes(connection, id, XCB_CW_EVENT_MASK, &events);
    xcb_flush(connection);
    followed_.emplace(id, Followed{window, false});
}

bool WindowCoverage::isCovered(const QWindow* window) const {
    return window != nullptr && std::ranges::any_of(followed_, [window](const auto& entry) {
               return entry.second.window == window && entry.second.isCovered;
           });
}

bool WindowCoverage::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || followed_.empty()) {
        return false;
    }
    const auto& event = *static_cast<const xcb_generic_event_t*>(message);
    if (eventKind(event) == XCB_VISIBILITY_NOTIFY) {
        const auto& visibility = reinterpret_cast<const xcb_visibility_notify_event_t&>(event);
        setCovered(visibility.window, visibility.state == XCB_VISIBILITY_FULLY_OBSCURED);
    } else if (eventKind(event) == XCB_EXPOSE) {
        setCovered(reinterpret_cast<const xcb_expose_event_t&>(event).window, false);
    }
    // Qt goes on with every event as it would.
    return false;
}

void WindowCoverage::setCovered(std::uint32_t windowID, bool isCovered) {
    const auto found = followed_.find(windowID);
    if (found == followed_.end() || found->second.isCovered == isCovered || found->second.window.isNull()) {
        return;
    }
    found->second.isCovered = isCovered;
    emit coverageChanged(found->second.window);
}

} // namespace kestrune

#include "moc_WindowCoverage.cpp"

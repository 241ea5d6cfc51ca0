/*
 * Asks the desktop portal over D-Bus to open a file chooser and hands the choice to the caller's
 * answer, with another FilePanels standing in where that fails. A request becomes a call through
 * openCall or saveCall, and ask keeps it in choosers_ under an id until it ends. The portal
 * answers twice: the reply names a request path, and a Response signal on that path carries the
 * choice. The two are matched by path in either order, with early_ holding a Response that comes
 * before its reply. The handlers reach the object through a weak pointer to self_.
 */
#include "VeskUI/Design/Views/PortalFilePanels.hpp"

#include "Platform/Executors/Executor.hpp"

#include <QGuiApplication>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <algorithm>

namespace kestrune {

namespace {

constexpr std::string_view chooserPortalPath = "/org/freedesktop/portal/desktop";
constexpr std::string_view chooserInterface = "org.freedesktop.portal.FileChooser";
constexpr std::string_view chooserRequestInterface = "org.freedesktop.portal.Request";
constexpr std::uint32_t chooserChoseFile = 0;

// The portal's filters, a(sa(us)): one filter of glob patterns ("*.veskpreset"), named by them.
DBusValue filtersOf(const QString& patterns) {
    // For "*.a *.b" the array holds (0, "*.a") and (0, "*.b"), in one filter named "*.a *.b". The
    // 0 marks a glob pattern, and doubled spaces add no empty one.
    DBusArray globs{"(us)", {}};
    for (const QString& pattern : patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        globs.elements.emplace_back(DBusStruct{{std::uint32_t(0), pattern.toStdString()}});
    }
    return DBusArray{"(sa(us))", {DBusStruct{{patterns.toStdString(), globs}}}};
}

// The window the chooser is modal to, as the portal names windows: X11's are exported by their
// id; others are not named.
std::string parentOf(const QWidget* window) {
    if (window == nullptr || QGuiApplication::platformName() != QStringLiteral("xcb")) {
        return {};
    }
    // The id is that of the top level window around the widget, written in hexadecimal: 31 gives
    // "x11:1f".
    return "x11:" + QString::number(window->window()->winId(), 16).toStdString();
}

DBusCall chooserCall(std::string method, const std::string& parentWindow, const QString& title,
                     DBusDictionary options) {
    return {std::string(PortalFilePanels::portalName),
            std::string(chooserPortalPath),
            std::string(chooserInterface),
            std::move(method),
            {parentWindow, title.toStdString(), std::move(options)}};
}

} // namespace

PortalFilePanels::PortalFilePanels(std::shared_ptr<DBusConnection> sessionBus, Executor& mainLoop,
                                   std::unique_ptr<FilePanels> fallback)
    : connection_(std::move(sessionBus))
    , mainLoop_(mainLoop)
    , fallback_(std::move(fallback)) {
    // Every chooser's answer comes as its request's Response, only from the portal's owner.
    responses_ = connection_->subscribeAsync(
        {std::string(portalName), {}, std::string(chooserRequestInterface), "Response"}, mainLoop_,
        [self = std::weak_ptr(self_)](const DBusSignal& signal) {
            if (const auto alive = self.lock()) {
                (*alive)->responded(signal);
            }
        });
}

// self_ is declared last and so released first: a handler called while the other members are torn
// down finds its weak pointer expired and does nothing.
PortalFilePanels::~PortalFilePanels() = default;

DBusCall PortalFilePanels::openCall(const OpenItemRequest& request, const std::string& parentWindow,
                                    const std::string& token) {
    DBusDictionary options{
        {"handle_token", token}, {"modal", true}, {"accept_label", request.prompt.toStdString()}};
    if (request.fileFilter) {
        options.emplace("filters", filtersOf(*request.fileFilter));
    }
    return chooserCall("OpenFile", parentWindow, request.title.value_or(request.message), std::move(options));
}

DBusCall PortalFilePanels::saveCall(const SaveFileRequest& request, const std::string& parentWindow,
                                    const std::string& token) {
    DBusDictionary options{{"handle_token", token},
                           {"modal", true},
                           {"accept_label", request.prompt.toStdString()},
                           {"current_name", request.proposedName.toStdString()}};
    if (!request.fileFilter.isEmpty()) {
        options.emplace("filters", filtersOf(request.fileFilter));
    }
    return chooserCall("SaveFile", parentWindow, request.title, std::move(options));
}

std::optional<std::filesystem::path> PortalFilePanels::chosenFile(const std::vector<DBusValue>& response) {
    // The types are checked before use, so a short or oddly typed response counts as no choice,
    // the same as a cancelled chooser.
    const auto* code = response.empty() ? nullptr : std::get_if<std::uint32_t>(&response[0]);
    const auto* results = response.size() > 1 ? std::get_if<DBusDictionary>(&response[1]) : nullptr;
    if (code == nullptr || *code != chooserChoseFile || results == nullptr) {
        return std::nullopt;
    }
    const auto uris = results->find("uris");
    const auto* list = uris != results->end() ? std::get_if<DBusArray>(&uris->second) : nullptr;
    if (list == nullptr || list->elements.size() != 1) {
        return std::nullopt;
    }
    const auto* uri = std::get_if<std::string>(&list->elements.front());
    const QUrl address = uri != nullptr ? QUrl(QString::fromStdString(*uri), QUrl::StrictMode) : QUrl();
    if (!address.isValid() || !address.isLocalFile()) {
        return std::nullopt;
    }
    return std::filesystem::path(address.toLocalFile().toStdString());
}

void PortalFilePanels::openItem(QWidget* window, const OpenItemRequest& request, OpenItemAnswer answer) {
    // The window is held by QPointer because the fallback may run only after the portal's reply,
    // when the widget may be gone; the pointer is then null.
    const auto showFallback = [this, window = QPointer(window), request, answer] {
        fallback_->openItem(window, request, answer);
    };
    if (!request.fileFilter) {
        return showFallback();
    }
    // The token carries the number that ask is about to give the chooser, so the first one is
    // "kestrune1" with id 1.
    ask(openCall(request, parentOf(window), "kestrune" + std::to_string(lastChooser_ + 1)), std::move(answer),
        showFallback);
}

void PortalFilePanels::saveFile(QWidget* window, const SaveFileRequest& request, SaveFileAnswer answer) {
    ask(saveCall(request, parentOf(window), "kestrune" + std::to_string(lastChooser_ + 1)), answer,
        [this, window = QPointer(window), request, answer] { fallback_->saveFile(window, request, answer); });
}

// Serves saving as well, whose answer is handed over as an OpenItemAnswer. showFallback runs at
// once if the portal is known to be absent, or later if the reply brings no handle.
void PortalFilePanels::ask(DBusCall call, OpenItemAnswer answer, std::function<void()> showFallback) {
    if (portalIsAbsent_) {
        return showFallback();
    }
    const std::uint64_t id = ++lastChooser_;
    Chooser& chooser = choosers_[id];
    chooser.answer = std::move(answer);
    chooser.call = connection_->callAsync(
        call, callTimeout, mainLoop_,
        [self = std::weak_ptr(self_), id,
         showFallback = std::move(showFallback)](std::expected<DBusReply, DBusError> reply) {
            const auto alive = self.lock();
            if (!alive) {
                return;
            }
            PortalFilePanels& panels = **alive;
            const auto found = panels.choosers_.find(id);
            if (found == panels.choosers_.end()) {
                return;
            }
            const auto* handle = reply && !reply->values.empty()
                                     ? std::get_if<DBusObjectPath>(&reply->values.front())
                                     : nullptr;
            // An error, an empty reply and a first value of another type all land here. Only an
            // absent portal is remembered; another failure falls back for this request alone, and
            // the next one asks the portal again.
            if (handle == nullptr) {
                // A portal that did not open a chooser: Qt's dialog instead; without a portal, or
                // a portal without a file chooser, from now on.
                panels.portalIsAbsent_ = panels.portalIsAbsent_ || (!reply && reply.error().isAbsent());
                // Ending the chooser ends this handler's call: what it still needs is copied.
                const std::function<void()> fallback = showFallback;
                panels.choosers_.erase(found);
                return fallback();
            }
            found->second.handle = handle->path;
            // The Response may have overtaken the reply. Its arguments are moved out first because
            // finish may clear early_.
            if (const auto early = panels.early_.find(handle->path); early != panels.early_.end()) {
                const std::vector<DBusValue> arguments = std::move(early->second);
                panels.early_.erase(early);
                panels.finish(id, chosenFile(arguments));
            }
        });
}

void PortalFilePanels::responded(const DBusSignal& signal) {
    for (const auto& [id, chooser] : choosers_) {
        if (chooser.handle == signal.path) {
            // finish erases the entry this loop stands on, so the loop must be left at once.
            return finish(id, chosenFile(signal.arguments));
        }
    }
    // A chooser whose call has not returned yet may be the one answered.
    const bool awaitsHandle =
        std::ranges::any_of(choosers_, [](const auto& entry) { return entry.second.handle.empty(); });
    if (awaitsHandle) {
        early_[signal.path] = signal.arguments;
    }
}

void PortalFilePanels::finish(std::uint64_t id, std::optional<std::filesystem::path> chosenPath) {
    const auto found = choosers_.find(id);
    if (found == choosers_.end()) {
        return;
    }
    // The answer is taken out and the entry erased before the call, so an answer that opens
    // another chooser finds choosers_ settled. No member is touched after it.
    const OpenItemAnswer answer = std::move(found->second.answer);
    choosers_.erase(found);
    // With no chooser still waiting for its handle, the kept responses can match nothing.
    if (std::ranges::none_of(choosers_, [](const auto& entry) { return entry.second.handle.empty(); })) {
        early_.clear();
    }
    answer(std::move(chosenPath));
}

} // namespace kestrune

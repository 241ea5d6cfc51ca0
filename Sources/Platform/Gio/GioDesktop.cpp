#include "Platform/Gio/GioDesktop.hpp"

#include "Platform/Gio/GlibOwned.hpp"

#include <csignal>
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#include <memory>
#include <unistd.h>

namespace kestrune::gio {

namespace {

template <class T> using Owned = glib::OwnedObject<T>;

// A GList of the texts, which stay owned by the caller.
struct TextList {
    explicit TextList(const std::vector<std::string>& texts) {
        for (auto text = texts.rbegin(); text != texts.rend(); ++text) {
            list = g_list_prepend(list, const_cast<char*>(text->c_str()));
        }
    }
    ~TextList() { g_list_free(list); }
    TextList(const TextList&) = delete;
    TextList& operator=(const TextList&) = delete;
    GList* list = nullptr;
};

std::expected<void, std::string> outcome(gboolean succeeded, GError* raw) {
    const glib::OwnedError error(raw);
    if (succeeded) {
        return {};
    }
    return std::unexpected(error ? std::string(error->message) : std::string("unknown error"));
}

Owned<GDesktopAppInfo> entryWithID(std::string_view appID) {
    const std::string id = std::string(appID) + ".desktop";
    return Owned<GDesktopAppInfo>(g_desktop_app_info_new(id.c_str()));
}

// GIO's children keep the mask of the thread that launches them and whatever this process ignores,
// and the application blocks its quit and stop signals in every thread to read them on the main
// loop: an app started so would outlive `kill`, Ctrl+C and the end of the session. It starts as
// from the desktop's launcher instead: nothing blocked, every signal at its default, and a session
// of its own, apart from the terminal Kestrune may have been started from. GIO closes every
// descriptor but the standard three before the exec. This runs between fork and exec, so it makes
// only async-signal-safe calls.
void startAsFromTheLauncher(gpointer) {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction standard{};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    // SIGKILL, SIGSTOP and the C library's own signals refuse the change, as they may.
    for (int number = 1; number < NSIG; ++number) {
        sigaction(number, &standard, nullptr);
    }
    setsid();
}

std::expected<void, std::string> launch(GAppInfo* app, const std::vector<std::string>& uris) {
    if (!G_IS_DESKTOP_APP_INFO(app)) {
        return std::unexpected("not a desktop entry that can be started");
    }
    const TextList list(uris);
    GError* error = nullptr;
    const Owned<GAppLaunchContext> context(g_app_launch_context_new());
    const gboolean launched = g_desktop_app_info_launch_uris_as_manager(
        G_DESKTOP_APP_INFO(app), list.list, context.get(), G_SPAWN_SEARCH_PATH, startAsFromTheLauncher,
        nullptr, nullptr, nullptr, &error);
    return outcome(launched, error);
}

// The app that opens the address by default: the handler of a file's type for a file address, else
// the handler of its scheme.
Owned<GAppInfo> defaultHandler(const std::string& uri) {
    const glib::OwnedText scheme(g_uri_parse_scheme(uri.c_str()));
    if (!scheme) {
        return Owned<GAppInfo>(nullptr);
    }
    if (std::string_view(scheme.get()) == "file") {
        const Owned<GFile> file(g_file_new_for_uri(uri.c_str()));
        return Owned<GAppInfo>(g_file_query_default_handler(file.get(), nullptr, nullptr));
    }
    return Owned<GAppInfo>(g_app_info_get_default_for_uri_scheme(scheme.get()));
}

} // namespace

std::optional<std::string> desktopEntryPath(std::string_view appID) {
    if (appID.empty()) {
        return std::nullopt;
    }
    const Owned<GDesktopAppInfo> entry = entryWithID(appID);
    if (!entry) {
        return std::nullopt;
    }
    const char* path = g_desktop_app_info_get_filename(entry.get());
    return path ? std::optional<std::string>(path) : std::nullopt;
}

std::expected<void, std::string> launchDesktopEntry(const std::string& path,
                                                    const std::vector<std::string>& arguments) {
    const Owned<GDesktopAppInfo> entry(g_desktop_app_info_new_from_filename(path.c_str()));
    if (!entry) {
        return std::unexpected("not a desktop entry that can be started");
    }
    return launch(G_APP_INFO(entry.get()), arguments);
}

std::expected<void, std::string> openWithDefaultHandler(const std::string& uri) {
    const Owned<GAppInfo> handler = defaultHandler(uri);
    if (!handler) {
        return std::unexpected("no app opens " + uri);
    }
    return launch(handler.get(), {uri});
}

OpenWithApp openWithApp(std::string_view appID, const std::vector<std::string>& uris) {
    const Owned<GDesktopAppInfo> entry = entryWithID(appID);
    if (!entry) {
        return {false, {}};
    }
    return {true, launch(G_APP_INFO(entry.get()), uris)};
}

std::optional<std::string> fileURI(const std::string& path) {
    GError* error = nullptr;
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, &error);
    if (error) {
        g_error_free(error);
    }
    if (!uri) {
        return std::nullopt;
    }
    std::string result(uri);
    g_free(uri);
    return result;
}

std::vector<std::string> fileTypeIconNames(const std::string& path) {
    const Owned<GFile> file(g_file_new_for_path(path.c_str()));
    const Owned<GFileInfo> info(g_file_query_info(file.get(), G_FILE_ATTRIBUTE_STANDARD_ICON,
                                                  G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
    GIcon* icon = info ? g_file_info_get_icon(info.get()) : nullptr;
    if (icon == nullptr || !G_IS_THEMED_ICON(icon)) {
        return {};
    }
    std::vector<std::string> names;
    for (const gchar* const* name = g_themed_icon_get_names(G_THEMED_ICON(icon)); name && *name; ++name) {
        names.emplace_back(*name);
    }
    return names;
}

} // namespace kestrune::gio

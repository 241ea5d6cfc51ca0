/*
 * Turns one session-bus call into a desktop release. The desktop kind picks the call, `textReply`
 * reduces the reply to text or nothing, and `DesktopVersion::parse` reads the release from that
 * text. Kinds without such a call give none and leave the bus alone.
 */
#include "Platform/DBus/DesktopVersionQuery.hpp"

#include "Platform/DBus/DBusConnection.hpp"

#include <chrono>
#include <string>
#include <string_view>

namespace kestrune {

namespace {

// A failed call, an empty reply and a first value that is not a string all give none.
std::optional<std::string> textReply(DBusConnection& bus, const DBusCall& call) {
    const auto reply = bus.call(call, std::chrono::seconds(1));
    const std::string* text =
        reply && !reply->values.empty() ? std::get_if<std::string>(&reply->values.front()) : nullptr;
    return text ? std::optional(*text) : std::nullopt;
}

} // namespace

std::optional<DesktopVersion> askDesktopVersion(DesktopKind kind, DBusConnection& sessionBus) {
    switch (kind) {
    case DesktopKind::gnome: {
        const auto version =
            textReply(sessionBus, {"org.gnome.Shell",
                                   "/org/gnome/Shell",
                                   "org.freedesktop.DBus.Properties",
                                   "Get",
                                   {std::string("org.gnome.Shell"), std::string("ShellVersion")}});
        return version ? DesktopVersion::parse(*version) : std::nullopt;
    }
    case DesktopKind::plasma: {
        // KWin names no version of its own on the bus but in the account it gives for bug reports.
        const auto information =
            textReply(sessionBus, {"org.kde.KWin", "/KWin", "org.kde.KWin", "supportInformation", {}});
        constexpr std::string_view label = "KWin version: ";
        const std::size_t found = information ? information->find(label) : std::string::npos;
        // The label is 14 characters: found at 100, it leaves `parse` the text from 114 to its
        // very end. Missing information also gives `npos`, so `information` is not dereferenced
        // when empty.
        return found == std::string::npos
                   ? std::nullopt
                   : DesktopVersion::parse(std::string_view(*information).substr(found + label.size()));
    }
    case DesktopKind::none:
    case DesktopKind::x11:
    case DesktopKind::wlroots:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace kestrune

#pragma once

// One installed app as the desktop knows it: a desktop entry file (the [Desktop Entry] group of a
// ".desktop" file). Its ID, the file's path below its applications folder with "/" turned into
// "-" and without ".desktop", is the app's identifier everywhere in the application.

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

struct DesktopEntry {
    // Real entries are a few kilobytes; a larger file is not read.
    static constexpr std::size_t maxFileSize = 1 << 20;

    std::string id;
    std::filesystem::path path;
    std::string type;
    std::string name;                                  // Name=
    std::map<std::string, std::string> localizedNames; // Name[pt_BR]= and the like, by locale
    std::string icon;                                  // a theme icon name or an absolute path
    std::string exec;
    std::string startupWMClass;
    std::vector<std::string> categories;
    std::vector<std::string> onlyShowIn; // desktop names, as XDG_CURRENT_DESKTOP gives them
    std::vector<std::string> notShowIn;
    bool noDisplay = false;
    bool hidden = false;

    // Parses the text of a desktop entry file; none when it has no [Desktop Entry] group or no
    // Type and Name in it.
    static std::optional<DesktopEntry> parse(std::string_view text, std::string id,
                                             std::filesystem::path path);

    // The name for the locale ("pt_BR.UTF-8", "es", "C"…), falling back as the desktop does:
    // lang_COUNTRY@MODIFIER, lang_COUNTRY, lang@MODIFIER, lang, then the plain name.
    std::string localizedName(std::string_view locale) const;

    bool isApplication() const { return type == "Application"; }
    bool hasCategory(std::string_view category) const;
    // Whether the desktops of the session (XDG_CURRENT_DESKTOP's names, most specific first) list
    // the entry among their apps, by OnlyShowIn and NotShowIn: the first of them that either key
    // names decides; when neither names any, only an entry without OnlyShowIn is shown.
    bool isShownIn(const std::vector<std::string>& desktops) const;
};

// The names of XDG_CURRENT_DESKTOP ("ubuntu:GNOME" gives "ubuntu" and "GNOME"); none when unset.
std::vector<std::string> currentDesktops();

// The messages locale of the language environment: LC_ALL, else LC_MESSAGES, else LANG; "C" when
// none is set.
std::string messagesLocale();

} // namespace kestrune

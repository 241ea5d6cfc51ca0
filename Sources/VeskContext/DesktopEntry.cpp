/*
 * Turns the text of a desktop entry file into a DesktopEntry and answers questions about it: its
 * name in a locale, its categories and whether a session lists it. Parsing is one pass over the
 * lines that works on views into the caller's text and copies only the values it keeps. The two
 * free functions at the end read the environment and give the values that localizedName and
 * isShownIn take as arguments, so the entry itself does not depend on the process environment.
 */
#include "VeskContext/DesktopEntry.hpp"

#include "Platform/Session/Environment.hpp"
#include "VeskRules/LanguageEnvironment.hpp"

#include <algorithm>
#include <ranges>

namespace kestrune {

namespace {

// The result is a view into the same buffer. A carriage return is dropped only at the end, so
// lines ending in CRLF parse like plain ones.
std::string_view trimmedSpaces(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// The escapes of string values: \s \n \t \r and \\.
std::string unescaped(std::string_view value) {
    std::string result;
    result.reserve(value.size());
    for (std::size_t index = 0; index < value.size(); ++index) {
        // A backslash that ends the value has nothing to escape and is kept; without the bounds
        // check the switch would read past the end.
        if (value[index] != '\\' || index + 1 == value.size()) {
            result += value[index];
            continue;
        }
        switch (const char next = value[++index]) {
        case 's':
            result += ' ';
            break;
        case 'n':
            result += '\n';
            break;
        case 't':
            result += '\t';
            break;
        case 'r':
            result += '\r';
            break;
        // Any other escaped character stands for itself and loses its backslash, which is also how
        // a double backslash becomes one.
        default:
            result += next;
            break;
        }
    }
    return result;
}

// Empty pieces are skipped, so the usual closing semicolon adds no item: "Utility;Core;" gives
// "Utility" and "Core".
std::vector<std::string> list(std::string_view value) {
    std::vector<std::string> items;
    while (!value.empty()) {
        const std::size_t end = value.find(';');
        if (const std::string_view item = value.substr(0, end); !item.empty()) {
            items.push_back(unescaped(item));
        }
        // The last piece needs its own case: npos + 1 wraps to 0, and substr(0) would give the
        // same text again without end.
        value = end == std::string_view::npos ? std::string_view() : value.substr(end + 1);
    }
    return items;
}

} // namespace

std::optional<DesktopEntry> DesktopEntry::parse(std::string_view text, std::string id,
                                                std::filesystem::path path) {
    DesktopEntry entry;
    entry.id = std::move(id);
    entry.path = std::move(path);
    bool inMainGroup = false;
    bool sawMainGroup = false;
    bool sawName = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmedSpaces(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            if (sawMainGroup && inMainGroup) {
                break; // only the first [Desktop Entry] group counts
            }
            inMainGroup = line == "[Desktop Entry]";
            sawMainGroup = sawMainGroup || inMainGroup;
            continue;
        }
        // The first equals sign splits the line, so a value such as an Exec command may contain
        // more of them. Lines before the main group or without a sign are ignored.
        const std::size_t equals = line.find('=');
        if (!inMainGroup || equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = trimmedSpaces(line.substr(0, equals));
        const std::string_view value = trimmedSpaces(line.substr(equals + 1));
        if (key == "Type") {
            entry.type = unescaped(value);
        } else if (key == "Name") {
            entry.name = unescaped(value);
            sawName = true;
        } else if (key.starts_with("Name[") && key.ends_with("]")) {
            // Cuts "Name[" (5 characters) and "]" (1): "Name[pt_BR]" has 11 characters, so 5 are
            // taken from position 5, giving "pt_BR". emplace keeps the first value of a repeated
            // locale, whereas the plain keys keep the last.
            entry.localizedNames.emplace(std::string(key.substr(5, key.size() - 6)), unescaped(value));
        } else if (key == "Icon") {
            entry.icon = unescaped(value);
        } else if (key == "Exec") {
            entry.exec = unescaped(value);
        } else if (key == "StartupWMClass") {
            entry.startupWMClass = unescaped(value);
        } else if (key == "Categories") {
            entry.categories = list(value);
        } else if (key == "OnlyShowIn") {
            entry.onlyShowIn = list(value);
        } else if (key == "NotShowIn") {
            entry.notShowIn = list(value);
        } else if (key == "NoDisplay") {
            // Only the exact word "true" sets the flag; any other value clears it.
            entry.noDisplay = value == "true";
        } else if (key == "Hidden") {
            entry.hidden = value == "true";
        }
    }
    // An empty Type counts as missing, but an empty Name passes, because only the presence of its
    // key is tracked.
    if (!sawMainGroup || entry.type.empty() || !sawName) {
        return std::nullopt;
    }
    return entry;
}

std::string DesktopEntry::localizedName(std::string_view locale) const {
    // lang_COUNTRY.ENCODING@MODIFIER: the encoding never takes part in matching.
    std::string_view modifier;
    // The modifier is cut off first because it follows the encoding; cutting at the dot first
    // would lose it. It keeps its "@", so it can be appended as it is: "sr_RS.UTF-8@latin" tries
    // "sr_RS@latin", "sr_RS", "sr@latin" and "sr".
    if (const std::size_t at = locale.find('@'); at != std::string_view::npos) {
        modifier = locale.substr(at);
        locale = locale.substr(0, at);
    }
    locale = locale.substr(0, locale.find('.'));
    const std::string_view lang = locale.substr(0, locale.find('_'));
    std::vector<std::string> keys;
    if (!modifier.empty()) {
        keys.push_back(std::string(locale) + std::string(modifier));
    }
    keys.emplace_back(locale);
    if (!modifier.empty()) {
        keys.push_back(std::string(lang) + std::string(modifier));
    }
    // Without a country this repeats the locale's own key, which costs one more lookup and changes
    // nothing.
    keys.emplace_back(lang);
    for (const std::string& key : keys) {
        // An empty translation is passed over, so a less specific one or the plain name is used
        // instead.
        if (const auto found = localizedNames.find(key);
            found != localizedNames.end() && !found->second.empty()) {
            return found->second;
        }
    }
    return name;
}

bool DesktopEntry::hasCategory(std::string_view category) const {
    return std::ranges::find(categories, category) != categories.end();
}

bool DesktopEntry::isShownIn(const std::vector<std::string>& desktops) const {
    for (const std::string& desktop : desktops) {
        // OnlyShowIn is asked first, so a desktop named by both keys shows the entry. With the
        // desktops "ubuntu" and "GNOME" and OnlyShowIn=GNOME, the first decides nothing and the
        // second returns true.
        if (std::ranges::find(onlyShowIn, desktop) != onlyShowIn.end()) {
            return true;
        }
        if (std::ranges::find(notShowIn, desktop) != notShowIn.end()) {
            return false;
        }
    }
    return onlyShowIn.empty();
}

std::vector<std::string> currentDesktops() {
    const EnvironmentVariables environment = ProcessEnvironment().variables();
    const auto found = environment.find("XDG_CURRENT_DESKTOP");
    std::vector<std::string> desktops;
    if (found == environment.end()) {
        return desktops;
    }
    // The pieces are views into the local environment copy, so they are turned into strings before
    // it goes away. A variable that is set but empty gives no names.
    for (const auto name : std::views::split(std::string_view(found->second), ':')) {
        if (!name.empty()) {
            desktops.emplace_back(std::string_view(name));
        }
    }
    return desktops;
}

std::string messagesLocale() {
    const EnvironmentVariables environment = LanguageEnvironment::current();
    // The order is the precedence. A variable set to an empty string counts as unset, and the
    // search moves on to the next.
    for (std::string_view variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const auto found = environment.find(variable);
            found != environment.end() && !found->second.empty()) {
            return found->second;
        }
    }
    return "C";
}

} // namespace kestrune

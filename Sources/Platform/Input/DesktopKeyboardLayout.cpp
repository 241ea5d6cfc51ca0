#include "Platform/Input/DesktopKeyboardLayout.hpp"

#include "Platform/Files/UserFolders.hpp"

#include <fstream>

namespace kestrune {

namespace {

// The first entry of a comma-separated list: the layout in front of a list of several.
std::string firstOfList(std::string_view list) {
    return std::string(list.substr(0, list.find(',')));
}

std::optional<KeyboardLayout> layoutOfLists(std::string_view layouts, std::string_view variants) {
    std::string layout = firstOfList(layouts);
    if (layout.empty()) {
        return std::nullopt;
    }
    return KeyboardLayout{std::move(layout), firstOfList(variants)};
}

// `name=value` lines, as both kxkbrc and the system's keyboard file write them; quotes around the
// value are dropped.
std::optional<std::string> settingInFile(const std::filesystem::path& file, std::string_view name) {
    std::ifstream lines(file);
    std::string line;
    while (std::getline(lines, line)) {
        const std::string_view text(line);
        if (text.size() > name.size() && text.starts_with(name) && text[name.size()] == '=') {
            std::string_view value = text.substr(name.size() + 1);
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                value = value.substr(1, value.size() - 2);
            }
            return std::string(value);
        }
    }
    return std::nullopt;
}

} // namespace

DesktopKeyboardLayout::DesktopKeyboardLayout(DesktopKind desktop, DesktopSession::Variables variables,
                                             Places places)
    : desktop_(desktop)
    , variables_(std::move(variables))
    , places_(std::move(places)) {}

DesktopKeyboardLayout DesktopKeyboardLayout::forSession(const DesktopSession& session,
                                                        const UserFolders& folders) {
    return DesktopKeyboardLayout(
        session.kind, DesktopSession::processVariables(),
        Places{.gnomeSettings = {}, .plasmaConfiguration = folders.configHome / "kxkbrc"});
}

KeyboardLayout DesktopKeyboardLayout::current() const {
    std::optional<KeyboardLayout> layout;
    if (desktop_ == DesktopKind::gnome) {
        layout = gnome();
    } else if (desktop_ == DesktopKind::plasma) {
        layout = plasma();
    }
    if (!layout) {
        layout = fromVariables();
    }
    if (!layout) {
        layout = system();
    }
    return layout.value_or(KeyboardLayout{"us", ""});
}

// GNOME keeps each source as ("xkb", "layout+variant"); input methods are of other kinds.
std::optional<KeyboardLayout> DesktopKeyboardLayout::gnome() const {
    const DesktopSettings settings(places_.gnomeSettings);
    for (const char* key : {"mru-sources", "sources"}) {
        const auto sources = settings.stringPairs("org.gnome.desktop.input-sources", key);
        if (!sources) {
            continue;
        }
        for (const auto& [kind, name] : *sources) {
            if (kind == "xkb" && !name.empty()) {
                const std::size_t plus = name.find('+');
                return KeyboardLayout{name.substr(0, plus),
                                      plus == std::string::npos ? std::string() : name.substr(plus + 1)};
            }
        }
    }
    return std::nullopt;
}

std::optional<KeyboardLayout> DesktopKeyboardLayout::plasma() const {
    const std::optional<std::string> layouts = settingInFile(places_.plasmaConfiguration, "LayoutList");
    return layouts ? layoutOfLists(*layouts,
                                   settingInFile(places_.plasmaConfiguration, "VariantList").value_or(""))
                   : std::nullopt;
}

std::optional<KeyboardLayout> DesktopKeyboardLayout::fromVariables() const {
    const std::optional<std::string> layouts = variables_("XKB_DEFAULT_LAYOUT");
    return layouts ? layoutOfLists(*layouts, variables_("XKB_DEFAULT_VARIANT").value_or("")) : std::nullopt;
}

std::optional<KeyboardLayout> DesktopKeyboardLayout::system() const {
    const std::optional<std::string> layouts = settingInFile(places_.systemKeyboard, "XKBLAYOUT");
    return layouts ? layoutOfLists(*layouts, settingInFile(places_.systemKeyboard, "XKBVARIANT").value_or(""))
                   : std::nullopt;
}

} // namespace kestrune

/*
 * Works out the current layout by asking one place after another and taking the first that gives
 * an answer. Each private method returns nullopt when its place has nothing usable, which passes
 * the question on to the next. The object keeps only where to look, never a layout it found, so
 * nothing has to be refreshed between calls.
 */
#include "Platform/Input/DesktopKeyboardLayout.hpp"

#include "Platform/Files/UserFolders.hpp"
#include "Platform/Input/KeyboardSettingsFile.hpp"

namespace kestrune {

namespace {

// The first entry of a comma-separated list: the layout in front of a list of several.
std::string firstOfList(std::string_view list) {
    // Without a comma, find gives npos and substr keeps the whole text.
    return std::string(list.substr(0, list.find(',')));
}

// Layouts and variants are parallel lists, matched by place: "de,us" with "nodeadkeys," gives de
// with nodeadkeys, and "us,de" with ",nodeadkeys" gives us with no variant.
std::optional<XkbLayout> layoutOfLists(std::string_view layouts, std::string_view variants) {
    std::string layout = firstOfList(layouts);
    // An empty first layout counts as no answer, even if others follow, so that the next place is
    // asked.
    if (layout.empty()) {
        return std::nullopt;
    }
    return XkbLayout{std::move(layout), firstOfList(variants)};
}

} // namespace

DesktopKeyboardLayout::DesktopKeyboardLayout(DesktopKind desktop, DesktopSession::Variables variables,
                                             Places places,
                                             std::shared_ptr<const DesktopInputSources> sources)
    : desktop_(desktop)
    , variables_(std::move(variables))
    , places_(std::move(places))
    , sources_(std::move(sources)) {}

DesktopKeyboardLayout DesktopKeyboardLayout::forSession(const DesktopSession& session,
                                                        const UserFolders& folders,
                                                        std::shared_ptr<const DesktopInputSources> sources) {
    // The system keyboard path is not named here and so keeps the default that Places declares.
    return DesktopKeyboardLayout(
        session.kind, DesktopSession::processVariables(),
        Places{.gnomeSettings = {}, .plasmaConfiguration = folders.configHome / "kxkbrc"},
        std::move(sources));
}

XkbLayout DesktopKeyboardLayout::current() const {
    std::optional<XkbLayout> layout = inForce();
    if (layout) {
        return *layout;
    }
    // A desktop's own settings are read only when that desktop is running; other kinds go straight
    // on to the variables.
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
    return layout.value_or(XkbLayout{"us", ""});
}

// GNOME keeps each source as ("xkb", "layout+variant"); input methods are of other kinds.
std::optional<XkbLayout> DesktopKeyboardLayout::gnome() const {
    const DesktopSettings settings(places_.gnomeSettings);
    for (const char* key : {"mru-sources", "sources"}) {
        const auto sources = settings.stringPairs("org.gnome.desktop.input-sources", key);
        if (!sources) {
            // A key that cannot be read, like one that holds no xkb entry, leads on to the next
            // key.
            continue;
        }
        for (const auto& [kind, name] : *sources) {
            if (kind == "xkb" && !name.empty()) {
                // "de+nodeadkeys" splits at place 2 into de and nodeadkeys; a plain "us" has no
                // plus sign and gets an empty variant.
                const std::size_t plus = name.find('+');
                return XkbLayout{name.substr(0, plus),
                                 plus == std::string::npos ? std::string() : name.substr(plus + 1)};
            }
        }
    }
    return std::nullopt;
}

std::optional<XkbLayout> DesktopKeyboardLayout::inForce() const {
    if (!sources_) {
        return std::nullopt;
    }
    const auto list = sources_->list();
    // The index comes from the desktop, so it is checked against the list before use. A failed
    // listing ends here too, and its message is dropped, since the other places can still answer.
    if (!list || !list->current || *list->current >= list->sources.size()) {
        return std::nullopt;
    }
    // This may itself be empty, when the source has no XKB layout; the caller then goes on to the
    // settings.
    return list->sources[*list->current].layout;
}

std::optional<XkbLayout> DesktopKeyboardLayout::plasma() const {
    const std::optional<std::string> layouts = settingInFile(places_.plasmaConfiguration, "LayoutList");
    return layouts ? layoutOfLists(*layouts,
                                   settingInFile(places_.plasmaConfiguration, "VariantList").value_or(""))
                   : std::nullopt;
}

std::optional<XkbLayout> DesktopKeyboardLayout::fromVariables() const {
    const std::optional<std::string> layouts = variables_("XKB_DEFAULT_LAYOUT");
    return layouts ? layoutOfLists(*layouts, variables_("XKB_DEFAULT_VARIANT").value_or("")) : std::nullopt;
}

std::optional<XkbLayout> DesktopKeyboardLayout::system() const {
    const std::optional<std::string> layouts = settingInFile(places_.systemKeyboard, "XKBLAYOUT");
    return layouts ? layoutOfLists(*layouts, settingInFile(places_.systemKeyboard, "XKBVARIANT").value_or(""))
                   : std::nullopt;
}

} // namespace kestrune

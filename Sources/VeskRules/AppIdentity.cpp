#include "VeskRules/AppIdentity.hpp"

#include "VeskRules/L10n.hpp"

#include <algorithm>
#include <array>

namespace kestrune {

namespace {

using namespace std::string_view_literals;

// Linux IDs: the distribution package's entry first, then Flatpak, then Snap ("<snap>_<app>").
constexpr std::array ids0 = {"typora"sv, "io.typora.Typora"sv};
// The same list as `ids44`: the table has two macOS identifiers for this app, each with its own
// row, so a change to one list belongs in the other as well.
constexpr std::array ids43 = {"com.blackmagicdesign.resolve"sv, "DaVinciResolve"sv};
constexpr std::array ids44 = {"com.blackmagicdesign.resolve"sv, "DaVinciResolve"sv};
constexpr std::array ids54 = {"google-chrome"sv, "com.google.Chrome"sv};
constexpr std::array ids55 = {"android-studio"sv, "com.google.AndroidStudio"sv, "jetbrains-studio"sv};
// Shows the three forms in order: "discord" from the distribution package, the Flatpak identifier,
// and "discord_discord" for the app discord in the snap discord.
constexpr std::array ids57 = {"discord"sv, "com.discordapp.Discord"sv, "discord_discord"sv};
constexpr std::array ids59 = {"insomnia"sv, "rest.insomnia.Insomnia"sv, "insomnia_insomnia"sv};
constexpr std::array ids60 = {"jetbrains-webstorm"sv, "com.jetbrains.WebStorm"sv, "webstorm_webstorm"sv};
constexpr std::array ids61 = {"jetbrains-goland"sv, "com.jetbrains.GoLand"sv, "goland_goland"sv};
constexpr std::array ids62 = {"jetbrains-idea"sv, "com.jetbrains.IntelliJ-IDEA-Ultimate"sv,
                              "intellij-idea-ultimate_intellij-idea-ultimate"sv};
// Kept apart from the Ultimate list above, as the macOS identifiers are too. A profile for one
// edition therefore does not match the other; the PyCharm lists are split in the same way.
constexpr std::array ids63 = {"jetbrains-idea-ce"sv, "com.jetbrains.IntelliJ-IDEA-Community"sv,
                              "intellij-idea-community_intellij-idea-community"sv};
constexpr std::array ids64 = {"jetbrains-pycharm"sv, "com.jetbrains.PyCharm-Professional"sv,
                              "pycharm-professional_pycharm-professional"sv};
constexpr std::array ids65 = {"jetbrains-pycharm-ce"sv, "com.jetbrains.PyCharm-Community"sv,
                              "pycharm-community_pycharm-community"sv};
constexpr std::array ids70 = {"code"sv, "com.visualstudio.code"sv, "code_code"sv};
constexpr std::array ids73 = {"com.mitchellh.ghostty"sv};
// The Flatpak identifier has an underscore where the macOS one has a hyphen. Since matching is
// exact, neither spelling may be adjusted to the other.
constexpr std::array ids74 = {"com.moonlight_stream.Moonlight"sv, "moonlight-qt"sv};
constexpr std::array ids75 = {"com.obsproject.Studio"sv};
constexpr std::array ids79 = {"postman"sv, "com.getpostman.Postman"sv, "postman_postman"sv};
constexpr std::array ids80 = {"proxyman"sv};
// "com.spotify.Client" differs from the macOS identifier only in its capital C, which is enough to
// make it a different identifier here.
constexpr std::array ids86 = {"spotify"sv, "com.spotify.Client"sv, "spotify_spotify"sv};
constexpr std::array ids87 = {"sublime_text"sv, "com.sublimetext.three"sv};
constexpr std::array ids88 = {"tableplus"sv};
constexpr std::array ids89 = {"slack"sv, "com.slack.Slack"sv, "slack_slack"sv};
constexpr std::array ids90 = {"cursor"sv};
constexpr std::array ids92 = {"steam"sv, "com.valvesoftware.Steam"sv};
// Shared by two rows, the identifiers with and without "-Stable"; an entry added here counts for
// both.
constexpr std::array ids94 = {"dev.warp.Warp"sv};
constexpr std::array ids95 = {"dev.zed.Zed"sv, "zed"sv};
constexpr std::array ids96 = {"obsidian"sv, "md.obsidian.Obsidian"sv, "obsidian_obsidian"sv};
constexpr std::array ids97 = {"anki"sv, "net.ankiweb.Anki"sv};
constexpr std::array ids102 = {"audacity"sv, "org.audacityteam.Audacity"sv};
constexpr std::array ids103 = {"blender"sv, "org.blender.Blender"sv, "blender_blender"sv};
// Four entries, because the extended support release goes by an identifier of its own.
constexpr std::array ids104 = {"firefox"sv, "firefox-esr"sv, "org.mozilla.firefox"sv, "firefox_firefox"sv};
constexpr std::array ids105 = {"vlc"sv, "org.videolan.VLC"sv, "vlc_vlc"sv};
constexpr std::array ids106 = {"signal-desktop"sv, "org.signal.Signal"sv, "signal-desktop_signal-desktop"sv};
constexpr std::array ids108 = {"org.telegram.desktop"sv, "telegramdesktop"sv,
                               "telegram-desktop_telegram-desktop"sv};
constexpr std::array ids109 = {"parsecd"sv, "com.parsecgaming.parsec"sv};
// The capital Z is part of the identifier; "zoom" would not match.
constexpr std::array ids110 = {"Zoom"sv, "us.zoom.Zoom"sv, "zoom-client_zoom-client"sv};
// Counterparts of macOS system apps that take the same keys as the apps' presets send.
constexpr std::array calculatorIDs = {"org.gnome.Calculator"sv, "org.kde.kcalc"sv};
// Any of these counts as the macOS Terminal: a profile for "com.apple.Terminal" applies when
// "org.kde.konsole" is in front.
constexpr std::array terminalIDs = {"org.gnome.Terminal"sv, "org.gnome.Console"sv, "org.kde.konsole"sv};
// Stands in for Pages, so a profile made for that app also applies to the LibreOffice word
// processor.
constexpr std::array writerIDs = {"libreoffice-writer"sv, "org.libreoffice.LibreOffice.writer"sv,
                                  "libreoffice_writer"sv};
// Terminals that the safety reviews name, beside those above.
constexpr std::array hyperIDs = {"hyper"sv};
constexpr std::array weztermIDs = {"org.wezfurlong.wezterm"sv};
constexpr std::array kittyIDs = {"kitty"sv};
// Capitalised, unlike the lower-case names of the two lists for Hyper and kitty.
constexpr std::array alacrittyIDs = {"Alacritty"sv};

// Sorted by macOS identifier. The name is the app's own, "pt|en|es" where it differs by language; an
// empty list of IDs means that neither the app nor a counterpart with the same keys exists on Linux.
constexpr std::array<AppIdentityRow, 118> table = {{
    {"abnerworks.Typora", "Typora", ids0},
    {"co.zeit.hyper", "Hyper", hyperIDs},
    {"com.DanPristupov.Fork", "Fork", {}},
    {"com.ableton.live", "Ableton Live", {}},
    {"com.adobe.AfterEffects", "After Effects", {}},
    {"com.adobe.LightroomClassicCC7", "Lightroom Classic", {}},
    {"com.adobe.Photoshop", "Photoshop", {}},
    {"com.adobe.PremierePro.23", "Premiere Pro", {}},
    {"com.adobe.PremierePro.24", "Premiere Pro", {}},
    {"com.adobe.PremierePro.25", "Premiere Pro", {}},
    {"com.adobe.PremierePro.26", "Premiere Pro", {}},
    {"com.adobe.illustrator", "Illustrator", {}},
    {"com.amazon.Kindle", "Kindle", {}},
    {"com.anthropic.claudefordesktop", "Claude", {}},
    {"com.apple.ActivityMonitor", "Monitor de Atividade|Activity Monitor|Monitor de Actividad", {}},
    {"com.apple.Console", "Console|Console|Consola", {}},
    {"com.apple.DiskUtility", "Utilitário de Disco|Disk Utility|Utilidad de Discos", {}},
    {"com.apple.FinalCut", "Final Cut Pro", {}},
    {"com.apple.MobileSMS", "Mensagens|Messages|Mensajes", {}},
    {"com.apple.Music", "Música|Music|Música", {}},
    {"com.apple.Notes", "Notas|Notes|Notas", {}},
    {"com.apple.Photos", "Fotos|Photos|Fotos", {}},
    {"com.apple.Preview", "Pré-Visualização|Preview|Vista Previa", {}},
    {"com.apple.QuickTimePlayerX", "QuickTime Player", {}},
    {"com.apple.Safari", "Safari", {}},
    {"com.apple.SystemProfiler", "Informações do Sistema|System Information|Información del Sistema", {}},
    {"com.apple.TV", "TV", {}},
    {"com.apple.Terminal", "Terminal", terminalIDs},
    {"com.apple.calculator", "Calculadora|Calculator|Calculadora", calculatorIDs},
    {"com.apple.dt.Xcode", "Xcode", {}},
    {"com.apple.finder", "Finder", {}},
    {"com.apple.games", "Jogos|Games|Juegos", {}},
    {"com.apple.garageband10", "GarageBand", {}},
    {"com.apple.iBooksX", "Livros|Books|Libros", {}},
    {"com.apple.iCal", "Calendário|Calendar|Calendario", {}},
    {"com.apple.iMovieApp", "iMovie", {}},
    {"com.apple.iWork.Keynote", "Keynote", {}},
    {"com.apple.iWork.Numbers", "Numbers", {}},
    {"com.apple.iWork.Pages", "Pages", writerIDs},
    {"com.apple.logic10", "Logic Pro", {}},
    {"com.apple.mail", "Mail", {}},
    {"com.apple.podcasts", "Podcasts", {}},
    {"com.apple.reminders", "Lembretes|Reminders|Recordatorios", {}},
    {"com.apple.systempreferences", "Ajustes do Sistema|System Settings|Ajustes del Sistema", {}},
    {"com.blackmagic-design.DaVinciResolveAppStore", "DaVinci Resolve", ids43},
    {"com.blackmagic-design.DaVinciResolveLite", "DaVinci Resolve", ids44},
    {"com.bloombuilt.dayone-mac", "Day One", {}},
    {"com.bohemiancoding.sketch3", "Sketch", {}},
    {"com.colliderli.iina", "IINA", {}},
    {"com.culturedcode.ThingsMac", "Things", {}},
    {"com.dmitrynikolaev.numi", "Numi", {}},
    {"com.epicgames.EpicGamesLauncher", "Epic Games Launcher", {}},
    {"com.figma.Desktop", "Figma", {}},
    {"com.fournova.Tower", "Tower", {}},
    {"com.fournova.Tower3", "Tower", {}},
    {"com.github.GitHubClient", "GitHub Desktop", {}},
    {"com.github.wez.wezterm", "WezTerm", weztermIDs},
    {"com.google.Chrome", "Google Chrome", ids54},
    {"com.google.android.studio", "Android Studio", ids55},
    {"com.googlecode.iterm2", "iTerm2", {}},
    {"com.hnc.Discord", "Discord", ids57},
    {"com.image-line.flstudio", "FL Studio", {}},
    {"com.insomnia.app", "Insomnia", ids59},
    {"com.jetbrains.WebStorm", "WebStorm", ids60},
    {"com.jetbrains.goland", "GoLand", ids61},
    {"com.jetbrains.intellij", "IntelliJ IDEA", ids62},
    {"com.jetbrains.intellij.ce", "IntelliJ IDEA Community Edition", ids63},
    {"com.jetbrains.pycharm", "PyCharm", ids64},
    {"com.jetbrains.pycharm.ce", "PyCharm Community Edition", ids65},
    {"com.lemon.lvoverseas", "CapCut", {}},
    {"com.literatureandlatte.scrivener3", "Scrivener", {}},
    {"com.maxon.cinema4d", "Cinema 4D", {}},
    {"com.microsoft.Excel", "Excel", {}},
    {"com.microsoft.Powerpoint", "PowerPoint", {}},
    {"com.microsoft.VSCode", "Visual Studio Code", ids70},
    {"com.microsoft.Word", "Word", {}},
    {"com.microsoft.teams2", "Microsoft Teams", {}},
    {"com.mitchellh.ghostty", "Ghostty", ids73},
    {"com.moonlight-stream.Moonlight", "Moonlight", ids74},
    {"com.obsproject.obs-studio", "OBS Studio", ids75},
    {"com.openai.chat", "ChatGPT", {}},
    {"com.panic.Nova", "Nova", {}},
    {"com.pixelmatorteam.pixelmator.x", "Pixelmator Pro", {}},
    {"com.postmanlabs.mac", "Postman", ids79},
    {"com.proxyman.NSProxy", "Proxyman", ids80},
    {"com.readdle.PDFExpert-Mac", "PDF Expert", {}},
    {"com.sequel-ace.sequel-ace", "Sequel Ace", {}},
    {"com.seriflabs.affinitydesigner2", "Affinity Designer 2", {}},
    {"com.seriflabs.affinityphoto2", "Affinity Photo 2", {}},
    {"com.seriflabs.affinitypublisher2", "Affinity Publisher 2", {}},
    {"com.spotify.client", "Spotify", ids86},
    {"com.sublimetext.4", "Sublime Text", ids87},
    {"com.tinyapp.TablePlus", "TablePlus", ids88},
    {"com.tinyspeck.slackmacgap", "Slack", ids89},
    {"com.todesktop.230313mzl4w4u92", "Cursor", ids90},
    {"com.ulyssesapp.mac", "Ulysses", {}},
    {"com.valvesoftware.steam", "Steam", ids92},
    {"company.thebrowser.Browser", "Arc", {}},
    {"dev.warp.Warp", "Warp", ids94},
    {"dev.warp.Warp-Stable", "Warp", ids94},
    {"dev.zed.Zed", "Zed", ids95},
    {"md.obsidian", "Obsidian", ids96},
    {"net.ankiweb.anki", "Anki", ids97},
    {"net.battle.app", "Battle.net", {}},
    {"net.kovidgoyal.kitty", "kitty", kittyIDs},
    {"net.shinyfrog.bear", "Bear", {}},
    {"net.whatsapp.WhatsApp", "WhatsApp", {}},
    {"notion.id", "Notion", {}},
    {"org.alacritty", "Alacritty", alacrittyIDs},
    {"org.audacityteam.audacity", "Audacity", ids102},
    {"org.blenderfoundation.blender", "Blender", ids103},
    {"org.mozilla.firefox", "Firefox", ids104},
    {"org.videolan.vlc", "VLC", ids105},
    {"org.whispersystems.signal-desktop", "Signal", ids106},
    {"pro.writer.mac", "iA Writer", {}},
    {"ru.keepcoder.Telegram", "Telegram", ids108},
    {"tv.parsec.www", "Parsec", ids109},
    {"us.zoom.xos", "Zoom", ids110},
}};

// The comparison is strict, so a repeated identifier fails as well as a misplaced one. The order
// is that of the character codes, with capitals before small letters: "com.apple.Terminal" comes
// before "com.apple.calculator", and "com.DanPristupov.Fork" before "com.ableton.live".
constexpr bool sorted() {
    for (std::size_t index = 1; index < table.size(); ++index) {
        if (!(table[index - 1].macID < table[index].macID)) {
            return false;
        }
    }
    return true;
}
// Also guards the row count in the table's type. If it is too high, the surplus rows have empty
// identifiers, which sort before everything and fail the check at the end; if it is too low, the
// initialiser does not compile. A new row thus needs its sorted place and a raised count.
static_assert(sorted());

// Finds the row by binary search, which gives right answers only because the table is sorted. The
// pointer refers to the constant table and stays valid for the whole run.
const AppIdentityRow* identityRow(std::string_view macID) {
    const auto found = std::ranges::lower_bound(table, macID, {}, &AppIdentityRow::macID);
    // The search returns the first row not below the identifier, so a miss can end past the table
    // or on a neighbour. "com.apple.Foo" lands on "com.apple.MobileSMS", and the second test turns
    // that into null.
    return found == table.end() || found->macID != macID ? nullptr : &*found;
}

// The part of a "pt|en|es" name for the language; a name without bars reads the same in all three.
std::string_view languagePart(std::string_view name, AppLanguage language) {
    const std::size_t first = name.find('|');
    if (first == std::string_view::npos) {
        return name;
    }
    // Relies on a name with one bar having a second one too; table entries are written with either
    // none or two.
    const std::size_t second = name.find('|', first + 1);
    switch (language) {
    case AppLanguage::english:
        // In "Notas|Notes|Notas" the bars stand at 5 and 11, so this takes 11 - 5 - 1 = 5
        // characters from position 6: "Notes".
        return name.substr(first + 1, second - first - 1);
    case AppLanguage::spanish:
        return name.substr(second + 1);
    // `system` names no language of its own and gets the Portuguese piece. With each case listed
    // and no default, the compiler can warn when a language is added.
    case AppLanguage::system:
    case AppLanguage::portuguese:
        break;
    }
    return name.substr(0, first);
}

} // namespace

std::span<const AppIdentityRow> AppIdentity::rows() {
    // The span covers constant storage, so callers may keep it.
    return table;
}

// Two kinds of nothing: no value means the app is not in the table, an empty span means it is
// known to have no counterpart on Linux. Callers have to check the optional before looking at the
// list.
std::optional<std::span<const std::string_view>> AppIdentity::linuxIDs(std::string_view macID) {
    const AppIdentityRow* row = identityRow(macID);
    return row ? std::optional(row->linuxIDs) : std::nullopt;
}

std::optional<std::string> AppIdentity::knownName(std::string_view macID) {
    const AppIdentityRow* row = identityRow(macID);
    // The language is read at each call, so a name kept by a caller does not follow a later
    // change. The piece is copied into a string of its own.
    return row ? std::optional(std::string(languagePart(row->name, L10n::language()))) : std::nullopt;
}

std::string AppIdentity::nameOrID(std::string_view bundleID) {
    // An app outside the table is shown by its identifier, so the result is empty only when the
    // identifier itself is.
    return knownName(bundleID).value_or(std::string(bundleID));
}

bool AppIdentity::existsOnLinux(std::string_view bundleID) {
    const AppIdentityRow* row = identityRow(bundleID);
    // An unlisted identifier counts as existing, since the table says nothing against it; this
    // covers Linux identifiers too, which are not looked up as such. "com.apple.Safari" is listed
    // with no IDs and gives false, "com.apple.Terminal" has counterparts and gives true.
    return row == nullptr || !row->linuxIDs.empty();
}

// The arguments are not interchangeable: only the profile's identifier is looked up as a macOS
// one. With "com.spotify.client" as the profile and "spotify" in front the answer is true; the
// other way round it is false.
bool AppIdentity::sameApp(std::string_view profileID, std::string_view frontmostID) {
    // Settles equal identifiers without the table, so apps that are not listed still match
    // themselves.
    if (profileID == frontmostID) {
        return true;
    }
    const auto ids = linuxIDs(profileID);
    // False both for an unlisted profile app and for one with an empty list, where the search ends
    // at once. The optional is tested first because it must hold a value before it is
    // dereferenced.
    return ids && std::ranges::find(*ids, frontmostID) != ids->end();
}

} // namespace kestrune

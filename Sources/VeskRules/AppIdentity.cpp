#include "VeskRules/AppIdentity.hpp"

#include <algorithm>
#include <array>

namespace kestrune {

namespace {

using namespace std::string_view_literals;

// Linux IDs: the distribution package's entry first, then Flatpak, then Snap ("<snap>_<app>").
constexpr std::array ids0 = {"typora"sv, "io.typora.Typora"sv};
constexpr std::array ids43 = {"com.blackmagicdesign.resolve"sv, "DaVinciResolve"sv};
constexpr std::array ids44 = {"com.blackmagicdesign.resolve"sv, "DaVinciResolve"sv};
constexpr std::array ids54 = {"google-chrome"sv, "com.google.Chrome"sv};
constexpr std::array ids55 = {"android-studio"sv, "com.google.AndroidStudio"sv, "jetbrains-studio"sv};
constexpr std::array ids57 = {"discord"sv, "com.discordapp.Discord"sv, "discord_discord"sv};
constexpr std::array ids59 = {"insomnia"sv, "rest.insomnia.Insomnia"sv, "insomnia_insomnia"sv};
constexpr std::array ids60 = {"jetbrains-webstorm"sv, "com.jetbrains.WebStorm"sv, "webstorm_webstorm"sv};
constexpr std::array ids61 = {"jetbrains-goland"sv, "com.jetbrains.GoLand"sv, "goland_goland"sv};
constexpr std::array ids62 = {"jetbrains-idea"sv, "com.jetbrains.IntelliJ-IDEA-Ultimate"sv,
                              "intellij-idea-ultimate_intellij-idea-ultimate"sv};
constexpr std::array ids63 = {"jetbrains-idea-ce"sv, "com.jetbrains.IntelliJ-IDEA-Community"sv,
                              "intellij-idea-community_intellij-idea-community"sv};
constexpr std::array ids64 = {"jetbrains-pycharm"sv, "com.jetbrains.PyCharm-Professional"sv,
                              "pycharm-professional_pycharm-professional"sv};
constexpr std::array ids65 = {"jetbrains-pycharm-ce"sv, "com.jetbrains.PyCharm-Community"sv,
                              "pycharm-community_pycharm-community"sv};
constexpr std::array ids70 = {"code"sv, "com.visualstudio.code"sv, "code_code"sv};
constexpr std::array ids73 = {"com.mitchellh.ghostty"sv};
constexpr std::array ids74 = {"com.moonlight_stream.Moonlight"sv, "moonlight-qt"sv};
constexpr std::array ids75 = {"com.obsproject.Studio"sv};
constexpr std::array ids79 = {"postman"sv, "com.getpostman.Postman"sv, "postman_postman"sv};
constexpr std::array ids80 = {"proxyman"sv};
constexpr std::array ids86 = {"spotify"sv, "com.spotify.Client"sv, "spotify_spotify"sv};
constexpr std::array ids87 = {"sublime_text"sv, "com.sublimetext.three"sv};
constexpr std::array ids88 = {"tableplus"sv};
constexpr std::array ids89 = {"slack"sv, "com.slack.Slack"sv, "slack_slack"sv};
constexpr std::array ids90 = {"cursor"sv};
constexpr std::array ids92 = {"steam"sv, "com.valvesoftware.Steam"sv};
constexpr std::array ids94 = {"dev.warp.Warp"sv};
constexpr std::array ids95 = {"dev.zed.Zed"sv, "zed"sv};
constexpr std::array ids96 = {"obsidian"sv, "md.obsidian.Obsidian"sv, "obsidian_obsidian"sv};
constexpr std::array ids97 = {"anki"sv, "net.ankiweb.Anki"sv};
constexpr std::array ids102 = {"audacity"sv, "org.audacityteam.Audacity"sv};
constexpr std::array ids103 = {"blender"sv, "org.blender.Blender"sv, "blender_blender"sv};
constexpr std::array ids104 = {"firefox"sv, "firefox-esr"sv, "org.mozilla.firefox"sv, "firefox_firefox"sv};
constexpr std::array ids105 = {"vlc"sv, "org.videolan.VLC"sv, "vlc_vlc"sv};
constexpr std::array ids106 = {"signal-desktop"sv, "org.signal.Signal"sv, "signal-desktop_signal-desktop"sv};
constexpr std::array ids108 = {"org.telegram.desktop"sv, "telegramdesktop"sv,
                               "telegram-desktop_telegram-desktop"sv};
constexpr std::array ids109 = {"parsecd"sv, "com.parsecgaming.parsec"sv};
constexpr std::array ids110 = {"Zoom"sv, "us.zoom.Zoom"sv, "zoom-client_zoom-client"sv};
// Terminals that the safety reviews name, beside those above.
constexpr std::array hyperIDs = {"hyper"sv};
constexpr std::array weztermIDs = {"org.wezfurlong.wezterm"sv};
constexpr std::array kittyIDs = {"kitty"sv};
constexpr std::array alacrittyIDs = {"Alacritty"sv};

// Sorted by macOS identifier; an empty list means there is no Linux build of the app.
constexpr std::array<AppIdentityRow, 116> table = {{
    {"abnerworks.Typora", ids0},
    {"co.zeit.hyper", hyperIDs},
    {"com.DanPristupov.Fork", {}},
    {"com.ableton.live", {}},
    {"com.adobe.AfterEffects", {}},
    {"com.adobe.LightroomClassicCC7", {}},
    {"com.adobe.Photoshop", {}},
    {"com.adobe.PremierePro.23", {}},
    {"com.adobe.PremierePro.24", {}},
    {"com.adobe.PremierePro.25", {}},
    {"com.adobe.PremierePro.26", {}},
    {"com.adobe.illustrator", {}},
    {"com.amazon.Kindle", {}},
    {"com.anthropic.claudefordesktop", {}},
    {"com.apple.ActivityMonitor", {}},
    {"com.apple.Console", {}},
    {"com.apple.DiskUtility", {}},
    {"com.apple.FinalCut", {}},
    {"com.apple.MobileSMS", {}},
    {"com.apple.Music", {}},
    {"com.apple.Notes", {}},
    {"com.apple.Photos", {}},
    {"com.apple.Preview", {}},
    {"com.apple.QuickTimePlayerX", {}},
    {"com.apple.Safari", {}},
    {"com.apple.SystemProfiler", {}},
    {"com.apple.TV", {}},
    {"com.apple.Terminal", {}},
    {"com.apple.calculator", {}},
    {"com.apple.dt.Xcode", {}},
    {"com.apple.finder", {}},
    {"com.apple.games", {}},
    {"com.apple.garageband10", {}},
    {"com.apple.iBooksX", {}},
    {"com.apple.iCal", {}},
    {"com.apple.iMovieApp", {}},
    {"com.apple.iWork.Keynote", {}},
    {"com.apple.iWork.Numbers", {}},
    {"com.apple.iWork.Pages", {}},
    {"com.apple.logic10", {}},
    {"com.apple.mail", {}},
    {"com.apple.podcasts", {}},
    {"com.apple.reminders", {}},
    {"com.apple.systempreferences", {}},
    {"com.blackmagic-design.DaVinciResolveAppStore", ids43},
    {"com.blackmagic-design.DaVinciResolveLite", ids44},
    {"com.bloombuilt.dayone-mac", {}},
    {"com.bohemiancoding.sketch3", {}},
    {"com.colliderli.iina", {}},
    {"com.culturedcode.ThingsMac", {}},
    {"com.epicgames.EpicGamesLauncher", {}},
    {"com.figma.Desktop", {}},
    {"com.fournova.Tower", {}},
    {"com.fournova.Tower3", {}},
    {"com.github.GitHubClient", {}},
    {"com.github.wez.wezterm", weztermIDs},
    {"com.google.Chrome", ids54},
    {"com.google.android.studio", ids55},
    {"com.googlecode.iterm2", {}},
    {"com.hnc.Discord", ids57},
    {"com.image-line.flstudio", {}},
    {"com.insomnia.app", ids59},
    {"com.jetbrains.WebStorm", ids60},
    {"com.jetbrains.goland", ids61},
    {"com.jetbrains.intellij", ids62},
    {"com.jetbrains.intellij.ce", ids63},
    {"com.jetbrains.pycharm", ids64},
    {"com.jetbrains.pycharm.ce", ids65},
    {"com.lemon.lvoverseas", {}},
    {"com.literatureandlatte.scrivener3", {}},
    {"com.maxon.cinema4d", {}},
    {"com.microsoft.Powerpoint", {}},
    {"com.microsoft.VSCode", ids70},
    {"com.microsoft.Word", {}},
    {"com.microsoft.teams2", {}},
    {"com.mitchellh.ghostty", ids73},
    {"com.moonlight-stream.Moonlight", ids74},
    {"com.obsproject.obs-studio", ids75},
    {"com.openai.chat", {}},
    {"com.panic.Nova", {}},
    {"com.pixelmatorteam.pixelmator.x", {}},
    {"com.postmanlabs.mac", ids79},
    {"com.proxyman.NSProxy", ids80},
    {"com.readdle.PDFExpert-Mac", {}},
    {"com.sequel-ace.sequel-ace", {}},
    {"com.seriflabs.affinitydesigner2", {}},
    {"com.seriflabs.affinityphoto2", {}},
    {"com.seriflabs.affinitypublisher2", {}},
    {"com.spotify.client", ids86},
    {"com.sublimetext.4", ids87},
    {"com.tinyapp.TablePlus", ids88},
    {"com.tinyspeck.slackmacgap", ids89},
    {"com.todesktop.230313mzl4w4u92", ids90},
    {"com.ulyssesapp.mac", {}},
    {"com.valvesoftware.steam", ids92},
    {"company.thebrowser.Browser", {}},
    {"dev.warp.Warp", ids94},
    {"dev.warp.Warp-Stable", ids94},
    {"dev.zed.Zed", ids95},
    {"md.obsidian", ids96},
    {"net.ankiweb.anki", ids97},
    {"net.battle.app", {}},
    {"net.kovidgoyal.kitty", kittyIDs},
    {"net.shinyfrog.bear", {}},
    {"net.whatsapp.WhatsApp", {}},
    {"notion.id", {}},
    {"org.alacritty", alacrittyIDs},
    {"org.audacityteam.audacity", ids102},
    {"org.blenderfoundation.blender", ids103},
    {"org.mozilla.firefox", ids104},
    {"org.videolan.vlc", ids105},
    {"org.whispersystems.signal-desktop", ids106},
    {"pro.writer.mac", {}},
    {"ru.keepcoder.Telegram", ids108},
    {"tv.parsec.www", ids109},
    {"us.zoom.xos", ids110},
}};

constexpr bool sorted() {
    for (std::size_t index = 1; index < table.size(); ++index) {
        if (!(table[index - 1].macID < table[index].macID)) {
            return false;
        }
    }
    return true;
}
static_assert(sorted());

} // namespace

std::span<const AppIdentityRow> AppIdentity::rows() {
    return table;
}

std::optional<std::span<const std::string_view>> AppIdentity::linuxIDs(std::string_view macID) {
    const auto found = std::ranges::lower_bound(table, macID, {}, &AppIdentityRow::macID);
    if (found == table.end() || found->macID != macID) {
        return std::nullopt;
    }
    return found->linuxIDs;
}

bool AppIdentity::sameApp(std::string_view profileID, std::string_view frontmostID) {
    if (profileID == frontmostID) {
        return true;
    }
    const auto ids = linuxIDs(profileID);
    return ids && std::ranges::find(*ids, frontmostID) != ids->end();
}

} // namespace kestrune

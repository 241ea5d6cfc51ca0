/*
 * Turns the list of installed apps into the browsers a step can offer. A fixed table maps each
 * browser to its possible desktop IDs, options() walks that table to pick at most one installed
 * app per browser, and the present choice is added at the end if it is still absent.
 */
#include "VeskUI/Actions/BrowserChoices.hpp"

#include "VeskRules/AppIdentity.hpp"

#include <algorithm>
#include <array>

namespace kestrune {

namespace {

using namespace std::string_view_literals;

// These ID arrays sit at namespace scope because the table below keeps spans into them, not
// copies.
constexpr std::array firefoxDesktopIDs = {"firefox"sv, "firefox-esr"sv, "org.mozilla.firefox"sv,
                                          "firefox_firefox"sv};
constexpr std::array chromiumDesktopIDs = {"chromium"sv, "chromium-browser"sv, "org.chromium.Chromium"sv,
                                           "chromium_chromium"sv};
constexpr std::array chromeDesktopIDs = {"google-chrome"sv, "com.google.Chrome"sv};
constexpr std::array braveDesktopIDs = {"brave-browser"sv, "com.brave.Browser"sv, "brave_brave"sv};
constexpr std::array edgeDesktopIDs = {"microsoft-edge"sv, "com.microsoft.Edge"sv};
constexpr std::array operaDesktopIDs = {"opera"sv, "com.opera.Opera"sv, "opera_opera"sv};
constexpr std::array vivaldiDesktopIDs = {"vivaldi-stable"sv, "com.vivaldi.Vivaldi"sv,
                                          "vivaldi_vivaldi-stable"sv};
constexpr std::array librewolfDesktopIDs = {"librewolf"sv, "io.gitlab.librewolf-community"sv};
constexpr std::array epiphanyDesktopIDs = {"org.gnome.Epiphany"sv};
constexpr std::array falkonDesktopIDs = {"org.kde.falkon"sv};
constexpr std::array konquerorDesktopIDs = {"org.kde.konqueror"sv};

// Row order is the order in which the choices are offered. The size is written out, so a new row
// needs the count raised as well.
constexpr std::array<BrowserChoices::Browser, 11> linuxBrowsers = {{
    {"Google Chrome", chromeDesktopIDs},
    {"Firefox", firefoxDesktopIDs},
    {"Chromium", chromiumDesktopIDs},
    {"Brave", braveDesktopIDs},
    {"Microsoft Edge", edgeDesktopIDs},
    {"Opera", operaDesktopIDs},
    {"Vivaldi", vivaldiDesktopIDs},
    {"LibreWolf", librewolfDesktopIDs},
    {"GNOME Web", epiphanyDesktopIDs},
    {"Falkon", falkonDesktopIDs},
    {"Konqueror", konquerorDesktopIDs},
}};

} // namespace

std::span<const BrowserChoices::Browser> BrowserChoices::known() {
    return linuxBrowsers;
}

std::vector<AppReference> BrowserChoices::options(const std::vector<AppReference>& installed,
                                                  const std::optional<AppReference>& current) {
    std::vector<AppReference> choices;
    for (const Browser& browser : known()) {
        // IDs are compared exactly. With both “firefox” and “org.mozilla.firefox” installed, the
        // one that comes first in the installed list is taken, whatever the order of the IDs in
        // the table.
        const auto app = std::ranges::find_if(installed, [&](const AppReference& candidate) {
            return std::ranges::find(browser.desktopIDs, candidate.bundleID) != browser.desktopIDs.end();
        });
        if (app != installed.end()) {
            choices.push_back(*app);
        }
    }
    const bool currentListed = current && std::ranges::any_of(choices, [&](const AppReference& choice) {
                                   return AppIdentity::sameApp(current->bundleID, choice.bundleID);
                               });
    // The present choice is not checked against the installed list, so a browser since removed, or
    // one the table does not know, can still appear, in last place.
    if (current && !currentListed && AppIdentity::existsOnLinux(current->bundleID)) {
        choices.push_back(*current);
    }
    return choices;
}

} // namespace kestrune

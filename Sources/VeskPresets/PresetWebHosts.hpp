#pragma once

// The hosts of the web services that built-in presets open, in one reviewed table: a preset names
// the service and the exact path, never a host of its own. Every address is https and carries no
// query.

#include "Platform/Values/EnumTable.hpp"

#include <string>
#include <string_view>

namespace kestrune {

KESTRUNE_ENUM(WebService, hubspotApp, salesforceLogin, pipedriveApp, calendly, gmail, googleCalendar,
              googleMeet, googleDocsEditors, linkedIn, intercomApp, zendesk, stripeDashboard, stripeDocs,
              quickBooksOnline, wise, docuSignApp, pandaDocApp, dropboxSignApp, newGoogleDoc, newGoogleSlides,
              googleDrive, googleAnalytics, lookerStudio, googleSearchConsole, amplitudeApp, mixpanel,
              googleTrends, productHunt, hackerNews, steamStore, steamCommunity, epicGamesStore, blizzardShop,
              blizzardAccount, geforceNowPlay, xbox, twitch, twitchDashboard, parsecWeb);

struct PresetWebHosts {
    // The service's host ("mail.google.com").
    static std::string_view host(WebService service);
    // "https://", the host, then `path` as given: "" leaves the address without a slash.
    static std::string address(WebService service, std::string_view path);
};

} // namespace kestrune

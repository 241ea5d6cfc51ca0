/*
 * Maps each web service to its host and builds https addresses from it. The table is indexed
 * directly by the numeric value of the enumeration, so its order has to match the declaration in
 * the header; a check at compile time enforces this. `address` goes through `host`, so both read
 * the same row.
 */
#include "VeskPresets/PresetWebHosts.hpp"

#include <array>

namespace kestrune {

namespace {

struct HostRow {
    WebService service;
    std::string_view host;
};

using enum WebService;

// In the order of the enumeration, one row per service.
constexpr std::array<HostRow, enumCount<WebService>> table{{
    {hubspotApp, "app.hubspot.com"},
    {salesforceLogin, "login.salesforce.com"},
    {pipedriveApp, "app.pipedrive.com"},
    {calendly, "calendly.com"},
    {gmail, "mail.google.com"},
    {googleCalendar, "calendar.google.com"},
    {googleMeet, "meet.google.com"},
    {googleDocsEditors, "docs.google.com"},
    {linkedIn, "www.linkedin.com"},
    {intercomApp, "app.intercom.com"},
    {zendesk, "www.zendesk.com"},
    {stripeDashboard, "dashboard.stripe.com"},
    {stripeDocs, "docs.stripe.com"},
    {quickBooksOnline, "qbo.intuit.com"},
    {wise, "wise.com"},
    {docuSignApp, "app.docusign.com"},
    {pandaDocApp, "app.pandadoc.com"},
    {dropboxSignApp, "app.hellosign.com"},
    {newGoogleDoc, "docs.new"},
    {newGoogleSlides, "slides.new"},
    {googleDrive, "drive.google.com"},
    {googleAnalytics, "analytics.google.com"},
    {lookerStudio, "lookerstudio.google.com"},
    {googleSearchConsole, "search.google.com"},
    {amplitudeApp, "app.amplitude.com"},
    {mixpanel, "mixpanel.com"},
    {googleTrends, "trends.google.com"},
    {productHunt, "www.producthunt.com"},
    {hackerNews, "news.ycombinator.com"},
    {steamStore, "store.steampowered.com"},
    {steamCommunity, "steamcommunity.com"},
    {epicGamesStore, "store.epicgames.com"},
    {blizzardShop, "shop.battle.net"},
    {blizzardAccount, "account.battle.net"},
    {geforceNowPlay, "play.geforcenow.com"},
    {xbox, "www.xbox.com"},
    {twitch, "www.twitch.tv"},
    {twitchDashboard, "dashboard.twitch.tv"},
    {parsecWeb, "web.parsec.app"},
}};

// The emptiness test catches forgotten rows: the array's size comes from the enumeration, so a
// missing row leaves an empty one at the end instead of failing to compile. Comparing services
// catches rows in the wrong place.
constexpr bool inEnumerationOrder() {
    for (std::size_t index = 0; index < table.size(); ++index) {
        if (table[index].service != allCases<WebService>()[index] || table[index].host.empty()) {
            return false;
        }
    }
    return true;
}
static_assert(inEnumerationOrder());

} // namespace

std::string_view PresetWebHosts::host(WebService service) {
    // There is no bounds check; the value must be one of the declared services, for which the
    // assertion above guarantees a matching row.
    return table[static_cast<std::size_t>(service)].host;
}

std::string PresetWebHosts::address(WebService service, std::string_view path) {
    std::string address = "https://";
    address += host(service);
    address += path;
    return address;
}

} // namespace kestrune

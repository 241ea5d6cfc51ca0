/*
 * Pins down the business group of built-in presets and the table of web hosts its addresses are
 * built from. The group is checked for order, scope, bound keys and a few chosen actions, then its
 * web addresses are collected from the keys and counted across presets. The host table is checked
 * by itself, one service at a time, so a malformed or repeated host is reported under the service
 * that has it.
 */
#include "FactoryGroupChecks.hpp"
#include "VeskPresets/Factory/FactoryBusiness.hpp"
#include "VeskPresets/PresetWebHosts.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace kestrune {
namespace {

using namespace FactoryGroupChecks;
using Texts = std::vector<std::string>;

TEST(FactoryBusiness, GroupOrderKindsAndBoundKeys) {
    const FactoryList& all = FactoryBusiness::all();
    expectCommonShape(all, PresetCategory::business);
    EXPECT_EQ(idsOf(all), (Texts{"pipeline-de-vendas", "suporte-ao-cliente", "stripe", "revisao-financeira",
                                 "calendly-e-agenda", "contratos-e-propostas", "fundador-abrir-o-dia",
                                 "metricas-e-crescimento", "rede-e-recrutamento"}));
    // Lists just the presets that leave some function keys free. The loop below expects F1-F12
    // from the others, so a new preset with fewer keys needs an entry here.
    const std::map<std::string, std::string> expected{
        {"suporte-ao-cliente", "F1-F11"},
        {"stripe", "F1-F10"},
        {"revisao-financeira", "F1-F10"},
        {"calendly-e-agenda", "F1-F9"},
    };
    for (const FactoryPreset& preset : all) {
        const PresetDocument& document = preset.document;
        EXPECT_EQ(document.scope, PresetScope::situation) << document.id;
        EXPECT_EQ(boundKeys(document), expected.contains(document.id) ? expected.at(document.id) : "F1-F12")
            << document.id;
    }
    const PresetDocument& founder = FactoryBusiness::founderDay().document;
    EXPECT_EQ(founder.keys.at(KeyControl::f5), Action::openApp({"com.apple.iCal", "Calendário"}));
    EXPECT_EQ(founder.knob, PresetKnob::cycling({KnobFunction::of(KnobFunctionKind::appWindows),
                                                 KnobFunction::of(KnobFunctionKind::spaces)}));
    EXPECT_EQ(FactoryBusiness::customerSupport().document.keys.at(KeyControl::f10),
              Action::dictate(DictationMode::toggle));
}

TEST(FactoryBusiness, AddressesAreSecureWithoutQueryAndShareTheirHosts) {
    // Counts presets per address, not keys: the set inside the loop first folds repeats within one
    // preset. Two keys of a preset opening the same page add one, while two presets opening it add
    // two.
    std::map<std::string, int> presetsOpening;
    for (const FactoryPreset& preset : FactoryBusiness::all()) {
        std::set<std::string> opened;
        for (const auto& [control, action] : preset.document.keys) {
            if (const Action::OpenURL* open = action.as<Action::OpenURL>()) {
                EXPECT_TRUE(open->address.starts_with("https://")) << open->address;
                EXPECT_EQ(open->address.find('?'), std::string::npos) << open->address;
                opened.insert(open->address);
            }
        }
        for (const std::string& address : opened) {
            ++presetsOpening[address];
        }
    }
    // Using at() makes a missing Gmail address throw and fail the test, where operator[] would
    // quietly insert a zero and also disturb the size checked next.
    EXPECT_EQ(presetsOpening.at(PresetWebHosts::address(WebService::gmail, "/")), 6);
    // 46 addresses over the 29 services the group uses.
    EXPECT_EQ(presetsOpening.size(), 46U);

    // The new-document shortcuts have no slash after the host.
    const PresetDocument& contracts = FactoryBusiness::contractsAndProposals().document;
    // The expected address joins the scheme and the bare host by hand, so an added trailing slash
    // would make the comparison fail.
    EXPECT_EQ(contracts.keys.at(KeyControl::f5),
              Action::openURL("https://" + std::string(PresetWebHosts::host(WebService::newGoogleDoc))));
    EXPECT_EQ(FactoryBusiness::stripe().document.keys.at(KeyControl::f5),
              Action::openURL(PresetWebHosts::address(WebService::stripeDashboard, "/balance/overview")));
}

TEST(PresetWebHosts, OneBareHostPerService) {
    std::set<std::string_view> hosts;
    for (const WebService service : allCases<WebService>()) {
        const std::string_view host = PresetWebHosts::host(service);
        SCOPED_TRACE(rawValue(service));
        // insert() reports false in its second member when the host is already there, which
        // catches two services sharing a host.
        EXPECT_TRUE(hosts.insert(host).second) << host;
        EXPECT_NE(host.find('.'), std::string_view::npos);
        // The allowed characters leave out the colon, the slash and capitals, so a scheme, port or
        // path that slips into a host fails here.
        EXPECT_TRUE(std::ranges::all_of(host, [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        })) << host;
    }
    // The path is appended as given: an empty one leaves no slash after the host, and a path
    // brings its own leading slash.
    EXPECT_EQ(PresetWebHosts::address(WebService::gmail, ""), "https://mail.google.com");
    EXPECT_EQ(PresetWebHosts::address(WebService::calendly, "/app/availability"),
              "https://calendly.com/app/availability");
}

} // namespace
} // namespace kestrune

/*
 * Pins down the system group of ready-made presets as data: the order of ids, the bindings that
 * matter, and the places a risk summary points at. The first test walks the whole list for shared
 * rules, then takes single presets through their own accessors and compares exact keys, labels and
 * apps. The second turns each document into a plain list of place ids, so that a change in risk
 * shows up as a readable difference between two lists.
 */
#include "FactoryGroupChecks.hpp"
#include "VeskPresets/Factory/FactorySystem.hpp"
#include "VeskRules/Catalog/ShortcutNotation.hpp"
#include "VeskRules/Presets/PresetRisk.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using namespace FactoryGroupChecks;
using Texts = std::vector<std::string>;
using enum KeyControl;

// Keeps the summary's own order, so the expected lists below check order as well as membership. A
// document with no risk items gives an empty list.
Texts riskyPlaces(const PresetDocument& document) {
    Texts places;
    for (const PresetRiskItem& item : PresetRiskSummary::of(document).items) {
        places.push_back(item.id());
    }
    return places;
}

TEST(FactorySystem, GroupOrderKindsAndKnobs) {
    const FactoryList& all = FactorySystem::all();
    expectCommonShape(all, PresetCategory::system);
    EXPECT_EQ(idsOf(all),
              (Texts{"janelas-estilo-windows", "multi-monitor-e-mesas", "power-ups-do-mac",
                     "navegacao-por-teclado", "finder", "safari", "google-chrome", "arc", "firefox",
                     "monitor-de-atividade", "ajustes-do-sistema", "prints-e-compartilhar"}));
    for (const FactoryPreset& preset : all) {
        const PresetDocument& document = preset.document;
        // The flag is compared for equality, so the check works both ways: a preset outside these
        // three that binds the knob press fails, and so does one of the three that stops binding
        // it.
        const bool steps = document.id == "janelas-estilo-windows" ||
                           document.id == "multi-monitor-e-mesas" || document.id == "navegacao-por-teclado";
        EXPECT_EQ(document.keys.contains(knobPress), steps) << document.id;
    }

    const PresetDocument& screenshots = FactorySystem::screenshots().document;
    EXPECT_EQ(boundKeys(screenshots), "F1-F8");
    EXPECT_EQ(screenshots.knob, std::nullopt);
    // Modifiers written in an order of their own read as the usual one.
    EXPECT_EQ(screenshots.keys.at(f1), Action::shortcut(*ShortcutNotation::combo("⌃⇧⌘4")));

    const PresetDocument& settings = FactorySystem::systemSettings().document;
    EXPECT_EQ(settings.knob, PresetKnob::fixed(KnobFunction::of(KnobFunctionKind::listItems), 1.0));
    EXPECT_EQ(settings.apps,
              (std::vector<AppReference>{{"com.apple.systempreferences", "Ajustes do Sistema"}}));
    EXPECT_EQ(settings.keys.at(f6), Action::openApp({"com.apple.DiskUtility", "Utilitário de Disco"}));
    EXPECT_EQ(settings.translations.at("en").keyLabels.at(f6), "Disk Utility");

    // The same places with their sides swapped.
    const PresetDocument& windows = FactorySystem::windowsStyle().document;
    const PresetDocument& displays = FactorySystem::multiDisplayAndSpaces().document;
    EXPECT_EQ(windows.keys.at(f6), Action::window(WindowCommand::nextDisplay));
    EXPECT_EQ(displays.keys.at(f2), Action::window(WindowCommand::nextDisplay));
    // The two labels are compared with each other and not with a literal, so the wording can
    // change as long as both presets change together.
    EXPECT_EQ(windows.keyLabels.at(f6), displays.keyLabels.at(f2));
}

TEST(FactorySystem, WhatTheSafetyReviewPointsOut) {
    EXPECT_EQ(riskyPlaces(FactorySystem::macPowerUps().document),
              (Texts{"f6", "f7", "f9", "f10", "f11", "f12"}));
    EXPECT_EQ(riskyPlaces(FactorySystem::keyboardNavigation().document), (Texts{"forwardDelete"}));
    EXPECT_EQ(riskyPlaces(FactorySystem::systemSettings().document), (Texts{"f5", "f6", "f7", "f8"}));
    // Pointers let the loop visit the presets without copying them. For these four the list must
    // be empty, so a single new risky key is enough to fail.
    for (const FactoryPreset* preset : {&FactorySystem::windowsStyle(), &FactorySystem::finder(),
                                        &FactorySystem::firefox(), &FactorySystem::screenshots()}) {
        EXPECT_EQ(riskyPlaces(preset->document), Texts{}) << preset->document.id;
    }
}

} // namespace
} // namespace kestrune

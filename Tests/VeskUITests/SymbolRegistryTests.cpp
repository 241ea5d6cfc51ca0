#include "VeskRules/Actions/HoldEffect.hpp"
#include "VeskRules/Battery/BatteryRules.hpp"
#include "VeskRules/Catalog/ActionCatalog.hpp"
#include "VeskRules/Catalog/CommandRegistry.hpp"
#include "VeskRules/Configuration/Profile.hpp"
#include "VeskRules/Dictation/Dictation.hpp"
#include "VeskRules/Knob/KnobFunction.hpp"
#include "VeskRules/Knob/KnobFunctionGroup.hpp"
#include "VeskRules/Presets/PresetCategory.hpp"
#include "VeskRules/Presets/PresetFacets.hpp"
#include "VeskRules/Routines/RoutineStepPresentation.hpp"
#include "VeskRuntime/AppStatus.hpp"
#include "VeskUI/Actions/ActionCatalog.hpp"
#include "VeskUI/Design/SymbolRegistry.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/KeySchemes/KeyLightRuleOrderModel.hpp"
#include "VeskUI/KeySchemes/KeyLightSchemeEditorModel.hpp"
#include "VeskUI/Lights/KeyLightLayerPresentation.hpp"
#include "VeskUI/Lights/LightsFollowStatus.hpp"
#include "VeskUI/Lights/LightsScreenState.hpp"
#include "VeskUI/Presets/PresetReviewPresentation.hpp"
#include "VeskUI/Services/StatusPresentation.hpp"
#include "VeskUI/Settings/PermissionPresentation.hpp"
#include "VeskUI/Settings/SettingsPlaces.hpp"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QTransform>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace kestrune {
namespace {

// Every symbol name the program's parts hand to a view.
std::set<std::string> symbolsInUse() {
    std::set<std::string> names;
    const auto add = [&](std::string_view name) { names.emplace(name); };
    for (auto category : allCases<ActionCategory>()) {
        add(symbolName(category));
    }
    for (auto action : allCases<BuiltinAction>()) {
        add(symbolName(action));
    }
    for (const CommandInfo& row : CommandRegistry::all()) {
        add(row.symbolName);
    }
    for (auto kind : allCases<KnobFunctionKind>()) {
        add(KnobFunction::of(kind).symbolName());
        add(HoldEffect::knobFunction(KnobFunction::of(kind)).symbolName());
    }
    add(HoldEffect::keyGuide().symbolName());
    // The drawn keyboard's marks: a broken action (in two layers), an inherited function, the swap.
    for (const std::string_view mark : {"exclamationmark.triangle.fill", "exclamationmark", "globe",
                                        "checkmark.circle.fill", "exclamationmark.circle.fill"}) {
        add(mark);
    }
    for (auto group : allCases<KnobFunctionGroup>()) {
        add(symbolName(group));
    }
    for (auto kind : allCases<RoutineStepKind>()) {
        add(RoutineStepPresentation::symbolName(kind));
    }
    for (auto category : allCases<PresetCategory>()) {
        add(symbolName(category));
    }
    for (auto kind : allCases<PresetContentKind>()) {
        add(symbolName(kind));
    }
    for (auto context : allCases<PresetContext>()) {
        add(symbolName(context));
    }
    for (auto risk : allCases<ActionRisk>()) {
        add(PresetRiskLook::of(risk).symbolName);
    }
    // The preset review's and save sheet's marks.
    for (std::string_view name :
         {"questionmark.app.dashed", "questionmark.circle", "checkmark.shield", "exclamationmark.triangle",
          "textformat.abc", "return", "terminal", "info.circle", "xmark", "checkmark"}) {
        add(name);
    }
    for (auto mode : allCases<DictationMode>()) {
        add(symbolName(mode));
    }
    for (std::int64_t percent = -1; percent <= 101; ++percent) {
        for (auto charging : {std::optional<bool>(), std::optional(true), std::optional(false)}) {
            add(BatteryRules::symbolName(percent, charging));
        }
    }
    for (auto summary : allCases<AppStatus::Summary>()) {
        add(symbolName(summary));
    }
    Profile global;
    for (auto kind : allCases<KeyLightLayerKind>()) {
        add(KeyLightLayerPresentation::symbolName(kind, nullptr));
        add(KeyLightLayerPresentation::symbolName(kind, &global));
    }
    for (const auto& state : {KeyColorFollowState::following({}), KeyColorFollowState::applied({}),
                              KeyColorFollowState::failed("x"), KeyColorFollowState::deferredByTyping(),
                              KeyColorFollowState::asleep(), KeyColorFollowState::notReady()}) {
        add(LightsFollowStatus::of(state, false)->symbolName.value_or(""));
    }
    for (const auto& state : {LightsScreenState::unavailable(), LightsScreenState::failed("x")}) {
        add(LightsStatePresentation::of(state).symbolName.value_or(""));
    }
    // The lights state view's read-again button.
    add("arrow.clockwise");
    for (const CatalogSection& section : ActionCatalog::sections()) {
        for (const CatalogItem& item : section.items) {
            add(item.symbolName());
        }
    }
    // The action picker's fold tile, recent row, radio rows and the sent-keys legend.
    for (std::string_view name : {"ellipsis", "chevron.up", "clock.arrow.circlepath",
                                  "largecircle.fill.circle", "circle", "keyboard"}) {
        add(name);
    }
    // The side panels' pieces and the knob editors.
    for (std::string_view name : {"xmark",
                                  "plus.rectangle.on.rectangle",
                                  "globe",
                                  "arrow.uturn.backward",
                                  "macwindow",
                                  "pin.fill",
                                  "list.number",
                                  "dial.medium",
                                  "keyboard",
                                  "hand.point.up.left",
                                  "info.circle.fill",
                                  "hand.tap",
                                  "speaker.wave.2",
                                  "plus",
                                  "chevron.up",
                                  "chevron.down",
                                  "chevron.right",
                                  "trash",
                                  "arrow.counterclockwise",
                                  "rectangle.split.2x1",
                                  "arrow.right.to.line",
                                  "character.cursor.ibeam",
                                  "textformat.abc",
                                  "tortoise",
                                  "hare",
                                  "forward",
                                  "chevron.up.chevron.down",
                                  "magnifyingglass",
                                  "checkmark"}) {
        add(name);
    }
    for (std::string_view name : SymbolRegistry::controlSymbols()) {
        add(name);
    }
    // The main window's frame: the header, the toast and the keyboard's choice.
    for (std::string_view name :
         {"gearshape", "chevron.left", "pencil", "play.fill", "pause.fill", "xmark", "circle",
          "checkmark.circle.fill", "cable.connector", "hand.point.left.fill", "hand.tap.fill",
          "dot.radiowaves.left.and.right", "exclamationmark.triangle.fill", "keyboard.badge.ellipsis"}) {
        add(name);
    }
    // The floating displays: the dictation glyph's phases, the key guide's icon fallbacks and its
    // app tile without an app.
    for (std::string_view name :
         {"lock.shield", "mic.fill", "waveform", "text.cursor", "checkmark.circle.fill",
          "exclamationmark.triangle.fill", "app", "folder", "app.dashed"}) {
        add(name);
    }
    // The permissions' badges and grant button, the profiles' glyphs and the presets button.
    for (auto status : {PermissionStatus::granted, PermissionStatus::denied, PermissionStatus::unknown}) {
        add(PermissionBadgePresentation(status).symbolName);
    }
    for (std::string_view name : {"arrow.up.forward.app", "globe", "tag.fill", "square.grid.2x2"}) {
        add(name);
    }
    // The profile editor, the profile bar's chips and indicator, and the new-profile choices.
    for (std::string_view name : {"face.smiling", "arrow.counterclockwise", "trash", "trash.fill", "xmark",
                                  "chevron.left", "pin", "pin.fill", "plus", "pencil", "tag", "macwindow",
                                  "square.grid.2x2", "info.circle", "arrow.right"}) {
        add(name);
    }
    // The colour schemes: the rule order strip, the scheme rows and the scheme editor.
    for (auto kind : allCases<LightRuleKind>()) {
        add(keyLightRuleSymbol(kind));
    }
    for (const auto& choice : KeyLightSchemeEditorModel::otherKeysChoices()) {
        add(choice.symbolName);
    }
    for (std::string_view name :
         {"pin.fill", "star.fill", "chevron.right", "line.3.horizontal", "arrow.counterclockwise", "bolt",
          "bolt.fill", "pencil", "plus.square.on.square", "trash", "checkmark", "keyboard", "sun.max"}) {
        add(name);
    }
    // The menu-bar icon's paused and missing-permission states, as its design screen draws them.
    add("pause.circle");
    add("exclamationmark.triangle");
    // The routine editor: the step kinds, the cards, their editors and the run report's statuses.
    for (RoutineStepKind kind : allCases<RoutineStepKind>()) {
        add(RoutineStepPresentation::symbolName(kind));
    }
    for (std::string_view name :
         {"line.3.horizontal", "chevron.up", "chevron.down", "trash", "safari", "list.bullet", "minus",
          "plus", "terminal", "exclamationmark.triangle.fill", "checkmark.circle.fill", "xmark.octagon.fill",
          "minus.circle", "stop.circle.fill"}) {
        add(name);
    }
    // The tray panel's own.
    for (std::string_view name : {"app.dashed",
                                  "dial.medium",
                                  "minus.plus.batteryblock",
                                  "paintpalette",
                                  "arrow.triangle.2.circlepath",
                                  "moon.zzz",
                                  "stop.fill",
                                  "macwindow",
                                  "questionmark",
                                  "play.circle",
                                  "lock.open",
                                  "pause.circle.fill",
                                  "exclamationmark.circle.fill",
                                  "battery.0",
                                  "battery.25",
                                  "battery.50",
                                  "battery.75",
                                  "battery.100",
                                  "battery.100.bolt",
                                  "keyboard"}) {
        add(name);
    }
    // The settings' pages and cards.
    for (SettingsPage page : allCases<SettingsPage>()) {
        add(symbolName(page));
    }
    for (std::string_view name :
         {"lightbulb.fill", "icloud", "keyboard", "textformat", "power", "chevron.up.chevron.down",
          "arrow.clockwise", "dial.medium.fill", "arrow.up.and.down", "clock", "rectangle.inset.filled",
          "square.fill", "light.max"}) {
        add(name);
    }
    names.erase("");
    return names;
}

// A ligature exists when the icon font shapes its name into one glyph.
bool fontDraws(std::string_view ligature) {
    QFont font(QString::fromUtf8(SymbolRegistry::fontFamily.data(), SymbolRegistry::fontFamily.size()));
    font.setPixelSize(24);
    QTextLayout layout(QString::fromUtf8(ligature.data(), static_cast<qsizetype>(ligature.size())), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const auto runs = layout.glyphRuns();
    return runs.size() == 1 && runs.front().rawFont().familyName() == font.family() &&
           runs.front().glyphIndexes().size() == 1 && runs.front().glyphIndexes().front() != 0;
}

TEST(SymbolRegistryTests, EverySymbolInUseMapsToAGlyphOfTheIconFont) {
    std::string unmapped;
    std::string undrawn;
    for (const std::string& name : symbolsInUse()) {
        const auto ligature = SymbolRegistry::ligature(name);
        if (!ligature) {
            unmapped += " " + name;
        } else if (!fontDraws(*ligature)) {
            undrawn += " " + name + "→" + std::string(*ligature);
        }
    }
    EXPECT_EQ(unmapped, "");
    EXPECT_EQ(undrawn, "");
    EXPECT_EQ(SymbolRegistry::ligature("no.such.symbol"), std::nullopt);
    // The check itself tells a ligature from a word the font spells out letter by letter.
    EXPECT_TRUE(fontDraws("settings"));
    EXPECT_FALSE(fontDraws("no_such_icon"));
}

QImage drawn(std::string_view symbolName) {
    QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawSymbol(painter, QRectF(0, 0, 48, 48), symbolName, 40, Qt::black);
    return image;
}

// The mean difference of the two images' coverage, 0 (the same) to 1; a glyph drawn turned over
// is smoothed a little differently from one drawn upright.
double coverageDifference(const QImage& one, const QImage& other) {
    double sum = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            sum += std::abs(qAlpha(one.pixel(x, y)) - qAlpha(other.pixel(x, y)));
        }
    }
    return sum / (255.0 * one.width() * one.height());
}

// The window halves are pairs: one side is the font's glyph, the other that glyph turned over, so
// that no half of a window is drawn as a dashed square.
TEST(SymbolRegistryTests, EachHalfOfAWindowIsTheOtherHalfTurnedOver) {
    struct Pair {
        std::string_view drawn;
        std::string_view turned;
        bool isLeftRight;
    };
    for (const Pair& pair :
         {Pair{"rectangle.righthalf.inset.filled", "rectangle.lefthalf.inset.filled", true},
          Pair{"rectangle.trailinghalf.inset.filled", "rectangle.leadinghalf.inset.filled", true},
          Pair{"rectangle.bottomhalf.inset.filled", "rectangle.tophalf.inset.filled", false}}) {
        const QImage glyph = drawn(pair.drawn);
        // Turned over through a transform, which every Qt 6 has: mirrored() is deprecated from 6.9 on,
        // and flipped(), which replaces it, is missing before.
        const QImage mirror =
            glyph.transformed(pair.isLeftRight ? QTransform::fromScale(-1, 1) : QTransform::fromScale(1, -1));
        EXPECT_GT(coverageDifference(glyph, mirror), 0.05) << pair.drawn << " is its own mirror image";
        EXPECT_LT(coverageDifference(drawn(pair.turned), mirror), 0.03) << pair.turned;
    }
}

} // namespace
} // namespace kestrune

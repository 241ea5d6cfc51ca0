/*
 * Builds the fixed list of picker sections once and answers from it. The list mixes hand-written
 * entries with built-ins and commands taken from the rules' catalogs, so a system or window
 * command registered there appears without an edit here. The views for one control are filtered
 * copies, while the unfiltered ones point into the shared list.
 */
#include "VeskUI/Actions/ActionCatalog.hpp"

#include "VeskRules/Catalog/ActionCatalog.hpp"
#include "VeskRules/Catalog/CommandRegistry.hpp"

#include <algorithm>
#include <iterator>

namespace kestrune {

namespace {

std::vector<CatalogItem> builtinItems(ActionCategory category) {
    std::vector<CatalogItem> items;
    for (BuiltinAction action : builtinActions(category)) {
        items.emplace_back(action);
    }
    return items;
}

// The featured entries, then the category's commands and built-ins that are not among them.
std::vector<CatalogItem> commandItems(ActionCategory category, std::vector<CatalogItem> featured) {
    std::vector<CatalogItem> rest;
    for (const CommandInfo& info : CommandRegistry::commands(category)) {
        // The window command is tested and the system command is then dereferenced untested, so a
        // registered command must hold one of the two.
        rest.push_back(info.command.windowCommand() ? CatalogItem(*info.command.windowCommand())
                                                    : CatalogItem(*info.command.systemCommand()));
    }
    for (const CatalogItem& item : builtinItems(category)) {
        rest.push_back(item);
    }
    // The lookup runs over the growing list, so an item that occurs twice in rest is still added
    // once. Featured items keep their hand-written order at the front and are skipped if they come
    // up again here.
    for (const CatalogItem& item : rest) {
        if (std::ranges::find(featured, item) == featured.end()) {
            featured.push_back(item);
        }
    }
    return featured;
}

std::vector<CatalogSection> catalogSections() {
    using enum CatalogPlainItem;
    using Category = ActionCategory;
    return {
        {Category::basic, {original, disabled}},
        {Category::shortcut, {shortcut}},
        {Category::open, {openApp, openPath, openURL, openURLWithSelection}},
        {Category::automation, {runShortcut, typeText, runRoutine}},
        {Category::system,
         commandItems(Category::system,
                      {BuiltinAction::missionControl, BuiltinAction::showDesktop, BuiltinAction::spotlight,
                       BuiltinAction::lockScreen, BuiltinAction::screenshot, SystemCommand::sleepMac,
                       SystemCommand::emojiPalette})},
        {Category::media, builtinItems(Category::media)},
        {Category::edit, builtinItems(Category::edit)},
        {Category::navigation, builtinItems(Category::navigation)},
        {Category::window,
         commandItems(Category::window,
                      {WindowCommand::throwLeft, WindowCommand::throwRight, WindowCommand::leftHalf,
                       WindowCommand::rightHalf, WindowCommand::maximize, BuiltinAction::minimize,
                       BuiltinAction::closeWindow})},
        {Category::knob, {knobNextMode, nextLightEffect}},
        {Category::hold, {showKeyGuide, holdKnobFunction}},
        {Category::dictation, {dictateHold, dictateToggle}},
    };
}

} // namespace

std::span<const CatalogSection> ActionCatalog::sections() {
    // Built on the first call and not changed afterwards, which keeps the returned span, and the
    // pointers section() hands out, valid until static objects are destroyed.
    static const std::vector<CatalogSection> all = catalogSections();
    return all;
}

const CatalogSection* ActionCatalog::section(ActionCategory category) {
    const auto all = sections();
    const auto found = std::ranges::find(all, category, &CatalogSection::category);
    // The local span only views the static list, so the address outlives this call.
    return found == all.end() ? nullptr : &*found;
}

std::vector<CatalogSection> ActionCatalog::sections(KeyControl control) {
    std::vector<CatalogSection> offered;
    for (const CatalogSection& section : sections()) {
        // A section stays in the result even when none of its items pass the filter, so callers
        // can receive empty ones.
        CatalogSection kept{section.category, {}};
        std::ranges::copy_if(section.items, std::back_inserter(kept.items),
                             [control](const CatalogItem& item) { return item.isOffered(control); });
        offered.push_back(std::move(kept));
    }
    if (control == KeyControl::knobPress) {
        // The knob's own actions come right after the basic ones when the knob itself is edited.
        const auto isKnob = [](const CatalogSection& section) {
            return section.category == ActionCategory::knob;
        };
        // The first section that is not the knob's stays in place: basic, at index 0. The stable
        // partition then starts at index 1, so the knob section moves from index 9 to 1 and the
        // eight sections it passes shift down by one in their old order.
        const auto firstOther = std::ranges::find_if_not(offered, isKnob);
        if (firstOther != offered.end()) {
            std::stable_partition(firstOther + 1, offered.end(), isKnob);
        }
    }
    return offered;
}

std::optional<CatalogItem> ActionCatalog::initialEditor(ActionCategory category,
                                                        const Action& currentAction) {
    const CatalogItem current = CatalogItem::of(currentAction);
    if (current.category() == category && current.needsEditor()) {
        return current;
    }
    // This counts the unfiltered items, so the answer does not depend on which control is being
    // edited.
    const CatalogSection* shown = section(category);
    if (shown != nullptr && shown->items.size() == 1 && shown->items.front().needsEditor()) {
        return shown->items.front();
    }
    return std::nullopt;
}

} // namespace kestrune

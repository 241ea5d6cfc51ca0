/*
 * Lists the layouts of the first keyboard that has a named one, and switches by sending sway a
 * command. XKB names come from the lists given at construction if their count fits the keyboard,
 * else from looking up each description in the rules file. That file is read at most once per
 * object, and only if the counts differ.
 */
#include "Platform/Input/SwayInputSources.hpp"

#include "Platform/Input/KeyboardSettingsFile.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace kestrune {

SwayInputSources::SwayInputSources(SwayIpc ipc, std::optional<std::string> layoutList,
                                   std::optional<std::string> variantList, std::filesystem::path rules)
    : ipc_(std::move(ipc))
    , layouts_(layoutList ? commaSeparatedEntries(*layoutList) : std::vector<std::string>{})
    , variants_(variantList ? commaSeparatedEntries(*variantList) : std::vector<std::string>{})
    , rules_(std::move(rules)) {}

std::expected<DesktopInputSourceList, std::string> SwayInputSources::list() const {
    auto keyboards = ipc_.keyboards();
    if (!keyboards) {
        return std::unexpected(keyboards.error());
    }
    for (const SwayKeyboard& keyboard : *keyboards) {
        // A keyboard with no keymap yet, or a virtual one whose client's keymap names no layout
        // (a typing tool's), is not the user's.
        if (std::ranges::all_of(keyboard.layoutNames, &std::string::empty)) {
            // all_of also holds for an empty list, so a keyboard without any layout names is
            // passed over here too.
            continue;
        }
        DesktopInputSourceList list{{}, keyboard.activeLayout};
        // Only the counts are compared: us,de fits a keyboard with two layouts, but with three
        // every name is looked up by its description instead.
        const bool named = layouts_.size() == keyboard.layoutNames.size();
        if (!named) {
            // The once flag lets this const method fill the descriptions even when several threads
            // list at the same time.
            std::call_once(descriptionsRead_,
                           [this] { descriptions_ = XkbLayoutDescriptions::read(rules_); });
        }
        for (std::size_t index = 0; index < keyboard.layoutNames.size(); ++index) {
            std::optional<XkbLayout> layout;
            if (!named) {
                layout = descriptions_.find(keyboard.layoutNames[index]);
            } else if (!layouts_[index].empty()) {
                // An empty entry in the list leaves its source without a layout; a missing variant
                // just becomes an empty one.
                layout = XkbLayout{layouts_[index], index < variants_.size() ? variants_[index] : ""};
            }
            list.sources.push_back({keyboard.layoutNames[index], std::move(layout)});
        }
        return list;
    }
    // No usable keyboard is an empty list, not an error.
    return DesktopInputSourceList{};
}

std::expected<void, std::string> SwayInputSources::select(std::size_t index) {
    return ipc_.run(fmt::format("input type:keyboard xkb_switch_layout {}", index));
}

} // namespace kestrune

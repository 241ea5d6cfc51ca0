/*
 * Works out ahead of time what each taken key posts, so that the input thread needs only a lookup.
 * It uses the same `combinationOf` as EventPoster, which keeps both ways of posting alike. The
 * terminal question is answered while the table is built, so a table holds only for the app that
 * was frontmost then.
 */
#include "VeskEngine/DirectKeyTables.hpp"

#include "Platform/Input/UinputInputSink.hpp"
#include "VeskEngine/EventPoster.hpp"

#include <unordered_map>

namespace kestrune {

std::shared_ptr<const DirectKeyTable>
directKeyTable(const std::shared_ptr<KeyCombinationPoster>& combinations,
               const std::vector<std::pair<HIDUsage, KeyCombo>>& shortcuts,
               const std::function<bool()>& frontmostIsTerminal) {
    if (dynamic_cast<const UinputInputSink*>(&combinations->sink()) == nullptr) {
        return nullptr;
    }
    std::unordered_map<std::uint32_t, DirectKeyTable::Stroke> strokes;
    for (const auto& [usage, combo] : shortcuts) {
        if (const auto combination =
                EventPoster::combinationOf(combo.keyCode, combo.modifiers, frontmostIsTerminal)) {
            // Page and usage share one number: page 7 with usage 58 gives 7 * 65536 + 58 = 458810.
            // For a repeated usage the first shortcut stays, as emplace does not overwrite.
            strokes.emplace(
                usage.page << 16 | usage.usage,
                DirectKeyTable::Stroke{.key = combination->key, .modifiers = combination->modifiers});
        }
    }
    if (strokes.empty()) {
        return nullptr;
    }
    return std::make_shared<const DirectKeyTable>(combinations, std::move(strokes));
}

} // namespace kestrune

/*
 * Describes the R38's keys row by row and hands them out as one shared layout. The small builders
 * each return a list of items, so that row can join runs of single keys, wide keys and gaps in the
 * order they are written. The table is built at the first call of r38, and later calls return the
 * same object.
 */
#include "VeskUI/Design/KeyboardLayout.hpp"

#include <initializer_list>

namespace kestrune {

namespace {

// The builders of the R38's rows.
struct R38Rows {
    using Items = std::vector<KeyboardRowItem>;

    // Passive keys one unit wide.
    template <class... Legends> static Items keys(Legends... legends) {
        // The pack expands to one item per legend, in argument order.
        return {KeyboardRowItem::key({std::string(legends), 1, KeyRole::passive(), {}})...};
    }

    // Configurable keys one unit wide, with the control's short name as legend.
    template <class... Controls> static Items configurable(Controls... controls) {
        return {
            KeyboardRowItem::key({std::string(label(controls)), 1, KeyRole::configurable(controls), {}})...};
    }

    static Items key(std::string_view legend, double width, KeyRole role = KeyRole::passive(),
                     std::optional<PCModifierKey> pcModifier = {}) {
        return {KeyboardRowItem::key({std::string(legend), width, role, pcModifier})};
    }

    static Items gap(double width) { return {KeyboardRowItem::gap(width)}; }

    // `topGap` is the space above this row; the parts are appended from left to right.
    static KeyboardRowSpec row(double topGap, std::initializer_list<Items> parts) {
        KeyboardRowSpec spec{{}, topGap};
        for (const Items& part : parts) {
            spec.items.insert(spec.items.end(), part.begin(), part.end());
        }
        return spec;
    }

    static std::vector<KeyboardRowSpec> all() {
        using enum KeyControl;
        // Every row adds up to 16 units, gaps included, so the right edges line up: the Tab row is
        // 1.5 + 12 + 1.5 + 1, the bottom row 3.75 + 6.25 + 2.5 + 0.5 + 3. A width changed in one
        // place has to be made up in the same row.
        return {
            row(0,
                {keys("Esc"), gap(1), configurable(f1, f2, f3, f4), gap(0.25), configurable(f5, f6, f7, f8),
                 gap(0.25), configurable(f9, f10, f11, f12), gap(0.5), key("Knob", 1, KeyRole::knob())}),
            row(0.2, {keys("`", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "="),
                      key("Backspace", 2), configurable(forwardDelete)}),
            row(0, {key("Tab", 1.5), keys("Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "[", "]"),
                    key("\\", 1.5), configurable(pageUp)}),
            row(0, {key("Caps", 1.75), keys("A", "S", "D", "F", "G", "H", "J", "K", "L", ";", "'"),
                    key("Enter", 2.25), configurable(pageDown)}),
            row(0, {key("Shift", 2.25), keys("Z", "X", "C", "V", "B", "N", "M", ",", ".", "/"),
                    key("Shift", 1.75), keys("↑"), configurable(end)}),
            row(0, {key("Ctrl", 1.25), key("Win", 1.25, KeyRole::passive(), PCModifierKey::win),
                    key("Alt", 1.25, KeyRole::passive(), PCModifierKey::alt), key("", 6.25), key("Fn", 1.25),
                    key("Ctrl", 1.25), gap(0.5), keys("←", "↓", "→")}),
        };
    }
};

} // namespace

const KeyboardLayout& KeyboardLayout::r38() {
    static const KeyboardLayout layout(R38Rows::all());
    return layout;
}

} // namespace kestrune

/*
 * Turns rows of keys and gaps into placed keys, all in the constructor. A first pass walks the
 * rows to set frames, identifiers and the overall size. A second pass copies each placement into
 * the list for its role, so both lists keep placement order.
 */
#include "VeskUI/Design/KeyboardLayout.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace kestrune {

namespace {

// Stable across layouts of the same rows: the lighting and the light selection key on it.
std::string placementID(const KeyRole& role, std::size_t row, std::size_t item) {
    // Keys bound to the same control share one identifier, and so do all knobs.
    switch (role.kind()) {
    case KeyRole::Kind::configurable:
        return std::string(rawValue(*role.control()));
    case KeyRole::Kind::knob:
        return "knob";
    case KeyRole::Kind::passive:
        break;
    }
    // A row 0 of key, gap, key gives "r0-0" and "r0-2".
    return fmt::format("r{}-{}", row, item);
}

} // namespace

std::optional<KeyControl> KeyRole::control() const {
    const auto* control = std::get_if<KeyControl>(&value_);
    return control != nullptr ? std::optional(*control) : std::nullopt;
}

double KeyboardRowItem::width() const {
    return std::visit([](const auto& item) { return item.width; }, value_);
}

KeyboardLayout::KeyboardLayout(std::vector<KeyboardRowSpec> rows)
    : rows_(std::move(rows)) {
    double top = 0;
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        // With top gaps of 0 and 0.2 the rows start at 0 and 1.2, and the height comes to 2.2.
        const double rowTop = top + rows_[row].topGap;
        double x = 0;
        const auto& items = rows_[row].items;
        for (std::size_t item = 0; item < items.size(); ++item) {
            if (const KeySpec* spec = items[item].spec()) {
                placements_.push_back(
                    {placementID(spec->role, row, item), *spec, {x, rowTop, spec->width, 1}});
            }
            // Gaps move x on as well, though they get no placement.
            x += items[item].width();
        }
        width_ = std::max(width_, x);
        top = rowTop + 1;
    }
    height_ = top;

    for (const KeyPlacement& placement : placements_) {
        switch (placement.spec.role.kind()) {
        case KeyRole::Kind::configurable:
            // The dereference relies on a configurable role holding a KeyControl.
            configurableKeys_.push_back({placement, *placement.spec.role.control()});
            break;
        case KeyRole::Kind::passive:
            passiveKeys_.push_back(placement);
            break;
        case KeyRole::Kind::knob:
            // A later knob stays in placements_ but does not replace the first.
            if (!knob_) {
                knob_ = placement;
            }
            break;
        }
    }
}

} // namespace kestrune

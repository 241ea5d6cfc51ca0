#pragma once

// The geometry of the drawn keyboard in key units (one unit is the pitch of a square key), written as
// rows of keys and gaps. The drawing, the window's sizing, the light selection and the lighting
// simulation all read the placements and their identifiers from here.

#include "Platform/Values/Rect.hpp"
#include "Platform/Values/TaggedValue.hpp"
#include "VeskRules/KeyControl.hpp"
#include "VeskRules/ModifierSwap.hpp"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kestrune {

// What a drawn key is: one the program does not configure, a bindable control, or the knob.
class KeyRole {
public:
    enum class Kind { passive, configurable, knob };

    static KeyRole passive() { return KeyRole(Passive{}); }
    static KeyRole configurable(KeyControl control) { return KeyRole(control); }
    static KeyRole knob() { return KeyRole(Knob{}); }

    Kind kind() const { return Cases::kindOf(value_); }
    // The control of a configurable key.
    std::optional<KeyControl> control() const;

    bool operator==(const KeyRole&) const = default;

private:
    struct Passive {
        bool operator==(const Passive&) const = default;
    };
    struct Knob {
        bool operator==(const Knob&) const = default;
    };
    using Cases = TaggedCases<TaggedCase<Kind::passive, Passive>, TaggedCase<Kind::configurable, KeyControl>,
                              TaggedCase<Kind::knob, Knob>>;

    explicit KeyRole(Cases::Variant value)
        : value_(value) {}

    Cases::Variant value_;
};

// One key as a row writes it.
struct KeySpec {
    std::string legend; // empty for the space bar
    double width = 1;   // key units
    KeyRole role = KeyRole::passive();
    // Only on the Win and Alt keys, whose legends can show the modifier (Super or Alt) they act as.
    std::optional<PCModifierKey> pcModifier;

    bool operator==(const KeySpec&) const = default;
};

// A key, or empty space of some key units within a row.
class KeyboardRowItem {
public:
    enum class Kind { key, gap };

    static KeyboardRowItem key(KeySpec spec) { return KeyboardRowItem(std::move(spec)); }
    static KeyboardRowItem gap(double width) { return KeyboardRowItem(Gap{width}); }

    Kind kind() const { return Cases::kindOf(value_); }
    const KeySpec* spec() const { return std::get_if<KeySpec>(&value_); }
    // Key units the item takes in its row: the key's width or the gap's.
    double width() const;

    bool operator==(const KeyboardRowItem&) const = default;

private:
    struct Gap {
        double width;
        bool operator==(const Gap&) const = default;
    };
    using Cases = TaggedCases<TaggedCase<Kind::key, KeySpec>, TaggedCase<Kind::gap, Gap>>;

    explicit KeyboardRowItem(Cases::Variant value)
        : value_(std::move(value)) {}

    Cases::Variant value_;
};

struct KeyboardRowSpec {
    std::vector<KeyboardRowItem> items; // left to right
    double topGap = 0;                  // key units of empty space above the row

    bool operator==(const KeyboardRowSpec&) const = default;
};

// Key units, origin at the layout's top left, y downwards.
using UnitRect = Rect;

struct KeyPlacement {
    // A configurable key's control name, "knob", or "r<row>-<item>" for a passive key, where the
    // item index counts the row's gaps too.
    std::string id;
    KeySpec spec;
    UnitRect frame;

    bool operator==(const KeyPlacement&) const = default;
};

struct ConfigurableKey {
    KeyPlacement placement;
    KeyControl control;
};

class KeyboardLayout {
public:
    explicit KeyboardLayout(std::vector<KeyboardRowSpec> rows);

    // The Vesk R38: six rows 16 units wide, 6.2 high, with the knob at the top right.
    static const KeyboardLayout& r38();

    const std::vector<KeyboardRowSpec>& rows() const { return rows_; }
    // Row by row, left to right.
    const std::vector<KeyPlacement>& placements() const { return placements_; }
    // The widest row, gaps included.
    double width() const { return width_; }
    // Every row's top gap plus one.
    double height() const { return height_; }

    // In placement order.
    const std::vector<ConfigurableKey>& configurableKeys() const { return configurableKeys_; }
    const std::vector<KeyPlacement>& passiveKeys() const { return passiveKeys_; }
    // The first placement of the knob.
    const std::optional<KeyPlacement>& knob() const { return knob_; }

private:
    std::vector<KeyboardRowSpec> rows_;
    std::vector<KeyPlacement> placements_;
    double width_ = 0;
    double height_ = 0;
    std::vector<ConfigurableKey> configurableKeys_;
    std::vector<KeyPlacement> passiveKeys_;
    std::optional<KeyPlacement> knob_;
};

// The drawn size of a key unit, with the size of the layout it measures.
struct KeyboardMetrics {
    double unit = 0; // points per key unit
    double layoutWidth = 0;
    double layoutHeight = 0;

    bool operator==(const KeyboardMetrics&) const = default;
};

} // namespace kestrune

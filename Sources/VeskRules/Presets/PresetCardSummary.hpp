#pragma once

// What a preset card shows of a preset: the one content kind that tags it and the chips of its
// assigned keys.

#include "Platform/Values/TaggedValue.hpp"
#include "VeskRules/Presets/PresetFacets.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {

struct PresetDocument;

class PresetCardKeys {
public:
    enum class Kind { keys, count, none };

    // The most keys shown by name.
    static constexpr std::size_t namedLimit = 3;

    static PresetCardKeys keys(std::vector<std::string> names) {
        return PresetCardKeys(Named{std::move(names)});
    }
    static PresetCardKeys count(std::size_t count) { return PresetCardKeys(Count{count}); }
    static PresetCardKeys none() { return PresetCardKeys(None{}); }

    Kind kind() const { return Cases::kindOf(value_); }
    // The key names of `keys`, in key order.
    const std::vector<std::string>* names() const;
    // The number of assigned keys of `count`.
    std::optional<std::size_t> assignedCount() const;

    bool operator==(const PresetCardKeys&) const = default;

private:
    struct Named {
        std::vector<std::string> names;
        bool operator==(const Named&) const = default;
    };
    struct Count {
        std::size_t count = 0;
        bool operator==(const Count&) const = default;
    };
    struct None {
        bool operator==(const None&) const = default;
    };
    using Cases = TaggedCases<TaggedCase<Kind::keys, Named>, TaggedCase<Kind::count, Count>,
                              TaggedCase<Kind::none, None>>;

    explicit PresetCardKeys(Cases::Variant value)
        : value_(std::move(value)) {}

    Cases::Variant value_;
};

// The first of recipe, shortcuts, knob and style that the preset offers; none when it offers none.
std::optional<PresetContentKind> primaryKind(const PresetDocument& document);
// Every assigned key counts, whatever its action (`disabled` and `original` too).
PresetCardKeys cardKeys(const PresetDocument& document);

} // namespace kestrune

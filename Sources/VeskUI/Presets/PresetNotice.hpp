#pragma once

// The outcome of the last addition, keep, save, duplicate or export, for the notice bar. Names are
// in the interface language of the moment the notice was made.

#include "Platform/Values/EnumTable.hpp"
#include "Platform/Values/TaggedValue.hpp"

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

namespace kestrune {

KESTRUNE_ENUM(PresetNoticeKind, added, kept, saved, exported);

class PresetNotice {
public:
    // A preset added to the configuration; `name` is the new profile's.
    struct Added {
        std::string name;
        bool hasProfile = false;
        std::vector<std::string> schemes{};
        std::size_t skippedSchemes = 0;
        bool operator==(const Added&) const = default;
    };
    // An imported or duplicated preset kept among the own presets.
    struct Kept {
        std::string name;
        bool operator==(const Kept&) const = default;
    };
    // A profile saved as a preset, with the number of keys that could not travel.
    struct Saved {
        std::string name;
        std::size_t leftOut = 0;
        bool operator==(const Saved&) const = default;
    };
    struct Exported {
        std::string name;
        bool operator==(const Exported&) const = default;
    };

    static PresetNotice added(Added added) { return PresetNotice(std::move(added)); }
    static PresetNotice kept(std::string name) { return PresetNotice(Kept{std::move(name)}); }
    static PresetNotice saved(std::string name, std::size_t leftOut) {
        return PresetNotice(Saved{std::move(name), leftOut});
    }
    static PresetNotice exported(std::string name) { return PresetNotice(Exported{std::move(name)}); }

    PresetNoticeKind kind() const { return Cases::kindOf(case_); }
    const std::string& name() const;
    const Added* addition() const { return std::get_if<Added>(&case_); }
    const Saved* saving() const { return std::get_if<Saved>(&case_); }

    bool operator==(const PresetNotice&) const = default;

private:
    using Cases =
        TaggedCases<TaggedCase<PresetNoticeKind::added, Added>, TaggedCase<PresetNoticeKind::kept, Kept>,
                    TaggedCase<PresetNoticeKind::saved, Saved>,
                    TaggedCase<PresetNoticeKind::exported, Exported>>;

    template <class C>
    explicit PresetNotice(C notice)
        : case_(std::move(notice)) {}

    Cases::Variant case_;
};

} // namespace kestrune

#pragma once

// What the presets gallery shows, worked out without a display: a card's texts and mark, the
// subtitle rule the detail page shares, the notice bar's lines, the tool chips the filter bar
// shows, the colours of chips and cards, the empty state's choice and the result count.

#include "VeskRules/Presets/PresetBadge.hpp"
#include "VeskRules/Presets/PresetCardSummary.hpp"
#include "VeskRules/Presets/PresetEntry.hpp"
#include "VeskRules/Presets/PresetFacets.hpp"
#include "VeskUI/Design/ThemeTones.hpp"
#include "VeskUI/Presets/PresetNotice.hpp"
#include "VeskUI/Services/AppServices.hpp"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

struct PresetCardSubtitle {
    // The service's own name for a service preset of at most one app; else the names of its apps
    // (installed name, else the declared one on a built-in preset and the identifier on an own one),
    // each once, the first two and "+N" for the rest; "Qualquer app" when it names none.
    static std::string productText(const PresetEntry& entry, const AppServices& services);
    // The product text, or the category's title when the name already begins with it; for a
    // preset of no use here, "Não existe no Linux" after the product text, or in the title's place.
    static std::string subtitle(const PresetEntry& entry, std::string_view name,
                                std::string_view productText);
};

// What a mark draws, most wanted first: the app's icon, a service's logo, the monogram letters.
struct PresetMarkContent {
    std::optional<IconImage> icon;
    std::optional<PresetService> logo;
    std::string monogram;

    static PresetMarkContent resolve(const PresetDocument& document, const AppServices& services);

    bool operator==(const PresetMarkContent&) const = default;
};

// Everything a card shows, made once per change of the gallery rather than at every drawing.
struct PresetCardContent {
    std::string entryID;
    std::string name;
    std::string kindTag; // upper case; empty without a kind
    std::vector<std::string> keyChips;
    std::string subtitle;
    PresetMarkContent mark;

    static PresetCardContent of(const PresetEntry& entry, const AppServices& services);
    // Everything the card says, for assistive technologies.
    std::string accessibleName() const;

    bool operator==(const PresetCardContent&) const = default;
};

struct PresetNoticeText {
    static std::vector<std::string> lines(const PresetNotice& notice);
};

// The tool chips of the filter bar's "App" row.
struct PresetToolChipRow {
    // The tools shown while the row is folded.
    static constexpr std::size_t foldedCount = 12;

    std::vector<PresetTool> shown;
    // The source text of the command chip that folds or unfolds the row; none for a short list.
    std::optional<std::string_view> command;

    // The whole list when unfolded or short; else the first tools, and the selected one after them
    // when it is further down.
    static PresetToolChipRow make(std::span<const PresetToolCount> tools,
                                  const std::optional<std::string>& selectedID, bool showsAll);

    bool operator==(const PresetToolChipRow&) const = default;
};

struct PresetChipColours {
    Tone text;
    Tone background;
    Tone border;

    // By the first state that applies: on, quiet (a command), under the pointer, resting.
    static PresetChipColours of(bool isOn, bool isQuiet, bool isHovering, const ResolvedTheme& theme);

    bool operator==(const PresetChipColours&) const = default;
};

struct PresetCardColours {
    Tone background;
    Tone border;

    static PresetCardColours of(bool isHovering, const ResolvedTheme& theme);

    bool operator==(const PresetCardColours&) const = default;
};

struct PresetGalleryState {
    // Nothing to show because the user keeps no presets yet, rather than because of a search or a
    // filter; the app filter plays no part, since no control of the gallery sets it.
    static bool hasNoOwnPresetsYet(const PresetQuery& query);
    // An empty search with no filter, on the origin the query had (the built-in presets when none).
    static PresetQuery clearedFilters(const PresetQuery& query);
    // The number of presets shown, only while the search or the filters leave out some.
    static std::optional<std::size_t> resultCount(std::size_t shown, std::size_t originTotal);
    // That number in words, in the language in force: "1 preset", "17 presets".
    static std::string resultCountText(std::size_t count);
    // The origin switch's title: the origin's name, two spaces and its number of presets.
    static std::string originTitle(PresetOrigin origin, std::size_t total);
};

} // namespace kestrune

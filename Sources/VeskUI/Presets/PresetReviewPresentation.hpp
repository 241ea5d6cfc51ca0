#pragma once

// What the safety review shows, worked out without a display: the look of each kind of risk, the
// words an app's chip and a text's size are read out with, and the sheet's intro, counts, list of
// ignored items and buttons. The configuration's import review draws its risks with the same looks.

#include "VeskRules/Catalog/ActionRisk.hpp"
#include "VeskRules/Presets/PresetReview.hpp"
#include "VeskUI/Design/Tone.hpp"
#include "VeskUI/Presets/PendingPresetReview.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

// A kind of risk as a risk line shows it: its symbol, its colour and its name (a source text).
struct PresetRiskLook {
    std::string_view symbolName;
    ToneSource tint;
    std::string_view kindName;

    static const PresetRiskLook& of(ActionRisk risk);
    std::string spokenKind() const;
};

struct PresetTargetText {
    // "O arquivo diz “…”", shown only while the declared name differs from the installed one.
    static std::string declaredNameWarning(const PresetTargetApp& target);
    // Beside the name of an app that is not installed: "Não instalado", or "Não existe no Linux" when
    // neither the app nor a counterpart can be; none for an installed app.
    static std::optional<std::string> absenceNote(const PresetTargetApp& target);
    // The chip in one phrase: the app as installed (else its own name or identifier), why it is
    // missing, and the file's differing name.
    static std::string spoken(const PresetTargetApp& target);
};

struct PresetDetailText {
    static std::string spokenCharacters(const PresetRiskDetail& detail);
    static std::string spokenLineBreaks(const PresetRiskDetail& detail);
};

struct PresetReviewButton {
    enum class Role { cancel, confirmEverything, confirmWithoutRiskyActions };

    Role role;
    std::string_view symbolName;
    std::string label; // translated
    double size;
    bool isProminent = false;
    bool isWarning = false; // tinted with the warning colour

    bool operator==(const PresetReviewButton&) const = default;
};

struct PresetReviewPresentation {
    // The ignored items listed by name; the rest are counted.
    static constexpr std::size_t listedIgnoredItems = 10;

    struct IgnoredItems {
        std::string heading;
        std::vector<std::string> listed{};
        std::optional<std::string> more{}; // "+ N itens"
        bool operator==(const IgnoredItems&) const = default;
    };

    // Names the file being kept, or the own preset being added.
    std::string intro;
    // How many keys and knob modes act, while there is any.
    std::optional<std::string> riskCount;
    // Only a file has any.
    std::optional<IgnoredItems> ignored;
    // Cancel first; the prominent choice last. None is ever disabled, and none answers Return.
    std::vector<PresetReviewButton> buttons;

    static PresetReviewPresentation of(const PendingPresetReview& review);
    bool hasDetails() const { return riskCount.has_value() || ignored.has_value(); }

    bool operator==(const PresetReviewPresentation&) const = default;
};

} // namespace kestrune

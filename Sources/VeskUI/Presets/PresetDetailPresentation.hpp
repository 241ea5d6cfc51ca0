#pragma once

// What a preset's page shows, worked out without a display: the state of its action bar and how it
// moves, whether an export asks first and what it offers, the message of a pending conflict, the
// rows of the content list and the rows of the export list.

#include "VeskRules/Catalog/ActionRisk.hpp"
#include "VeskRules/KeyControl.hpp"
#include "VeskRules/KeyLights/KeyColor.hpp"
#include "VeskRules/Presets/PresetEntry.hpp"
#include "VeskRules/Presets/PresetExportManifest.hpp"
#include "VeskRules/Presets/PresetKeyRows.hpp"
#include "VeskRules/Presets/PresetReview.hpp"
#include "VeskUI/Design/Tone.hpp"
#include "VeskUI/Presets/PendingPresetChoice.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

// Whether an export asks first, and what it offers: it asks only when the file would carry personal
// items, and it offers leaving the risky actions out only when the preset has some.
struct PresetExportChoice {
    // With the risky actions: everything the file could carry.
    PresetExportManifest manifest;
    bool offersWithoutRiskyActions = false;

    static PresetExportChoice of(const PresetDocument& document);
    bool asks() const { return !manifest.isEmpty(); }

    bool operator==(const PresetExportChoice&) const = default;
};

// The action bar of a preset's page. A pending conflict choice for the page's own preset takes the
// bar over from any other state and hands it back when it goes; the flags stay underneath.
class PresetDetailBar {
public:
    enum class Shown { choice, exportChoice, deleteConfirmation, editing, main };

    explicit PresetDetailBar(std::string entryID);

    // The first that holds: the choice, the export choice, the delete confirmation, editing, main.
    Shown shown(bool hasChoice) const;
    bool isAskingExport() const { return isAskingExport_; }
    bool isConfirmingDelete() const { return isConfirmingDelete_; }
    bool isEditing() const { return isEditing_; }
    const std::string& entryID() const { return entryID_; }

    void startEditing() { isEditing_ = true; }
    // Cancel, and a save whatever its outcome.
    void stopEditing() { isEditing_ = false; }
    void askToDelete() { isConfirmingDelete_ = true; }
    // Cancel, and before the deletion itself.
    void stopConfirmingDelete() { isConfirmingDelete_ = false; }
    // True when the export runs at once, with the risky actions; else the bar asks.
    bool startExport(const PresetExportChoice& choice);
    // Cancel, and before the save panel of any export button opens.
    void stopAskingExport() { isAskingExport_ = false; }
    // The page shows another entry: editing ends; the other flags stay.
    void showEntry(std::string entryID);

    bool operator==(const PresetDetailBar&) const = default;

private:
    std::string entryID_;
    bool isAskingExport_ = false;
    bool isConfirmingDelete_ = false;
    bool isEditing_ = false;
};

// One button of the bar: its symbol, its label (a source text), its size and its look.
struct PresetBarButton {
    enum class Role {
        duplicate,
        edit,
        remove,
        exportFile,
        cancel,
        exportEverything,
        exportWithoutRiskyActions,
        replaceProfiles,
        keepBoth,
        removeForGood,
        save,
    };

    Role role;
    std::string_view symbolName;
    std::string_view label;
    double size;
    bool isProminent = false;
    std::optional<ToneSource> tint = std::nullopt;

    bool operator==(const PresetBarButton&) const = default;
};

struct PresetDetailButtons {
    // Before the space and "Adicionar": duplicate a built-in preset, edit or delete an own one, and
    // export either.
    static std::vector<PresetBarButton> main(PresetOrigin origin);
    // After the space, Cancel first and the prominent choice last.
    static std::vector<PresetBarButton> exportChoice(const PresetExportChoice& choice);
    static std::vector<PresetBarButton> conflictChoice();
    static std::vector<PresetBarButton> deleteConfirmation();
    static std::vector<PresetBarButton> editing();
};

// "Já existe um perfil para …" with every app of every conflict as installed here, else by its
// identifier.
std::string presetConflictMessage(const PendingPresetChoice& choice, const InstalledAppName& installedName);

// What the content list shows of a preset: its keys' rows and its knob, or the line that it only
// brings lights, and its light schemes.
struct PresetContentPresentation {
    struct KeyRow {
        KeyControl control = KeyControl::f1;
        std::string cap{}; // "F1", "Del", "Knob" …
        std::optional<KeyColor> color{};
        std::string symbolName{};
        bool isRisky = false;
        // The function's title or the action, and under a title the action in small type.
        std::string firstLine{};
        std::optional<std::string> secondLine{};
        std::optional<std::string> authorLabel{}; // between “ and ”
        bool operator==(const KeyRow&) const = default;
    };
    struct KnobRow {
        std::string titles; // the modes' functions joined by " · "
        bool isRisky = false;
        bool operator==(const KnobRow&) const = default;
    };

    std::vector<KeyRow> keys;
    std::optional<KnobRow> knob;
    // No key function and no knob, but colours or schemes.
    bool isLightsOnly = false;
    // In the language in force.
    std::vector<std::string> schemeNames;

    static PresetContentPresentation of(const PresetDocument& document, std::span<const PresetKeyRow> rows);
    bool hasGrid() const { return !keys.empty() || knob.has_value(); }

    bool operator==(const PresetContentPresentation&) const = default;
};

// An item of the export list: its kind's symbol and spoken word.
struct PresetExportItemLook {
    std::string_view symbolName;
    std::string_view spokenWord; // a source text
    static const PresetExportItemLook& of(PresetExportItemKind kind);
    // The item as the list shows it: an app by its own name when it is a macOS app, else as written.
    static std::string shownText(const PresetExportItem& item);
};

} // namespace kestrune

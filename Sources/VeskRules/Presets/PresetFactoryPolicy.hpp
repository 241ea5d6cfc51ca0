#pragma once

// The stricter rules a built-in preset obeys besides the ordinary validation: it never runs code,
// routines or the owner's Shortcuts, opens paths, changes the state of the computer, quits apps,
// opens addresses other than https ones, sends the selected text anywhere but to a short list of
// well-known sites, or types more than three characters. Its own sentences are English only: they
// serve the log.

#include "VeskRules/Catalog/SystemCommand.hpp"
#include "VeskRules/Catalog/WindowCommand.hpp"

#include <cstddef>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

struct PresetDocument;

struct RejectedPreset {
    std::string id;
    std::vector<std::string> reasons; // at least one

    bool operator==(const RejectedPreset&) const = default;
};

struct PresetAdmission {
    std::vector<PresetDocument> accepted;
    std::vector<RejectedPreset> rejected;
};

struct PresetFactoryPolicy {
    static constexpr std::size_t maxTypedCharacters = 3;

    // Every window command but quitting the app.
    static const std::set<WindowCommand>& allowedWindowCommands();
    static const std::set<WindowCommand>& forbiddenWindowCommands();
    static const std::set<SystemCommand>& allowedSystemCommands();
    // Sleep, log out, switch user, empty the Trash and a new file in the file manager's folder.
    static const std::set<SystemCommand>& forbiddenSystemCommands();
    // The risky key combinations a built-in preset may press all the same (the force-quit window).
    static const std::set<std::string, std::less<>>& allowedRiskyShortcuts();
    // The hosts to which a built-in preset may send the selected text, subdomains included.
    static std::span<const std::string_view> selectionHosts();

    // Each document with the validator's problems followed by `violations`: none admits it
    // unchanged, any refuses it. Both lists keep the input's order; nothing is merged.
    static PresetAdmission admission(std::span<const PresetDocument> documents);
    // Why the document is refused when the validator already found `problems` in it: those
    // followed by `violations`. Empty admits it.
    static std::vector<std::string> refusalReasons(const PresetDocument& document,
                                                   std::vector<std::string> problems);

    // The built-in rules the document breaks: key by key in control order ("<id> · F5: runs a
    // routine"), then knob mode by mode ("<id> · knob: …").
    static std::vector<std::string> violations(const PresetDocument& document);
};

} // namespace kestrune

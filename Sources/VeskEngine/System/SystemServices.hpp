#pragma once

// The small services of the desktop that the system commander goes through, so that the command
// logic runs against other implementations of them. Every completion is called once, on the main
// loop, and possibly before the call returns.

#include "Platform/Session/DesktopSession.hpp"
#include "VeskEngine/System/SampledColor.hpp"
#include "VeskEngine/System/SystemCommandError.hpp"

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {

class EventPosting;
class SystemOpening;

template <class Value> using SystemResult = std::expected<Value, SystemCommandError>;
using SystemDone = std::move_only_function<void(SystemResult<void>)>;

// What the clipboard held, to put it back later: per item, its data in each of its formats.
struct PasteboardSnapshot {
    struct Entry {
        std::string type; // a MIME type or a target name: "text/html", "UTF8_STRING"
        std::string data;
        bool operator==(const Entry&) const = default;
    };
    std::vector<std::vector<Entry>> items;

    bool operator==(const PasteboardSnapshot&) const = default;
};

class PasteboardAccessing {
public:
    // The text, none when there is none, or the reason it could not be read.
    using TextDone = std::move_only_function<void(SystemResult<std::optional<std::string>>)>;

    virtual ~PasteboardAccessing() = default;

    // Grows whenever the clipboard's contents change, whoever changed them.
    virtual std::uint64_t changeCount() const = 0;
    // The clipboard's plain text; none when it holds none; `clipboardUnreadable` when its owner
    // did not give it, or no clipboard can be reached.
    virtual void readString(TextDone done) = 0;
    // The text selected in the frontmost app now, read without touching the clipboard.
    virtual void readSelection(TextDone done) = 0;
    // Afterwards the clipboard holds only this text.
    virtual void writeString(std::string text) = 0;
    // Every format of the clipboard, or the reason it could not all be read: a snapshot that
    // lacks a format would lose it when it is put back.
    using SnapshotDone = std::move_only_function<void(SystemResult<PasteboardSnapshot>)>;
    virtual void snapshot(SnapshotDone done) = 0;
    // A snapshot without entries leaves the clipboard empty.
    virtual void restore(PasteboardSnapshot snapshot) = 0;
};

// Sleep, the screen, the session and keeping the computer awake.
class PowerControlling {
public:
    using AssertionDone = std::move_only_function<void(SystemResult<std::uint32_t>)>;

    virtual ~PowerControlling() = default;

    virtual void sleepNow(SystemDone done) = 0;
    virtual void sleepDisplayNow(SystemDone done) = 0;
    virtual void switchToLoginWindow(SystemDone done) = 0;
    virtual void logOut(SystemDone done) = 0;
    virtual void lockScreen(SystemDone done) = 0;
    // Keeps the screen from going idle until the assertion is released or the process ends.
    virtual void createKeepAwakeAssertion(std::string reason, AssertionDone done) = 0;
    virtual void releaseKeepAwakeAssertion(std::uint32_t assertion) = 0;
};

// The keyboard layouts the user switches between.
class InputSourceSwitching {
public:
    virtual ~InputSourceSwitching() = default;

    // In the desktop's order; unsupported when this desktop offers no way to switch.
    virtual SystemResult<std::vector<std::string>> selectableSourceIDs() = 0;
    virtual std::optional<std::string> currentSourceID() = 0;
    virtual SystemResult<void> select(const std::string& sourceID) = 0;
};

struct InputSourceCycle {
    // The source after the current one, wrapping; the first when the current one is none or not
    // in the list; none with fewer than two sources.
    static std::optional<std::string> next(const std::optional<std::string>& current,
                                           const std::vector<std::string>& sourceIDs);
};

class TrashEmptying {
public:
    virtual ~TrashEmptying() = default;

    virtual void emptyTrash(SystemDone done) = 0;
};

// The desktop's colour picker.
class ColorSampling {
public:
    // None when the user cancelled or the colour has no sRGB form; a failure when this desktop
    // cannot pick colours.
    using SampleDone = std::move_only_function<void(SystemResult<std::optional<SampledColor>>)>;

    virtual ~ColorSampling() = default;

    // Lets the user pick a point of the screen, and waits for it.
    virtual void sample(SampleDone done) = 0;
};

// The desktop's own search, ready for typing: its runner or its launcher.
class DesktopSearching {
public:
    virtual ~DesktopSearching() = default;

    // Unsupported when this desktop lets no other program open it.
    virtual void openSearch(SystemDone done) = 0;
};

// The services of one commander; it owns none of them.
struct SystemServices {
    PasteboardAccessing& pasteboard;
    PowerControlling& power;
    TrashEmptying& trash;
    InputSourceSwitching& inputSources;
    ColorSampling& colors;
    DesktopSearching& search;
    SystemOpening& opener;
    EventPosting& poster;
    // The desktop the services belong to: which keys of its own stand in where it cannot be asked.
    DesktopKind desktop = DesktopKind::none;
};

} // namespace kestrune

#pragma once

// Where synthetic input goes, in the kernel's own terms: evdev key codes (<linux/input-event-codes.h>)
// and scroll pixels. Implementations: the uinput device, XTest on X11, and a recording one.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kestrune {

class SyntheticInputSink {
public:
    virtual ~SyntheticInputSink() = default;

    // Whether events may be posted at all (the device or the display is there and accepts them).
    virtual bool mayPost() const = 0;
    // The modifier keys (evdev codes) that the desktop sees down now, so that a posted combination
    // can lift them around itself; empty where the backend cannot tell. A backend that can tell
    // follows the keys as the desktop reports them, and asks it only when one seems held.
    virtual std::vector<std::uint16_t> heldModifierKeys() const = 0;
    // Readable when the desktop has reported something the backend follows; `readPending` takes
    // it in without waiting and answers false once the desktop is gone for good, when the
    // descriptor need not be watched any more. -1 for a backend that follows nothing.
    virtual int descriptor() const { return -1; }
    virtual bool readPending() { return false; }

    // Each gives false when the event could not be made or sent.
    virtual bool key(std::uint16_t keyCode, bool isDown) = 0;
    // Positive scrolls towards the end of the document, and to the right.
    virtual bool scroll(std::int32_t pixelsDown, std::int32_t pixelsRight) = 0;
    // The first character of a run that `text` could not type here; none when it can type all.
    virtual std::optional<char32_t> untypable(std::string_view run) = 0;
    // Types a run of characters as they are, whatever the keyboard layout.
    virtual bool text(std::string_view run) = 0;

    // From any thread, even while the program's own thread is in the middle of posting: lets go of
    // every key this sink holds down, for when that thread stops answering and the desktop would
    // otherwise repeat a held combination until it answers again. A backend that cannot be reached
    // from another thread lets go of nothing.
    virtual void releaseHeld() {}
};

} // namespace kestrune

#pragma once

#include "Platform/Input/PostedKeys.hpp"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace kestrune {

class SyntheticInputSink;

// The key combinations held down on a sink, in evdev key codes, for every thread that posts keys
// through it: one owner, so that the keys and modifiers the desktop sees down stay what the held
// combinations say whichever thread pressed them. A combination follows both edges of its key, as
// a keyboard does: its press lifts the modifier keys the user holds that it does not carry, presses
// its own and then the key; its release lets go of the key, then of the modifiers no other held
// combination needs, and presses the lifted ones again. So the desktop's auto-repeat of a held
// combination repeats all of it. A modifier that was itself posted is the poster's own, not the
// user's; a combination begun while another is held carries that one's modifiers too, as two keys
// held together do. The release of a key not held as a combination lets go of the key alone.
//
// Thread-safe: each press and release is whole before another begins. The sink is called with the
// lock held, so a sink must never call back in.
class KeyCombinationPoster {
public:
    // A few modifier keys kept inline, so that posting a key allocates nothing.
    class KeyList {
    public:
        KeyList() = default;
        KeyList(std::initializer_list<std::uint16_t> keys);
        void add(std::uint16_t key);
        bool contains(std::uint16_t key) const;
        std::span<const std::uint16_t> all() const { return {keys_.data(), count_}; }

    private:
        std::array<std::uint16_t, 8> keys_{};
        std::size_t count_ = 0;
    };

    // `sink` must outlive the poster.
    explicit KeyCombinationPoster(SyntheticInputSink& sink);
    // A poster that keeps its sink for as long as it lives, for threads that may post after the
    // sink's maker is gone.
    static std::shared_ptr<KeyCombinationPoster> sharing(std::shared_ptr<SyntheticInputSink> sink);

    // Where the keys go, for what posts other than keys.
    SyntheticInputSink& sink() const { return sink_; }

    // Presses `key` with exactly `modifiers` (left-hand modifier keys). A key already held ends its
    // combination first, as a key goes down once; false, with nothing pressed, when that fails.
    // Nothing of a combination that could not go down stays down.
    bool press(std::uint16_t key, const KeyList& modifiers);
    // Ends the key's combination, or lets go of the key alone when it holds none.
    bool release(std::uint16_t key);
    // While the lock lives, the presses and releases of other threads wait, so that what this
    // thread posts through the poster and the sink (a typed text) is not broken into; its own go on.
    [[nodiscard]] std::unique_lock<std::recursive_mutex> exclusively() { return std::unique_lock(mutex_); }

private:
    // A key held down for a combination, with what its press changed.
    struct HeldCombination {
        std::uint16_t key = 0;
        KeyList modifiers; // the combination's own, pressed before the key
        KeyList lifted;    // the user's, lifted before the key
    };

    // Under `mutex_`.
    bool pressHeld(std::uint16_t key, const KeyList& modifiers);
    // Under `mutex_`: lets go of the combination, which is no longer in `held_`.
    bool releaseHeld(const HeldCombination& combination);
    // Under `mutex_`: sends the key and notes it as the poster's own.
    bool send(std::uint16_t key, bool isDown);

    SyntheticInputSink& sink_;
    // Recursive: a thread posting exclusively presses and releases through the poster too.
    std::recursive_mutex mutex_;
    PostedKeys posted_;
    std::vector<HeldCombination> held_;
};

} // namespace kestrune

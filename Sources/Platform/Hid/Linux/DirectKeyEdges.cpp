#include "Platform/Hid/Linux/DirectKeyEdges.hpp"

#include <algorithm>

namespace kestrune {

DirectKeyEdges::DirectKeyEdges() {
    pressed_.reserve(keysHeldAtOnce);
}

bool DirectKeyEdges::post(const DirectKeyTable* table, std::uint32_t usage, bool isDown,
                          bool mainLoopBehind) {
    const auto earlier = std::ranges::find(pressed_, usage, &Pressed::usage);
    if (!isDown) {
        if (earlier == pressed_.end()) {
            return false;
        }
        const Pressed held = std::move(*earlier);
        forget(earlier);
        // A release that fails cannot be done better by the main loop.
        held.poster->release(held.key);
        return true;
    }
    // A second down edge without an up edge: what the first pressed comes up first.
    if (earlier != pressed_.end()) {
        earlier->poster->release(earlier->key);
        forget(earlier);
    }
    const DirectKeyTable::Stroke* stroke = table != nullptr && !mainLoopBehind ? table->find(usage) : nullptr;
    // A press that fails goes the main loop's way, which reports why.
    if (stroke == nullptr || !table->poster()->press(stroke->key, stroke->modifiers)) {
        return false;
    }
    pressed_.push_back({.usage = usage, .poster = table->poster(), .key = stroke->key});
    return true;
}

void DirectKeyEdges::releaseAll() {
    for (const Pressed& held : pressed_) {
        held.poster->release(held.key);
    }
    pressed_.clear();
}

void DirectKeyEdges::forget(std::vector<Pressed>::iterator pressed) {
    if (pressed + 1 != pressed_.end()) {
        *pressed = std::move(pressed_.back());
    }
    pressed_.pop_back();
}

} // namespace kestrune

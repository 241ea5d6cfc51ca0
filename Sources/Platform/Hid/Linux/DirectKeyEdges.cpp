#include "Platform/Hid/Linux/DirectKeyEdges.hpp"

namespace kestrune {

bool DirectKeyEdges::post(const DirectKeyTable* table, std::uint32_t usage, bool isDown,
                          bool mainLoopBehind) {
    if (!isDown) {
        const auto pressed = pressed_.find(usage);
        if (pressed == pressed_.end()) {
            return false;
        }
        const std::uint16_t key = pressed->second;
        pressed_.erase(pressed);
        // A release that fails cannot be done better by the main loop.
        poster_.release(key);
        return true;
    }
    // A second down edge without an up edge: what the first pressed comes up first.
    if (const auto earlier = pressed_.find(usage); earlier != pressed_.end()) {
        poster_.release(earlier->second);
        pressed_.erase(earlier);
    }
    const DirectKeyTable::Stroke* stroke = table != nullptr && !mainLoopBehind ? table->find(usage) : nullptr;
    // A press that fails goes the main loop's way, which reports why.
    if (stroke == nullptr || !poster_.press(stroke->key, stroke->modifiers)) {
        return false;
    }
    pressed_.emplace(usage, stroke->key);
    return true;
}

void DirectKeyEdges::releaseAll() {
    for (const auto& [usage, key] : pressed_) {
        poster_.release(key);
    }
    pressed_.clear();
}

} // namespace kestrune

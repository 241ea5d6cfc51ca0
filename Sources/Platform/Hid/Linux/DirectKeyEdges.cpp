#include "Platform/Hid/Linux/DirectKeyEdges.hpp"

namespace kestrune {

bool DirectKeyEdges::post(const DirectKeyTable* table, std::uint32_t usage, bool isDown,
                          bool mainLoopBehind) {
    if (!isDown) {
        const auto pressed = pressed_.find(usage);
        if (pressed == pressed_.end()) {
            return false;
        }
        const Pressed held = std::move(pressed->second);
        pressed_.erase(pressed);
        // A release that fails cannot be done better by the main loop.
        held.poster->release(held.key);
        return true;
    }
    // A second down edge without an up edge: what the first pressed comes up first.
    if (const auto earlier = pressed_.find(usage); earlier != pressed_.end()) {
        earlier->second.poster->release(earlier->second.key);
        pressed_.erase(earlier);
    }
    const DirectKeyTable::Stroke* stroke = table != nullptr && !mainLoopBehind ? table->find(usage) : nullptr;
    // A press that fails goes the main loop's way, which reports why.
    if (stroke == nullptr || !table->poster()->press(stroke->key, stroke->modifiers)) {
        return false;
    }
    pressed_.emplace(usage, Pressed{.poster = table->poster(), .key = stroke->key});
    return true;
}

void DirectKeyEdges::releaseAll() {
    for (const auto& [usage, held] : pressed_) {
        held.poster->release(held.key);
    }
    pressed_.clear();
}

} // namespace kestrune

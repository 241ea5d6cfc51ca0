#include "VeskUI/Keyboard/RememberedInk.hpp"

#include <bit>
#include <cstdint>
#include <unordered_map>

namespace kestrune {

namespace {

// What a choice is made from: every colour of the cap, the wash over it and the ink asked for.
struct InkQuestion {
    KeycapColors colors;
    Tone ink;
    Tone wash;
    bool operator==(const InkQuestion&) const = default;
};

struct InkQuestionHash {
    std::size_t operator()(const InkQuestion& question) const {
        std::uint64_t hash = 0xcbf29ce484222325;
        const auto mix = [&](double value) {
            // -0 and 0 are one value to `==`, so they hash alike.
            hash = (hash ^ std::bit_cast<std::uint64_t>(value == 0 ? 0.0 : value)) * 0x100000001b3;
            hash ^= hash >> 29;
        };
        const auto mixTone = [&](const Tone& tone) {
            mix(tone.red);
            mix(tone.green);
            mix(tone.blue);
            mix(tone.alpha);
        };
        const KeycapColors& colors = question.colors;
        for (const Tone* tone :
             {&colors.sideTop, &colors.sideBottom, &colors.faceTop, &colors.faceBottom, &colors.highlight,
              &colors.shadow, &colors.underglow, &question.ink, &question.wash}) {
            mixTone(*tone);
        }
        if (colors.tint) {
            mixTone(*colors.tint);
        }
        return static_cast<std::size_t>(hash);
    }
};

// Enough for every key of a frame and the hue wheel's round; past it the memory starts again.
constexpr std::size_t rememberedChoices = 4096;

} // namespace

Tone rememberedReadable(const KeycapColors& colors, const Tone& ink, const Tone& wash) {
    thread_local std::unordered_map<InkQuestion, Tone, InkQuestionHash> choices;
    const InkQuestion question{colors, ink, wash};
    if (const auto found = choices.find(question); found != choices.end()) {
        return found->second;
    }
    if (choices.size() >= rememberedChoices) {
        choices.clear();
    }
    const Tone chosen = colors.readable(ink, wash);
    choices.emplace(question, chosen);
    return chosen;
}

} // namespace kestrune

#pragma once

#include "Platform/Json/Json.hpp"
#include "VeskRules/HIDUsage.hpp"
#include "VeskRules/KeyControl.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

namespace kestrune {

class JsonReader;

// Which HID usage each physical input sends. Inputs may be missing and nothing here keeps two
// inputs from sharing a usage; `firstProblem()` is the check.
struct InputMap {
    std::map<PhysicalInput, HIDUsage> usages;

    // All 19 inputs with the usages the keyboard sends out of the box.
    static const InputMap& factory();

    std::optional<HIDUsage> usage(PhysicalInput input) const;
    // The input that holds the usage; a walk without allocation, run for every HID value.
    std::optional<PhysicalInput> input(HIDUsage usage) const;
    InputMap setting(HIDUsage usage, PhysicalInput input) const;
    // Adds, in input order, each input missing here with `other`'s usage for it, unless an input of
    // the map as completed so far already holds that usage: a moved usage is never handed out twice.
    InputMap fillingMissingInputs(const InputMap& other) const;

    // The 28 keyboard-page usages an input may hold, ascending: F1–F24 and the navigation keys.
    static std::span<const std::uint32_t> allowedKeyboardUsages();
    // F1 to F24 and the four navigation keys on the keyboard page, 1 to 0x3FF on the consumer page.
    static bool isAllowed(HIDUsage usage);

    // The first refused or shared usage in input order, as a sentence for the user.
    std::optional<std::string> firstProblem() const;

    bool operator==(const InputMap&) const = default;
};

Json encode(const InputMap& map);
// {"usages": {"f1": {"page": 7, "usage": 58}, …}}; an unknown input name is logged and skipped.
InputMap decodeInputMap(const JsonReader& reader);

} // namespace kestrune

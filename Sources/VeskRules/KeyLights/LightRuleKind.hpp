#pragma once

#include "Platform/Json/Json.hpp"
#include "Platform/Values/EnumTable.hpp"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

class JsonReader;

// The two key-light rules whose order the user chooses: the colours that follow the frontmost app,
// and those of the profile's weekly time bands.
KESTRUNE_ENUM(LightRuleKind, app, schedule);

// The rules in the order they are consulted, first one first. Well formed: exactly the two kinds.
using LightRuleOrder = std::vector<LightRuleKind>;

Json encode(LightRuleKind kind);

// App rule first, then the schedule.
const LightRuleOrder& defaultLightRuleOrder();

bool isValidLightRuleOrder(const LightRuleOrder& order);

// The order as stored when it is well formed, else the default.
LightRuleOrder effectiveLightRuleOrder(const LightRuleOrder& order);

struct LightRuleOrderReading {
    LightRuleOrder order;
    bool isRegular = false;

    bool operator==(const LightRuleOrderReading&) const = default;
};

// The stored texts taken as an order: regular when they are exactly two different kind names
// (case-sensitive); anything else reads as the default and is not regular.
LightRuleOrderReading readLightRuleOrder(std::span<const std::string> texts);

// The order under `key` of an object, never failing: absent is the default silently; a value that is
// not a list of texts, or an irregular list, is the default with a sentence in the run's issue log.
LightRuleOrder decodeLightRuleOrder(const JsonReader& object, std::string_view key);

} // namespace kestrune

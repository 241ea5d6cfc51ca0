/*
 * Relates physical inputs to the HID usages they send: lookup both ways, completion from another
 * map, validation and JSON. The map is ordered by input, and that order decides which input wins
 * when a usage is shared and which problem is reported first. Decoding and setting accept refused
 * or shared usages; only firstProblem reports them, so it has to run before a map is relied on to
 * be unambiguous.
 */
#include "VeskRules/InputMap.hpp"

#include "Platform/Json/JsonReader.hpp"
#include "VeskRules/Decoding/DecodingIssueLog.hpp"
#include "VeskRules/L10n.hpp"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <utility>

namespace kestrune {

namespace {

struct FactoryRow {
    PhysicalInput input;
    HIDUsage usage;
};

// The navigation usages do not follow the order of the controls.
constexpr FactoryRow factoryRows[] = {
    {PhysicalInput::f1, HIDUsage::keyboard(0x3A)},
    {PhysicalInput::f2, HIDUsage::keyboard(0x3B)},
    {PhysicalInput::f3, HIDUsage::keyboard(0x3C)},
    {PhysicalInput::f4, HIDUsage::keyboard(0x3D)},
    {PhysicalInput::f5, HIDUsage::keyboard(0x3E)},
    {PhysicalInput::f6, HIDUsage::keyboard(0x3F)},
    {PhysicalInput::f7, HIDUsage::keyboard(0x40)},
    {PhysicalInput::f8, HIDUsage::keyboard(0x41)},
    {PhysicalInput::f9, HIDUsage::keyboard(0x42)},
    {PhysicalInput::f10, HIDUsage::keyboard(0x43)},
    {PhysicalInput::f11, HIDUsage::keyboard(0x44)},
    {PhysicalInput::f12, HIDUsage::keyboard(0x45)},
    {PhysicalInput::forwardDelete, HIDUsage::keyboard(0x4C)},
    {PhysicalInput::pageUp, HIDUsage::keyboard(0x4B)},
    {PhysicalInput::pageDown, HIDUsage::keyboard(0x4E)},
    {PhysicalInput::end, HIDUsage::keyboard(0x4D)},
    {PhysicalInput::knobPress, HIDUsage::consumer(0xE2)},            // Mute
    {PhysicalInput::knobClockwise, HIDUsage::consumer(0xE9)},        // Volume Increment
    {PhysicalInput::knobCounterClockwise, HIDUsage::consumer(0xEA)}, // Volume Decrement
};

// F1–F12 (0x3A–0x45), Page Up, Delete Forward, End, Page Down (0x4B–0x4E) and F13–F24 (0x68–0x73),
// sorted for a binary search.
constexpr auto allowedKeyboardUsageList = [] {
    // The ranges hold 12 + 4 + 12 = 28 usages and are listed in ascending order, so the result is
    // sorted as it is filled. The array size must change with them: too small stops compilation,
    // too large leaves zeros at the end that break the sort order.
    std::array<std::uint32_t, 28> usages{};
    std::size_t count = 0;
    for (const auto& [first, last] :
         {std::pair{0x3Au, 0x45u}, std::pair{0x4Bu, 0x4Eu}, std::pair{0x68u, 0x73u}}) {
        for (std::uint32_t usage = first; usage <= last; ++usage) {
            usages[count++] = usage;
        }
    }
    return usages;
}();

constexpr std::uint32_t maxConsumerUsage = 0x3FF;

} // namespace

const InputMap& InputMap::factory() {
    // Built once, on the first call; later calls return a reference to the same map.
    static const InputMap map = [] {
        InputMap built;
        for (const FactoryRow& row : factoryRows) {
            built.usages.emplace(row.input, row.usage);
        }
        return built;
    }();
    return map;
}

std::optional<HIDUsage> InputMap::usage(PhysicalInput input) const {
    const auto entry = usages.find(input);
    if (entry == usages.end()) {
        return std::nullopt;
    }
    return entry->second;
}

std::optional<PhysicalInput> InputMap::input(HIDUsage usage) const {
    // When two inputs share the usage, the earlier one in input order is returned: with f1 and f3
    // both on 0x3A, the answer is f1.
    for (const auto& [input, held] : usages) {
        if (held == usage) {
            return input;
        }
    }
    return std::nullopt;
}

InputMap InputMap::setting(HIDUsage usage, PhysicalInput input) const {
    InputMap copy = *this;
    // Replaces the input's old usage but leaves another input that holds the new one untouched, so
    // the copy may contain a shared usage.
    copy.usages.insert_or_assign(input, usage);
    return copy;
}

InputMap InputMap::fillingMissingInputs(const InputMap& other) const {
    InputMap copy = *this;
    for (PhysicalInput input : allCases<PhysicalInput>()) {
        if (copy.usages.contains(input)) {
            continue;
        }
        const std::optional<HIDUsage> offered = other.usage(input);
        // Searches the copy, not this map, so usages added in earlier rounds count too. Example:
        // f1 was moved to 0x3B and f2 is missing. The factory map offers 0x3B for f2, f1 already
        // holds it, and f2 stays missing.
        if (offered && !copy.input(*offered)) {
            copy.usages.emplace(input, *offered);
        }
    }
    return copy;
}

std::span<const std::uint32_t> InputMap::allowedKeyboardUsages() {
    return allowedKeyboardUsageList;
}

bool InputMap::isAllowed(HIDUsage usage) {
    switch (usage.page) {
    case HIDUsage::keyboardPage:
        return std::ranges::binary_search(allowedKeyboardUsageList, usage.usage);
    case HIDUsage::consumerPage:
        return usage.usage >= 1 && usage.usage <= maxConsumerUsage;
    default:
        return false;
    }
}

std::optional<std::string> InputMap::firstProblem() const {
    std::map<HIDUsage, PhysicalInput> seen;
    for (const auto& [input, usage] : usages) { // the map's order is the inputs' declaration order
        // Comes before the check for sharing, so two inputs on the same refused usage are reported
        // as refused, at the first of them.
        if (!isAllowed(usage)) {
            return L10n::tr(
                "O mapa de teclas só aceita F1 a F24, Del, PgUp, PgDn, End e teclas de mídia, mas “%@” "
                "usa %@.",
                rawValue(input), usage.description());
        }
        // When the usage is already present, emplace keeps the old entry and returns it, so
        // `earlier` names the input that held the usage first.
        const auto [earlier, isNew] = seen.emplace(usage, input);
        if (!isNew) {
            return L10n::tr(
                "“%@” e “%@” usam o mesmo código (%@), e cada tecla precisa de um código só dela.",
                rawValue(earlier->second), rawValue(input), usage.description());
        }
    }
    return std::nullopt;
}

InputMap decodeInputMap(const JsonReader& reader) {
    const JsonReader members = reader.member("usages");
    InputMap map;
    for (std::string_view name : members.keys()) {
        // Decoded before the name is looked up, so the usage under an unknown name must be well
        // formed too.
        const HIDUsage usage = decodeHIDUsage(members.member(name));
        if (const auto input = fromRaw<PhysicalInput>(name)) {
            map.usages.emplace(*input, usage);
        } else {
            DecodingIssueLog::record("Entrada desconhecida “" + std::string(name) + "” em InputMap.",
                                     members);
        }
    }
    return map;
}

Json encode(const InputMap& map) {
    // Starts as an object because a default Json is null; an empty map is thus written as {}.
    Json usages = Json::object();
    for (const auto& [input, usage] : map.usages) {
        usages[std::string(rawValue(input))] = encode(usage);
    }
    return Json{{"usages", std::move(usages)}};
}

} // namespace kestrune

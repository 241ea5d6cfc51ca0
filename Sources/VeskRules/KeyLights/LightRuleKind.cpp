/*
 * Reads and checks the order in which the two light rules are consulted, and falls back on the
 * default order when the stored one can't be used. Decoding first turns the JSON value into texts,
 * then the texts into kinds; a failure in either step is recorded and yields the default, so the
 * caller gets a well-formed order either way.
 */
#include "VeskRules/KeyLights/LightRuleKind.hpp"

#include "Platform/Json/JsonReader.hpp"
#include "VeskRules/Decoding/DecodingIssueLog.hpp"

#include <nlohmann/json.hpp>
#include <optional>

namespace kestrune {

namespace {

// The texts of a list whose every item is a text; none for anything else.
std::optional<std::vector<std::string>> textList(const JsonReader& value) {
    if (!value.isArray()) {
        return std::nullopt;
    }
    std::vector<std::string> texts;
    for (std::size_t index = 0; index < value.size(); ++index) {
        const JsonReader item = value.item(index);
        // One item of another type rejects the whole list, so no partial list reaches the order
        // check.
        if (!item.isString()) {
            return std::nullopt;
        }
        texts.push_back(item.string());
    }
    return texts;
}

} // namespace

Json encode(LightRuleKind kind) {
    return std::string(rawValue(kind));
}

const LightRuleOrder& defaultLightRuleOrder() {
    static const LightRuleOrder order{LightRuleKind::app, LightRuleKind::schedule};
    return order;
}

bool isValidLightRuleOrder(const LightRuleOrder& order) {
    // With two kinds in all, two different entries are sure to name both.
    return order.size() == 2 && order[0] != order[1];
}

LightRuleOrder effectiveLightRuleOrder(const LightRuleOrder& order) {
    return isValidLightRuleOrder(order) ? order : defaultLightRuleOrder();
}

LightRuleOrderReading readLightRuleOrder(std::span<const std::string> texts) {
    LightRuleOrder order;
    for (const std::string& text : texts) {
        if (const auto kind = fromRaw<LightRuleKind>(text)) {
            order.push_back(*kind);
        }
    }
    // Unknown texts were skipped above, so the number of texts is checked too: "app", "x",
    // "schedule" leaves a valid pair but had three texts and is irregular.
    if (texts.size() == 2 && isValidLightRuleOrder(order)) {
        return {order, true};
    }
    return {defaultLightRuleOrder(), false};
}

LightRuleOrder decodeLightRuleOrder(const JsonReader& object, std::string_view key) {
    if (!object.contains(key)) {
        return defaultLightRuleOrder();
    }
    const auto member = object.optionalMember(key);
    const auto texts = member ? textList(*member) : std::nullopt;
    if (!texts) {
        DecodingIssueLog::record(
            "Ordem das regras de luz ilegível; usei a ordem padrão (app, depois horário).", object);
        return defaultLightRuleOrder();
    }
    LightRuleOrderReading reading = readLightRuleOrder(*texts);
    if (!reading.isRegular) {
        DecodingIssueLog::record(
            "Ordem das regras de luz com nome desconhecido, repetido ou faltando; usei a ordem padrão.",
            object);
    }
    // The order is a member, not a local variable, so without the move it would be copied.
    return std::move(reading.order);
}

} // namespace kestrune

/*
 * Writes the choice for keys without a colour as a JSON text and reads it back, falling back to
 * `keep` so that a bad value costs no more than this one setting.
 */
#include "VeskRules/KeyLights/OtherKeysLight.hpp"

#include "Platform/Json/JsonReader.hpp"
#include "VeskRules/Decoding/DecodingIssueLog.hpp"

#include <nlohmann/json.hpp>

namespace kestrune {

Json encode(OtherKeysLight value) {
    return std::string(rawValue(value));
}

OtherKeysLight decodeOtherKeysLight(const JsonReader& object, std::string_view key) {
    const auto member = object.optionalMember(key);
    if (!member || !member->isString()) {
        return OtherKeysLight::keep;
    }
    const std::string text = member->string();
    if (const auto value = fromRaw<OtherKeysLight>(text)) {
        return *value;
    }
    // Only a text that names no case gets here, so the sentence can quote it.
    DecodingIssueLog::record("Valor desconhecido “" + text +
                                 "” para a luz das outras teclas; mantive as teclas como estão.",
                             object);
    return OtherKeysLight::keep;
}

} // namespace kestrune

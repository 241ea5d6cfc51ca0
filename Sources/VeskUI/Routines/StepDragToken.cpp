#include "VeskUI/Routines/StepDragToken.hpp"

#include "Platform/Json/JsonReader.hpp"

#include <nlohmann/json.hpp>

namespace kestrune {

namespace {
// A token is a few dozen bytes; anything much larger is not one of ours.
constexpr std::size_t stepTokenMaxBytes = 256;
constexpr int stepTokenMaxDepth = 4;
} // namespace

std::string StepDragToken::encoded() const {
    return writeJsonCompact(Json{{"id", id.text()}}).value();
}

std::optional<StepDragToken> StepDragToken::decode(std::string_view payload) {
    if (payload.size() > stepTokenMaxBytes) {
        return std::nullopt;
    }
    const auto tree = parseJson(payload, stepTokenMaxDepth);
    if (!tree || !tree->is_object() || tree->size() != 1 || !tree->contains("id") ||
        !(*tree)["id"].is_string()) {
        return std::nullopt;
    }
    const auto id = Uuid::fromString((*tree)["id"].get<std::string>());
    return id ? std::optional(StepDragToken{*id}) : std::nullopt;
}

} // namespace kestrune

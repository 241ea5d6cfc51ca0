#pragma once

// What a drag of a routine step carries: only the step's identity in the draft, as the JSON object
// {"id": "<identifier>"}; the step itself stays in the draft.

#include "Platform/Values/Uuid.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

struct StepDragToken {
    static constexpr std::string_view mimeType = "application/json";

    Uuid id;

    std::string encoded() const;
    // Exactly one member, "id", holding a valid identifier; anything else is no token.
    static std::optional<StepDragToken> decode(std::string_view payload);

    bool operator==(const StepDragToken&) const = default;
};

} // namespace kestrune

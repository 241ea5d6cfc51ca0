#pragma once

// The inputs a sound server offers, as it answers when asked once.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {

struct AudioInput {
    std::string name;
    // A monitor only repeats what one of the server's outputs plays.
    bool isMonitor = false;

    bool operator==(const AudioInput&) const = default;
};

struct AudioInputs {
    std::vector<AudioInput> inputs;
    std::string defaultInput;

    // The input to listen to: the default one unless it is a monitor, else the first input that
    // is not; none when only monitors exist.
    std::optional<std::string> microphone() const {
        const auto isDefault = [this](const AudioInput& input) { return input.name == defaultInput; };
        if (const auto preferred = std::ranges::find_if(inputs, isDefault);
            preferred != inputs.end() && !preferred->isMonitor) {
            return preferred->name;
        }
        const auto heard =
            std::ranges::find_if(inputs, [](const AudioInput& input) { return !input.isMonitor; });
        if (heard == inputs.end()) {
            return std::nullopt;
        }
        return heard->name;
    }

    bool operator==(const AudioInputs&) const = default;
};

} // namespace kestrune

#pragma once

#include "VeskEngine/SystemCommanding.hpp"

#include <string>

namespace kestrune {

// Fails every system command and address template with `notAvailable`.
class NotImplementedSystemCommander final : public SystemCommanding {
public:
    void perform(SystemCommand command, ActionCompletion done) override;
    void openURL(std::string addressTemplate, ActionCompletion done) override;
};

} // namespace kestrune

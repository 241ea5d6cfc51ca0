#pragma once

#include "VeskEngine/ActionCompletion.hpp"
#include "VeskRules/Catalog/SystemCommand.hpp"

#include <string>

namespace kestrune {

// Performs the system commands, and opens an address built from the selected text.
class SystemCommanding {
public:
    virtual ~SystemCommanding() = default;

    virtual void perform(SystemCommand command, ActionCompletion done) = 0;
    // `addressTemplate` holds the selection placeholder; the selection is read, put in and the
    // address opened.
    virtual void openURL(std::string addressTemplate, ActionCompletion done) = 0;
};

} // namespace kestrune

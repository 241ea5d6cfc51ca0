#pragma once

#include "VeskEngine/ConfirmationProviding.hpp"

namespace kestrune {

// Declines every request: nobody can be asked.
class DecliningConfirmation final : public ConfirmationProviding {
public:
    void confirm(const ConfirmationRequest& request, Answer answer) override;
};

} // namespace kestrune

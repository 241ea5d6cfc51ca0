#pragma once

#include "VeskEngine/DictationControlling.hpp"

#include <memory>

namespace kestrune {

class DictationController;

// Hands the engine's dictation keys to the dictation controller.
class DictationKeyAdapter final : public DictationControlling {
public:
    explicit DictationKeyAdapter(std::shared_ptr<DictationController> controller);

    void beginHold() override;
    void endHold() override;
    void toggle() override;

private:
    std::shared_ptr<DictationController> controller_;
};

} // namespace kestrune

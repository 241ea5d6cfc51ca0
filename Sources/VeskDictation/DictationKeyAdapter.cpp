/*
 * Each key action goes straight to the shared controller, which this adapter keeps alive and which
 * must not be null when a key arrives.
 */
#include "VeskDictation/DictationKeyAdapter.hpp"

#include "VeskDictation/DictationController.hpp"

namespace kestrune {

DictationKeyAdapter::DictationKeyAdapter(std::shared_ptr<DictationController> controller)
    : controller_(std::move(controller)) {}

void DictationKeyAdapter::beginHold() {
    controller_->beginHold();
}

void DictationKeyAdapter::endHold() {
    controller_->endHold();
}

void DictationKeyAdapter::toggle() {
    controller_->toggle();
}

} // namespace kestrune

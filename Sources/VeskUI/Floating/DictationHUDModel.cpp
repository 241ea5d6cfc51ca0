/*
 * Keeps the dictation state in an observable and hands reads, updates and subscriptions straight
 * to it.
 */
#include "VeskUI/Floating/DictationHUDModel.hpp"

#include "Platform/Values/Observable.hpp"

namespace kestrune {

DictationHUDModel::DictationHUDModel(DictationState state)
    : state_(std::make_unique<Observable<DictationState>>(std::move(state))) {}

// Defined here because the unique_ptr needs the complete Observable type to delete it, and the
// header only declares it.
DictationHUDModel::~DictationHUDModel() = default;

const DictationState& DictationHUDModel::state() const {
    return state_->value();
}

void DictationHUDModel::update(DictationState state) {
    state_->set(std::move(state));
}

std::shared_ptr<Subscription>
DictationHUDModel::observe(std::function<void(const DictationState&)> observer) {
    return std::make_shared<Subscription>(state_->observe(std::move(observer)));
}

} // namespace kestrune

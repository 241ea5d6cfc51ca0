#pragma once

#include "VeskRules/Dictation/Dictation.hpp"

#include <functional>
#include <memory>

namespace kestrune {

template <typename T> class Observable;
class Subscription;

// The dictation state the display shows; it speaks only when the state really changes. Main thread
// only.
class DictationHUDModel {
public:
    explicit DictationHUDModel(DictationState state = {});
    ~DictationHUDModel();
    DictationHUDModel(const DictationHUDModel&) = delete;
    DictationHUDModel& operator=(const DictationHUDModel&) = delete;

    const DictationState& state() const;
    void update(DictationState state);

    // The observer is called until the subscription ends. Held through a pointer so that the views
    // that include this header do not take in the signal's.
    std::shared_ptr<Subscription> observe(std::function<void(const DictationState&)> observer);

private:
    std::unique_ptr<Observable<DictationState>> state_;
};

} // namespace kestrune

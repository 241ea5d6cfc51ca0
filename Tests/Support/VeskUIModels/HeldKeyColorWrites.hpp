#pragma once

// Services whose key-colour writes answer when the test says so, in the order they were asked.

#include "VeskUI/Services/AppServices.hpp"

#include <deque>
#include <optional>
#include <utility>

namespace kestrune {

template <class Services> class HeldKeyColorWrites final : public Services {
public:
    using Services::Services;
    template <class T> using Completion = AppServices::Completion<T>;

    struct Write {
        std::optional<KeyLightPlan> exactPlan; // none for a write of the configuration's colours
        Completion<KeyLightApplyResult> done;
    };
    std::deque<Write> writes;

    void answer(KeyLightApplyResult result) {
        auto write = std::move(writes.front());
        writes.pop_front();
        write.done(std::move(result));
    }

    void applyKeyColorsToKeyboard(Completion<KeyLightApplyResult> done) override {
        writes.push_back({std::nullopt, std::move(done)});
    }
    void applyKeyColors(const KeyLightPlan& plan, Completion<KeyLightApplyResult> done) override {
        writes.push_back({plan, std::move(done)});
    }
};

} // namespace kestrune

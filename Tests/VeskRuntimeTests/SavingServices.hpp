#pragma once

// The runtime's services as the tests need them: each save kept, the installed apps' names, the
// newest backup and the keyboard's lights and last input as the test sets them, and every
// key-colour write held until the test answers it; everything else as the defaults have it.

#include "VeskRuntime/RuntimeServices.hpp"

#include <deque>
#include <map>
#include <utility>
#include <vector>

namespace kestrune {

class SavingServices : public RuntimeServices {
public:
    struct KeyColorWrite {
        std::optional<KeyLightPlan> exactPlan; // none for a write of the configuration's colours
        KeyColorsDone done;
    };

    void save(const Configuration& configuration) override { saved.push_back(configuration); }
    std::optional<std::string> installedAppName(std::string_view bundleID) const override {
        const auto found = names.find(std::string(bundleID));
        return found == names.end() ? std::nullopt : std::optional(found->second);
    }
    std::optional<RestorableBackup> newestRestorableBackup() const override { return backup; }
    bool supportsLights() const override { return hasLights; }
    std::optional<Time> keyboardLastInputAt() const override { return lastInputAt; }
    void applyKeyColorsToKeyboard(KeyColorsDone done) override {
        keyColorWrites.push_back({std::nullopt, std::move(done)});
    }
    void applyKeyColors(const KeyLightPlan& plan, KeyColorsDone done) override {
        keyColorWrites.push_back({plan, std::move(done)});
    }

    // Answers the oldest write held.
    void answer(KeyLightApplyResult result) {
        KeyColorWrite write = std::move(keyColorWrites.front());
        keyColorWrites.pop_front();
        write.done(std::move(result));
    }

    std::vector<Configuration> saved;
    std::map<std::string, std::string> names;
    std::optional<RestorableBackup> backup;
    bool hasLights = false;
    std::optional<Time> lastInputAt;
    std::deque<KeyColorWrite> keyColorWrites;
};

} // namespace kestrune

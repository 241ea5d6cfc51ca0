#pragma once

// Whether the user has confirmed once that features writing to the keyboard's memory by
// themselves wear it. Kept in the preferences, outside the configuration; nothing ever clears it.

#include <memory>
#include <string_view>

namespace kestrune {

class FlagStore;

class WearNoticeMemory {
public:
    static constexpr std::string_view key = "dev.kestrune.lights.wearNoticeAcknowledged";

    explicit WearNoticeMemory(std::shared_ptr<FlagStore> defaults);

    bool isAcknowledged() const;
    void acknowledge();

private:
    std::shared_ptr<FlagStore> defaults_;
};

} // namespace kestrune

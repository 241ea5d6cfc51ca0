#pragma once

#include "VeskBattery/BatteryReader.hpp"
#include "VeskRules/Configuration/DeviceIdentity.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace kestrune {

// A battery reader that keeps every read open until the test answers it.
class HeldReader final : public BatteryReader {
public:
    struct Read {
        DeviceIdentity device;
        Done done;
    };

    void readBattery(const DeviceIdentity& device, Done done) const override {
        reads.push_back({device, std::move(done)});
    }

    // Answers the oldest open read.
    void answer(Result result) const {
        ASSERT_FALSE(reads.empty());
        Read read = std::move(reads.front());
        reads.erase(reads.begin());
        read.done(std::move(result));
    }

    mutable std::vector<Read> reads;
};

} // namespace kestrune

#include "VeskBattery/BatteryReader.hpp"

namespace kestrune {

std::string BatteryReadFailure::message() const {
    return std::visit([](const auto& error) { return error.message(); }, case_);
}

} // namespace kestrune

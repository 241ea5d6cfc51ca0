#pragma once

// The runtime's services as the tests need them: each save kept, everything else as the defaults
// have it.

#include "VeskRuntime/RuntimeServices.hpp"

#include <vector>

namespace kestrune {

class SavingServices : public RuntimeServices {
public:
    void save(const Configuration& configuration) override { saved.push_back(configuration); }

    std::vector<Configuration> saved;
};

} // namespace kestrune

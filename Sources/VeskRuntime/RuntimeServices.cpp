#include "VeskRuntime/RuntimeServices.hpp"

namespace kestrune {

void RuntimeServices::installImportedConfiguration(const Configuration& configuration) {
    save(configuration);
}

} // namespace kestrune

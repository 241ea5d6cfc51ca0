#pragma once

// The runtime's services as the tests need them: each save kept, the installed apps' names and the
// newest backup as the test sets them, everything else as the defaults have it.

#include "VeskRuntime/RuntimeServices.hpp"

#include <map>
#include <vector>

namespace kestrune {

class SavingServices : public RuntimeServices {
public:
    void save(const Configuration& configuration) override { saved.push_back(configuration); }
    std::optional<std::string> installedAppName(std::string_view bundleID) const override {
        const auto found = names.find(std::string(bundleID));
        return found == names.end() ? std::nullopt : std::optional(found->second);
    }
    std::optional<RestorableBackup> newestRestorableBackup() const override { return backup; }

    std::vector<Configuration> saved;
    std::map<std::string, std::string> names;
    std::optional<RestorableBackup> backup;
};

} // namespace kestrune

#pragma once

// What the running application asks of the world outside it: saving the configuration, running
// routines, the installed apps' names, the backups on disk, and the keyboard's key colours. The interface's
// services
// (`AppServices`) are the same object, so that the application and its previews keep one set of
// services each. Main loop only.

#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/Routines/Routine.hpp"
#include "VeskRuntime/AppStatus.hpp"
#include "VeskRuntime/KeyLights/KeyColorWriting.hpp"
#include "VeskRuntime/RoutineStartOutcome.hpp"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

class RuntimeServices : public KeyColorWriting {
public:
    using Time = std::chrono::system_clock::time_point;

    RuntimeServices() = default;
    ~RuntimeServices() override = default;
    RuntimeServices(const RuntimeServices&) = delete;
    RuntimeServices& operator=(const RuntimeServices&) = delete;

    // Makes the configuration the saved and active one; failures are reported by the implementation.
    virtual void save(const Configuration& configuration) = 0;
    // Makes an imported configuration that the user accepted the saved and active one, also over a
    // file that saving leaves alone (unreadable, or written by a newer version): only installing
    // an import lifts that protection, never reading or reviewing one. Default: `save`.
    virtual void installImportedConfiguration(const Configuration& configuration);
    // Default: started, running nothing.
    virtual RoutineStartOutcome runRoutine(const Routine& routine);
    // Default: nothing.
    virtual void cancelRoutine();
    // Stops or resumes giving the keys their functions. Default: nothing.
    virtual void setPaused(bool paused);
    // The installed app's display name. Default: none.
    virtual std::optional<std::string> installedAppName(std::string_view bundleID) const;
    // Default: none.
    virtual std::optional<RestorableBackup> newestRestorableBackup() const;
    // The configured keyboard carries the lighting channel. Default: false.
    virtual bool supportsLights() const;
    // When the configured keyboard last produced input. Default: none.
    virtual std::optional<Time> keyboardLastInputAt() const;
};

} // namespace kestrune

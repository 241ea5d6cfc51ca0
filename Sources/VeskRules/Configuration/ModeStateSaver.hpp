#pragma once

// Writes the knob mode state file away from the main loop. Every knob press that changes the mode
// saves the state, and a write waits on the disk (its sync alone can take a good part of a second
// on a busy one), which a knob press must never do. Writes run one at a time on the worker; a state
// handed in while an earlier one still waits takes its place, so only the newest is written. A
// write that fails costs only the remembered mode.
//
// `save` and `flush` are for one thread (the main loop); the worker may be any executor, the main
// loop's own included.

#include "Platform/Executors/Executor.hpp"
#include "VeskRules/Configuration/ConfigurationStore.hpp"
#include "VeskRules/Knob/KnobModeState.hpp"

#include <memory>

namespace kestrune {

class ModeStateSaver {
public:
    ModeStateSaver(ConfigurationStore store, Executor& worker);
    // Flushes.
    ~ModeStateSaver();
    ModeStateSaver(const ModeStateSaver&) = delete;
    ModeStateSaver& operator=(const ModeStateSaver&) = delete;

    void save(const KnobModeState& state);
    // Returns once the newest state handed in is on disk (or failed to be): the process may end.
    void flush();

private:
    struct Writes;
    std::shared_ptr<Writes> writes_;
    Executor& worker_;
};

} // namespace kestrune

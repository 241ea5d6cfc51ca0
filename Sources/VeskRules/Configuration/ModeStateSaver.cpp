#include "VeskRules/Configuration/ModeStateSaver.hpp"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

namespace kestrune {

// Shared with the work on the worker, which may outlive the saver.
struct ModeStateSaver::Writes {
    explicit Writes(ConfigurationStore store)
        : store(std::move(store)) {}

    // Writes what waits, newest first and only, until nothing does; one writer at a time.
    void writePending(std::unique_lock<std::mutex>& lock) {
        for (;;) {
            idle.wait(lock, [this] { return !writing; });
            std::optional<KnobModeState> state = std::exchange(pending, std::nullopt);
            if (!state) {
                return;
            }
            writing = true;
            lock.unlock();
            // A state file that cannot be written costs only the remembered mode.
            (void)store.saveModeState(*state);
            lock.lock();
            writing = false;
            idle.notify_all();
        }
    }

    const ConfigurationStore store;
    std::mutex mutex;
    std::condition_variable idle;
    std::optional<KnobModeState> pending;
    bool posted = false;
    bool writing = false;
};

ModeStateSaver::ModeStateSaver(ConfigurationStore store, Executor& worker)
    : writes_(std::make_shared<Writes>(std::move(store)))
    , worker_(worker) {}

ModeStateSaver::~ModeStateSaver() {
    // A destructor must not throw; a mode left unsaved costs only the remembered mode, as a failed
    // write does.
    try {
        flush();
    } catch (...) {
    }
}

void ModeStateSaver::save(const KnobModeState& state) {
    {
        std::lock_guard lock(writes_->mutex);
        writes_->pending = state;
        if (std::exchange(writes_->posted, true)) {
            return;
        }
    }
    worker_.post([writes = writes_] {
        std::unique_lock lock(writes->mutex);
        writes->posted = false;
        writes->writePending(lock);
    });
}

void ModeStateSaver::flush() {
    std::unique_lock lock(writes_->mutex);
    writes_->writePending(lock);
}

} // namespace kestrune

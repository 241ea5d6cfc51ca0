/*
 * Answers from a map at once and lets the probe correct it later by callback. A new path gets an
 * entry that reads true, then a probe; the reply changes the entry and notifies observers if the
 * value differs. Entries are never erased, so a late reply still finds its path.
 */
#include "VeskUI/Actions/PathPresence.hpp"

#include "Platform/Executors/OffMainThread.hpp"
#include "VeskUI/Actions/ActionHealth.hpp"

namespace kestrune {

PathPresence::Probe PathPresence::offMainThread(Executor& mainLoop) {
    return [&mainLoop](std::string path, std::function<void(bool)> answer) {
        OffMainThread::run(
            mainLoop, [path = std::move(path)] { return ActionHealth::existsOnDisk(path); },
            std::move(answer));
    };
}

PathPresence::PathPresence(Probe probe)
    : probe_(std::move(probe))
    , lifetime_(std::make_shared<PathPresence*>(this)) {}

bool PathPresence::exists(std::string_view path) {
    const auto found = entries_.find(path);
    if (found != entries_.end()) {
        return found->second.exists;
    }
    const std::string key(path);
    // The entry has to exist before ask, which looks it up with at and would throw otherwise.
    entries_.emplace(key, Entry{});
    ask(key);
    return true;
}

void PathPresence::recheck() {
    for (const auto& [path, entry] : entries_) {
        // A path whose answer is still due is skipped, so probes for it do not pile up.
        if (!entry.asking) {
            ask(path);
        }
    }
}

void PathPresence::ask(const std::string& path) {
    entries_.at(path).asking = true;
    probe_(path, [alive = std::weak_ptr(lifetime_), path](bool exists) {
        const auto self = alive.lock();
        if (!self) {
            return;
        }
        Entry& entry = (*self)->entries_.at(path);
        entry.asking = false;
        if (entry.exists != exists) {
            entry.exists = exists;
            (*self)->changed.notify();
        }
    });
}

} // namespace kestrune

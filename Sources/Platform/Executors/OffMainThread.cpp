#include "Platform/Executors/OffMainThread.hpp"

#include "Platform/Executors/SerialExecutor.hpp"

#include <sys/resource.h>
#include <unistd.h>

namespace kestrune {

namespace {

// The nice value of utility work: below the interface, above idle jobs.
constexpr int utilityNice = 10;

SerialExecutor& backgroundExecutor() {
    static SerialExecutor* const executor = [] {
        // Never destroyed, so that work posted during exit finds it (and is dropped once it is shut
        // down); its thread is stopped by shutDown, before static objects are destroyed.
        auto* created = new SerialExecutor();
        // On Linux the nice value of a thread id applies to that thread alone.
        created->post([] { ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), utilityNice); });
        return created;
    }();
    return *executor;
}

} // namespace

Executor& OffMainThread::background() {
    return backgroundExecutor();
}

void OffMainThread::shutDown() {
    backgroundExecutor().shutDown();
}

} // namespace kestrune

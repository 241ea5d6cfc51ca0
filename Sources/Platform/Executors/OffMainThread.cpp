#include "Platform/Executors/OffMainThread.hpp"

#include "Platform/Executors/SerialExecutor.hpp"

#include <chrono>
#include <sys/resource.h>
#include <unistd.h>

namespace kestrune {

namespace {

// The nice value of utility work: below the interface, above idle jobs.
constexpr int utilityNice = 10;

// Its work comes in bursts (a list of apps read, the desktop asked something) with long pauses
// between, when its thread would only wait: it ends a while after the last piece.
constexpr std::chrono::seconds backgroundThreadLinger{2};

SerialExecutor& backgroundExecutor() {
    // Never destroyed, so that work posted during exit finds it (and is dropped once it is shut
    // down); its thread is stopped by shutDown, before static objects are destroyed.
    static SerialExecutor* const executor = new SerialExecutor(
        {.endsAfterIdle = backgroundThreadLinger,
         // On Linux the nice value of a thread id applies to that thread alone.
         .setUp = [] { ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), utilityNice); }});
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

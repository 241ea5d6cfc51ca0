#include "Platform/OffMainThread.hpp"

#include "Platform/SerialExecutor.hpp"

#include <sys/resource.h>
#include <unistd.h>

namespace kestrune {

namespace {

// The nice value of utility work: below the interface, above idle jobs.
constexpr int utilityNice = 10;

} // namespace

Executor& OffMainThread::background() {
    static SerialExecutor* const executor = [] {
        // Never destroyed: work posted during exit must not find its executor gone.
        auto* created = new SerialExecutor();
        // On Linux the nice value of a thread id applies to that thread alone.
        created->post([] { ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), utilityNice); });
        return created;
    }();
    return *executor;
}

} // namespace kestrune

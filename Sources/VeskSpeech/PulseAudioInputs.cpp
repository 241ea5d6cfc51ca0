/*
 * Asks a pulse server once for its default input and its list of inputs, on a private main loop
 * that the calling thread drives. When the connection is ready, `onStateChange` sends both
 * requests, and their callbacks fill the `Query` on the caller's stack. The call blocks until both
 * have answered, something failed or the time is up.
 */
#include "VeskSpeech/PulseAudioInputs.hpp"

#include <memory>
#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>

namespace kestrune {
namespace {

struct Query {
    AudioInputs found;
    int pendingAnswers = 2; // the server's defaults and its list of inputs
    bool failed = false;

    bool isDone() const { return failed || pendingAnswers == 0; }
};

void onServerInfo(pa_context*, const pa_server_info* info, void* userdata) {
    auto& query = *static_cast<Query*>(userdata);
    if (info != nullptr && info->default_source_name != nullptr) {
        query.found.defaultInput = info->default_source_name;
    }
    // Counted down for a null `info` too, so that the wait ends, just without a default input.
    --query.pendingAnswers;
}

// Called once for each input and once more to close the list, with `isLast` positive at the end
// and negative on an error. Three inputs make four calls, and only the fourth counts as the
// answer.
void onSourceInfo(pa_context*, const pa_source_info* info, int isLast, void* userdata) {
    auto& query = *static_cast<Query*>(userdata);
    if (isLast != 0) {
        query.failed = query.failed || isLast < 0;
        --query.pendingAnswers;
        return;
    }
    if (info != nullptr && info->name != nullptr) {
        // The flag is true for a monitor, a source that carries what an output plays.
        query.found.inputs.push_back({info->name, info->monitor_of_sink != PA_INVALID_INDEX});
    }
}

void onStateChange(pa_context* context, void* userdata) {
    auto& query = *static_cast<Query*>(userdata);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        for (pa_operation* operation : {pa_context_get_server_info(context, onServerInfo, &query),
                                        pa_context_get_source_info_list(context, onSourceInfo, &query)}) {
            if (operation == nullptr) {
                query.failed = true;
            } else {
                // Gives up only our reference; the request goes on and its callback still runs.
                pa_operation_unref(operation);
            }
        }
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        query.failed = true;
        break;
    default:
        break;
    }
}

struct MainloopDeleter {
    void operator()(pa_mainloop* loop) const { pa_mainloop_free(loop); }
};

struct ContextDeleter {
    void operator()(pa_context* context) const {
        // Must come first: disconnecting changes the state, and `query`, declared after the
        // context, is already destroyed when this runs. The callback would write into it.
        pa_context_set_state_callback(context, nullptr, nullptr);
        pa_context_disconnect(context);
        pa_context_unref(context);
    }
};

} // namespace

std::expected<AudioInputs, AudioCaptureError> listPulseAudioInputs(const std::optional<std::string>& server,
                                                                   std::chrono::milliseconds timeout) {
    // Declared before the context, so that it is freed after it; the context works on this loop's
    // API.
    const std::unique_ptr<pa_mainloop, MainloopDeleter> loop(pa_mainloop_new());
    if (!loop) {
        return std::unexpected(AudioCaptureError::failed);
    }
    const std::unique_ptr<pa_context, ContextDeleter> context(
        pa_context_new(pa_mainloop_get_api(loop.get()), "Kestrune"));
    if (!context) {
        return std::unexpected(AudioCaptureError::failed);
    }
    Query query;
    pa_context_set_state_callback(context.get(), onStateChange, &query);
    // Never start a server of our own: asking which inputs exist must not change that.
    if (pa_context_connect(context.get(), server ? server->c_str() : nullptr, PA_CONTEXT_NOAUTOSPAWN,
                           nullptr) < 0) {
        return std::unexpected(AudioCaptureError::noServer);
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!query.isDone()) {
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
            deadline - std::chrono::steady_clock::now());
        // The time left is worked out anew each round, so that a stream of events can't extend the
        // deadline: of 1,500,000 µs, a first round of 200 ms leaves 1,300,000. The check for zero
        // or less also keeps a negative timeout, which would mean waiting without limit, from the
        // loop.
        if (left.count() <= 0 || pa_mainloop_prepare(loop.get(), static_cast<int>(left.count())) < 0 ||
            pa_mainloop_poll(loop.get()) < 0 || pa_mainloop_dispatch(loop.get()) < 0) {
            return std::unexpected(AudioCaptureError::noServer);
        }
    }
    if (query.failed) {
        return std::unexpected(AudioCaptureError::noServer);
    }
    return query.found;
}

} // namespace kestrune

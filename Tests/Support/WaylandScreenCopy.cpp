/*
 * Takes one picture of one output and returns it as opaque 32-bit pixels. The listeners share one
 * Copy as their data pointer: callbacks bind globals and note what the compositor said, and
 * copyScreen() decides what follows. Events are dispatched inside round trips on the calling
 * thread. The steps must keep their order: globals, frame, buffer offers, a matching buffer, ready
 * or failed, and only then the pixels.
 */
#include "WaylandScreenCopy.hpp"

#include "Platform/Wayland/ShmBuffer.hpp"
#include "wlr-screencopy-unstable-v1-client-protocol.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <wayland-client.h>

namespace kestrune::test {

namespace {

// Lives on the stack of copyScreen() while listeners hold a raw pointer to it, so the proxies must
// be gone before that call returns. A global that was not announced stays null.
struct Copy {
    std::size_t wanted = 0;
    std::size_t outputsSeen = 0;
    wl_shm* shm = nullptr;
    wl_output* output = nullptr;
    zwlr_screencopy_manager_v1* manager = nullptr;
    std::uint32_t managerVersion = 0;

    struct Offer {
        std::uint32_t format = 0;
        int width = 0;
        int height = 0;
        int stride = 0;
    };
    std::optional<Offer> offer;
    bool offersDone = false;
    bool invertedRows = false;
    bool ready = false;
    bool failed = false;
};

void onGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t version) {
    auto* copy = static_cast<Copy*>(data);
    // The output counter moves only for outputs, because && stops at the name test. With `wanted`
    // = 1, the first output compares 0 with 1 and is passed over; the second compares 1 with 1 and
    // is bound.
    if (std::strcmp(interface, wl_shm_interface.name) == 0 && !copy->shm) {
        copy->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    } else if (std::strcmp(interface, wl_output_interface.name) == 0 && copy->outputsSeen++ == copy->wanted) {
        copy->output = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 1));
    } else if (std::strcmp(interface, zwlr_screencopy_manager_v1_interface.name) == 0 && !copy->manager) {
        // frameListener handles the events up to version 3, so a newer manager is bound at 3. One
        // that announces 1 is bound at 1 and sends no buffer_done.
        copy->managerVersion = std::min(version, 3U);
        copy->manager = static_cast<zwlr_screencopy_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_screencopy_manager_v1_interface, copy->managerVersion));
    }
}

void onGlobalRemove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener registryListener = {.global = onGlobal, .global_remove = onGlobalRemove};

void onBuffer(void* data, zwlr_screencopy_frame_v1*, std::uint32_t format, std::uint32_t width,
              std::uint32_t height, std::uint32_t stride) {
    auto* copy = static_cast<Copy*>(data);
    const bool fourBytes = format == WL_SHM_FORMAT_ARGB8888 || format == WL_SHM_FORMAT_XRGB8888;
    // Offers after the first fitting one are ignored. Four bytes a pixel are needed because the
    // copy loop reads each pixel as one 32-bit value.
    if (!copy->offer && fourBytes) {
        copy->offer =
            Copy::Offer{format, static_cast<int>(width), static_cast<int>(height), static_cast<int>(stride)};
    }
    // Before version 3 the one shared-memory kind is all that is told.
    copy->offersDone = copy->offersDone || copy->managerVersion < 3;
}

void onFlags(void* data, zwlr_screencopy_frame_v1*, std::uint32_t flags) {
    static_cast<Copy*>(data)->invertedRows = (flags & ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT) != 0;
}

void onReady(void* data, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t) {
    static_cast<Copy*>(data)->ready = true;
}

void onFailed(void* data, zwlr_screencopy_frame_v1*) {
    static_cast<Copy*>(data)->failed = true;
}

void onDamage(void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}

void onDmabuf(void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t) {}

void onBufferDone(void* data, zwlr_screencopy_frame_v1*) {
    static_cast<Copy*>(data)->offersDone = true;
}

const zwlr_screencopy_frame_v1_listener frameListener = {
    .buffer = onBuffer,
    .flags = onFlags,
    .ready = onReady,
    .failed = onFailed,
    .damage = onDamage,
    .linux_dmabuf = onDmabuf,
    .buffer_done = onBufferDone,
};

// Round trips until `done` holds, the connection fails or a few seconds pass.
bool awaitDone(wl_display* display, const auto& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tested first, so an event that came in during an earlier round trip ends
    // the wait at once. The round trip runs the handlers that change Copy, which is how `done` can
    // turn true.
    while (!done()) {
        if (wl_display_roundtrip(display) < 0 || std::chrono::steady_clock::now() > deadline) {
            return false;
        }
    }
    return true;
}

} // namespace

std::expected<ScreenPixels, std::string> copyScreen(const std::string& display, std::size_t output) {
    wl_display* connection = wl_display_connect(display.c_str());
    if (!connection) {
        return std::unexpected("no Wayland compositor at " + display);
    }
    Copy copy;
    copy.wanted = output;
    wl_registry* registry = wl_display_get_registry(connection);
    wl_registry_add_listener(registry, &registryListener, &copy);
    wl_display_roundtrip(connection);
    // Stands when shared memory, the screen-copy manager or the wanted output is missing, so an
    // `output` beyond the last one ends here too.
    std::expected<ScreenPixels, std::string> result =
        std::unexpected(std::string("the compositor offers no screen copies"));
    if (copy.shm && copy.output && copy.manager) {
        // The 0 leaves the mouse pointer out of the picture.
        zwlr_screencopy_frame_v1* frame =
            zwlr_screencopy_manager_v1_capture_output(copy.manager, 0, copy.output);
        zwlr_screencopy_frame_v1_add_listener(frame, &frameListener, &copy);
        std::unique_ptr<ShmBuffer> buffer;
        if (!awaitDone(connection, [&] { return copy.offersDone || copy.failed; }) || !copy.offer ||
            copy.failed) {
            result = std::unexpected(std::string("the compositor told no buffer to copy into"));
        } else if (copy.offer->stride != copy.offer->width * 4) {
            // Rows are read back `width` pixels apart, so padding would shift each row after the
            // first: a width of 100 needs a stride of exactly 400.
            result = std::unexpected(std::string("the compositor's rows are padded"));
        } else if (auto made =
                       ShmBuffer::create(copy.shm, copy.offer->width, copy.offer->height, copy.offer->format);
                   !made) {
            result = std::unexpected(made.error());
        } else {
            buffer = std::move(*made);
            zwlr_screencopy_frame_v1_copy(frame, buffer->buffer());
            if (!awaitDone(connection, [&] { return copy.ready || copy.failed; }) || copy.failed) {
                result = std::unexpected(std::string("the compositor made no copy"));
            } else {
                ScreenPixels pixels{copy.offer->width, copy.offer->height, {}};
                pixels.pixels.reserve(buffer->pixels().size());
                for (int row = 0; row < pixels.height; ++row) {
                    // With inverted rows the buffer's last row is the top of the picture: at
                    // height 3, rows 0, 1, 2 are read from 2, 1, 0.
                    const int from = copy.invertedRows ? pixels.height - 1 - row : row;
                    const auto line = buffer->pixels().subspan(static_cast<std::size_t>(from) * pixels.width,
                                                               static_cast<std::size_t>(pixels.width));
                    for (const std::uint32_t pixel : line) {
                        // XRGB gives the top byte no meaning, so it is forced to opaque:
                        // 0x00336699 becomes 0xFF336699.
                        pixels.pixels.push_back(pixel | 0xFF000000U);
                    }
                }
                result = std::move(pixels);
            }
        }
        buffer.reset();
        zwlr_screencopy_frame_v1_destroy(frame);
    }
    if (copy.manager) {
        zwlr_screencopy_manager_v1_destroy(copy.manager);
    }
    if (copy.output) {
        wl_output_destroy(copy.output);
    }
    if (copy.shm) {
        wl_shm_destroy(copy.shm);
    }
    wl_registry_destroy(registry);
    // Last, because the destroy calls above still go through the connection.
    wl_display_disconnect(connection);
    return result;
}

} // namespace kestrune::test

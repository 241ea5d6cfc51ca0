/*
 * Shows one picture above the windows through a Wayland layer surface. `show` connects on first
 * use, takes the waiting events, places the frame, maps a surface when none is usable and draws;
 * `setOpacity` redraws the kept picture, and `hide` drops the surface but keeps the connection.
 * The listener callbacks write what the compositor tells into `State`, which the methods consult
 * after dispatching. When `show` finds the connection failed while reading or drawing, it throws
 * the `State` away, so a later call connects afresh.
 */
#include "Platform/Wayland/LayerShellSurface.hpp"

#include "Platform/Logging/Log.hpp"
#include "Platform/Overlay/OverlayFade.hpp"
#include "Platform/Wayland/LayerPlacement.hpp"
#include "Platform/Wayland/ShmBuffer.hpp"
#include "Platform/Wayland/WaylandConnection.hpp"
#include "viewporter-client-protocol.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <poll.h>
#include <spdlog/spdlog.h>
#include <utility>
#include <vector>
#include <wayland-client.h>

namespace kestrune {

namespace {

// The newest versions whose requests and events we use: wl_surface's damage in buffer pixels
// comes with 4; wl_output's scale with 2.
constexpr std::uint32_t compositorVersion = 4;
// Below 4, the version that brings wl_output's name and description events, so those two never
// arrive.
constexpr std::uint32_t outputVersion = 3;
constexpr std::uint32_t layerShellVersion = 4;
constexpr std::uint32_t outputManagerVersion = 3;
constexpr const char* layerNamespace = "kestrune-heads-up";
// Pictures in flight before one is waited for: the one shown, one on its way, one being drawn.
constexpr std::size_t bufferBudget = 3;

} // namespace

// What lives as long as one connection: the bound globals, the outputs, the buffers and the shown
// surface. Its address is given to the listeners as their data, so it must not move or be copied.
struct LayerShellSurface::State {
    // An output as the compositor tells it: its logical rectangle where xdg-output gives one, else
    // its position and its current mode's size over its scale.
    struct Output {
        // The registry's number for this global, by which its removal is announced.
        std::uint32_t name = 0;
        wl_output* proxy = nullptr;
        zxdg_output_v1* logical = nullptr;
        int x = 0;
        int y = 0;
        int modeWidth = 0;
        int modeHeight = 0;
        int scale = 1;
        // The output is turned by a quarter, so the mode's width and height swap.
        bool sideways = false;
        // Set by the first position or size event, so it may briefly hold only one of the two.
        std::optional<Rect> logicalRect;

        // A logical rectangle counts only once both sides are positive, as its position may come
        // before its size. Otherwise a 3840 by 2160 mode at scale 2 gives 1920 by 1080, or 1080 by
        // 1920 when sideways.
        Rect rect() const {
            if (logicalRect && logicalRect->width > 0 && logicalRect->height > 0) {
                return *logicalRect;
            }
            const int by = std::max(1, scale);
            const double width = static_cast<double>(sideways ? modeHeight : modeWidth) / by;
            const double height = static_cast<double>(sideways ? modeWidth : modeHeight) / by;
            return {static_cast<double>(x), static_cast<double>(y), width, height};
        }
    };

    explicit State(WaylandConnection connected)
        : connection(std::move(connected)) {}

    // Objects go before the globals they were made from. `connection` is the first member and so
    // is destroyed after all this, which keeps the display alive for each destroy request.
    ~State() {
        unmap();
        buffers.clear();
        for (const auto& output : outputs) {
            forget(*output);
        }
        if (viewporter) {
            wp_viewporter_destroy(viewporter);
        }
        if (outputManager) {
            zxdg_output_manager_v1_destroy(outputManager);
        }
        if (layerShell) {
            zwlr_layer_shell_v1_destroy(layerShell);
        }
        if (shm) {
            wl_shm_destroy(shm);
        }
        if (compositor) {
            wl_compositor_destroy(compositor);
        }
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    void describe(Output& output);
    // The xdg-output goes before the wl_output it describes. The pointers are left as they are, so
    // the caller must drop the `Output` afterwards.
    static void forget(Output& output) {
        if (output.logical) {
            zxdg_output_v1_destroy(output.logical);
        }
        wl_output_destroy(output.proxy);
    }

    // The compositor's events so far, without waiting for more; false once it closed the connection.
    bool readEvents() {
        wl_display* display = connection.display();
        // Preparing fails while events are still queued; they are dispatched until the queue is
        // empty, and only then may the socket be read.
        while (wl_display_prepare_read(display) != 0) {
            if (wl_display_dispatch_pending(display) < 0) {
                return false;
            }
        }
        // Sends our own waiting requests, which could otherwise sit in the client's buffer.
        wl_display_flush(display);
        pollfd descriptor{wl_display_get_fd(display), POLLIN, 0};
        // A timeout of 0 only asks whether something is there. The prepared read must end in
        // either a read or a cancel, hence the two branches.
        if (::poll(&descriptor, 1, 0) > 0 && (descriptor.revents & POLLIN) != 0) {
            if (wl_display_read_events(display) < 0) {
                return false;
            }
        } else {
            wl_display_cancel_read(display);
        }
        // Reading only queues the events; this call runs their callbacks.
        return wl_display_dispatch_pending(display) >= 0 && wl_display_get_error(display) == 0;
    }

    // Fails too when the display carries an error although the connection's own call succeeded.
    bool roundtrip() const {
        return connection.roundtrip().has_value() && wl_display_get_error(connection.display()) == 0;
    }

    // Makes the layer surface and waits for its first configure; false with the reason when the
    // compositor refuses or closes it.
    std::expected<void, std::string> map(const LayerPlacement& at, wl_output* on);
    // The viewport and the layer role go before the surface they extend. Does nothing harmful when
    // nothing is mapped, and clears both flags so that the next `map` does not see an old
    // configure or closing. The buffers stay for reuse.
    void unmap() {
        if (viewport) {
            wp_viewport_destroy(viewport);
            viewport = nullptr;
        }
        if (layer) {
            zwlr_layer_surface_v1_destroy(layer);
            layer = nullptr;
        }
        if (surface) {
            wl_surface_destroy(surface);
            surface = nullptr;
        }
        output = nullptr;
        configured = false;
        closed = false;
    }
    // Needs a layer. Size and margins are pending until the surface's next commit, made by `map`
    // or `draw`. The margins run top, right, bottom, left; right and bottom stay 0, as the surface
    // is not anchored there.
    void place(const LayerPlacement& at) {
        zwlr_layer_surface_v1_set_size(layer, static_cast<std::uint32_t>(at.width),
                                       static_cast<std::uint32_t>(at.height));
        zwlr_layer_surface_v1_set_margin(layer, at.top, 0, 0, at.left);
        placement = at;
    }

    // A buffer of the picture's size that the compositor is not reading; none when memory fails.
    ShmBuffer* freeBuffer(int width, int height);
    // Shows `image` at `alpha`; false once the connection failed.
    bool draw(double alpha);

    WaylandConnection connection;
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    zwlr_layer_shell_v1* layerShell = nullptr;
    zxdg_output_manager_v1* outputManager = nullptr;
    wp_viewporter* viewporter = nullptr;
    // Held by pointer: listeners keep the address of each `Output`, which must survive the vector
    // growing or shrinking.
    std::vector<std::unique_ptr<Output>> outputs;
    std::vector<std::unique_ptr<ShmBuffer>> buffers;

    // The shown surface; none while hidden.
    wl_surface* surface = nullptr;
    zwlr_layer_surface_v1* layer = nullptr;
    wp_viewport* viewport = nullptr;
    // The output the layer was asked for, null when the compositor chose; `show` compares it to
    // decide whether to map anew.
    wl_output* output = nullptr;
    LayerPlacement placement;
    // No buffer may be attached before the first configure is acknowledged, so `map` insists on
    // this.
    bool configured = false;
    bool closed = false;
    // Kept so that `setOpacity` can draw again without the caller's picture.
    OverlayImage image;
};

namespace {

using SurfaceState = LayerShellSurface::State;
using SurfaceOutput = SurfaceState::Output;

// The odd transforms (1, 3, 5, 7) are the quarter turns, mirrored or not; the even ones keep width
// and height in place.
void onGeometry(void* data, wl_output*, std::int32_t x, std::int32_t y, std::int32_t, std::int32_t,
                std::int32_t, const char*, const char*, std::int32_t transform) {
    auto* output = static_cast<SurfaceOutput*>(data);
    output->x = x;
    output->y = y;
    output->sideways = (transform & 1) != 0;
}

// An output may announce modes it is not using; those are passed over.
void onMode(void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height,
            std::int32_t) {
    if ((flags & WL_OUTPUT_MODE_CURRENT) != 0) {
        auto* output = static_cast<SurfaceOutput*>(data);
        output->modeWidth = width;
        output->modeHeight = height;
    }
}

// Nothing waits for a batch to end: `rect` works from whatever has arrived when `show` asks.
void onOutputDone(void*, wl_output*) {}

void onScale(void* data, wl_output*, std::int32_t factor) {
    static_cast<SurfaceOutput*>(data)->scale = factor;
}

// Does nothing, but must exist: libwayland aborts when an event meets a null listener entry.
void onOutputText(void*, wl_output*, const char*) {}

const wl_output_listener outputListener = {
    .geometry = onGeometry,
    .mode = onMode,
    .done = onOutputDone,
    .scale = onScale,
    .name = onOutputText,
    .description = onOutputText,
};

// Position and size come as separate events, so each handler keeps the half the other one set.
void onLogicalPosition(void* data, zxdg_output_v1*, std::int32_t x, std::int32_t y) {
    auto* output = static_cast<SurfaceOutput*>(data);
    Rect rect = output->logicalRect.value_or(Rect{});
    rect.x = x;
    rect.y = y;
    output->logicalRect = rect;
}

void onLogicalSize(void* data, zxdg_output_v1*, std::int32_t width, std::int32_t height) {
    auto* output = static_cast<SurfaceOutput*>(data);
    Rect rect = output->logicalRect.value_or(Rect{});
    rect.width = width;
    rect.height = height;
    output->logicalRect = rect;
}

void onLogicalDone(void*, zxdg_output_v1*) {}

void onLogicalText(void*, zxdg_output_v1*, const char*) {}

const zxdg_output_v1_listener logicalListener = {
    .logical_position = onLogicalPosition,
    .logical_size = onLogicalSize,
    .done = onLogicalDone,
    .name = onLogicalText,
    .description = onLogicalText,
};

void onConfigure(void* data, zwlr_layer_surface_v1* layer, std::uint32_t serial, std::uint32_t,
                 std::uint32_t) {
    // Our size is the one asked for: the compositor's only says what it allows.
    zwlr_layer_surface_v1_ack_configure(layer, serial);
    static_cast<SurfaceState*>(data)->configured = true;
}

// Only noted here. The next `show` unmaps and maps again, and `setOpacity` draws nothing
// meanwhile.
void onClosed(void* data, zwlr_layer_surface_v1*) {
    static_cast<SurfaceState*>(data)->closed = true;
}

const zwlr_layer_surface_v1_listener layerListener = {
    .configure = onConfigure,
    .closed = onClosed,
};

// Asking for more than the compositor offers is a protocol error, so the lower version wins: 6
// offered and 4 known binds 4, 3 offered binds 3.
template <typename Proxy>
Proxy* bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface, std::uint32_t offered,
            std::uint32_t newest) {
    return static_cast<Proxy*>(wl_registry_bind(registry, name, &interface, std::min(offered, newest)));
}

// Runs for the globals present at the start and for those that appear later, such as an output
// plugged in. Of each single global the first is kept, while every output is added; other
// interfaces are ignored.
void onSurfaceGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                     std::uint32_t version) {
    auto* state = static_cast<SurfaceState*>(data);
    const auto is = [interface](const wl_interface& known) {
        return std::strcmp(interface, known.name) == 0;
    };
    if (is(wl_compositor_interface) && !state->compositor) {
        state->compositor =
            bind<wl_compositor>(registry, name, wl_compositor_interface, version, compositorVersion);
    } else if (is(wl_shm_interface) && !state->shm) {
        state->shm = bind<wl_shm>(registry, name, wl_shm_interface, version, 1);
    } else if (is(zwlr_layer_shell_v1_interface) && !state->layerShell) {
        state->layerShell = bind<zwlr_layer_shell_v1>(registry, name, zwlr_layer_shell_v1_interface, version,
                                                      layerShellVersion);
    } else if (is(wp_viewporter_interface) && !state->viewporter) {
        state->viewporter = bind<wp_viewporter>(registry, name, wp_viewporter_interface, version, 1);
    } else if (is(zxdg_output_manager_v1_interface) && !state->outputManager) {
        state->outputManager = bind<zxdg_output_manager_v1>(registry, name, zxdg_output_manager_v1_interface,
                                                            version, outputManagerVersion);
        // Globals come in no promised order. Outputs announced before this manager get their
        // xdg-output now; later ones get it on arrival.
        for (const auto& output : state->outputs) {
            state->describe(*output);
        }
    } else if (is(wl_output_interface)) {
        auto output = std::make_unique<SurfaceOutput>();
        output->name = name;
        output->proxy = bind<wl_output>(registry, name, wl_output_interface, version, outputVersion);
        // The listener's data is the heap object itself, so moving the pointer into the vector
        // below leaves it valid.
        wl_output_add_listener(output->proxy, &outputListener, output.get());
        state->describe(*output);
        state->outputs.push_back(std::move(output));
    }
}

// Removals of any kind of global arrive here; a number that is no output's finds nothing.
void onSurfaceGlobalRemove(void* data, wl_registry*, std::uint32_t name) {
    auto* state = static_cast<SurfaceState*>(data);
    const auto gone =
        std::ranges::find(state->outputs, name, [](const auto& output) { return output->name; });
    if (gone != state->outputs.end()) {
        SurfaceState::forget(**gone);
        state->outputs.erase(gone);
    }
}

const wl_registry_listener surfaceRegistryListener = {
    .global = onSurfaceGlobal,
    .global_remove = onSurfaceGlobalRemove,
};

} // namespace

// Does nothing without a manager or when already done, so it may be called whichever of the two
// came first.
void SurfaceState::describe(SurfaceOutput& described) {
    if (outputManager && !described.logical) {
        described.logical = zxdg_output_manager_v1_get_xdg_output(outputManager, described.proxy);
        zxdg_output_v1_add_listener(described.logical, &logicalListener, &described);
    }
}

// Expects nothing to be mapped. A null `on` leaves the choice of output to the compositor. The
// role and its settings come before the first commit, so that the first configure already answers
// to them.
std::expected<void, std::string> SurfaceState::map(const LayerPlacement& at, wl_output* on) {
    surface = wl_compositor_create_surface(compositor);
    // Clicks go through to what lies below.
    wl_region* nothing = wl_compositor_create_region(compositor);
    // An empty region, as a surface without one takes input everywhere. The request copies it, so
    // it can be destroyed at once.
    wl_surface_set_input_region(surface, nothing);
    wl_region_destroy(nothing);
    layer = zwlr_layer_shell_v1_get_layer_surface(layerShell, surface, on, ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY,
                                                  layerNamespace);
    zwlr_layer_surface_v1_add_listener(layer, &layerListener, this);
    zwlr_layer_surface_v1_set_anchor(layer,
                                     ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT);
    // Placed from the output's own corner, whatever room the desktop's panels keep for themselves:
    // the frame was worked out against them already.
    zwlr_layer_surface_v1_set_exclusive_zone(layer, -1);
    zwlr_layer_surface_v1_set_keyboard_interactivity(layer,
                                                     ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
    place(at);
    if (viewporter) {
        viewport = wp_viewporter_get_viewport(viewporter, surface);
    }
    output = on;
    // The first commit carries no buffer: it asks for the first configure.
    wl_surface_commit(surface);
    // The configure, or the closing, that answers the commit is taken during this wait.
    if (!roundtrip()) {
        return std::unexpected(std::string("the Wayland compositor closed the connection"));
    }
    if (closed || !configured) {
        unmap();
        return std::unexpected(
            std::string("the Wayland compositor closed the heads-up display's layer surface"));
    }
    return {};
}

// Reuses an idle buffer, else waits once if the budget is used up, else makes another. With two
// busy a third is made at once; with three busy the compositor is first given a roundtrip to
// release one. If none comes free, a further one is still made.
ShmBuffer* SurfaceState::freeBuffer(int width, int height) {
    const auto findFree = [&]() -> ShmBuffer* {
        // Pictures of another size, and those beyond the budget, go once the compositor let them go.
        std::erase_if(buffers, [&](const auto& buffer) {
            return !buffer->isBusy() && (buffer->width() != width || buffer->height() != height);
        });
        // The idle buffers left all have the wanted size, so being idle is enough. Busy ones of
        // another size remain until a later call.
        for (const auto& buffer : buffers) {
            if (!buffer->isBusy()) {
                return buffer.get();
            }
        }
        return nullptr;
    };
    ShmBuffer* found = findFree();
    if (!found && buffers.size() >= bufferBudget && roundtrip()) {
        found = findFree();
    }
    if (found) {
        return found;
    }
    auto made = ShmBuffer::create(shm, width, height);
    if (!made) {
        return nullptr;
    }
    buffers.push_back(std::move(*made));
    return buffers.back().get();
}

// Needs a mapped, configured surface, with `image` and `placement` already set.
bool SurfaceState::draw(double alpha) {
    ShmBuffer* buffer = freeBuffer(image.width, image.height);
    if (!buffer) {
        // Out of memory for pictures: what shows stays.
        return true;
    }
    drawFaded(image, alpha, buffer->pixels());
    wl_surface_attach(surface, buffer->buffer(), 0, 0);
    // Damage is counted in buffer pixels, so it takes the picture's size and not the placement's.
    wl_surface_damage_buffer(surface, 0, 0, image.width, image.height);
    // The viewport fits the picture to the logical size whatever its scale: 600 pixels at 1.5 show
    // as 400. Without it only a whole scale can be told, so 1.5 is sent as 2.
    if (viewport) {
        wp_viewport_set_destination(viewport, placement.width, placement.height);
    } else {
        wl_surface_set_buffer_scale(surface, std::max(1, static_cast<int>(std::lround(image.scale))));
    }
    wl_surface_commit(surface);
    // From the commit on the compositor may read these pixels, so `freeBuffer` must not hand them
    // out until they are released.
    buffer->markBusy();
    wl_display_flush(connection.display());
    return wl_display_get_error(connection.display()) == 0;
}

LayerShellSurface::LayerShellSurface(std::string display)
    : display_(std::move(display)) {}

// Defaulted here, where `State` is complete, as destroying `state_` requires.
LayerShellSurface::~LayerShellSurface() = default;

// Logs before the move, which may leave `why` empty. Returns false so that a caller can refuse in
// one statement.
bool LayerShellSurface::refuse(std::string why) {
    logger(LogCategory::desktop).warn("the heads-up display cannot float above the windows: {}", why);
    refusal_ = std::move(why);
    return false;
}

bool LayerShellSurface::show(const OverlayImage& image, const Rect& frame) {
    // The cast makes the product a `std::size_t`, so large sides are not multiplied as int.
    if (image.isEmpty() || image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
        return refuse("the heads-up display's picture is empty or short of pixels");
    }
    // Everything is built in a local first: a refusal on the way leaves `state_` empty, and the
    // next `show` tries again from the start.
    if (!state_) {
        auto connection = WaylandConnection::open(display_);
        if (!connection) {
            return refuse(connection.error());
        }
        auto opened = std::make_unique<SurfaceState>(std::move(*connection));
        // The listener keeps this address, which stays the same when the pointer is moved into
        // `state_`.
        opened->connection.listenToGlobals(surfaceRegistryListener, opened.get());
        // The globals, then what the outputs tell of themselves.
        if (!opened->roundtrip() || !opened->roundtrip()) {
            return refuse("the Wayland compositor closed the connection");
        }
        if (!opened->compositor || !opened->shm) {
            return refuse("the Wayland compositor offers no surfaces in shared memory");
        }
        if (!opened->layerShell) {
            return refuse("the Wayland compositor offers no layer surfaces (no zwlr_layer_shell_v1)");
        }
        state_ = std::move(opened);
    }
    SurfaceState& state = *state_;
    // Brings in changed outputs, closings and buffer releases before anything below relies on
    // them.
    if (!state.readEvents()) {
        state_.reset();
        return refuse("the Wayland compositor closed the connection");
    }
    // In the order of `state.outputs`, so that the index in the placement fits both lists.
    std::vector<Rect> outputs;
    for (const auto& output : state.outputs) {
        outputs.push_back(output->rect());
    }
    const LayerPlacement placement = placeLayerSurface(outputs, frame);
    wl_output* on = placement.output ? state.outputs[*placement.output]->proxy : nullptr;
    // A layer surface stays on the output it was made for.
    if (state.layer && (state.closed || on != state.output)) {
        state.unmap();
    }
    if (!state.layer) {
        if (auto mapped = state.map(placement, on); !mapped) {
            return refuse(mapped.error());
        }
    } else if (placement != state.placement) {
        // Reaches the screen together with the picture, in the commit `draw` makes.
        state.place(placement);
    }
    // Stored first, as `draw` takes the picture from the state.
    state.image = image;
    if (!state.draw(alpha_)) {
        state_.reset();
        return refuse("the Wayland compositor closed the connection");
    }
    return true;
}

// The opacity is kept even while nothing is shown, so the next `show` starts with it. A failed
// draw is not reported here; the next `show` meets the broken connection when it reads events.
void LayerShellSurface::setOpacity(double alpha) {
    alpha_ = std::clamp(alpha, 0.0, 1.0);
    if (state_ && state_->layer && !state_->closed && state_->readEvents()) {
        state_->draw(alpha_);
    }
}

// The destroy requests are only queued until the flush sends them. The connection, globals and
// buffers stay, so showing again needs no new connection.
void LayerShellSurface::hide() {
    if (state_) {
        state_->unmap();
        wl_display_flush(state_->connection.display());
    }
}

} // namespace kestrune

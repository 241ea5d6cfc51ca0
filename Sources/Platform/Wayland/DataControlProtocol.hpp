#pragma once

// The data-control protocols a compositor may offer clipboard tools: the staging
// ext-data-control-v1 (KWin 6.7's only one) and the wlroots protocol it grew from (sway's, and
// KWin's before). Their four interfaces have the same requests and events in the same order, so
// one client speaks either through the proxies of whichever it bound: this names each protocol's
// interfaces and sends the requests and takes the events in their common shape.

#include <cstdint>
#include <span>
#include <string_view>

struct wl_interface;
struct wl_proxy;
struct wl_registry;
struct wl_seat;

namespace kestrune {

struct DataControlProtocol {
    // The events of the device, the source and the offer; the proxies are of the bound protocol.
    struct DeviceListener {
        void (*dataOffer)(void* data, wl_proxy* device, wl_proxy* offer);
        void (*selection)(void* data, wl_proxy* device, wl_proxy* offer);
        void (*finished)(void* data, wl_proxy* device);
        void (*primarySelection)(void* data, wl_proxy* device, wl_proxy* offer);
    };
    struct SourceListener {
        void (*send)(void* data, wl_proxy* source, const char* type, std::int32_t fd);
        void (*cancelled)(void* data, wl_proxy* source);
    };
    struct OfferListener {
        void (*offer)(void* data, wl_proxy* offer, const char* type);
    };

    // Those we speak, the one to prefer first.
    static std::span<const DataControlProtocol> known();

    // The manager's global interface, as the registry names it.
    std::string_view name() const;
    // The manager bound in the newest version that both the compositor and we speak.
    wl_proxy* bind(wl_registry* registry, std::uint32_t global, std::uint32_t offered) const;
    bool sharesPrimarySelection(wl_proxy* manager) const;

    wl_proxy* getDevice(wl_proxy* manager, wl_seat* seat) const;
    wl_proxy* createSource(wl_proxy* manager) const;
    static void listen(wl_proxy* device, const DeviceListener& listener, void* data);
    static void listen(wl_proxy* source, const SourceListener& listener, void* data);
    static void listen(wl_proxy* offer, const OfferListener& listener, void* data);
    // Null clears the selection.
    static void setSelection(wl_proxy* device, wl_proxy* source);
    static void setPrimarySelection(wl_proxy* device, wl_proxy* source);
    static void offer(wl_proxy* source, const char* type);
    static void receive(wl_proxy* offer, const char* type, int fd);
    static void destroyManager(wl_proxy* manager);
    static void destroyDevice(wl_proxy* device);
    static void destroySource(wl_proxy* source);
    static void destroyOffer(wl_proxy* offer);

    const wl_interface* manager;
    const wl_interface* device;
    const wl_interface* source;
    // The newest version we speak, and the first whose device has the primary selection.
    std::uint32_t newestVersion;
    std::uint32_t primarySelectionSince;
};

} // namespace kestrune

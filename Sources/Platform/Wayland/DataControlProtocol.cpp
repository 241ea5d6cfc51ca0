/*
 * Sends data-control requests and attaches event handlers through untyped wl_proxy calls, so that
 * a caller works the same way with either of two protocols. A row of the protocol table supplies
 * what differs: the interfaces, the newest version to bind and the version that brings the primary
 * selection. A caller picks a row by name, binds the manager through it, and gets devices and
 * sources from that manager. The remaining requests need just the proxy, which carries its own
 * version.
 */
#include "Platform/Wayland/DataControlProtocol.hpp"

#include "ext-data-control-v1-client-protocol.h"
#include "wlr-data-control-unstable-v1-client-protocol.h"

#include <algorithm>
#include <array>
#include <wayland-client.h>

namespace kestrune {

namespace {

// The requests' opcodes, which the two protocols share: the generated headers of both say so.
enum ManagerRequest : std::uint32_t {
    createDataSource = EXT_DATA_CONTROL_MANAGER_V1_CREATE_DATA_SOURCE,
    getDataDevice = EXT_DATA_CONTROL_MANAGER_V1_GET_DATA_DEVICE,
    destroyTheManager = EXT_DATA_CONTROL_MANAGER_V1_DESTROY,
};
enum DeviceRequest : std::uint32_t {
    setTheSelection = EXT_DATA_CONTROL_DEVICE_V1_SET_SELECTION,
    destroyTheDevice = EXT_DATA_CONTROL_DEVICE_V1_DESTROY,
    setThePrimarySelection = EXT_DATA_CONTROL_DEVICE_V1_SET_PRIMARY_SELECTION,
};
enum SourceRequest : std::uint32_t {
    offerAType = EXT_DATA_CONTROL_SOURCE_V1_OFFER,
    destroyTheSource = EXT_DATA_CONTROL_SOURCE_V1_DESTROY,
};
enum OfferRequest : std::uint32_t {
    receiveAType = EXT_DATA_CONTROL_OFFER_V1_RECEIVE,
    destroyTheOffer = EXT_DATA_CONTROL_OFFER_V1_DESTROY,
};
static_assert(createDataSource == ZWLR_DATA_CONTROL_MANAGER_V1_CREATE_DATA_SOURCE &&
              getDataDevice == ZWLR_DATA_CONTROL_MANAGER_V1_GET_DATA_DEVICE &&
              destroyTheManager == ZWLR_DATA_CONTROL_MANAGER_V1_DESTROY);
static_assert(setTheSelection == ZWLR_DATA_CONTROL_DEVICE_V1_SET_SELECTION &&
              destroyTheDevice == ZWLR_DATA_CONTROL_DEVICE_V1_DESTROY &&
              setThePrimarySelection == ZWLR_DATA_CONTROL_DEVICE_V1_SET_PRIMARY_SELECTION);
static_assert(offerAType == ZWLR_DATA_CONTROL_SOURCE_V1_OFFER &&
              destroyTheSource == ZWLR_DATA_CONTROL_SOURCE_V1_DESTROY);
static_assert(receiveAType == ZWLR_DATA_CONTROL_OFFER_V1_RECEIVE &&
              destroyTheOffer == ZWLR_DATA_CONTROL_OFFER_V1_DESTROY);

// The events' shapes, which the two protocols share too: our listeners stand for either's.
static_assert(sizeof(DataControlProtocol::DeviceListener) == sizeof(ext_data_control_device_v1_listener) &&
              sizeof(DataControlProtocol::DeviceListener) == sizeof(zwlr_data_control_device_v1_listener));
// Each listener is a struct of function pointers, so equal sizes prove an equal number of
// handlers. Their order and parameters are not checked here and must be kept in step by hand.
static_assert(sizeof(DataControlProtocol::SourceListener) == sizeof(ext_data_control_source_v1_listener) &&
              sizeof(DataControlProtocol::SourceListener) == sizeof(zwlr_data_control_source_v1_listener));
static_assert(sizeof(DataControlProtocol::OfferListener) == sizeof(ext_data_control_offer_v1_listener) &&
              sizeof(DataControlProtocol::OfferListener) == sizeof(zwlr_data_control_offer_v1_listener));

// The order is the preference: the registry handler compares addresses within this array, and the
// lower one wins. The array has static storage because callers keep pointers to its rows.
const std::array<DataControlProtocol, 2> protocols = {{
    {.manager = &ext_data_control_manager_v1_interface,
     .device = &ext_data_control_device_v1_interface,
     .source = &ext_data_control_source_v1_interface,
     .newestVersion = 1,
     .primarySelectionSince = EXT_DATA_CONTROL_DEVICE_V1_PRIMARY_SELECTION_SINCE_VERSION},
    {.manager = &zwlr_data_control_manager_v1_interface,
     .device = &zwlr_data_control_device_v1_interface,
     .source = &zwlr_data_control_source_v1_interface,
     .newestVersion = 2,
     .primarySelectionSince = ZWLR_DATA_CONTROL_DEVICE_V1_PRIMARY_SELECTION_SINCE_VERSION},
}};

// libwayland keeps the pointer and does not copy the table, so a listener must outlive its proxy,
// as one of static storage does.
template <typename Listener> void addListener(wl_proxy* proxy, const Listener& listener, void* data) {
    // The listener is the table of event handlers libwayland calls by opcode.
    wl_proxy_add_listener(proxy, reinterpret_cast<void (**)(void)>(const_cast<Listener*>(&listener)), data);
}

// The flag has libwayland free the proxy in the same call that sends the request, so the pointer
// is dead once this returns.
void destroy(wl_proxy* proxy, std::uint32_t opcode) {
    wl_proxy_marshal_flags(proxy, opcode, nullptr, wl_proxy_get_version(proxy), WL_MARSHAL_FLAG_DESTROY);
}

} // namespace

std::span<const DataControlProtocol> DataControlProtocol::known() {
    return protocols;
}

std::string_view DataControlProtocol::name() const {
    return manager->name;
}

wl_proxy* DataControlProtocol::bind(wl_registry* registry, std::uint32_t global,
                                    std::uint32_t offered) const {
    // Binding above the offered version is a protocol error, and above newestVersion events could
    // come that the listeners have no entry for. With newestVersion 2, an offer of 5 binds 2 and
    // an offer of 1 binds 1.
    return static_cast<wl_proxy*>(
        wl_registry_bind(registry, global, manager, std::min(offered, newestVersion)));
}

// A device takes its version from the manager, so the manager's version tells beforehand whether
// the device will have the request and the event.
bool DataControlProtocol::sharesPrimarySelection(wl_proxy* bound) const {
    return wl_proxy_get_version(bound) >= primarySelectionSince;
}

wl_proxy* DataControlProtocol::getDevice(wl_proxy* bound, wl_seat* seat) const {
    // The nullptr after the flags holds the place of the new object's ID, which libwayland fills
    // in for the proxy it returns.
    return wl_proxy_marshal_flags(bound, getDataDevice, device, wl_proxy_get_version(bound), 0, nullptr,
                                  seat);
}

wl_proxy* DataControlProtocol::createSource(wl_proxy* bound) const {
    return wl_proxy_marshal_flags(bound, createDataSource, source, wl_proxy_get_version(bound), 0, nullptr);
}

void DataControlProtocol::listen(wl_proxy* device, const DeviceListener& listener, void* data) {
    addListener(device, listener, data);
}

void DataControlProtocol::listen(wl_proxy* source, const SourceListener& listener, void* data) {
    addListener(source, listener, data);
}

void DataControlProtocol::listen(wl_proxy* offer, const OfferListener& listener, void* data) {
    addListener(offer, listener, data);
}

void DataControlProtocol::setSelection(wl_proxy* device, wl_proxy* source) {
    wl_proxy_marshal_flags(device, setTheSelection, nullptr, wl_proxy_get_version(device), 0, source);
}

// Callers check sharesPrimarySelection first: a device below that version has no such request, and
// sending it is a protocol error.
void DataControlProtocol::setPrimarySelection(wl_proxy* device, wl_proxy* source) {
    wl_proxy_marshal_flags(device, setThePrimarySelection, nullptr, wl_proxy_get_version(device), 0, source);
}

void DataControlProtocol::offer(wl_proxy* source, const char* type) {
    wl_proxy_marshal_flags(source, offerAType, nullptr, wl_proxy_get_version(source), 0, type);
}

// libwayland duplicates the descriptor as it marshals the request, so the caller still owns fd and
// closes its own copy.
void DataControlProtocol::receive(wl_proxy* offer, const char* type, int fd) {
    wl_proxy_marshal_flags(offer, receiveAType, nullptr, wl_proxy_get_version(offer), 0, type, fd);
}

void DataControlProtocol::destroyManager(wl_proxy* manager) {
    destroy(manager, destroyTheManager);
}

void DataControlProtocol::destroyDevice(wl_proxy* device) {
    destroy(device, destroyTheDevice);
}

void DataControlProtocol::destroySource(wl_proxy* source) {
    destroy(source, destroyTheSource);
}

void DataControlProtocol::destroyOffer(wl_proxy* offer) {
    destroy(offer, destroyTheOffer);
}

} // namespace kestrune

/*
 * Lists and switches Plasma's layouts by D-Bus calls that are each given two seconds. A listing
 * joins two sources: names and their order come from the bus, variants from a settings file read
 * anew each time. The place in the bus's list ties it together: it pairs a name with its variant,
 * marks the current layout and is the number that switching sends.
 */
#include "Platform/Input/PlasmaInputSources.hpp"

#include "Platform/DBus/DBusConnection.hpp"
#include "Platform/Input/KeyboardSettingsFile.hpp"

#include <fmt/format.h>

namespace kestrune {

namespace {

constexpr auto plasmaAnswerPatience = std::chrono::seconds(2);

DBusCall layoutsCall(std::string method, std::vector<DBusValue> arguments = {}) {
    return {"org.kde.keyboard", "/Layouts", "org.kde.KeyboardLayouts", std::move(method),
            std::move(arguments)};
}

// Null both for a reply without values and for a first value of another type, so callers need a
// single check.
template <class Value> const Value* firstValue(const DBusReply& reply) {
    return reply.values.empty() ? nullptr : std::get_if<Value>(&reply.values.front());
}

} // namespace

PlasmaInputSources::PlasmaInputSources(std::shared_ptr<DBusConnection> sessionBus,
                                       std::filesystem::path configuration)
    : bus_(std::move(sessionBus))
    , configuration_(std::move(configuration)) {}

std::expected<DesktopInputSourceList, std::string> PlasmaInputSources::list() const {
    const auto layouts = bus_->call(layoutsCall("getLayoutsList"), plasmaAnswerPatience);
    if (!layouts) {
        return std::unexpected("KWin's layouts: " + layouts.error().message);
    }
    const auto* entries = firstValue<DBusArray>(*layouts);
    if (!entries) {
        return std::unexpected(std::string("KWin's layouts came in another form"));
    }
    const std::vector<std::string> configured =
        settingListInFile(configuration_, "LayoutList").value_or(std::vector<std::string>{});
    const std::vector<std::string> variants =
        settingListInFile(configuration_, "VariantList").value_or(std::vector<std::string>{});
    DesktopInputSourceList list;
    for (const DBusValue& element : entries->elements) {
        const auto* entry = std::get_if<DBusStruct>(&element);
        const auto* name =
            entry && !entry->fields.empty() ? std::get_if<std::string>(&entry->fields[0]) : nullptr;
        // One malformed entry fails the whole listing: skipping it would shift the places of those
        // after it.
        if (!name) {
            return std::unexpected(std::string("KWin's layouts came in another form"));
        }
        const std::size_t index = list.sources.size();
        // The name must match at the same place, or a variant could land on another layout. With
        // us,de configured and nodeadkeys as the second variant, a bus list of us, de gives de
        // that variant; de, us leaves both without one.
        const bool configuredHere = index < configured.size() && configured[index] == *name;
        list.sources.push_back(
            {*name, XkbLayout{*name, configuredHere && index < variants.size() ? variants[index] : ""}});
    }
    // Failing to learn the current layout does not fail the listing: list.current then keeps its
    // initial value.
    if (const auto current = bus_->call(layoutsCall("getLayout"), plasmaAnswerPatience)) {
        if (const auto* index = firstValue<std::uint32_t>(*current); index && *index < list.sources.size()) {
            list.current = *index;
        }
    }
    return list;
}

std::expected<void, std::string> PlasmaInputSources::select(std::size_t index) {
    const auto set = bus_->call(layoutsCall("setLayout", {std::uint32_t(index)}), plasmaAnswerPatience);
    if (!set) {
        return std::unexpected("KWin's layouts: " + set.error().message);
    }
    // Only an explicit false is a refusal; a reply without a boolean counts as done.
    if (const auto* done = firstValue<bool>(*set); done && !*done) {
        return std::unexpected(fmt::format("KWin did not switch to layout {}", index));
    }
    return {};
}

} // namespace kestrune

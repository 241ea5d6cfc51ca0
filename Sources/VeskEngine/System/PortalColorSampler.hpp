#pragma once

#include "VeskEngine/System/SystemServices.hpp"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace kestrune {

class DBusConnection;
class Executor;

// Picks colours through the desktop portal's screenshot service: the portal shows its own picker
// and answers through a request object of ours, whose response only the portal's owner may send.
// A desktop without the portal, or whose portal cannot pick, makes the command unsupported. Lives
// on the main loop; the calls run away from it.
class PortalColorSampler final : public ColorSampling {
public:
    static constexpr std::string_view portalName = "org.freedesktop.portal.Desktop";
    static constexpr std::chrono::milliseconds callTimeout{5000};
    // A picker left open this long is closed, as if the user had cancelled.
    static constexpr std::chrono::minutes longestPick{2};

    // The request object the portal makes for a caller's token: the caller's unique name without
    // its colon, dots as underscores.
    static std::string requestPath(const std::string& uniqueName, const std::string& token);

    // `sessionBus`: where the portal is.
    PortalColorSampler(std::shared_ptr<DBusConnection> sessionBus, Executor& mainLoop);
    ~PortalColorSampler() override;
    PortalColorSampler(const PortalColorSampler&) = delete;
    PortalColorSampler& operator=(const PortalColorSampler&) = delete;

    void sample(SampleDone done) override;

    struct Pick;

private:
    void finish(std::uint64_t id, SystemResult<std::optional<SampledColor>> result);
    // Closes the portal's picker and ends the pick as cancelled.
    void giveUp(std::uint64_t id);

    std::shared_ptr<DBusConnection> connection_;
    Executor& mainLoop_;
    std::uint64_t lastPick_ = 0;
    std::map<std::uint64_t, std::shared_ptr<Pick>> picks_;
    std::shared_ptr<PortalColorSampler*> self_ = std::make_shared<PortalColorSampler*>(this);
};

} // namespace kestrune

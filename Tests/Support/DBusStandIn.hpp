#pragma once

// A private bus and small stand-ins for the desktop's D-Bus services, for tests of the real
// clients. The bus is a `dbus-run-session` of its own; each stand-in owns its name on it, answers
// the methods of the interfaces it is given and records every call.

#include "TemporaryFolder.hpp"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace kestrune {
class DBusConnection;
}

namespace kestrune::test {

// A connection to the bus at `address`, as the application makes one for each bus.
std::shared_ptr<DBusConnection> connectionTo(const std::string& address);

class PrivateBus {
public:
    // Fails the test (and leaves `address()` empty) when the bus cannot be started. The services
    // the bus starts get `environment` (the test's own when not given), with a runtime folder of
    // the bus's own where it names none: the accessibility bus a client asks for listens at one
    // path per user ($XDG_RUNTIME_DIR/at-spi/bus, else ~/.cache/at-spi/bus), which the private bus
    // of a test running beside this one would take over, and remove when it ends.
    explicit PrivateBus(std::optional<std::vector<std::string>> environment = std::nullopt);
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    const std::string& address() const { return address_; }

private:
    testing::TemporaryFolder runtime_{"kestrune-bus-runtime"};
    pid_t session_ = -1;
    std::string address_;
};

class StandInService {
public:
    struct Object {
        std::string path;
        // The D-Bus introspection XML of one <node> with the object's interfaces.
        std::string interfaces;
    };

    // Owns `name` on the bus and serves the objects until destroyed. Methods answer with their
    // out arguments filled in as `replies` says ("Interface.Method" → a GVariant text such as
    // "(uint32 7,)"), or with nothing for methods without out arguments; `errors` names methods
    // that fail with that D-Bus error name instead. A property reads as `replies` says of
    // "Interface.Property" ("true", "int32 0"); GetAll answers as its own method does. A reply
    // that holds a handle ("(handle 0,)") carries one descriptor: the read end of a pipe whose
    // write end the stand-in keeps.
    StandInService(const std::string& address, std::string name, std::vector<Object> objects,
                   std::map<std::string, std::string> replies = {},
                   std::map<std::string, std::string> errors = {});
    ~StandInService();
    StandInService(const StandInService&) = delete;
    StandInService& operator=(const StandInService&) = delete;

    // Every call so far, as "path Interface.Method (arguments)" with the arguments as GVariant text.
    std::vector<std::string> calls() const;

    // From now on "Interface.Method" (or "Interface.Property") answers `reply`: a service whose
    // state changes while it runs.
    void setReply(const std::string& method, std::string reply);

    // Calls of "Interface.Method" that come from now on wait for their answer until released: a
    // service that takes its time.
    void holdReplies(const std::string& method);
    void releaseHeldReplies();

    // Broadcasts a signal from `path`; `arguments` is a GVariant tuple text such as "(true,)".
    void emitSignal(const std::string& path, const std::string& interface, const std::string& member,
                    const std::string& arguments = "()");

    // How many descriptors the stand-in handed out, and whether every copy of the `index`th one
    // (in the order handed out) has been closed.
    std::size_t descriptorsHandedOut() const;
    bool descriptorReleased(std::size_t index) const;

    struct State;

private:
    std::unique_ptr<State> state_;
    std::thread thread_;
};

} // namespace kestrune::test

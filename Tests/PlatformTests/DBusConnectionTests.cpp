#include "Platform/DBus/DBusConnection.hpp"
#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Unix/UnixSocketAddress.hpp"
#include "Support/DBusStandIn.hpp"
#include "Support/Eventually.hpp"
#include "Support/TemporaryFolder.hpp"

#include <algorithm>
#include <cstdlib>
#include <future>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using testing::eventually;
using ::testing::IsEmpty;

constexpr auto callPatience = std::chrono::seconds(5);
constexpr const char* service = "org.example.StandIn";
constexpr const char* path = "/org/example/StandIn";
constexpr const char* interface = "org.example.StandIn";

// Take and Give cover the basic, array, struct and dictionary types. Give adds a variant, a byte
// and a dictionary with number keys, which read back as other kinds of value. Inhibit returns a
// descriptor.
constexpr const char* standInInterface = R"xml(<node>
  <interface name="org.example.StandIn">
    <method name="Take">
      <arg type="b" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="in"/>
      <arg type="x" direction="in"/><arg type="t" direction="in"/><arg type="d" direction="in"/>
      <arg type="s" direction="in"/><arg type="o" direction="in"/><arg type="as" direction="in"/>
      <arg type="a(is)" direction="in"/><arg type="a{sv}" direction="in"/>
    </method>
    <method name="Give">
      <arg type="b" direction="out"/><arg type="i" direction="out"/><arg type="u" direction="out"/>
      <arg type="x" direction="out"/><arg type="t" direction="out"/><arg type="d" direction="out"/>
      <arg type="s" direction="out"/><arg type="o" direction="out"/><arg type="as" direction="out"/>
      <arg type="a(is)" direction="out"/><arg type="a{sv}" direction="out"/><arg type="v" direction="out"/>
      <arg type="y" direction="out"/><arg type="a{us}" direction="out"/>
    </method>
    <method name="Inhibit"><arg type="s" direction="in"/><arg type="h" direction="out"/></method>
    <method name="Echo"><arg type="aa{sv}" direction="in"/></method>
  </interface>
</node>)xml";

class DBusConnectionTest : public ::testing::Test {
protected:
    DBusCall callOf(std::string method, std::vector<DBusValue> arguments = {}) {
        return {service, path, interface, std::move(method), std::move(arguments)};
    }

    test::PrivateBus bus;
    // Canned replies by interface and method, written as GVariant text: angle brackets wrap a
    // value in a variant, and the handle is an index into the descriptors sent along with the
    // message. Take and Echo have no entry, yet calls to them still succeed.
    test::StandInService standIn{
        bus.address(),
        service,
        {{path, standInInterface}},
        {{"org.example.StandIn.Give",
          "(true, -5, uint32 7, int64 -9, uint64 10, 2.5, 'text', objectpath '/a/b', ['x', 'y'], "
          "[(1, 'one')], {'color': <(0.25, 0.5, 1.0)>, 'scheme': <uint32 1>}, <<uint32 2>>, byte 9, "
          "{uint32 3: 'three'})"},
         {"org.example.StandIn.Inhibit", "(handle 0,)"}}};
    DBusConnection connection{bus.address()};
    ManualExecutor loop;
};

TEST_F(DBusConnectionTest, ArgumentsOfEveryKindReachTheService) {
    // An array states the type of its elements as a signature, and each element has to agree with
    // it.
    const DBusArray strings{"s", {std::string("x"), std::string("y")}};
    const DBusArray pairs{"(is)", {DBusStruct{{std::int32_t(1), std::string("one")}}}};
    const DBusDictionary options{{"handle_token", std::string("t1")}, {"modal", true}};
    const auto sent = connection.call(
        callOf("Take", {true, std::int32_t(-5), std::uint32_t(7), std::int64_t(-9), std::uint64_t(10), 2.5,
                        std::string("ção"), DBusObjectPath{"/a/b"}, strings, pairs, options}),
        callPatience);

    ASSERT_TRUE(sent.has_value()) << sent.error().message;
    // Each record holds the object path, the method with its interface, and the arguments as
    // printed text. Dictionary values show in angle brackets because they travel as variants,
    // although the test passed them bare.
    EXPECT_THAT(standIn.calls(),
                ElementsAre("/org/example/StandIn org.example.StandIn.Take (true, -5, 7, -9, 10, 2.5, 'ção', "
                            "'/a/b', ['x', 'y'], [(1, 'one')], {'handle_token': <'t1'>, 'modal': <true>})"));
}

TEST_F(DBusConnectionTest, RepliesReadAsOurValues) {
    const auto reply = connection.call(callOf("Give"), callPatience);

    ASSERT_TRUE(reply.has_value()) << reply.error().message;
    // Some D-Bus types have no counterpart of their own. Variants are unwrapped, even one inside
    // another, so the doubly wrapped 2 is a plain uint32. The byte 9 widens to a uint32, and the
    // dictionary with number keys becomes an array of two-field structs. Comparison includes the
    // kind held, so a signed 2 would not match.
    const std::vector<DBusValue> expected = {
        true,
        std::int32_t(-5),
        std::uint32_t(7),
        std::int64_t(-9),
        std::uint64_t(10),
        2.5,
        std::string("text"),
        DBusObjectPath{"/a/b"},
        DBusArray{"s", {std::string("x"), std::string("y")}},
        DBusArray{"(is)", {DBusStruct{{std::int32_t(1), std::string("one")}}}},
        DBusDictionary{{"color", DBusStruct{{0.25, 0.5, 1.0}}}, {"scheme", std::uint32_t(1)}},
        std::uint32_t(2),
        std::uint32_t(9),
        DBusArray{"{us}", {DBusStruct{{std::uint32_t(3), std::string("three")}}}},
    };
    EXPECT_EQ(reply->values, expected);
}

TEST_F(DBusConnectionTest, ArgumentsTheBusCannotCarryFailBeforeAnythingIsSent) {
    // The length 3 keeps the NUL in the text; without it the string would end at a, which is
    // valid. Two arrays have signatures of no type and of two types where exactly one is required.
    // A descriptor can come in a reply, but is refused here as an argument.
    const std::vector<std::pair<const char*, DBusValue>> cases = {
        {"text that is not UTF-8", std::string("caf\xe9")},
        {"text with a NUL", std::string("a\0b", 3)},
        {"a bad object path", DBusObjectPath{"not/a/path"}},
        {"an element of another type", DBusArray{"s", {std::uint32_t(1)}}},
        {"an array of no type", DBusArray{"", {}}},
        {"an array of two types", DBusArray{"ss", {}}},
        {"an empty struct", DBusStruct{}},
        {"a descriptor", DBusUnixFd{0}},
        {"a dictionary value that is not UTF-8", DBusDictionary{{"key", std::string("\xff")}}},
    };
    for (const auto& [what, value] : cases) {
        const auto sent = connection.call(callOf("Echo", {value}), callPatience);
        ASSERT_FALSE(sent.has_value()) << what;
        EXPECT_EQ(sent.error().name, "org.freedesktop.DBus.Error.InvalidArgs") << what;
    }
    EXPECT_THAT(standIn.calls(), IsEmpty());
}

TEST_F(DBusConnectionTest, AnEmptyArrayIsSentWithItsType) {
    // There is no element to read a type from, so the signature alone makes this the array of
    // dictionaries that Echo declares.
    const auto sent = connection.call(callOf("Echo", {DBusArray{"a{sv}", {}}}), callPatience);

    ASSERT_TRUE(sent.has_value()) << sent.error().message;
    EXPECT_THAT(standIn.calls(), ElementsAre("/org/example/StandIn org.example.StandIn.Echo ([],)"));
}

TEST_F(DBusConnectionTest, ADescriptorInTheReplyIsOursUntilWeCloseIt) {
    auto reply = connection.call(callOf("Inhibit", {std::string("sleep")}), callPatience);
    ASSERT_TRUE(reply.has_value()) << reply.error().message;
    // The 0 is an index into the descriptors the reply carries, not a descriptor number of this
    // process.
    ASSERT_THAT(reply->values, ElementsAre(DBusValue(DBusUnixFd{0})));

    // Taking moves ownership from the reply to the caller, so a second try gives nothing, as does
    // an index the reply does not have.
    std::optional<UniqueDescriptor> lock = reply->takeDescriptor(reply->values.front());
    ASSERT_TRUE(lock && lock->isOpen());
    EXPECT_FALSE(reply->takeDescriptor(reply->values.front())) << "a descriptor is taken once";
    EXPECT_FALSE(reply->takeDescriptor(DBusUnixFd{1}));
    ASSERT_EQ(standIn.descriptorsHandedOut(), 1u);
    EXPECT_FALSE(standIn.descriptorReleased(0));

    reply = DBusReply{};
    EXPECT_FALSE(standIn.descriptorReleased(0)) << "the reply handed its descriptor over";
    lock.reset();
    EXPECT_TRUE(eventually([&] { return standIn.descriptorReleased(0); }));
}

// The environment's bus is looked up when the connection is first made, not when it is named.
TEST_F(DBusConnectionTest, ABusNamedByItsKindIsTheOneTheEnvironmentNamesWhenFirstUsed) {
    const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied, since a later setenv may invalidate the pointer that getenv returned. An unset
    // variable is kept apart from an empty one so that it can be unset again at the end.
    const std::optional<std::string> before = saved ? std::optional<std::string>(saved) : std::nullopt;
    // The address that leads nowhere is in place while the connection is built and is replaced
    // before the first call. Had the constructor read the variable, the call would fail.
    ASSERT_EQ(::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kestrune-bus", 1), 0);
    DBusConnection session(DBusConnection::Bus::session);
    ASSERT_EQ(::setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1), 0);
    const auto reply = session.call(callOf("Give"), callPatience);
    before ? ::setenv("DBUS_SESSION_BUS_ADDRESS", before->c_str(), 1)
           : ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_TRUE(reply.has_value()) << reply.error().message;
}

TEST_F(DBusConnectionTest, FailuresNameTheirCause) {
    const auto absent =
        connection.call({"org.example.Nobody", "/", "org.example.Nobody", "Anything"}, callPatience);
    ASSERT_FALSE(absent.has_value());
    EXPECT_TRUE(absent.error().isAbsent()) << absent.error().name;

    // Building a connection to a bus that does not exist reports nothing; the failure shows at
    // first use, under a name of the program's own rather than one from D-Bus.
    DBusConnection nowhere("unix:path=/nonexistent/kestrune-bus");
    const auto unreachable = nowhere.call(callOf("Give"), callPatience);
    ASSERT_FALSE(unreachable.has_value());
    EXPECT_EQ(unreachable.error().name, "kestrune.NoBus");
    EXPECT_FALSE(nowhere.subscribe({}, loop, [](const DBusSignal&) {}).has_value());
}

// Connected ahead, it is still one connection: what comes while it connects waits for it.
TEST_F(DBusConnectionTest, AConnectionMadeAheadIsTheOneItsCallsAndSignalsUse) {
    DBusConnection census(bus.address());
    // Counts the connections this process has on the bus: it lists the names, keeps those starting
    // with a colon, which the bus gives one per connection, and asks for the process behind each.
    // Well-known names are skipped, since they would count their owners twice.
    const auto connectionsOfThisProcess = [&] {
        const DBusCall listNames{"org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                 "ListNames"};
        const auto listed = census.call(listNames, callPatience);
        const auto* names =
            listed && !listed->values.empty() ? std::get_if<DBusArray>(&listed->values[0]) : nullptr;
        int count = 0;
        for (const DBusValue& name : names ? names->elements : std::vector<DBusValue>{}) {
            const auto* text = std::get_if<std::string>(&name);
            if (text == nullptr || !text->starts_with(':')) {
                continue;
            }
            DBusCall owner = listNames;
            owner.method = "GetConnectionUnixProcessID";
            owner.arguments = {*text};
            const auto pid = census.call(owner, callPatience);
            // A connection that left between the listing and this question gives an error and adds
            // nothing.
            count += pid && pid->values == std::vector<DBusValue>{std::uint32_t(::getpid())} ? 1 : 0;
        }
        return count;
    };
    // The census connection is in both counts, since its first call connects it before the names
    // are listed.
    const int before = connectionsOfThisProcess();

    DBusConnection ahead(bus.address());
    ahead.connectAhead();
    std::vector<std::string> heard;
    // The subscription and the call follow at once, possibly while connecting is under way. If
    // either opened a connection of its own, the last count would exceed before + 1.
    auto subscription = ahead.subscribe({"", path, interface, "Changed"}, loop,
                                        [&](const DBusSignal& signal) { heard.push_back(signal.member); });
    ASSERT_TRUE(subscription.has_value());
    EXPECT_TRUE(ahead.call(callOf("Give"), callPatience).has_value());
    standIn.emitSignal(path, interface, "Changed");
    EXPECT_TRUE(eventually([&] { return !heard.empty(); }, [&] { loop.runUntilIdle(); }));
    EXPECT_EQ(connectionsOfThisProcess(), before + 1);
}

class DBusAsyncCallTest : public DBusConnectionTest {
protected:
    using Reply = std::expected<DBusReply, DBusError>;

    // The handler writes through a reference, so the optional must outlive the handle. The tests
    // declare it ahead of the handle, which is then destroyed first. The reply is moved because it
    // may own descriptors.
    DBusSubscription send(DBusConnection& through, const DBusCall& call, std::optional<Reply>& into,
                          std::chrono::milliseconds timeout = callPatience) {
        return through.callAsync(call, timeout, loop, [&into](Reply reply) { into = std::move(reply); });
    }

    // Waits until `count` replies are queued on the loop, running none of them.
    bool queued(std::size_t count) {
        return eventually([&] { return loop.pendingCount() >= count; });
    }
};

TEST_F(DBusAsyncCallTest, TheReplyArrivesOnTheExecutorWithItsDescriptors) {
    DBusConnection ahead(bus.address());
    ahead.connectAhead();
    std::optional<Reply> reply;
    const DBusSubscription pending = send(ahead, callOf("Inhibit", {std::string("sleep")}), reply);
    ASSERT_TRUE(queued(1));
    EXPECT_FALSE(reply) << "handlers run on the executor only";

    loop.runUntilIdle();
    ASSERT_TRUE(reply && reply->has_value()) << (reply ? reply->error().message : "no reply");
    ASSERT_THAT((*reply)->values, ElementsAre(DBusValue(DBusUnixFd{0})));
    EXPECT_TRUE((*reply)->takeDescriptor((*reply)->values.front()));
    EXPECT_THAT(standIn.calls(), ElementsAre("/org/example/StandIn org.example.StandIn.Inhibit ('sleep',)"));
}

TEST_F(DBusAsyncCallTest, ACallAndASubscriptionThatDoNotWaitReturnWhileTheConnectionIsMade) {
    // A bus that takes the connection but never answers it: connecting lasts until it goes away.
    const testing::TemporaryFolder folder;
    const auto address = unixSocketAddress(folder / "bus");
    ASSERT_TRUE(address);
    // The socket listens but nothing accepts. The kernel still completes the connection from the
    // backlog, so the client gets as far as waiting for an answer that does not come.
    UniqueDescriptor listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    ASSERT_EQ(::bind(listener.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)), 0);
    ASSERT_EQ(::listen(listener.get(), 4), 0);
    DBusConnection hanging("unix:path=" + (folder / "bus").string());
    hanging.connectAhead();

    std::optional<Reply> reply;
    // On a thread of its own, a call that blocks shows up as an overrun of the 2 seconds below
    // instead of hanging the test.
    auto sending = std::async(std::launch::async, [&] {
        std::vector<DBusSubscription> handles;
        handles.push_back(hanging.subscribeAsync({service, path, interface, "Changed"}, loop, {}));
        handles.push_back(send(hanging, callOf("Give"), reply));
        return handles;
    });
    const bool returned = sending.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
    // Closing the listener ends the connection attempt. It has to come before sending.get(), which
    // could otherwise wait without end if the calls had blocked on connecting.
    listener = UniqueDescriptor();
    EXPECT_TRUE(returned) << "the connection was waited for";
    const std::vector<DBusSubscription> handles = sending.get();
    ASSERT_TRUE(eventually([&] { return reply.has_value(); }, [&] { loop.runUntilIdle(); }));
    ASSERT_FALSE(reply->has_value());
    EXPECT_EQ(reply->error().name, "kestrune.NoBus");
}

TEST_F(DBusAsyncCallTest, FailuresArriveOnTheExecutorAndNameTheirCause) {
    // Held replies are what make the last case run out of its 50 milliseconds.
    standIn.holdReplies("org.example.StandIn.Give");
    DBusConnection nowhere("unix:path=/nonexistent/kestrune-bus");
    struct Case {
        const char* what;
        DBusConnection& through;
        DBusCall call;
        std::chrono::milliseconds timeout;
        std::string error;
    };
    const Case cases[] = {
        {"an absent service",
         connection,
         {"org.example.Nobody", "/", "org.example.Nobody", "Anything"},
         callPatience,
         "org.freedesktop.DBus.Error.ServiceUnknown"},
        {"an argument the bus cannot carry", connection, callOf("Echo", {std::string("caf\xe9")}),
         callPatience, "org.freedesktop.DBus.Error.InvalidArgs"},
        {"no bus", nowhere, callOf("Give"), callPatience, "kestrune.NoBus"},
        {"a service that takes too long", connection, callOf("Give"), std::chrono::milliseconds(50),
         "org.freedesktop.DBus.Error.Timeout"},
    };
    for (const Case& failing : cases) {
        std::optional<Reply> reply;
        const DBusSubscription pending = send(failing.through, failing.call, reply, failing.timeout);
        // Even a failure that can be known at once, such as the argument that is not UTF-8, goes
        // through the loop, so the handler does not run inside callAsync.
        EXPECT_FALSE(reply) << failing.what << " fails on the executor, not at once";
        ASSERT_TRUE(eventually([&] { return reply.has_value(); }, [&] { loop.runUntilIdle(); }))
            << failing.what;
        ASSERT_FALSE(reply->has_value()) << failing.what;
        EXPECT_EQ(reply->error().name, failing.error) << failing.what;
    }
    // The one record is the Give that timed out: it reached the service, while the calls to the
    // absent service and the unreachable bus left no trace here.
    EXPECT_THAT(standIn.calls(), ElementsAre("/org/example/StandIn org.example.StandIn.Give ()"))
        << "the refused argument was never sent";
}

TEST_F(DBusAsyncCallTest, NoHandlerRunsOnceTheCallsHandleEnded) {
    std::optional<Reply> queuedReply;
    DBusSubscription answered = send(connection, callOf("Echo", {DBusArray{"a{sv}", {}}}), queuedReply);
    ASSERT_TRUE(queued(1));
    // The reply's task is already in the loop at this point, so the cancel has to be noticed when
    // the task runs, not just when a reply comes in.
    answered.cancel();
    loop.runUntilIdle();
    EXPECT_FALSE(queuedReply) << "a reply already on the executor";

    standIn.holdReplies("org.example.StandIn.Give");
    std::optional<Reply> lateReply;
    DBusSubscription late = send(connection, callOf("Give"), lateReply);
    // The Echo above is the first record, so two mean the service has taken Give. Its held reply
    // can then come only after the cancel.
    ASSERT_TRUE(eventually([&] { return standIn.calls().size() == 2; }));
    late.cancel();
    EXPECT_FALSE(late.isActive());
    standIn.releaseHeldReplies();
    // One sender's replies arrive in order: once a later call's reply is in, the ended call's went by.
    std::optional<Reply> witness;
    const DBusSubscription witnessed = send(connection, callOf("Echo", {DBusArray{"a{sv}", {}}}), witness);
    ASSERT_TRUE(eventually([&] { return witness.has_value(); }, [&] { loop.runUntilIdle(); }));
    EXPECT_FALSE(lateReply);
}

class DBusSignalTest : public DBusConnectionTest {
protected:
    // Every signal that reaches the handler, as "member arguments…" with the first argument's text.
    DBusSubscription record(DBusSignalMatch match) { return record(std::move(match), received); }

    // The handler keeps a reference to the vector, which must therefore outlive the subscription.
    // A failed subscription is reported and gives back an empty handle.
    DBusSubscription record(DBusSignalMatch match, std::vector<std::string>& into) {
        auto subscribed = connection.subscribe(match, loop, recorder(into));
        EXPECT_TRUE(subscribed.has_value());
        return subscribed ? std::move(*subscribed) : DBusSubscription();
    }

    static DBusConnection::SignalHandler recorder(std::vector<std::string>& into) {
        return [&into](const DBusSignal& signal) {
            std::string seen = signal.member;
            for (const DBusValue& argument : signal.arguments) {
                if (const auto* text = std::get_if<std::string>(&argument)) {
                    seen += " " + *text;
                }
            }
            into.push_back(seen);
        };
    }

    // Waits until `count` signals are queued on the loop, running none of them.
    bool queued(std::size_t count) {
        return eventually([&] { return loop.pendingCount() >= count; });
    }

    std::vector<std::string> received;
};

TEST_F(DBusSignalTest, MatchingSignalsArriveInOrderOnTheExecutor) {
    const DBusSubscription subscription = record({service, path, interface, "Changed"});
    const DBusSubscription anyMember = record({service, path, interface, ""});

    standIn.emitSignal(path, interface, "Changed", "('first',)");
    standIn.emitSignal("/org/example/Elsewhere", interface, "Changed", "('elsewhere',)");
    standIn.emitSignal(path, interface, "Other", "('other',)");
    standIn.emitSignal(path, interface, "Changed", "('second',)");
    // Five deliveries are expected: first and second each match both subscriptions, other matches
    // just the one whose empty member takes any name, and the signal from the other path matches
    // neither, so 2 + 1 + 2.
    ASSERT_TRUE(queued(5));
    EXPECT_THAT(received, IsEmpty()) << "handlers run on the executor only";

    loop.runUntilIdle();
    EXPECT_THAT(received, ElementsAre("Changed first", "Changed first", "Other other", "Changed second",
                                      "Changed second"));
}

TEST_F(DBusSignalTest, SignalsFromAnotherSenderDoNotMatchAWellKnownName) {
    test::StandInService impostor(bus.address(), "org.example.Impostor", {{path, standInInterface}});
    const DBusSubscription subscription = record({service, path, interface, "Changed"});

    // This signal agrees in path, interface and member, so the sender alone sets the two apart.
    // D-Bus signals carry the sender's unique name, while the match gives a well-known one, so the
    // name has to be resolved to its owner.
    impostor.emitSignal(path, interface, "Changed", "('forged',)");
    standIn.emitSignal(path, interface, "Changed", "('genuine',)");

    ASSERT_TRUE(eventually([&] { return !received.empty(); }, [&] { loop.runUntilIdle(); }));
    // One more run handles whatever was queued after the condition came true, so a stray forged
    // signal would show.
    loop.runUntilIdle();
    EXPECT_THAT(received, ElementsAre("Changed genuine"));
}

TEST_F(DBusSignalTest, NoHandlerRunsOnceTheSubscriptionEnded) {
    std::vector<std::string> ended;
    DBusSubscription subscription = record({service, path, interface, "Changed"}, ended);
    standIn.emitSignal(path, interface, "Changed", "('queued',)");
    ASSERT_TRUE(queued(1));

    subscription.cancel();
    EXPECT_FALSE(subscription.isActive());
    standIn.emitSignal(path, interface, "Changed", "('later',)");
    // One sender's signals arrive in order: once a later subscription has seen the last one, the
    // earlier ones went past the ended subscription (the later one may see "later" as well).
    const DBusSubscription witness = record({service, path, interface, "Changed"});
    standIn.emitSignal(path, interface, "Changed", "('witnessed',)");
    ASSERT_TRUE(eventually([&] { return std::ranges::count(received, "Changed witnessed") == 1; },
                           [&] { loop.runUntilIdle(); }));
    EXPECT_THAT(ended, IsEmpty());
}

TEST_F(DBusSignalTest, AHandlerMayEndItsOwnSubscription) {
    // Declared ahead of the subscription so that the handler can reach its own handle.
    DBusSubscription once;
    std::size_t calls = 0;
    once = *connection.subscribe({service, path, interface, "Changed"}, loop, [&](const DBusSignal&) {
        ++calls;
        once.cancel();
    });
    standIn.emitSignal(path, interface, "Changed", "('one',)");
    standIn.emitSignal(path, interface, "Changed", "('two',)");
    // Both signals are in the loop before either runs. The first handler cancels, and the second
    // task must then do nothing.
    ASSERT_TRUE(queued(2));

    loop.runUntilIdle();
    EXPECT_EQ(calls, 1u);
}

TEST_F(DBusSignalTest, ASubscriptionThatDoesNotWaitHearsWhatFollowsALaterCall) {
    DBusConnection ahead(bus.address());
    ahead.connectAhead();
    // Holding the reply opens a window between the service taking the call and the answer. The
    // signal is sent inside it, and as one sender's messages keep their order, the signal has been
    // handled by the time the reply is.
    standIn.holdReplies("org.example.StandIn.Give");
    const DBusSubscription subscription =
        ahead.subscribeAsync({service, path, interface, "Changed"}, loop, recorder(received));
    bool replied = false;
    const DBusSubscription pending =
        ahead.callAsync(callOf("Give"), callPatience, loop, [&](auto) { replied = true; });

    // Once the service took the call, the bus had the subscription.
    ASSERT_TRUE(eventually([&] { return !standIn.calls().empty(); }));
    standIn.emitSignal(path, interface, "Changed", "('meanwhile',)");
    standIn.releaseHeldReplies();
    ASSERT_TRUE(eventually([&] { return replied; }, [&] { loop.runUntilIdle(); }));
    EXPECT_THAT(received, ElementsAre("Changed meanwhile"));
}

TEST_F(DBusSignalTest, SubscriptionsMayOutliveTheirConnection) {
    auto owner = std::make_unique<DBusConnection>(bus.address());
    std::size_t calls = 0;
    auto subscription =
        owner->subscribe({service, path, interface, "Changed"}, loop, [&](const DBusSignal&) { ++calls; });
    ASSERT_TRUE(subscription.has_value());
    // The signal is sent after the connection object is gone, so the subscription itself must keep
    // the underlying link alive. Cancelling afterwards must not need the connection object either.
    owner.reset();

    standIn.emitSignal(path, interface, "Changed", "('still',)");
    EXPECT_TRUE(eventually([&] { return calls == 1; }, [&] { loop.runUntilIdle(); }));
    subscription->cancel();
}

} // namespace
} // namespace kestrune

namespace kestrune {
namespace {

constexpr const char* servedInterface = R"xml(<node>
  <interface name="org.example.Served">
    <method name="Add"><arg type="i" direction="in"/><arg type="i" direction="in"/><arg type="i" direction="out"/></method>
    <method name="Ignore"/>
  </interface>
</node>)xml";

class DBusExportTest : public ::testing::Test {
protected:
    // Calls the served object from another connection, on a thread of its own, while the loop runs.
    std::expected<DBusReply, DBusError> callServed(std::string method, std::vector<DBusValue> arguments) {
        // The call blocks until it is answered, and the answer is made by a handler on the loop
        // that this thread runs. Called directly, it would hold up its own answer until the 5
        // seconds ran out. The captured references stay valid because the result is fetched before
        // returning.
        auto reply = std::async(std::launch::async, [&] {
            return client.call({std::string(served), "/served", "org.example.Served", method, arguments},
                               std::chrono::seconds(5));
        });
        EXPECT_TRUE(
            eventually([&] { return reply.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                       [&] { loop.runUntilIdle(); }));
        return reply.get();
    }

    static constexpr const char* served = "org.example.Served";
    test::PrivateBus bus;
    DBusConnection server{bus.address()};
    DBusConnection client{bus.address()};
    ManualExecutor loop;
    std::vector<std::string> handled;
};

TEST_F(DBusExportTest, CallsReachTheHandlerOnTheExecutorAndAreAnswered) {
    auto name = server.ownName(served);
    ASSERT_TRUE(name.has_value()) << name.error().message;
    auto exported = server.exportObject("/served", servedInterface, loop,
                                        [&](const DBusMethodCall& call, DBusInvocation answer) {
                                            handled.push_back(call.member);
                                            EXPECT_EQ(call.sender, client.uniqueName().value_or(""));
                                            if (call.member == "Add") {
                                                // Reading the arguments as int32 without a check
                                                // relies on the connection having compared them with
                                                // the declared interface first; the mistyped call
                                                // below, which does not reach the handler, shows
                                                // that it does.
                                                answer.reply({std::get<std::int32_t>(call.arguments[0]) +
                                                              std::get<std::int32_t>(call.arguments[1])});
                                            }
                                        });
    ASSERT_TRUE(exported.has_value()) << exported.error().message;

    const auto sum = callServed("Add", {std::int32_t(2), std::int32_t(3)});
    ASSERT_TRUE(sum.has_value()) << sum.error().message;
    EXPECT_THAT(sum->values, ElementsAre(DBusValue(std::int32_t(5))));

    // For Ignore the handler returns without using its answer. The dropped invocation then fails
    // the call, so the caller is not left waiting for its timeout.
    const auto unanswered = callServed("Ignore", {});
    ASSERT_FALSE(unanswered.has_value());
    EXPECT_EQ(unanswered.error().name, "org.freedesktop.DBus.Error.Failed");

    const auto mistyped = callServed("Add", {std::string("two"), std::int32_t(3)});
    ASSERT_FALSE(mistyped.has_value());
    EXPECT_EQ(mistyped.error().name, "org.freedesktop.DBus.Error.InvalidArgs");
    EXPECT_THAT(handled, ElementsAre("Add", "Ignore"));

    // The name is still owned here and just the object is withdrawn, so isAbsent covers an absent
    // object as well as an unknown service.
    exported->cancel();
    const auto gone = callServed("Add", {std::int32_t(2), std::int32_t(3)});
    ASSERT_FALSE(gone.has_value());
    EXPECT_TRUE(gone.error().isAbsent()) << gone.error().name;
    EXPECT_THAT(handled, ElementsAre("Add", "Ignore"));
}

TEST_F(DBusExportTest, ANameHasOneOwnerUntilReleased) {
    auto first = server.ownName(served);
    ASSERT_TRUE(first.has_value());
    // A second claim fails with an error rather than waiting in line behind the owner.
    const auto second = client.ownName(served);
    ASSERT_FALSE(second.has_value());
    EXPECT_EQ(second.error().name, "kestrune.NameTaken");
    EXPECT_EQ(client.ownName("not a name").error().name, "org.freedesktop.DBus.Error.InvalidArgs");
    EXPECT_EQ(DBusConnection("unix:path=/nonexistent/kestrune-bus").uniqueName().error().name,
              "kestrune.NoBus");

    // The name must be free by the time the next claim reaches the bus, as that claim is made once
    // and not retried.
    first->cancel();
    EXPECT_TRUE(client.ownName(served).has_value());
}

} // namespace
} // namespace kestrune

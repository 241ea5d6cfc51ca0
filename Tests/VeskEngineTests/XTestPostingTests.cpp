// The poster on a real X server: a second client with the focus sees what was posted.

#include "Platform/Input/KeyCombinationPoster.hpp"
#include "Platform/Input/StoppedProcessWatch.hpp"
#include "Platform/Input/SyntheticInputSinks.hpp"
#include "Platform/Input/UinputDevice.hpp"
#include "Platform/Input/XTestInputSink.hpp"
#include "Platform/Session/DesktopSession.hpp"
#include "Platform/Text/Text.hpp"
#include "Platform/Unix/ProcessSpawn.hpp"
#include "Support/Eventually.hpp"
#include "Support/HeadlessSway.hpp"
#include "Support/RecordingUinput.hpp"
#include "Support/XvfbServer.hpp"
#include "VeskEngine/EventPoster.hpp"
#include "VeskEngine/LinuxKeyTable.hpp"
#include "VeskEngine/StandardCombo.hpp"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <future>
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon.h>

namespace kestrune {
namespace {

// A focused window that reports its key presses (as characters and modifier state), its key
// presses and releases in order, and wheel clicks.
class Observer {
public:
    explicit Observer(const std::string& display)
        : connection_(xcb_connect(display.c_str(), nullptr)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        window_ = xcb_generate_id(connection_);
        const std::uint32_t events =
            XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_BUTTON_PRESS;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 300, 300, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &events);
        xcb_map_window(connection_, window_);
        xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, window_, XCB_CURRENT_TIME);
        xcb_warp_pointer(connection_, XCB_NONE, window_, 0, 0, 0, 0, 150, 150);
        free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }
    ~Observer() { xcb_disconnect(connection_); }

    // Whether the X server has the key (a kernel key code) down, whoever pressed it.
    bool isDown(std::uint16_t key) {
        auto* keymap = xcb_query_keymap_reply(connection_, xcb_query_keymap(connection_), nullptr);
        const unsigned keycode = key + 8U;
        const bool down = keymap != nullptr && (keymap->keys[keycode / 8] & (1U << (keycode % 8)));
        free(keymap);
        return down;
    }

    struct Press {
        std::u32string character; // of the key's first symbol, at the time it is read
        std::uint16_t state;
    };

    // Key presses and wheel buttons until `count` arrived or a few seconds passed.
    std::vector<Press> keys(std::size_t count) {
        std::vector<Press> presses;
        collect([&](xcb_generic_event_t* event) {
            if ((event->response_type & 0x7F) != XCB_KEY_PRESS) {
                return false;
            }
            const auto* press = reinterpret_cast<xcb_key_press_event_t*>(event);
            presses.push_back({character(press->detail), press->state});
            return presses.size() == count;
        });
        return presses;
    }
    struct Edge {
        std::uint16_t key; // the kernel key code
        bool isDown;
        std::uint16_t state;
        bool operator==(const Edge&) const = default;
    };

    // Key presses and releases until `last` arrived or a few seconds passed.
    std::vector<Edge> edgesUntil(const Edge& last) {
        std::vector<Edge> edges;
        collect([&](xcb_generic_event_t* event) {
            const std::uint8_t type = event->response_type & 0x7F;
            if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) {
                return false;
            }
            const auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
            edges.push_back({static_cast<std::uint16_t>(key->detail - 8), type == XCB_KEY_PRESS, key->state});
            return edges.back().key == last.key && edges.back().isDown == last.isDown;
        });
        return edges;
    }

    std::vector<std::uint8_t> buttons(std::size_t count) {
        std::vector<std::uint8_t> seen;
        collect([&](xcb_generic_event_t* event) {
            if ((event->response_type & 0x7F) != XCB_BUTTON_PRESS) {
                return false;
            }
            seen.push_back(reinterpret_cast<xcb_button_press_event_t*>(event)->detail);
            return seen.size() == count;
        });
        return seen;
    }

private:
    template <class Handler> void collect(Handler handler) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        pollfd ready{xcb_get_file_descriptor(connection_), POLLIN, 0};
        while (std::chrono::steady_clock::now() < deadline) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const bool done = handler(event);
                free(event);
                if (done) {
                    return;
                }
            }
            poll(&ready, 1, 50);
        }
    }

    std::u32string character(xcb_keycode_t keycode) {
        auto* mapping = xcb_get_keyboard_mapping_reply(
            connection_, xcb_get_keyboard_mapping(connection_, keycode, 1), nullptr);
        const xcb_keysym_t keysym = mapping ? xcb_get_keyboard_mapping_keysyms(mapping)[0] : 0;
        free(mapping);
        const char32_t utf32 = xkb_keysym_to_utf32(keysym);
        return utf32 ? std::u32string(1, utf32) : std::u32string();
    }

    xcb_connection_t* connection_;
    xcb_window_t window_ = 0;
};

class XTestPostingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.isRunning());
        sink = XTestInputSink::connect(server.display().c_str());
        ASSERT_TRUE(sink);
        observer.emplace(server.display());
        combinations = std::make_unique<KeyCombinationPoster>(*sink);
        poster = std::make_unique<EventPoster>(*combinations);
    }

    test::XvfbServer server;
    std::unique_ptr<XTestInputSink> sink;
    std::optional<Observer> observer;
    std::unique_ptr<KeyCombinationPoster> combinations;
    std::unique_ptr<EventPoster> poster;
};

TEST_F(XTestPostingTest, CommandCArrivesAsControlC) {
    ASSERT_TRUE(poster->postKey(8, Modifiers::command(), true));
    ASSERT_TRUE(poster->postKey(8, Modifiers::command(), false));
    const auto presses = observer->keys(2);
    ASSERT_EQ(presses.size(), 2U);
    EXPECT_EQ(presses[1].character, U"c");
    EXPECT_TRUE(presses[1].state & XCB_MOD_MASK_CONTROL);
    EXPECT_FALSE(presses[1].state & XCB_MOD_MASK_SHIFT);
}

// While its key is held, the server holds the whole combination, as it would the keyboard's own
// keys (and repeats K as it would): each K arrives with both modifiers, and K, Shift and Control
// come up with the release, in that order.
TEST_F(XTestPostingTest, AHeldCombinationKeepsItsModifiersDownExactlyWhileItsKeyIsHeld) {
    const Modifiers controlShift{Modifiers::control(), Modifiers::shift()};
    ASSERT_TRUE(poster->postKey(40, controlShift, true)); // K
    const std::vector<Observer::Edge> pressed = observer->edgesUntil({KEY_K, true, 0});
    EXPECT_TRUE(observer->isDown(KEY_LEFTCTRL));
    EXPECT_TRUE(observer->isDown(KEY_LEFTSHIFT));
    EXPECT_TRUE(observer->isDown(KEY_K));
    ASSERT_TRUE(poster->postKey(40, controlShift, false));
    const std::vector<Observer::Edge> released = observer->edgesUntil({KEY_LEFTCTRL, false, 0});
    const auto plain = [](const Observer::Edge& edge) { return std::pair{edge.key, edge.isDown}; };
    using Edge = std::pair<std::uint16_t, bool>;
    ASSERT_EQ(pressed.size(), 3U);
    EXPECT_EQ(plain(pressed[0]), Edge(KEY_LEFTCTRL, true));
    EXPECT_EQ(plain(pressed[1]), Edge(KEY_LEFTSHIFT, true));
    EXPECT_EQ(plain(pressed[2]), Edge(KEY_K, true));
    ASSERT_GE(released.size(), 3U);
    EXPECT_EQ(plain(released.end()[-3]), Edge(KEY_K, false));
    EXPECT_EQ(plain(released.end()[-2]), Edge(KEY_LEFTSHIFT, false));
    EXPECT_EQ(plain(released.end()[-1]), Edge(KEY_LEFTCTRL, false));
    std::vector<Observer::Edge> presses{pressed[2]};
    for (auto edge = released.begin(); edge != released.end() - 3; ++edge) {
        EXPECT_EQ(edge->key, KEY_K) << "only K comes and goes while it is held";
        if (edge->isDown) {
            presses.push_back(*edge);
        }
    }
    for (const Observer::Edge& press : presses) {
        EXPECT_EQ(press.state & (XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT),
                  XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT);
    }
}

// From another thread, as the main loop's guard asks while the loop hangs: what the sink holds
// comes up on the server, and the release the loop posts later changes nothing.
TEST_F(XTestPostingTest, ReleasingWhatItHoldsFromAnotherThreadLetsGoOfAHeldCombination) {
    ASSERT_TRUE(poster->postKey(40, Modifiers{Modifiers::control(), Modifiers::shift()}, true));
    ASSERT_TRUE(poster->postKey(121, Modifiers::function(), true)); // Page Down, held as a key is
    observer->edgesUntil({KEY_PAGEDOWN, true, 0});
    ASSERT_TRUE(observer->isDown(KEY_LEFTCTRL));
    ASSERT_TRUE(observer->isDown(KEY_PAGEDOWN));
    std::thread([this] { sink->releaseHeld(); }).join();
    for (const std::uint16_t key : {KEY_LEFTCTRL, KEY_LEFTSHIFT, KEY_K, KEY_PAGEDOWN}) {
        EXPECT_TRUE(testing::eventually([&] { return !observer->isDown(key); })) << key;
    }
    ASSERT_TRUE(poster->postKey(40, Modifiers{Modifiers::control(), Modifiers::shift()}, false));
    ASSERT_TRUE(poster->postKey(121, Modifiers::function(), false));
    EXPECT_FALSE(observer->isDown(KEY_LEFTCTRL));
}

// The posting process stopped by a signal it cannot catch (a child here, as the watch sees only its
// state): the watcher of its stops lets go of what it holds on the server, and the releases the
// process posts once it goes on arrive at no one. The watch runs in this process, which has the X
// libraries loaded already, and as the program the application starts, which loads them itself at
// the stop.
TEST_F(XTestPostingTest, AStoppedPostersCombinationIsLetGoOfByTheWatcherOfItsStops) {
    const pid_t poster = ::fork();
    ASSERT_GE(poster, 0);
    if (poster == 0) {
        for (;;) {
            ::pause();
        }
    }
    for (const bool asProgram : {false, true}) {
        SCOPED_TRACE(asProgram ? "the watcher program" : "the watch in this process");
        int link[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, link), 0);
        std::jthread watching;
        pid_t program = -1;
        if (asProgram) {
            const auto started =
                spawnProcess({.path = KESTRUNE_STOP_WATCH,
                              .arguments = {KESTRUNE_STOP_WATCH, std::to_string(poster)},
                              .standardError = STDERR_FILENO,
                              .inherited = {link[1]},
                              .environment = std::vector<std::string>{"DISPLAY=" + server.display()}});
            ::close(link[1]);
            ASSERT_TRUE(started) << std::strerror(started.error());
            program = *started;
        } else {
            watching = std::jthread([theirs = link[1], poster, display = server.display()] {
                StoppedProcessWatch(theirs, poster, display).run();
            });
        }
        ASSERT_TRUE(sink->key(KEY_LEFTCTRL, true));
        ASSERT_TRUE(sink->key(KEY_C, true));
        observer->edgesUntil({KEY_C, true, 0});

        ASSERT_EQ(::kill(poster, SIGSTOP), 0);
        for (const std::uint16_t key : {KEY_LEFTCTRL, KEY_C}) {
            EXPECT_TRUE(
                testing::eventually([&] { return !observer->isDown(key); }, [] {}, std::chrono::seconds(10)))
                << key;
        }
        ASSERT_EQ(::kill(poster, SIGCONT), 0);
        ASSERT_TRUE(sink->key(KEY_C, false));
        ASSERT_TRUE(sink->key(KEY_LEFTCTRL, false));
        ASSERT_TRUE(sink->key(KEY_X, true));
        ASSERT_TRUE(sink->key(KEY_X, false));
        const std::vector<Observer::Edge> edges = observer->edgesUntil({KEY_X, false, 0});
        for (const std::uint16_t key : {KEY_LEFTCTRL, KEY_C}) {
            EXPECT_EQ(
                std::ranges::count_if(
                    edges, [key](const Observer::Edge& edge) { return edge.key == key && !edge.isDown; }),
                1)
                << key;
        }

        // The watched process's end of the link closed, the watch ends.
        ::close(link[0]);
        if (asProgram) {
            EXPECT_EQ(waitForExit(program), 0);
        }
    }
    ::kill(poster, SIGKILL);
    ::waitpid(poster, nullptr, 0);
}

// The modifier posted alone (Super, for the overview and the search where the desktop has no call
// for them) is pressed and released; the key after it arrives without it, and the server holds
// nothing.
TEST_F(XTestPostingTest, ABareModifierIsReleasedAndTheNextKeyArrivesPlain) {
    const KeyCombo& combo = StandardCombo::overview();
    const std::optional<std::uint16_t> key = LinuxKeyTable::keyCode(combo.keyCode);
    ASSERT_EQ(key, std::optional<std::uint16_t>(KEY_LEFTMETA));
    ASSERT_TRUE(combo.modifiers.isEmpty());
    ASSERT_TRUE(poster->postKey(combo.keyCode, combo.modifiers, true));
    ASSERT_TRUE(poster->postKey(combo.keyCode, combo.modifiers, false));
    ASSERT_TRUE(poster->postKey(0, Modifiers(), true)); // a
    ASSERT_TRUE(poster->postKey(0, Modifiers(), false));
    const auto presses = observer->keys(2);
    ASSERT_EQ(presses.size(), 2U);
    EXPECT_EQ(presses[1].character, U"a");
    EXPECT_EQ(presses[1].state, 0);
    EXPECT_FALSE(observer->isDown(*key));
}

// A modifier the user holds is lifted around a posted key and pressed again after it.
TEST_F(XTestPostingTest, AModifierTheUserHoldsIsLiftedAroundAPostedKeyAndPressedAgain) {
    const auto user = XTestInputSink::connect(server.display().c_str());
    ASSERT_TRUE(user->key(KEY_LEFTMETA, true));
    // The user's press travels on a connection of its own: the key is posted once the server has
    // told the poster's sink of it, as a press held before a posted key always has been.
    ASSERT_TRUE(testing::eventually(
        [&] { return sink->heldModifierKeys() == std::vector<std::uint16_t>{KEY_LEFTMETA}; }));
    ASSERT_TRUE(poster->postKey(0, Modifiers(), true));
    ASSERT_TRUE(poster->postKey(0, Modifiers(), false));
    const auto presses = observer->keys(2);
    ASSERT_EQ(presses.size(), 2U);
    EXPECT_EQ(presses[1].state, 0);
    // The release is posted with the modifier lifted around it too; the server may take the
    // observer's question up between the two, so it is asked until the poster is done.
    EXPECT_TRUE(testing::eventually([&] { return observer->isDown(KEY_LEFTMETA); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(observer->isDown(KEY_LEFTMETA));
}

// The sink follows the server's keys from the events it sends: while no one else holds a modifier,
// which ones are held is known at once, even while the server itself does not answer. A key held
// before the sink connected counts too.
TEST_F(XTestPostingTest, HeldModifiersAreKnownWithoutAskingTheServerWhileNoOneElseHoldsOne) {
    const auto held = [this] { return sink->heldModifierKeys(); };
    ASSERT_TRUE(sink->key(KEY_LEFTSHIFT, true));
    ASSERT_TRUE(testing::eventually([&] { return held() == std::vector<std::uint16_t>{KEY_LEFTSHIFT}; }));
    ASSERT_EQ(::kill(server.process(), SIGSTOP), 0);
    auto answer = std::async(std::launch::async, held);
    const bool answered = answer.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
    ::kill(server.process(), SIGCONT);
    EXPECT_TRUE(answered);
    EXPECT_EQ(answer.get(), std::vector<std::uint16_t>{KEY_LEFTSHIFT});
    ASSERT_TRUE(sink->key(KEY_LEFTSHIFT, false));
    EXPECT_TRUE(testing::eventually([&] { return held().empty(); }));

    const auto user = XTestInputSink::connect(server.display().c_str());
    ASSERT_TRUE(user->key(KEY_RIGHTCTRL, true));
    ASSERT_TRUE(testing::eventually([&] { return observer->isDown(KEY_RIGHTCTRL); }));
    const auto later = XTestInputSink::connect(server.display().c_str());
    ASSERT_TRUE(later);
    EXPECT_EQ(later->heldModifierKeys(), std::vector<std::uint16_t>{KEY_RIGHTCTRL});
    ASSERT_TRUE(user->key(KEY_RIGHTCTRL, false));
    EXPECT_TRUE(testing::eventually([&] { return later->heldModifierKeys().empty(); }));
}

TEST_F(XTestPostingTest, ClosingTheSinkReleasesWhatItHolds) {
    ASSERT_TRUE(poster->postKey(55, Modifiers(), true)); // Super, released only by closing
    ASSERT_TRUE(poster->postKey(56, Modifiers(), true)); // Shift
    ASSERT_EQ(observer->keys(2).size(), 2U);
    EXPECT_TRUE(observer->isDown(KEY_LEFTMETA));
    poster.reset();
    sink.reset();
    EXPECT_FALSE(observer->isDown(KEY_LEFTMETA));
    EXPECT_FALSE(observer->isDown(KEY_LEFTSHIFT));
}

TEST_F(XTestPostingTest, TextArrivesAsItsCharacters) {
    ASSERT_TRUE(poster->postText("ç€"));
    const auto presses = observer->keys(2);
    ASSERT_EQ(presses.size(), 2U);
    EXPECT_EQ(presses[0].character + presses[1].character, U"ç€");
}

// Longer than the key codes that can be borrowed, with characters repeated and new ones late: a
// client that reads each key as it comes, as programs do, gets exactly the text.
TEST_F(XTestPostingTest, ALongTextArrivesExactlyAsGiven) {
    const std::u32string pool = U"Ação à noite: 12,50 € — «olé»! ¿Qué tal, Zoë? Straße, façade, naïve, "
                                U"Ångström, Œuvre, ½ + ¼ = ¾, 5 × 3 ÷ 2 ≈ 7,5 ± 0,1; ©®™ §¶ † ‡ ‰ "
                                U"Łódź, Český, Ελληνικά, Привет 😀 #$%&*()[]{}<>/\\|~^`'\"";
    std::u32string expected;
    while (expected.size() < 300) {
        expected += pool;
    }
    expected.resize(300);
    std::string typed;
    for (char32_t character : expected) {
        typed += text::utf8(character);
    }
    auto received = std::async(std::launch::async, [this] { return observer->keys(300); });
    ASSERT_TRUE(poster->postText(typed));
    std::u32string arrived;
    for (const Observer::Press& press : received.get()) {
        arrived += press.character;
    }
    EXPECT_EQ(arrived, expected);
}

TEST_F(XTestPostingTest, ScrollPixelsBecomeWheelClicks) {
    ASSERT_TRUE(poster->postScroll(80, 0));
    ASSERT_TRUE(poster->postScroll(20, 0));
    ASSERT_TRUE(poster->postScroll(20, -40));
    EXPECT_EQ(observer->buttons(4), (std::vector<std::uint8_t>{5, 5, 5, 6}));
}

// Wayland sessions set DISPLAY for Xwayland too: the session type decides, never the display.
TEST_F(XTestPostingTest, TheSessionTypeChoosesXTestOnX11AndUinputOnWayland) {
    enum class Chosen { xtest, uinput, none };
    using Variables = std::map<std::string, std::string, std::less<>>;
    const std::string display = server.display();
    struct Case {
        Variables variables;
        bool uinputOpens;
        Chosen chosen;
    };
    const Case cases[] = {
        {{{"XDG_SESSION_TYPE", "x11"}, {"DISPLAY", display}}, true, Chosen::xtest},
        {{{"DISPLAY", display}}, false, Chosen::xtest},
        {{{"XDG_SESSION_TYPE", "x11"}, {"DISPLAY", ":999"}}, true, Chosen::uinput},
        {{{"XDG_SESSION_TYPE", "wayland"}, {"XDG_CURRENT_DESKTOP", "GNOME"}, {"DISPLAY", display}},
         true,
         Chosen::uinput},
        {{{"XDG_SESSION_TYPE", "wayland"}, {"XDG_CURRENT_DESKTOP", "KDE"}, {"DISPLAY", display}},
         true,
         Chosen::uinput},
        {{{"WAYLAND_DISPLAY", "wayland-1"}, {"DISPLAY", display}}, true, Chosen::uinput},
        {{{"WAYLAND_DISPLAY", "wayland-1"}, {"DISPLAY", display}}, false, Chosen::none},
        {{}, true, Chosen::uinput},
    };
    for (const Case& c : cases) {
        const DesktopSession session = DesktopSession::detect([&](std::string_view name) {
            const auto found = c.variables.find(name);
            return found == c.variables.end() ? std::nullopt : std::optional<std::string>(found->second);
        });
        SCOPED_TRACE(std::string(rawValue(session.kind)) + (c.uinputOpens ? "" : ", no uinput"));
        testing::RecordingUinput port;
        if (!c.uinputOpens) {
            port.failOpening();
        }
        const auto sink = openSyntheticInputSink(port, session, [] { return XkbLayout{"us", ""}; });
        const Chosen chosen = dynamic_cast<XTestInputSink*>(sink.get())    ? Chosen::xtest
                              : dynamic_cast<UinputInputSink*>(sink.get()) ? Chosen::uinput
                                                                           : Chosen::none;
        EXPECT_EQ(chosen, c.chosen);
    }
}

// A real sway with Xwayland running, as a desktop user has it: its programs see a DISPLAY that an
// X client could post to, and the choice is still uinput, which the compositor itself reads.
TEST(SyntheticInputChoice, UnderSwayWithXwaylandTheChoiceIsUinput) {
    const test::HeadlessSway sway({.xwayland = true});
    ASSERT_TRUE(sway.isRunning());
    const auto variables = sway.programEnvironment();
    ASSERT_FALSE(variables.empty()) << "sway started no program";
    const auto lookup = [&](std::string_view name) {
        const auto found = variables.find(name);
        return found == variables.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    ASSERT_TRUE(lookup("DISPLAY").has_value()) << "no Xwayland";
    ASSERT_TRUE(lookup("WAYLAND_DISPLAY").has_value());

    const DesktopSession session = DesktopSession::detect(lookup);
    EXPECT_EQ(session.kind, DesktopKind::wlroots);
    testing::RecordingUinput port;
    const auto sink = openSyntheticInputSink(port, session, [] { return XkbLayout{"us", ""}; });
    EXPECT_NE(dynamic_cast<UinputInputSink*>(sink.get()), nullptr);
}

} // namespace
} // namespace kestrune

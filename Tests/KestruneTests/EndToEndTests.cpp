// The real application on a desktop of its own: an Xvfb with openbox, its own support folders, the
// simulated keyboard driven from outside through the keyboard control tool, and an X client of the
// test's own as the app in front. Everything is awaited within a bound.

#include "DeviceSimulator/SimulatedKeyboardControl.hpp"
#include "DeviceSimulator/SimulatedVeskKeyboard.hpp"
#include "Platform/Files/LocalFileSystem.hpp"
#include "Platform/Unix/DescriptorLimit.hpp"
#include "Platform/Unix/UniqueDescriptor.hpp"
#include "Platform/Unix/UnixSocketAddress.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "SimulatedKeys.hpp"
#include "Support/ControlFinder.hpp"
#include "Support/DBusStandIn.hpp"
#include "Support/ProgramRun.hpp"
#include "Support/SandboxedApplication.hpp"
#include "Support/XcbQueries.hpp"
#include "Support/XvfbDesktop.hpp"
#include "VeskLighting/Keys/KeyColorTable.hpp"
#include "VeskRules/Catalog/ShortcutNotation.hpp"
#include "VeskRules/Configuration/ConfigurationStore.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/Presets/PresetCodec.hpp"
#include "VeskUI/Design/KeyboardLayout.hpp"
#include "VeskUI/Onboarding/OnboardingFlow.hpp"
#include "VeskUI/Window/MainHeader.hpp"
#include "VeskUI/Window/MainWindowLayout.hpp"

#include <QPoint>
#include <QSize>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <optional>
#include <poll.h>
#include <set>
#include <sstream>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-keysyms.h>

namespace kestrune {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const AppReference probeApp{"org.example.Probe", "Probe"};
// How long what the application should do may take on a loaded machine; each wait ends as soon as
// it is done.
constexpr auto loadedApplicationPatience = 60s;

constexpr const char* probeClass = "KestruneProbe";
// An app no profile covers.
const AppReference otherApp{"org.example.Other", "Other"};
constexpr const char* otherClass = "KestruneOther";

// The app in front: a window of its own class that reports the keys it is sent, as key symbols with
// the modifier state.
class ProbeWindow {
public:
    struct Press {
        xcb_keysym_t keysym;
        std::uint16_t state;
    };

    explicit ProbeWindow(const std::string& display, std::string_view windowClass = probeClass)
        : connection_(xcb_connect(display.c_str(), nullptr)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        window_ = xcb_generate_id(connection_);
        const std::uint32_t events = XCB_EVENT_MASK_KEY_PRESS;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 50, 50, 400, 300, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &events);
        const std::string wmClass = std::string("probe") + '\0' + std::string(windowClass) + '\0';
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING,
                            8, static_cast<std::uint32_t>(wmClass.size()), wmClass.data());
        const std::uint32_t pid = static_cast<std::uint32_t>(::getpid());
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_,
                            test::internAtom(connection_, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
        xcb_map_window(connection_, window_);
        xcb_flush(connection_);
    }
    ~ProbeWindow() { xcb_disconnect(connection_); }

    std::uint32_t id() const { return window_; }

    // The key presses that arrive within `limit`.
    std::vector<Press> presses(std::chrono::milliseconds limit) {
        std::vector<Press> seen;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        pollfd ready{xcb_get_file_descriptor(connection_), POLLIN, 0};
        while (std::chrono::steady_clock::now() < deadline) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                if ((event->response_type & 0x7F) == XCB_KEY_PRESS) {
                    const auto* press = reinterpret_cast<xcb_key_press_event_t*>(event);
                    seen.push_back({keysym(press->detail), press->state});
                }
                free(event);
            }
            ::poll(&ready, 1, 20);
        }
        return seen;
    }

private:
    xcb_keysym_t keysym(xcb_keycode_t keycode) {
        auto* mapping = xcb_get_keyboard_mapping_reply(
            connection_, xcb_get_keyboard_mapping(connection_, keycode, 1), nullptr);
        const xcb_keysym_t found = mapping ? xcb_get_keyboard_mapping_keysyms(mapping)[0] : 0;
        free(mapping);
        return found;
    }

    xcb_connection_t* connection_;
    xcb_window_t window_ = 0;
};

// One whole transfer of the receiver's report log: a command's chunks, in one direction, joined.
struct Transfer {
    std::string direction; // "out" or "in"
    std::uint8_t command = 0;
    std::vector<std::uint8_t> data;
};

// The complete transfers, in the order they were completed. Each chunk sent is echoed, so the two
// directions are collected apart.
std::vector<Transfer> transfers(const std::string& log) {
    std::vector<Transfer> complete;
    std::map<std::pair<std::string, std::uint8_t>, Transfer> collecting;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string direction;
        words >> direction;
        std::vector<std::uint8_t> report;
        for (std::string hex; words >> hex;) {
            report.push_back(static_cast<std::uint8_t>(std::stoi(hex, nullptr, 16)));
        }
        if (report.size() != 20) {
            continue;
        }
        const int total = report[2];
        const int index = report[3];
        Transfer& transfer = collecting[{direction, report[1]}];
        if (index == 0) {
            transfer = Transfer{direction, report[1], {}};
        }
        transfer.data.insert(transfer.data.end(), report.begin() + 5,
                             report.begin() + 5 + (report[4] & 0x0F));
        if (index == total - 1) {
            complete.push_back(transfer);
        }
    }
    return complete;
}

const std::vector<std::vector<std::string>> pressingF5{{"press", "f5"}, {"release", "f5"}};
const std::vector<std::vector<std::string>> turningTheKnob{{"knob", "turn", "clockwise"}};

// A press of the key with Control held: what the Command shortcuts arrive as.
std::function<bool(const ProbeWindow::Press&)> withControl(xcb_keysym_t keysym) {
    return [keysym](const ProbeWindow::Press& press) {
        return press.keysym == keysym && (press.state & XCB_MOD_MASK_CONTROL) != 0;
    };
}

bool raisesTheVolume(const ProbeWindow::Press& press) {
    return press.keysym == XKB_KEY_XF86AudioRaiseVolume;
}

// A control of the window as a screen reader names it in the English the application runs in here;
// each one reads as checked once chosen.
using ChosenControl = testing::ControlFinder::Control;
constexpr ChosenControl lightsHalf{"check box", "Lights"};
constexpr ChosenControl themesChoice{"check box", "Themes"};
constexpr ChosenControl firstTheme{"check box", "Apply the Ocean theme"};

constexpr std::uint8_t readBlock = 0x44;
constexpr std::uint8_t writeBlock = 0x04;

// A system tray as a desktop panel holds one: it takes screen 0's tray selection, tells the
// clients so, and hears the icons that ask to be docked.
class StandInTray {
public:
    explicit StandInTray(const std::string& display)
        : connection_(xcb_connect(display.c_str(), nullptr)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        window_ = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        const xcb_atom_t selection = test::internAtom(connection_, "_NET_SYSTEM_TRAY_S0");
        xcb_set_selection_owner(connection_, window_, selection, XCB_CURRENT_TIME);
        xcb_client_message_event_t manager{};
        manager.response_type = XCB_CLIENT_MESSAGE;
        manager.format = 32;
        manager.window = screen->root;
        manager.type = test::internAtom(connection_, "MANAGER");
        manager.data.data32[0] = XCB_CURRENT_TIME;
        manager.data.data32[1] = selection;
        manager.data.data32[2] = window_;
        xcb_send_event(connection_, 0, screen->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&manager));
        xcb_flush(connection_);
    }
    ~StandInTray() { xcb_disconnect(connection_); }
    StandInTray(const StandInTray&) = delete;
    StandInTray& operator=(const StandInTray&) = delete;

    // Whether an icon asked to be docked within `limit`.
    bool hearsADockRequest(std::chrono::milliseconds limit) {
        constexpr std::uint32_t requestDock = 0;
        const xcb_atom_t opcode = test::internAtom(connection_, "_NET_SYSTEM_TRAY_OPCODE");
        bool heard = false;
        XvfbDesktop::waitUntil(
            [&] {
                while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                    const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
                    heard = heard || ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE &&
                                      message->type == opcode && message->data.data32[1] == requestDock);
                    std::free(event);
                }
                return heard;
            },
            limit);
        return heard;
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t window_ = XCB_NONE;
};

// Clients that connect to a Unix socket and, as soon as they are dropped, connect again; each says
// nothing. They run on a thread of their own until the flood goes, each on a descriptor of the
// test's, so the test process needs their number in descriptors (its limit is raised for them).
class ReconnectingFlood {
public:
    ReconnectingFlood(fs::path socket, int clients)
        : socket_(std::move(socket))
        , clients_(clients) {
        DescriptorLimit::raiseToHardLimit();
        thread_ = std::jthread([this](const std::stop_token& stop) { run(stop); });
    }

    // How many connections were made, reconnections included.
    int connections() const { return connections_; }

private:
    void run(const std::stop_token& stop) {
        const UniqueDescriptor events(::epoll_create1(EPOLL_CLOEXEC));
        std::map<int, UniqueDescriptor> open;
        const auto connectOne = [&] {
            UniqueDescriptor client(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
            const auto address = unixSocketAddress(socket_);
            if (!client.isOpen() || !address ||
                ::connect(client.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) !=
                    0) {
                return;
            }
            epoll_event hangUp{.events = EPOLLIN | EPOLLRDHUP, .data = {.fd = client.get()}};
            if (::epoll_ctl(events.get(), EPOLL_CTL_ADD, client.get(), &hangUp) == 0) {
                ++connections_;
                const int descriptor = client.get();
                open.emplace(descriptor, std::move(client));
            }
        };
        std::array<epoll_event, 256> ready{};
        while (!stop.stop_requested()) {
            while (static_cast<int>(open.size()) < clients_ && !stop.stop_requested()) {
                const std::size_t before = open.size();
                connectOne();
                if (open.size() == before) {
                    break; // the queue is full: the next turn tries again
                }
            }
            const int count = ::epoll_wait(events.get(), ready.data(), static_cast<int>(ready.size()), 10);
            for (int at = 0; at < count; ++at) {
                open.erase(ready[static_cast<std::size_t>(at)].data.fd); // dropped: connect again
            }
        }
    }

    fs::path socket_;
    int clients_;
    std::atomic<int> connections_ = 0;
    std::jthread thread_;
};

// How many descriptors a process holds.
std::size_t descriptorsOf(pid_t process) {
    std::error_code error;
    const auto listed = fs::directory_iterator(fmt::format("/proc/{}/fd", process), error);
    return error ? 0 : static_cast<std::size_t>(std::distance(listed, fs::directory_iterator{}));
}

class EndToEnd : public ::testing::Test {
protected:
    EndToEnd() {
        writeDesktopEntry();
        writeConfiguration();
    }

    fs::path supportFolder() const { return application_.supportFolder(); }
    fs::path controlSocket() const { return supportFolder() / SimulatedKeyboardControl::socketFileName; }

    void writeDesktopEntry() {
        for (const auto& [app, windowClass] :
             {std::pair(probeApp, probeClass), std::pair(otherApp, otherClass)}) {
            std::ofstream entry(application_.applicationsFolder() / (app.bundleID + ".desktop"));
            entry << "[Desktop Entry]\nType=Application\nName=" << app.name
                  << "\nExec=/bin/true\nStartupWMClass=" << windowClass << "\n";
        }
    }

    // F5 is a ⌘R in the probe's profile; the knob turns the volume, and after a press the keyboard's
    // brightness.
    void writeConfiguration() {
        RandomUuidGenerator ids;
        Configuration configuration = Configuration::factory(ids);
        configuration.device = DeviceIdentity{0x3554, 0xFA09, "Vesk R38 Receiver"};
        configuration.hasCompletedOnboarding = true;
        const Uuid global = configuration.globalProfile().id;
        configuration = settingKnobRotation(
            configuration,
            KnobRotation::cycle(
                {KnobMode{ids.next(), KnobFunction::of(KnobFunctionKind::volume), 1.0, false},
                 KnobMode{ids.next(), KnobFunction::of(KnobFunctionKind::lightBrightness), 1.0, false}}),
            global);
        const AddedProfile added = addingAppProfile(configuration, probeApp, ids);
        configuration = settingAction(
            added.configuration,
            Action::shortcut(KeyCombo{.keyCode = 0x0F, .modifiers = Modifiers::command(), .label = "⌘R"}),
            KeyControl::f5, added.profileID);
        ConfigurationStore store(supportFolder(), std::make_shared<LocalFileSystem>(),
                                 std::make_shared<SystemClock>(), std::make_shared<RandomUuidGenerator>());
        ASSERT_TRUE(store.save(configuration).has_value());
    }

    void startApplication() {
        // As at login: no window of its own that could take the focus from the probe.
        auto started = application_.start({"--autostart", "--simulated-keyboard"});
        ASSERT_TRUE(started.has_value()) << "errno " << started.error();
    }

    std::string applicationLog() const { return application_.log(); }

    // Runs the keyboard control tool with the request words.
    testing::ProgramRun control(std::vector<std::string> words) const {
        words.insert(words.begin(), {KESTRUNE_KEYBOARD_CONTROL, controlSocket().string()});
        return testing::runProgram(words);
    }

    // Runs xdotool against the test's desktop.
    testing::ProgramRun xdotool(std::vector<std::string> words) const {
        words.insert(words.begin(), "xdotool");
        return testing::runProgram(words, {"DISPLAY=" + desktop_.display()});
    }

    std::size_t silencedKeys() const { return testing::silencedKeysIn(supportFolder()); }

    // Sends the requests to the keyboard with the probe in front, again and again, until a press
    // that `arrived` accepts reaches the probe; false when none does within 20 s.
    bool reachesProbe(ProbeWindow& probe, const std::vector<std::vector<std::string>>& requests,
                      const std::function<bool(const ProbeWindow::Press&)>& arrived) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < deadline) {
            desktop_.run({"xdotool", "windowactivate", std::to_string(probe.id())});
            for (const std::vector<std::string>& request : requests) {
                if (control(request).exitCode != 0) {
                    return false;
                }
            }
            if (std::ranges::any_of(probe.presses(300ms), arrived)) {
                return true;
            }
        }
        return false;
    }

    // The application's main window once it shows; 0 when it does not within a bound.
    xcb_window_t mainWindow() {
        std::string found;
        XvfbDesktop::waitUntil(
            [&] {
                found = xdotool({"search", "--onlyvisible", "--name", "^Kestrune$"}).output;
                return !found.empty();
            },
            20s);
        return found.empty() ? 0 : static_cast<xcb_window_t>(std::stoul(found));
    }
    void expectKeyboardTabAnswersClicks(xcb_window_t window);
    // Gives F5 "Copiar" as a person does: F5 on the drawing, then in its panel the "Edição" tab and
    // that tab's first tile, at places in points from the panel's top leading corner.
    void giveF5CopyInTheWindow(xcb_window_t window);

    void click(xcb_window_t window, QPoint at) {
        xdotool({"mousemove", "--window", std::to_string(window), std::to_string(at.x()),
                 std::to_string(at.y())});
        xdotool({"click", "1"});
    }

    // Clicks the control at its centre once it shows and holds still, until it reads as checked: a
    // click on a loaded desktop may land while its panel still settles. What showed instead, when it
    // does not take.
    std::optional<std::string> choose(testing::ControlFinder& finder, const ChosenControl& control) {
        const ChosenControl checked{control.role, control.name, "checked"};
        std::string missed;
        for (int attempt = 0; attempt < 3; ++attempt) {
            const auto centre = finder.centreOf(application_.process(), control, loadedApplicationPatience);
            if (!centre) {
                return centre.error();
            }
            desktop_.run(
                {"xdotool", "mousemove", std::to_string(centre->x), std::to_string(centre->y), "click", "1"});
            const auto taken = finder.centreOf(application_.process(), checked, 10s);
            if (taken) {
                return std::nullopt;
            }
            missed = taken.error();
        }
        return missed;
    }

    // Room for the whole main window, whose pixels are read.
    XvfbDesktop desktop_{1440, 1000};
    testing::SandboxedApplication application_{KESTRUNE_APPLICATION, desktop_.display(), "kestrune-e2e"};
};

TEST_F(EndToEnd, TheSimulatedKeyboardDrivesTheRunningApplicationAndSigtermGivesTheKeysBack) {
    ASSERT_TRUE(desktop_.hasWindowManager());
    // A support folder that an older version or the umask left open to others is closed at start.
    fs::permissions(supportFolder(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
    // A preset's import that the last run's death cut short left its temporary file, which no later
    // write of that file would clear: the start does, and leaves the user's own file there.
    const fs::path leftBehind = supportFolder() / "presets" / ".mine.veskpreset.tmp-Q3xT9aKb02Lm";
    const fs::path usersOwn = supportFolder() / "presets" / "notes.txt";
    fs::create_directories(leftBehind.parent_path());
    std::ofstream(leftBehind) << "{\"half";
    std::ofstream(usersOwn) << "mine";
    startApplication();
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return fs::exists(controlSocket()); }, 20s)) << applicationLog();
    EXPECT_EQ(fs::status(supportFolder()).permissions(), fs::perms::owner_all);
    EXPECT_FALSE(fs::exists(leftBehind));
    EXPECT_TRUE(fs::exists(usersOwn));
    // The configured keyboard is there: its bound keys are taken over.
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return silencedKeys() > 0; }, 10s)) << applicationLog();

    // With the probe in front, F5 is the probe profile's ⌘R, which arrives as Ctrl+R.
    ProbeWindow probe(desktop_.display());
    ASSERT_TRUE(reachesProbe(probe, pressingF5, withControl(XKB_KEY_r))) << applicationLog();

    // The knob's first mode turns the volume up.
    EXPECT_TRUE(reachesProbe(probe, turningTheKnob, raisesTheVolume)) << applicationLog();

    // A press moves on to the keyboard's brightness; a detent writes the lighting block again with
    // the running effect one step brighter, and nothing else changed.
    ASSERT_EQ(control({"knob", "press"}).exitCode, 0);
    ASSERT_EQ(control({"knob", "release"}).exitCode, 0);
    ASSERT_EQ(control({"knob", "turn", "clockwise"}).exitCode, 0);
    std::vector<Transfer> seen;
    std::string reports;
    const auto isWrite = [](const Transfer& transfer) {
        return transfer.direction == "out" && transfer.command == writeBlock;
    };
    XvfbDesktop::waitUntil(
        [&] {
            reports = control({"reports"}).output;
            seen = transfers(reports);
            return std::ranges::any_of(seen, isWrite);
        },
        15s);
    const auto write = std::ranges::find_if(seen, isWrite);
    ASSERT_NE(write, seen.end()) << reports << applicationLog();
    // What the keyboard had: the last block read before the write (it is read again after).
    const auto read =
        std::find_if(std::make_reverse_iterator(write), seen.rend(), [](const Transfer& transfer) {
            return transfer.direction == "in" && transfer.command == readBlock;
        });
    ASSERT_NE(read, seen.rend()) << reports;
    ASSERT_EQ(write->data.size(), 128u);
    ASSERT_EQ(read->data.size(), 128u);
    // The fixed-colour effect (1) runs, its brightness in byte 58.
    std::vector<std::size_t> changed;
    for (std::size_t at = 0; at < write->data.size(); ++at) {
        if (write->data[at] != read->data[at]) {
            changed.push_back(at);
        }
    }
    EXPECT_EQ(changed, std::vector<std::size_t>{58});
    EXPECT_EQ(write->data[58], read->data[58] + 1);

    // SIGTERM: the keys come back and the application ends well.
    ASSERT_EQ(::kill(application_.process(), SIGTERM), 0);
    const std::optional<int> code = application_.exitWithin(15s);
    ASSERT_TRUE(code.has_value()) << "still running after SIGTERM";
    EXPECT_EQ(*code, 0) << applicationLog();
    EXPECT_EQ(silencedKeys(), 0u);
    EXPECT_FALSE(fs::exists(controlSocket()));

    // How long the main loop was held at most in this run: for the test's log, not a limit.
    const std::string log = applicationLog();
    const std::size_t stall = log.find("the main loop's longest stall: ");
    ASSERT_NE(stall, std::string::npos) << log;
    const std::string line = log.substr(stall, log.find('\n', stall) - stall);
    std::cout << line << '\n';
    RecordProperty("mainLoopLongestStall", line);
}

// A band of a window's rows, as another X client reads them; empty when the window cannot be read.
struct WindowRows {
    int width = 0;
    std::vector<std::uint32_t> pixels;
};

WindowRows windowRows(const std::string& display, xcb_window_t window, int top, int rows) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    WindowRows band;
    auto* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (geometry != nullptr) {
        auto* image = xcb_get_image_reply(connection,
                                          xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0,
                                                        static_cast<std::int16_t>(top), geometry->width,
                                                        static_cast<std::uint16_t>(rows), ~0u),
                                          nullptr);
        if (image != nullptr) {
            const auto* pixels = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image));
            band = {geometry->width, {pixels, pixels + xcb_get_image_data_length(image) / 4}};
        }
        std::free(image);
    }
    std::free(geometry);
    xcb_disconnect(connection);
    return band;
}

// The colours of a window's top rows.
std::set<std::uint32_t> headerColours(const std::string& display, xcb_window_t window, int rows) {
    const std::vector<std::uint32_t> pixels = windowRows(display, window, 0, rows).pixels;
    return {pixels.begin(), pixels.end()};
}

QSize windowSize(const std::string& display, xcb_window_t window) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    QSize size;
    if (auto* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr)) {
        size = QSize(geometry->width, geometry->height);
        std::free(geometry);
    }
    xcb_disconnect(connection);
    return size;
}

// A window's rows from one down to its bottom, watched for a change that comes to rest.
class LowerRows {
public:
    LowerRows(std::string display, xcb_window_t window, int top)
        : display_(std::move(display))
        , window_(window)
        , top_(top) {}

    // Waits until the rows differ from those that rested last and then read the same twice; false
    // when that does not happen within a bound that a loaded machine keeps.
    bool changeAndRest() {
        const std::vector<std::uint32_t> before = rested_;
        std::vector<std::uint32_t> last;
        return XvfbDesktop::waitUntil(
            [&] {
                std::vector<std::uint32_t> now = read();
                const bool rests = !now.empty() && now == last && now != before;
                last = std::move(now);
                if (rests) {
                    rested_ = last;
                }
                return rests;
            },
            60s);
    }

private:
    std::vector<std::uint32_t> read() const {
        const QSize size = windowSize(display_, window_);
        return windowRows(display_, window_, top_, size.height() - top_).pixels;
    }

    std::string display_;
    xcb_window_t window_;
    int top_;
    std::vector<std::uint32_t> rested_;
};

// Where the main window's areas begin: below the header and its hairline.
constexpr int areaTop = MainHeader::height + 1;

// The keyboard tab's layout in a main window of that size, in the area's points.
MainWindowLayout keyboardTabLayout(QSize window) {
    return MainWindowLayout(
        {static_cast<double>(window.width()), static_cast<double>(window.height() - areaTop)},
        KeyboardLayout::r38());
}

// Where the keyboard tab of a main window of that size draws a placement's centre, in the window.
QPoint placementCentre(QSize window, std::string_view placementID) {
    const MainWindowLayout layout = keyboardTabLayout(window);
    for (const KeyPlacement& placement : KeyboardLayout::r38().placements()) {
        if (placement.id == placementID) {
            const double unit = layout.metrics.unit;
            // The drawing keeps a margin of 0.45 key units around the layout.
            return QPointF(layout.keyboardFrame.x +
                               (0.45 + placement.frame.x + placement.frame.width / 2) * unit,
                           areaTop + layout.keyboardFrame.y +
                               (0.45 + placement.frame.y + placement.frame.height / 2) * unit)
                .toPoint();
        }
    }
    return {};
}

// The onboarding's place, 1 to 5, read from its progress dots: a row of capsules 8 px high, 24 px
// below the window's top and centred, the current one widest. None while the dots are not drawn.
std::optional<int> onboardingPosition(const std::string& display, xcb_window_t window) {
    constexpr int dotsRow = 24 + 4;
    // Just above the dots: the same backdrop, without them.
    constexpr int backdropRow = 24 - 6;
    const WindowRows dots = windowRows(display, window, dotsRow, 1);
    const WindowRows backdrop = windowRows(display, window, backdropRow, 1);
    if (dots.pixels.size() != backdrop.pixels.size() || dots.pixels.empty()) {
        return std::nullopt;
    }
    const auto differs = [](std::uint32_t one, std::uint32_t other) {
        for (int shift : {0, 8, 16}) {
            if (std::abs(static_cast<int>((one >> shift) & 0xFF) -
                         static_cast<int>((other >> shift) & 0xFF)) > 10) {
                return true;
            }
        }
        return false;
    };
    // The capsules' widths, left to right, in the middle fifth of the row.
    std::vector<int> widths;
    int run = 0;
    for (int x = dots.width * 2 / 5; x < dots.width * 3 / 5; ++x) {
        if (differs(dots.pixels[static_cast<std::size_t>(x)], backdrop.pixels[static_cast<std::size_t>(x)])) {
            ++run;
        } else if (run > 0) {
            widths.push_back(run);
            run = 0;
        }
    }
    if (widths.size() != OnboardingFlow::steps().size()) {
        return std::nullopt;
    }
    const auto widest = std::ranges::max_element(widths);
    // While the current capsule still moves, two are about as wide.
    if (std::ranges::count_if(widths, [&](int width) { return width * 3 > *widest * 2; }) != 1) {
        return std::nullopt;
    }
    return static_cast<int>(widest - widths.begin()) + 1;
}

// The keyboard tab of the main window: a click on a key or the knob shows its panel below the
// drawing, a click on empty space the overview again.
void EndToEnd::giveF5CopyInTheWindow(xcb_window_t window) {
    const QSize size = windowSize(desktop_.display(), window);
    const Rect panel = keyboardTabLayout(size).panelFrame;
    const QPoint panelCorner(static_cast<int>(panel.x), areaTop + static_cast<int>(panel.y));
    LowerRows lower(desktop_.display(), window, panelCorner.y());
    xdotool({"windowactivate", "--sync", std::to_string(window)});
    ASSERT_TRUE(lower.changeAndRest()) << applicationLog();
    for (const QPoint at : {placementCentre(size, "f5"), panelCorner + QPoint(697, 75)}) {
        click(window, at);
        ASSERT_TRUE(lower.changeAndRest()) << at.x() << "," << at.y() << applicationLog();
    }
    click(window, panelCorner + QPoint(282, 143));
}

void EndToEnd::expectKeyboardTabAnswersClicks(xcb_window_t window) {
    // The window's first frame goes without the keyboard's case and the cards' shadows; they come
    // in the frames after, and the window says when every one is drawn.
    ASSERT_TRUE(XvfbDesktop::waitUntil(
        [&] { return applicationLog().find("the main window has settled") != std::string::npos; }, 10s))
        << applicationLog();
    const QSize size = windowSize(desktop_.display(), window);
    const Rect panel = keyboardTabLayout(size).panelFrame;
    const auto panelRows = [&] {
        return windowRows(desktop_.display(), window, areaTop + static_cast<int>(panel.y) + 8,
                          static_cast<int>(panel.height) - 16)
            .pixels;
    };
    // The panel is still while nothing moves in it.
    std::vector<std::uint32_t> overview;
    ASSERT_TRUE(XvfbDesktop::waitUntil(
        [&] {
            std::vector<std::uint32_t> now = panelRows();
            const bool still = !now.empty() && now == overview;
            overview = std::move(now);
            return still && std::set(overview.begin(), overview.end()).size() > 20;
        },
        10s))
        << applicationLog();
    for (const std::string_view control : {"f5", "knob"}) {
        click(window, placementCentre(size, control));
        EXPECT_TRUE(XvfbDesktop::waitUntil([&] { return panelRows() != overview; }, 5s)) << control;
        click(window, QPoint(8, areaTop + static_cast<int>(panel.y) - 20));
        EXPECT_TRUE(XvfbDesktop::waitUntil([&] { return panelRows() == overview; }, 5s)) << control;
    }
}

TEST_F(EndToEnd,
       TheWindowShowsTheHeaderWhosePauseSwitchGivesTheKeysBackAndTheKeyboardWhoseKeysOpenTheirPanel) {
    ASSERT_TRUE(desktop_.hasWindowManager());
    ASSERT_TRUE(application_.start({"--simulated-keyboard"}).has_value());
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return silencedKeys() > 0; }, 20s)) << applicationLog();

    // The main window opens with its root: the header strip is drawn over the backdrop.
    const xcb_window_t window = mainWindow();
    ASSERT_NE(window, 0u) << applicationLog();
    EXPECT_TRUE(XvfbDesktop::waitUntil(
        [&] { return headerColours(desktop_.display(), window, 52).size() > 20; }, 10s));

    // From the keyboard: the name, then the pause switch, whose press pauses; the keys go back.
    xdotool({"windowactivate", "--sync", std::to_string(window)});
    bool paused = false;
    for (int attempt = 0; attempt < 6 && !paused; ++attempt) {
        xdotool({"key", "Tab"});
        xdotool({"key", "space"});
        paused = XvfbDesktop::waitUntil([&] { return silencedKeys() == 0; }, 3s);
    }
    ASSERT_TRUE(paused) << applicationLog();
    // A second press resumes: the keys are taken again.
    xdotool({"key", "space"});
    EXPECT_TRUE(XvfbDesktop::waitUntil([&] { return silencedKeys() > 0; }, 10s)) << applicationLog();

    // Below it the keyboard tab.
    expectKeyboardTabAnswersClicks(window);

    ASSERT_EQ(::kill(application_.process(), SIGTERM), 0);
    EXPECT_EQ(application_.exitWithin(15s), 0) << applicationLog();
}

TEST_F(EndToEnd, AFirstStartLeadsThroughTheOnboardingToTheKeyboardAndTheNextStartOpensThere) {
    ASSERT_TRUE(desktop_.hasWindowManager());
    // A new user: no configuration yet. The footer's buttons are found as a screen reader finds them.
    fs::remove_all(supportFolder());
    test::PrivateBus bus;
    application_.showToScreenReaders();
    ASSERT_TRUE(application_.start({"--simulated-keyboard"}, bus.address()).has_value());
    const xcb_window_t window = mainWindow();
    ASSERT_NE(window, 0u) << applicationLog();
    testing::ControlFinder finder(KESTRUNE_SYSTEM_PYTHON, KESTRUNE_CONTROL_FINDER, bus.address());

    // Both permissions hold here (the simulated keyboard's nodes open, input is posted), so the
    // onboarding opens at the keyboard's choice.
    const auto settlesAt = [&](int position) {
        return XvfbDesktop::waitUntil(
            [&] { return onboardingPosition(desktop_.display(), window) == position; }, 10s);
    };
    ASSERT_TRUE(settlesAt(OnboardingFlow::position(OnboardingStep::device()))) << applicationLog();
    EXPECT_EQ(silencedKeys(), 0u) << "keys taken before a keyboard was chosen";

    // A key pressed on the keyboard picks it: the footer then offers to go on with it.
    xdotool({"windowactivate", "--sync", std::to_string(window)});
    const auto configuredDevice = [&]() -> std::optional<DeviceIdentity> {
        ConfigurationStore store(supportFolder(), std::make_shared<LocalFileSystem>(),
                                 std::make_shared<SystemClock>(), std::make_shared<RandomUuidGenerator>());
        auto configuration = store.load();
        return configuration ? configuration->device : std::nullopt;
    };
    constexpr testing::ControlFinder::Control goOn{"push button", "Continue"};
    bool detected = false;
    for (int attempt = 0; attempt < 10 && !detected; ++attempt) {
        ASSERT_EQ(control({"press", "f5"}).exitCode, 0);
        ASSERT_EQ(control({"release", "f5"}).exitCode, 0);
        detected = finder.centreOf(application_.process(), goOn, 2s).has_value();
    }
    ASSERT_TRUE(detected) << applicationLog();

    // Back to the receiver's permission and on again keeps the keyboard found, with no key pressed
    // since; Return then confirms it and goes on to the recap. The focus stays on "Back" where the
    // person pressed it, so going on again is a click on "Continue".
    const auto back =
        finder.centreOf(application_.process(), {"push button", "Back"}, loadedApplicationPatience);
    ASSERT_TRUE(back.has_value()) << back.error();
    desktop_.run({"xdotool", "mousemove", std::to_string(back->x), std::to_string(back->y), "click", "1"});
    ASSERT_TRUE(
        settlesAt(OnboardingFlow::position(OnboardingStep::permission(AppPermission::inputMonitoring))))
        << applicationLog();
    const auto onAgain = finder.centreOf(application_.process(), goOn, loadedApplicationPatience);
    ASSERT_TRUE(onAgain.has_value()) << onAgain.error() << "\n" << applicationLog();
    desktop_.run(
        {"xdotool", "mousemove", std::to_string(onAgain->x), std::to_string(onAgain->y), "click", "1"});
    ASSERT_TRUE(settlesAt(OnboardingFlow::position(OnboardingStep::device()))) << applicationLog();
    const auto kept = finder.centreOf(application_.process(), goOn, loadedApplicationPatience);
    ASSERT_TRUE(kept.has_value()) << kept.error() << "\n" << applicationLog();
    EXPECT_FALSE(configuredDevice().has_value()) << "stored before it was confirmed";
    xdotool({"key", "Return"});
    ASSERT_TRUE(settlesAt(OnboardingFlow::position(OnboardingStep::done()))) << applicationLog();
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return configuredDevice().has_value(); }, 10s))
        << applicationLog();
    EXPECT_EQ(configuredDevice()->vendorID, SimulatedVeskKeyboard::receiverIdentity.vendorID);
    EXPECT_EQ(configuredDevice()->productID, SimulatedVeskKeyboard::receiverIdentity.productID);

    // "Concluir": the keyboard view, whose keys are now the application's.
    xdotool({"key", "Return"});
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return !onboardingPosition(desktop_.display(), window); }, 10s));
    expectKeyboardTabAnswersClicks(window);
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return silencedKeys() > 0; }, 10s)) << applicationLog();

    // The factory configuration's knob turns the volume of the app in front.
    ProbeWindow probe(desktop_.display());
    EXPECT_TRUE(reachesProbe(probe, turningTheKnob, raisesTheVolume)) << applicationLog();
    ASSERT_EQ(::kill(application_.process(), SIGTERM), 0);
    ASSERT_EQ(application_.exitWithin(15s), 0) << applicationLog();

    // The next start remembers: straight to the keyboard.
    ASSERT_TRUE(application_.start({"--simulated-keyboard"}).has_value());
    const xcb_window_t again = mainWindow();
    ASSERT_NE(again, 0u) << applicationLog();
    expectKeyboardTabAnswersClicks(again);
    EXPECT_FALSE(onboardingPosition(desktop_.display(), again).has_value());

    ASSERT_EQ(::kill(application_.process(), SIGTERM), 0);
    EXPECT_EQ(application_.exitWithin(15s), 0) << applicationLog();
}

TEST_F(EndToEnd, TheProfileBarsLiveProfileFollowsTheWindowBroughtToTheFront) {
    ASSERT_TRUE(desktop_.hasWindowManager());
    ASSERT_TRUE(application_.start({"--simulated-keyboard"}).has_value());
    const xcb_window_t window = mainWindow();
    ASSERT_NE(window, 0u) << applicationLog();
    xdotool({"windowmove", "--sync", std::to_string(window), "0", "0"});

    // The trailing part of the profile bar, where the line that names the profile in force stands;
    // the app windows are put below it.
    const auto liveLine = [&] {
        const int barTop = areaTop;
        const WindowRows rows = windowRows(desktop_.display(), window, barTop, 48);
        std::vector<std::uint32_t> trailing;
        for (std::size_t at = 0; rows.width > 0 && at < rows.pixels.size(); ++at) {
            if (static_cast<int>(at % static_cast<std::size_t>(rows.width)) >= rows.width * 11 / 20) {
                trailing.push_back(rows.pixels[at]);
            }
        }
        return trailing;
    };
    // Brings the window forward and waits until the line has changed from `before` and rests.
    const auto bringForward = [&](const ProbeWindow& probe, const std::vector<std::uint32_t>& before) {
        xdotool({"windowactivate", "--sync", std::to_string(probe.id())});
        std::vector<std::uint32_t> shown;
        const bool rested = XvfbDesktop::waitUntil(
            [&] {
                std::vector<std::uint32_t> now = liveLine();
                const bool still = !now.empty() && now == shown && now != before;
                shown = std::move(now);
                return still;
            },
            10s);
        EXPECT_TRUE(rested) << applicationLog();
        return shown;
    };

    std::vector<std::uint32_t> atStart;
    ASSERT_TRUE(XvfbDesktop::waitUntil(
        [&] {
            std::vector<std::uint32_t> now = liveLine();
            const bool drawn = !now.empty() && now == atStart && std::set(now.begin(), now.end()).size() > 3;
            atStart = std::move(now);
            return drawn;
        },
        10s))
        << applicationLog();
    // The probe's own profile, then the global profile for an app none covers, then the probe's again.
    ProbeWindow probe(desktop_.display());
    ProbeWindow other(desktop_.display(), otherClass);
    for (const ProbeWindow* app : {&probe, &other}) {
        xdotool({"windowmove", "--sync", std::to_string(app->id()), "0", "560"});
    }
    const std::vector<std::uint32_t> probeInFront = bringForward(probe, atStart);
    const std::vector<std::uint32_t> otherInFront = bringForward(other, probeInFront);
    EXPECT_NE(otherInFront, atStart);
    EXPECT_EQ(bringForward(probe, otherInFront), probeInFront);

    ASSERT_EQ(::kill(application_.process(), SIGTERM), 0);
    EXPECT_EQ(application_.exitWithin(15s), 0) << applicationLog();
}

TEST_F(EndToEnd, AFunctionGivenToAKeyInTheWindowWorksInTheAppInFrontAndAfterARestart) {
    ASSERT_TRUE(desktop_.hasWindowManager());
    ASSERT_TRUE(application_.start({"--simulated-keyboard"}).has_value());
    const xcb_window_t window = mainWindow();
    ASSERT_NE(window, 0u) << applicationLog();
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return silencedKeys() > 0; }, 20s)) << applicationLog();

    // F5 is given "Copiar" in the profile shown, "Todos os apps".
    ASSERT_NO_FATAL_FAILURE(giveF5CopyInTheWindow(window));

    // In an app without a profile of its own, F5 now copies.
    {
        ProbeWindow other(desktop_.display(), otherClass);
        EXPECT_TRUE(reachesProbe(other, pressingF5, withControl(XKB_KEY_c))) << applicationLog();
    }
    ASSERT_EQ(::kill(application_.process(), SIGTERM), 0);
    ASSERT_EQ(application_.exitWithin(15s), 0) << applicationLog();

    // It was kept: after a restart F5 still copies.
    ASSERT_TRUE(application_.start({"--autostart", "--simulated-keyboard"}).has_value());
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return silencedKeys() > 0; }, 20s)) << applicationLog();
    ProbeWindow other(desktop_.display(), otherClass);
    EXPECT_TRUE(reachesProbe(other, pressingF5, withControl(XKB_KEY_c))) << applicationLog();

    ASSERT_EQ(::kill(application_.process(), SIGTERM), 0);
    EXPECT_EQ(application_.exitWithin(15s), 0) << applicationLog();
}

// The configuration file replaced by a pipe while the application runs, then a change made in the
// window: the save refuses at once rather than open the pipe (which blocked the main loop for
// ever), the keys keep working, and SIGTERM still ends the application and gives them back.
TEST_F(EndToEnd, AChangeSavedOverAPipeInTheConfigurationsPlaceLeavesTheApplicationAnswering) {
    ASSERT_TRUE(desktop_.hasWindowManager());
    // A pipe where the window's places are kept, which the toolkit would open as it is: the start
    // removes it rather than block on it.
    ASSERT_EQ(::mkfifo((supportFolder() / "MainWindow.ini").c_str(), 0600), 0);
    ASSERT_TRUE(application_.start({"--simulated-keyboard"}).has_value());
    const xcb_window_t window = mainWindow();
    ASSERT_NE(window, 0u) << applicationLog();
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return silencedKeys() > 0; }, 20s)) << applicationLog();
    const fs::path configuration = supportFolder() / "config.json";
    fs::remove(configuration);
    ASSERT_EQ(::mkfifo(configuration.c_str(), 0600), 0);

    // F5 is given "Copiar", as a person does it: the change is saved at once.
    ASSERT_NO_FATAL_FAILURE(giveF5CopyInTheWindow(window));
    EXPECT_TRUE(XvfbDesktop::waitUntil(
        [&] { return applicationLog().find("the configuration is not saved") != std::string::npos; }, 20s))
        << applicationLog();

    // The change is in force though it could not be kept, and the pipe is still there, untouched.
    {
        ProbeWindow other(desktop_.display(), otherClass);
        EXPECT_TRUE(reachesProbe(other, pressingF5, withControl(XKB_KEY_c))) << applicationLog();
    }
    EXPECT_TRUE(fs::is_fifo(configuration));
    ASSERT_EQ(::kill(application_.process(), SIGTERM), 0);
    EXPECT_EQ(application_.exitWithin(15s), 0) << applicationLog();
    EXPECT_EQ(silencedKeys(), 0u);
}

TEST_F(EndToEnd, ALightThemeChosenInTheWindowIsWrittenToEveryKeyOfTheKeyboard) {
    ASSERT_TRUE(desktop_.hasWindowManager());
    // The controls are found as a screen reader finds them, on the session's accessibility bus.
    test::PrivateBus bus;
    application_.showToScreenReaders();
    ASSERT_TRUE(application_.start({"--simulated-keyboard"}, bus.address()).has_value());
    ASSERT_NE(mainWindow(), 0u) << applicationLog();
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return silencedKeys() > 0; }, 20s)) << applicationLog();
    testing::ControlFinder finder(KESTRUNE_SYSTEM_PYTHON, KESTRUNE_CONTROL_FINDER, bus.address());

    const auto tableWrites = [&](const std::string& reports) {
        std::vector<KeyColorTable> tables;
        for (const Transfer& transfer : transfers(reports)) {
            if (transfer.direction == "out" && transfer.data.size() == KeyColorTable::length) {
                tables.push_back(*KeyColorTable::make(transfer.data));
            }
        }
        return tables;
    };
    // The reports of an answered request: a request the loaded application let lapse says nothing.
    const auto reportsNow = [&] {
        std::string reports;
        XvfbDesktop::waitUntil(
            [&] {
                const testing::ProgramRun answer = control({"reports"});
                reports = answer.output;
                return answer.exitCode == 0;
            },
            loadedApplicationPatience);
        return reports;
    };
    const std::size_t writtenBefore = tableWrites(reportsNow()).size();

    // The view switch's lights half, the lights panel's themes, then the first theme.
    for (const ChosenControl& choice : {lightsHalf, themesChoice, firstTheme}) {
        const std::optional<std::string> missed = choose(finder, choice);
        ASSERT_FALSE(missed.has_value()) << *missed << "\n" << applicationLog();
    }
    // A theme colours the whole board, not only the keys with a function: the write that does so,
    // among whatever else the panel wrote meanwhile.
    std::string reports;
    const bool wholeBoard = XvfbDesktop::waitUntil(
        [&] {
            reports = reportsNow();
            const std::vector<KeyColorTable> written = tableWrites(reports);
            return std::any_of(
                written.begin() + static_cast<std::ptrdiff_t>(std::min(writtenBefore, written.size())),
                written.end(), [](const KeyColorTable& table) { return table.litLEDs().size() >= 80u; });
        },
        loadedApplicationPatience);
    EXPECT_TRUE(wholeBoard) << reports << applicationLog();

    ASSERT_EQ(::kill(application_.process(), SIGTERM), 0);
    EXPECT_EQ(application_.exitWithin(loadedApplicationPatience), 0) << applicationLog();
}

// A failure while the window is closed reaches the desktop's notifications, in the language in
// force, once however often it recurs while its notice stands: F6 asks openbox for the app's
// windows, which it does not have.
TEST_F(EndToEnd, AFailureWhileTheWindowIsClosedIsToldByTheDesktopsNotificationsOnce) {
    {
        ConfigurationStore store(supportFolder(), std::make_shared<LocalFileSystem>(),
                                 std::make_shared<SystemClock>(), std::make_shared<RandomUuidGenerator>());
        const auto configuration = store.load();
        ASSERT_TRUE(configuration.has_value());
        ASSERT_TRUE(store
                        .save(settingAction(*configuration, Action::builtin(BuiltinAction::appWindows),
                                            KeyControl::f6, configuration->globalProfile().id))
                        .has_value());
    }
    test::PrivateBus bus;
    test::StandInService notifications(bus.address(), "org.freedesktop.Notifications",
                                       {{"/org/freedesktop/Notifications", R"xml(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
  </interface>
</node>)xml"}},
                                       {{"org.freedesktop.Notifications.GetCapabilities", "(['body'],)"},
                                        {"org.freedesktop.Notifications.Notify", "(uint32 5,)"}});
    // Without a tray host the start at login says where Kestrune went, by a notification too.
    const auto notified = [&] {
        std::vector<std::string> bodies;
        for (const std::string& call : notifications.calls()) {
            if (call.find(".Notify (") != std::string::npos &&
                call.find("Could not run") != std::string::npos) {
                bodies.push_back(call);
            }
        }
        return bodies;
    };
    ASSERT_TRUE(application_.start({"--autostart", "--simulated-keyboard"}, bus.address()).has_value());
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return silencedKeys() > 0; }, 20s)) << applicationLog();
    ProbeWindow probe(desktop_.display());
    desktop_.run({"xdotool", "windowactivate", "--sync", std::to_string(probe.id())});

    ASSERT_EQ(control({"press", "f6"}).exitCode, 0);
    ASSERT_EQ(control({"release", "f6"}).exitCode, 0);
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return !notified().empty(); }, 20s)) << applicationLog();
    ASSERT_EQ(control({"press", "f6"}).exitCode, 0);
    ASSERT_EQ(control({"release", "f6"}).exitCode, 0);
    // An answer comes from the main loop, after the second press's failure was handled there.
    ASSERT_EQ(control({"reports"}).exitCode, 0) << applicationLog();
    const std::vector<std::string> told = notified();
    ASSERT_EQ(told.size(), 1U) << applicationLog();
    EXPECT_NE(told.front().find("'Could not run the command: This command does not work on this desktop.'"),
              std::string::npos)
        << told.front();
    EXPECT_NE(told.front().find("'Kestrune', 0, 'dev.kestrune.Kestrune', 'Kestrune', "), std::string::npos)
        << told.front();

    ASSERT_EQ(::kill(application_.process(), SIGTERM), 0);
    EXPECT_EQ(application_.exitWithin(15s), 0) << applicationLog();
}

TEST_F(EndToEnd, ATrayThatStartsAfterTheApplicationGetsItsIcon) {
    // At login the application often comes up before the panel that holds the tray.
    startApplication();
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return fs::exists(controlSocket()); }, 20s)) << applicationLog();
    // An answer comes from the running main loop: the application has made its icon by then.
    ASSERT_EQ(control({"reports"}).exitCode, 0) << applicationLog();

    StandInTray tray(desktop_.display());
    EXPECT_TRUE(tray.hearsADockRequest(10s)) << applicationLog();

    ASSERT_EQ(::kill(application_.process(), SIGTERM), 0);
    EXPECT_EQ(application_.exitWithin(15s), 0) << applicationLog();
}

TEST_F(EndToEnd, WithoutTheOptionItRunsOnTheMachineAndSaysNoKeyboardIsConnected) {
    fs::remove_all(supportFolder());
    auto started = application_.start({"--autostart"});
    ASSERT_TRUE(started.has_value()) << "errno " << started.error();
    // This machine has no receiver: the application waits for one, in the real support folder.
    ASSERT_TRUE(XvfbDesktop::waitUntil(
        [&] { return applicationLog().find("No keyboard is connected") != std::string::npos; }, 20s))
        << applicationLog();
    EXPECT_TRUE(XvfbDesktop::waitUntil([&] { return fs::exists(application_.machineSupportFolder()); }, 10s));

    ASSERT_EQ(::kill(application_.process(), SIGTERM), 0);
    EXPECT_EQ(application_.exitWithin(15s), 0) << applicationLog();
    EXPECT_FALSE(fs::exists(supportFolder())) << "the simulated keyboard's folder was written";
}

// Three thousand clients that hold the control socket and reconnect as soon as they are dropped,
// while the window is shown and resized and a key is pressed: the application keeps its descriptors
// for the display and its devices, the window follows the window manager, and the key reaches the
// app in front. Once they go, the application ends as always.
TEST_F(EndToEnd, AFloodOfReconnectingClientsLeavesTheWindowAndTheKeysWorking) {
    startApplication();
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return fs::exists(controlSocket()); }, 20s)) << applicationLog();
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return silencedKeys() > 0; }, 10s)) << applicationLog();
    const std::size_t before = descriptorsOf(application_.process());
    std::size_t most = before;
    const auto sample = [&] { most = std::max(most, descriptorsOf(application_.process())); };
    {
        const ReconnectingFlood flood(controlSocket(), 3000);
        ASSERT_TRUE(XvfbDesktop::waitUntil(
            [&] {
                sample();
                return flood.connections() >= 3000;
            },
            60s));

        // The window, asked for by a second launch, shows and follows each resize.
        auto shown = application_.launch({"--simulated-keyboard"}, "show.log");
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(testing::SandboxedApplication::exitOf(*shown, 30s), 0) << application_.log("show.log");
        const xcb_window_t window = mainWindow();
        ASSERT_NE(window, 0u) << applicationLog();
        // Wider each time than the window's least width, which its content sets.
        const auto widthNow = [&] {
            const std::string said = xdotool({"getwindowgeometry", std::to_string(window)}).output;
            const std::size_t at = said.find("Geometry: ");
            return at == std::string::npos ? 0 : std::atoi(said.c_str() + at + 10);
        };
        const int first = widthNow();
        ASSERT_GT(first, 0);
        // Each resize makes the toolkit take a new backing store, with descriptors passed over the
        // display's connection: the window manager's answer may be lost on a loaded desktop, so it
        // is asked again until the window shows the width.
        for (const int width : {first + 120, first + 240, first + 60}) {
            EXPECT_TRUE(XvfbDesktop::waitUntil(
                [&] {
                    sample();
                    xdotool({"windowsize", std::to_string(window), std::to_string(width), "820"});
                    return widthNow() == width;
                },
                loadedApplicationPatience))
                << width << " asked, " << widthNow() << " shown";
        }

        ProbeWindow probe(desktop_.display());
        EXPECT_TRUE(reachesProbe(probe, pressingF5, withControl(XKB_KEY_r))) << applicationLog();
        sample();
        EXPECT_GT(flood.connections(), 3000) << "the clients were never dropped";
        EXPECT_EQ(::kill(application_.process(), 0), 0) << applicationLog();
    }
    std::cout << "descriptors: " << before << " before the flood, at most " << most << " during it\n";
    RecordProperty("descriptorsDuringFlood", static_cast<int>(most));
    EXPECT_LE(most, before + SimulatedKeyboardControl::mostConnections + 16);

    ASSERT_EQ(::kill(application_.process(), SIGTERM), 0);
    EXPECT_EQ(application_.exitWithin(15s), 0) << applicationLog();
    EXPECT_EQ(silencedKeys(), 0u);
}

TEST_F(EndToEnd, ASecondLaunchWithAPresetFileHandsItToTheRunningApplication) {
    startApplication();
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] { return fs::exists(controlSocket()); }, 20s)) << applicationLog();

    // Opened from a file manager: a file of another type, then the preset as a file address.
    const fs::path downloads = application_.root() / "home" / "Downloads";
    fs::create_directories(downloads);
    std::ofstream(downloads / "notes.txt") << "hello";
    PresetDocument preset;
    preset.id = "mesa";
    preset.name = "Mesa nova";
    preset.keys[KeyControl::f1] = Action::shortcut(*ShortcutNotation::combo("⌘N"));
    std::ofstream(downloads / "Mesa nova.veskpreset", std::ios::binary) << *PresetCodec::encode(preset);
    const std::string address = "file://" + (downloads / "Mesa%20nova.veskpreset").string();

    // From a shell outside the session, with no runtime folder: the lock beside the configuration
    // still finds the running copy, and no second one starts on the same files.
    application_.leaveOutRuntimeFolder();
    auto second = application_.launch({"--simulated-keyboard", (downloads / "notes.txt").string(), address},
                                      "second.log");
    ASSERT_TRUE(second.has_value()) << "errno " << second.error();
    ASSERT_EQ(testing::SandboxedApplication::exitOf(*second, 15s), 0) << application_.log("second.log");

    // The running copy keeps the preset among its own.
    const auto keptPreset = [&] {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(supportFolder() / "presets", error)) {
            if (testing::contentOf(entry.path()).find("Mesa nova") != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    // The launch ended well only once the preset was kept: it is there already.
    EXPECT_TRUE(keptPreset()) << applicationLog();

    // A file that is no preset: the launch says why it was not kept, and does not end well.
    std::ofstream(downloads / "broken.veskpreset") << "{";
    auto refused = application_.launch({"--simulated-keyboard", (downloads / "broken.veskpreset").string()},
                                       "refused.log");
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(testing::SandboxedApplication::exitOf(*refused, 15s), 1) << application_.log("refused.log");
    EXPECT_NE(application_.log("refused.log").find("kestrune: "), std::string::npos)
        << application_.log("refused.log");

    ASSERT_EQ(::kill(application_.process(), SIGTERM), 0);
    EXPECT_EQ(application_.exitWithin(15s), 0) << applicationLog();
}

} // namespace
} // namespace kestrune

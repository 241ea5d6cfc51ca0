#pragma once

// A store over scripted services, with a configuration of the global profile and one app profile,
// and a count of every announcement of the observed fields a test watches.

#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Time/Calendar.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "Support/VeskUIModels/ScriptedAppServices.hpp"
#include "VeskRuntime/AppRuntime.hpp"
#include "VeskUI/Store/AppStore.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kestrune {

inline const AppReference editorApp{"org.example.Editor", "Editor"};
inline const AppReference browserApp{"org.example.Browser", "Browser"};

class AppStoreTest : public ::testing::Test {
protected:
    // Monday 16 November 2026, 10:00 UTC.
    ManualExecutor mainLoop{ContinuousClock::time_point{},
                            std::chrono::sys_days{std::chrono::year{2026} / 11 / 16} +
                                std::chrono::hours(10)};
    ScriptedAppServices services{mainLoop};
    SystemKeyColorFollowClock keyClock{mainLoop, mainLoop.clock()};
    ZonedCalendar calendar = *ZonedCalendar::named("UTC");
    SequenceUuidGenerator ids{100};
    Configuration initial = makeInitial();
    Uuid globalID = initial.globalProfile().id;
    Uuid editorID = initial.profiles.at(1).id;
    // Every store's running application, kept until the test ends.
    std::vector<std::unique_ptr<AppRuntime>> runtimes;
    std::unique_ptr<AppStore> store = makeStore(initial);

    Configuration makeInitial() {
        SequenceUuidGenerator seed;
        Configuration configuration = Configuration::factory(seed);
        Profile editor;
        editor.id = seed.next();
        editor.kind = ProfileKind::app(editorApp);
        editor.keys[KeyControl::f1] = Action::disabled();
        configuration.profiles.push_back(editor);
        return configuration;
    }

    // A running application for a store of the test's own, in `status`.
    AppRuntime& newRuntime(const Configuration& configuration, RuntimeServices& over, AppStatus status = {}) {
        runtimes.push_back(std::make_unique<AppRuntime>(configuration, over, keyClock, calendar));
        runtimes.back()->status.set(status);
        return *runtimes.back();
    }
    // The running application `store` shows.
    AppRuntime& runtime() { return *runtimes.front(); }

    std::unique_ptr<AppStore> makeStore(const Configuration& configuration) {
        return std::make_unique<AppStore>(newRuntime(configuration, services), services, ids,
                                          InterfaceTime{mainLoop, mainLoop.clock(), keyClock, calendar});
    }

    const Configuration& configuration() const { return store->configuration.value(); }

    // Counts the announcements of one field for as long as the test runs.
    template <class T> int& count(Observable<T>& field) {
        counts_.push_back(std::make_unique<int>(0));
        int& counter = *counts_.back();
        subscriptions_.push_back(field.observe([&counter](const T&) { ++counter; }));
        return counter;
    }

private:
    std::vector<std::unique_ptr<int>> counts_;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune

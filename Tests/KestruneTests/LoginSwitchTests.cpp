// The general page's "Abrir ao iniciar" switch over the live services and the real autostart entry,
// which lands in the configuration folder that XDG_CONFIG_HOME names, as the application makes it.

#include "InMemoryDesktop.hpp"
#include "Kestrune/LiveServices.hpp"
#include "Platform/Session/Environment.hpp"
#include "Platform/Time/Calendar.hpp"
#include "VeskContext/LoginItem.hpp"
#include "VeskRuntime/AppRuntime.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/Views/NeonSwitch.hpp"
#include "VeskUI/Services/FlagStore.hpp"
#include "VeskUI/Settings/Views/SettingsGeneralSection.hpp"
#include "VeskUI/Store/AppStore.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace kestrune {
namespace {

namespace fs = std::filesystem;

// XDG_CONFIG_HOME names the folder while the test runs; what it named before comes back after.
class ScopedConfigHome {
public:
    // The outer value is copied into a string before setenv runs, because the pointer getenv
    // returns may not survive a change to the environment.
    explicit ScopedConfigHome(fs::path folder)
        : folder_(std::move(folder)) {
        if (const char* outer = std::getenv("XDG_CONFIG_HOME")) {
            outer_ = outer;
        }
        ::setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
    }
    ~ScopedConfigHome() {
        // A variable that was unset before is unset again, not left empty: the optional keeps the
        // two cases apart.
        if (outer_) {
            ::setenv("XDG_CONFIG_HOME", outer_->c_str(), 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
    }
    // A copy would restore the outer value a second time, and while the first object still relied
    // on its folder.
    ScopedConfigHome(const ScopedConfigHome&) = delete;
    ScopedConfigHome& operator=(const ScopedConfigHome&) = delete;
    const fs::path& folder() const { return folder_; }

private:
    fs::path folder_;
    std::optional<std::string> outer_;
};

class LoginSwitchTest : public ::testing::Test, protected testing::InMemoryDesktop {
protected:
    // Instant animation is a static setting shared by the whole process, so the destructor turns
    // it off again for the tests that follow.
    LoginSwitchTest()
        : InMemoryDesktop("kestrune-login-switch") {
        UIStrings::bootstrap();
        Animations::setInstant(true);
    }
    ~LoginSwitchTest() override { Animations::setInstant(false); }

    NeonSwitch* loginSwitch() const { return card_->toggle(SettingsGeneralSection::Row::launchAtLogin); }
    // A real click on the widget, so the test covers the way from the switch through the settings
    // to the entry.
    void press() { QTest::mouseClick(loginSwitch(), Qt::LeftButton); }

    // Before the entry, which reads it.
    const ScopedConfigHome scopedConfigHome_{folder_.path() / "config"};
    // Refers into scopedConfigHome_, so it has to be declared after it.
    const fs::path& configHome_ = scopedConfigHome_.folder();
    // entry_ is built from this, and members are made in the order they are declared.
    LocalFileSystem files_;
    // As the application makes it: in the autostart folder of the folders the environment names.
    AutostartEntry entry_{files_,
                          AutostartEntry::defaultFolder(UserFolders::of(ProcessEnvironment()).value()),
                          "/opt/kestrune/bin/kestrune"};
    // Takes the entry by address; declared after it, the services are also destroyed before it.
    LiveServices services_{loop_,  configurationStore(), {}, nullptr, std::make_shared<InMemoryFlagStore>(),
                           &entry_};
    SequenceUuidGenerator ids_;
    SystemKeyColorFollowClock keyClock_{loop_, loop_.clock()};
    ZonedCalendar calendar_ = *ZonedCalendar::named("UTC");
    AppRuntime runtime_{receiverConfiguration(ids_), services_, keyClock_, calendar_};
    AppStore store_{runtime_, services_, ids_, InterfaceTime{loop_, loop_.clock(), keyClock_, calendar_}};
    // Comes last so that it is destroyed first, while the store's settings and key lights it was
    // given still exist.
    std::unique_ptr<SettingsGeneralSection> card_ =
        std::make_unique<SettingsGeneralSection>(store_.settings(), store_.keyLights());
};

TEST_F(LoginSwitchTest, TheSwitchWritesAndRemovesTheAutostartEntryInTheConfigurationFolder) {
    card_->show();
    const fs::path entry = configHome_ / "autostart/dev.kestrune.Kestrune.desktop";
    // Stops the test before a press could write anywhere but the test's own folder.
    ASSERT_EQ(entry_.path(), entry);
    EXPECT_FALSE(loginSwitch()->isChecked());

    press();
    ASSERT_TRUE(fs::exists(entry));
    // Stream buffer iterators keep all whitespace, so the line break searched for below is still
    // in the text.
    std::ifstream file(entry);
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    // The program's path stands in quotes with the argument outside them, and the closing line
    // break shows that nothing follows --autostart.
    EXPECT_NE(text.find("Exec=\"/opt/kestrune/bin/kestrune\" --autostart\n"), std::string::npos) << text;
    EXPECT_TRUE(loginSwitch()->isChecked());
    // The widget and the store's value are checked apart, since either could change without the
    // other.
    EXPECT_TRUE(store_.settings().isLaunchAtLoginEnabled.value());

    // Switching off deletes the file itself and reports no failure.
    press();
    EXPECT_FALSE(fs::exists(entry));
    EXPECT_FALSE(loginSwitch()->isChecked());
    EXPECT_EQ(store_.runtime().failureMessage(), std::nullopt);
}

TEST_F(LoginSwitchTest, AnAutostartFolderThatCannotBeMadeShowsTheFailureOnceAndTheSwitchStaysOff) {
    card_->show();
    fs::create_directories(configHome_);
    // The temporary stream closes at the end of this statement, so the file is in place before the
    // press. A regular file of that name keeps the folder from being made.
    std::ofstream(configHome_ / "autostart") << "a file where the folder should be";
    int notices = 0;
    // Counts only notices that hold a failure; an empty value passed to the observer adds 0. The
    // subscription is kept in a local so that it lasts through the press.
    const Subscription counting = store_.failureNotice.observe(
        [&](const std::optional<FailureNotice>& notice) { notices += notice ? 1 : 0; });

    press();
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(store_.runtime().failureMessage().has_value());
    EXPECT_FALSE(loginSwitch()->isChecked());
    EXPECT_FALSE(store_.settings().isLaunchAtLoginEnabled.value());
    // The failed attempt must not have replaced or removed what stood in its way.
    EXPECT_TRUE(fs::is_regular_file(configHome_ / "autostart"));
}

} // namespace
} // namespace kestrune

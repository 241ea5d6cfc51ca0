/*
 * Follows a failure from the observable notice to the desktop. FailureNotifications listens to the
 * notices, asks a callback whether the window is in sight and, if it is not, passes the translated
 * text to a recorder. A notice already present at construction is handled as well, so the order of
 * setting and constructing matters in these tests.
 */
#include "Platform/DBus/DesktopNotifying.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRuntime/FailureNotifications.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RecordingNotifications final : public DesktopNotifying {
public:
    // Summary and body are joined, so one expected string checks both the program's name and the
    // translation.
    void notify(const std::string& summary, const std::string& body) override {
        shown.push_back(summary + ": " + body);
    }
    std::vector<std::string> shown;
};

// The Portuguese sentence is the key; its English and Spanish texts follow in that order.
constexpr TranslationEntry notificationTestRows[] = {
    {"O teclado não respondeu a tempo.",
     {"The keyboard did not answer in time.", "El teclado no respondió a tiempo."}},
};

struct FailureNotificationsTest : ::testing::Test {
    FailureNotificationsTest() { L10n::registerTable(notificationTestRows); }

    Observable<std::optional<FailureNotice>> notices;
    RecordingNotifications desktop;
    bool windowInSight = false;
};

// While the window is out of sight each new failure reaches the desktop once, in the language in
// force; while it is in sight, the window's notice area is where it shows.
TEST_F(FailureNotificationsTest, ANewFailureReachesTheDesktopOnceWhileTheWindowIsOutOfSight) {
    const L10n::LanguageScope english(AppLanguage::english, {});
    // The callback reads the field each time it is asked, so flipping windowInSight later takes
    // effect without a new object.
    const FailureNotifications notifications(notices, desktop, [this] { return windowInSight; });
    const std::string keyboard = "O teclado não respondeu a tempo.";

    notices.set(FailureNotice::passing(keyboard));
    // An equal notice set again adds nothing to the desktop.
    notices.set(FailureNotice::passing(keyboard));
    EXPECT_THAT(desktop.shown, ElementsAre("Kestrune: The keyboard did not answer in time."));

    windowInSight = true;
    notices.set(FailureNotice::lasting("Already in another language."));
    EXPECT_EQ(desktop.shown.size(), 1U) << "the window shows it";

    windowInSight = false;
    // Clearing in between is what makes the same sentence count as new, giving two entries in
    // total.
    notices.set(std::nullopt);
    notices.set(FailureNotice::lasting(keyboard));
    EXPECT_THAT(desktop.shown, ElementsAre("Kestrune: The keyboard did not answer in time.",
                                           "Kestrune: The keyboard did not answer in time."))
        << "the same failure once more is a new one";
}

TEST_F(FailureNotificationsTest, AFailureOfTheStartIsToldAsSoonAsTheNotificationsAreMade) {
    const L10n::LanguageScope spanish(AppLanguage::spanish, {});
    notices.set(FailureNotice::lasting("O teclado não respondeu a tempo."));
    {
        // Lives only for this block, so its one message comes from construction and it no longer
        // listens afterwards.
        const FailureNotifications notifications(notices, desktop, [] { return false; });
    }
    const FailureNotifications inSight(notices, desktop, [] { return true; });
    EXPECT_THAT(desktop.shown, ElementsAre("Kestrune: El teclado no respondió a tiempo."));
    notices.set(std::nullopt);
    EXPECT_EQ(desktop.shown.size(), 1U);
}

} // namespace
} // namespace kestrune

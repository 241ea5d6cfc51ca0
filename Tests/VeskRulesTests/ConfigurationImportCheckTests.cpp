/*
 * Checks that overlong texts and unsuitable characters in a configuration are reported as
 * sentences, in a fixed order. The fixture holds the factory configuration, which has no problems,
 * so what a test sees comes from its own edits. Tests damage one or more places, call problems()
 * and undo the damage before the next check where a leftover sentence would spoil the exact
 * comparison.
 */
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/Configuration/ConfigurationImportCheck.hpp"
#include "VeskRules/L10n.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using Messages = std::vector<std::string>;

Messages problems(const Configuration& configuration) {
    const std::vector<std::string> none;
    // The sentences are expected in English, so the scope object must live until the check has
    // returned.
    const L10n::LanguageScope english(AppLanguage::english, none);
    return ConfigurationImportCheck::problems(configuration);
}

class ConfigurationImportCheckTest : public ::testing::Test {
protected:
    ConfigurationImportCheckTest() { configuration_ = Configuration::factory(ids_); }

    Profile& global() { return configuration_.profiles.front(); }
    // Adds a routine on the first call and returns that same one later. Don't keep the reference
    // across changes to the routines list.
    Routine& routine() {
        if (configuration_.routines.empty()) {
            configuration_.routines.push_back(Routine{ids_.next(), "Manhã", std::nullopt, {}, {}});
        }
        return configuration_.routines.front();
    }

    SequenceUuidGenerator ids_;
    Configuration configuration_;
};

TEST_F(ConfigurationImportCheckTest, FactoryConfigurationIsClean) {
    EXPECT_EQ(problems(configuration_), Messages{});
}

TEST_F(ConfigurationImportCheckTest, TextsAgainstTheirLimits) {
    global().customName = std::string(101, 'a');
    EXPECT_EQ(problems(configuration_), Messages{"The name of a profile is longer than 100 characters."});

    global().customName.reset();
    // 4996 letters plus four line feeds and tabs make 5000 characters, which pass.
    std::string typed = std::string(4996, 'a') + "\n\t\n\t";
    global().keys.emplace(KeyControl::f1, Action::typeText(typed));
    EXPECT_EQ(problems(configuration_), Messages{});
    // Drops one letter and adds a carriage return, so the length stays 5000 and only the new
    // character can be at fault. insert_or_assign is needed because emplace would keep the old
    // text.
    global().keys.insert_or_assign(KeyControl::f1, Action::typeText(typed.substr(1) + "\r"));
    EXPECT_EQ(problems(configuration_), Messages{"The text to type has control characters."});

    global().keys.clear();
    routine().steps = {RoutineStep::command(std::string(20001, 'x'))};
    EXPECT_EQ(problems(configuration_),
              Messages{"The command of a routine is longer than 20000 characters."});

    configuration_.routines.clear();
    KeyLightScheme scheme(ids_.next(), "Noite");
    scheme.name = std::string(41, 's'); // as an edited file could hold it
    configuration_.keyLightSchemes.push_back(scheme);
    EXPECT_EQ(problems(configuration_), Messages{"The name of a scheme is longer than 40 characters."});
}

TEST_F(ConfigurationImportCheckTest, AppIdentifiers) {
    const auto check = [&](AppReference app) {
        // Replaces the previous app, so each check reports on one app only.
        global().keys.insert_or_assign(KeyControl::f2, Action::openApp(std::move(app)));
        return problems(configuration_);
    };
    EXPECT_EQ(check({"com.example.editor", "Editor"}), Messages{});
    EXPECT_EQ(check({"sublime_text", "Editor"}), Messages{});
    EXPECT_EQ(check({"two words", "Editor"}), Messages{"The app identifier “two words” is not valid."});
    EXPECT_EQ(check({"-com.example", "Editor"}), Messages{"The app identifier “-com.example” is not valid."});
    // 55 characters in all; the sentence quotes the first 40 (4 plus 36), so the mark at the end
    // isn't shown.
    const std::string longInvalid = "com." + std::string(50, 'x') + "!";
    EXPECT_EQ(check({longInvalid, "Editor"}),
              Messages{"The app identifier “com." + std::string(36, 'x') + "” is not valid."});
    EXPECT_EQ(check({"bad/id", std::string(101, 'n')}),
              (Messages{"The name of an app is longer than 100 characters.",
                        "The app identifier “bad/id” is not valid."}));
}

TEST_F(ConfigurationImportCheckTest, WalkOrderDecidesWhatTheUserSees) {
    // The damage is set in a different order from the expected sentences, which go profile keys,
    // routine, nickname, device. The last two share the wording about the keyboard's name and are
    // told apart by the kind of problem.
    configuration_.deviceNickname = "Desk\u202E";
    configuration_.device = DeviceIdentity{1, 2, std::string(101, 'd')};
    routine().emoji = "🙂🙂🙂🙂🙂🙂🙂🙂🙂";
    global().keys.emplace(KeyControl::f3, Action::openURL("https://example.com/\u200B"));
    EXPECT_EQ(
        problems(configuration_),
        (Messages{"The address has invisible characters or ones that change the text direction.",
                  "An emoji is longer than 8 characters.",
                  "The keyboard's name has invisible characters or ones that change the text direction.",
                  "The keyboard's name is longer than 100 characters."}));
}

} // namespace
} // namespace kestrune

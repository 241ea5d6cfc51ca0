#include "Platform/Audio/AudioInputs.hpp"
#include "Platform/Files/UserFolders.hpp"
#include "Support/FixedEnvironment.hpp"
#include "Support/TemporaryFolder.hpp"
#include "VeskDictation/AudioLevel.hpp"
#include "VeskDictation/SpeechModel.hpp"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;

void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

// A model folder as a user installs one, with the files named.
void installModel(const fs::path& folder, std::initializer_list<const char*> files) {
    for (const char* file : files) {
        touch(folder / file);
    }
}

TEST(SpeechModelLocatorTest, FindsTheUsersModelFirstAndOnlyEnglishIsPackaged) {
    TemporaryFolder folder;
    const fs::path user = folder / "speech";
    const fs::path packaged = folder / "packaged";
    installModel(packaged, {"en-us/mdef", "cmudict-en-us.dict", "en-us.lm.bin"});
    installModel(user / "pt-BR", {"acoustic/mdef", "words.dict", "language.lm"});
    installModel(user / "es-ES", {"acoustic/mdef", "language.lm.bin"}); // no dictionary

    const SpeechModelLocator locator(user, packaged);
    EXPECT_EQ(locator.find(DictationLanguage::portuguese),
              (SpeechModel{user / "pt-BR" / "acoustic", user / "pt-BR" / "words.dict",
                           user / "pt-BR" / "language.lm"}));
    EXPECT_EQ(locator.find(DictationLanguage::spanish), std::nullopt);
    EXPECT_EQ(locator.find(DictationLanguage::english),
              (SpeechModel{packaged / "en-us", packaged / "cmudict-en-us.dict", packaged / "en-us.lm.bin"}));

    installModel(user / "en-US", {"acoustic/mdef", "words.dict", "language.lm.bin"});
    EXPECT_EQ(locator.find(DictationLanguage::english)->dictionary, user / "en-US" / "words.dict");

    const SpeechModelLocator bare(folder / "nothing", folder / "nothing-packaged");
    EXPECT_EQ(bare.find(DictationLanguage::english), std::nullopt);
    EXPECT_FALSE(bare.hasAnyModel());
    EXPECT_TRUE(locator.hasAnyModel());
}

TEST(SpeechModelLocatorTest, UserModelsLiveInTheDataHome) {
    TemporaryFolder folder;
    installModel(folder / "data" / "Kestrune" / "speech" / "es-ES",
                 {"acoustic/mdef", "words.dict", "language.lm.bin"});
    installModel(folder / "home" / ".local" / "share" / "Kestrune" / "speech" / "pt-BR",
                 {"acoustic/mdef", "words.dict", "language.lm.bin"});
    const std::string home = (folder / "home").string();
    const auto standard = [](EnvironmentVariables variables) {
        return SpeechModelLocator::standard(UserFolders::of(FixedEnvironment(std::move(variables))).value());
    };

    const auto withDataHome = standard({{"XDG_DATA_HOME", (folder / "data").string()}, {"HOME", home}});
    EXPECT_TRUE(withDataHome.find(DictationLanguage::spanish));
    EXPECT_FALSE(withDataHome.find(DictationLanguage::portuguese));
    // A relative data home is no data home.
    const auto relative = standard({{"XDG_DATA_HOME", "data"}, {"HOME", home}});
    EXPECT_TRUE(relative.find(DictationLanguage::portuguese));
    EXPECT_FALSE(relative.find(DictationLanguage::spanish));
}

TEST(AudioLevelTest, MeterIsLinearInDecibelsFromMinusFiftyToFullScale) {
    const struct {
        std::vector<std::int16_t> samples;
        double level;
    } cases[] = {
        {{}, 0},
        {{0, 0, 0, 0}, 0},
        {{32767, -32767, 32767, -32767}, 1},
        {{-32768, -32768}, 1},             // a hair over full scale is still 1
        {{3277, -3277, 3277, -3277}, 0.6}, // -20 dB
        {{32, -32}, 0},                    // below -50 dB
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(AudioLevel::meter(AudioLevel::rms(c.samples)), c.level, 1e-3) << c.samples.size();
    }
    for (double odd : {-1.0, std::nan(""), double(INFINITY)}) {
        EXPECT_EQ(AudioLevel::meter(odd), 0) << odd;
    }
}

TEST(AudioInputsTest, TheMicrophoneIsTheDefaultInputUnlessItOnlyRepeatsAnOutput) {
    const AudioInput monitor{"speaker.monitor", true};
    const AudioInput headset{"headset", false};
    const AudioInput webcam{"webcam", false};
    const struct {
        AudioInputs inputs;
        std::optional<std::string> microphone;
    } cases[] = {
        {{{monitor, headset, webcam}, "webcam"}, "webcam"},
        {{{monitor, headset, webcam}, "speaker.monitor"}, "headset"},
        {{{monitor, webcam}, "gone"}, "webcam"},
        {{{monitor}, "speaker.monitor"}, std::nullopt},
        {{{}, ""}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.inputs.microphone(), c.microphone) << c.inputs.defaultInput;
    }
}

} // namespace
} // namespace kestrune

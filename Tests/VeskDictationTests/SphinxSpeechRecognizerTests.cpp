#include "Platform/Files/LocalFileSystem.hpp"
#include "Platform/Time/Clock.hpp"
#include "PulseAudioDaemon.hpp"
#include "RecordedAudio.hpp"
#include "SpeechTestSupport.hpp"
#include "Support/TemporaryFolder.hpp"
#include "VeskDictation/CepstralMeanStore.hpp"
#include "VeskDictation/SphinxSpeechRecognizer.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using namespace testing;
using Kind = RecognitionEvent::Kind;

struct SphinxSpeechRecognizerTest : ::testing::Test {
    TemporaryFolder folder;
    ManualExecutor loop;
    SystemClock clock;
    RecordedEvents recorded;

    std::shared_ptr<SphinxSpeechRecognizer> recognizerOver(std::shared_ptr<AudioCaptureOpening> audio) {
        return SphinxSpeechRecognizer::create(SpeechModelLocator(folder / "speech", packagedEnglishModel),
                                              std::move(audio), linkedSpeech(), loop, clock,
                                              {.grammar = commandGrammar()});
    }
    static RecognitionRequest english() { return {DictationLanguage::english, false}; }
};

TEST_F(SphinxSpeechRecognizerTest, SpokenSentencesComeBackAsTheirWordsThenTheSessionEnds) {
    for (const std::string sentence : {"open the window please", "close the door"}) {
        SCOPED_TRACE(sentence);
        const auto samples = samplesOf(speak(sentence, folder / "sentence.wav"));
        ASSERT_GT(samples.size(), 16'000u);
        auto audio = std::make_shared<RecordedAudio>(samples);
        auto recognizer = recognizerOver(audio);
        recorded.events.clear();

        ASSERT_TRUE(recognizer->start(english(), recorded.handler()));
        ASSERT_TRUE(eventuallyOn(loop, [&] { return recorded.count(Kind::final) > 0; }));

        EXPECT_EQ(recorded.events.back(), RecognitionEvent::final(sentence));
        EXPECT_EQ(recorded.count(Kind::final), 1u);
        EXPECT_EQ(recorded.lastPartial(), sentence);
        EXPECT_GT(recorded.count(Kind::level), 0u);
        for (const RecognitionEvent& event : recorded.events) {
            if (event.kind() == Kind::level) {
                EXPECT_TRUE(event.value() >= 0 && event.value() <= 1) << event.value();
            }
        }
        EXPECT_EQ(audio->counts->closed, 1);
        // The session is over: neither a stop nor a cancel reports anything more.
        recognizer->stop();
        recognizer->cancel();
        loop.runUntilIdle();
        EXPECT_EQ(recorded.count(Kind::final), 1u);
    }
}

// Recordings of one speaker that the packaged test data holds, with what is said in them.
std::filesystem::path cardsRecording(const char* name) {
    return std::filesystem::path("/usr/share/pocketsphinx/test/data/cards") / name;
}

TEST_F(SphinxSpeechRecognizerTest, TheFirstTakeAfterLoadingStartsFromTheMeanTheLastTakeEndedWith) {
    auto means = std::make_shared<CepstralMeanStore>(folder.path(), std::make_shared<LocalFileSystem>());
    // The whole language model, as dictation uses it: the model's default mean hears "i've been
    // up close" in this recording of "ten of clubs" until it has adapted (with Debian 12's
    // recogniser; testing's hears "a ton of close" after one take).
    const auto takeRightAfterLoading = [&](const char* recording) {
        const auto samples = samplesOf(cardsRecording(recording));
        EXPECT_GT(samples.size(), 16'000u) << recording;
        auto recognizer = SphinxSpeechRecognizer::create(
            SpeechModelLocator(folder / "speech", packagedEnglishModel),
            std::make_shared<RecordedAudio>(samples), linkedSpeech(), loop, clock, {.means = means});
        RecordedEvents take;
        EXPECT_TRUE(recognizer->start(english(), take.handler()));
        EXPECT_TRUE(eventuallyOn(loop, [&] { return take.count(Kind::final) > 0; }));
        return take.events.empty() ? RecognitionEvent::final("") : take.events.back();
    };

    const SpeechModel model =
        SpeechModelLocator(folder / "speech", packagedEnglishModel).find(DictationLanguage::english).value();
    EXPECT_EQ(means->mean(model), std::nullopt);
    // Each take begins from the mean the last one kept and keeps its own: four of them adapt it
    // to this speaker enough for every recogniser the releases carry.
    for (const char* recording : {"002.wav", "003.wav", "004.wav", "005.wav"}) {
        takeRightAfterLoading(recording);
    }
    const std::optional<std::vector<float>> kept = means->mean(model);
    ASSERT_TRUE(kept) << "kept in the folder once the take ended";
    EXPECT_EQ(kept->size(), 13u);

    EXPECT_EQ(takeRightAfterLoading("001.wav"), RecognitionEvent::final("ten of clubs"))
        << "a new decoder, started from the kept mean";
}

TEST_F(SphinxSpeechRecognizerTest, StopClosesTheMicrophoneAndTheFinalWordsComeOnce) {
    auto audio = std::make_shared<RecordedAudio>(std::vector<std::int16_t>{}, true);
    auto recognizer = recognizerOver(audio);
    ASSERT_TRUE(recognizer->start(english(), recorded.handler()));
    ASSERT_TRUE(eventuallyOn(loop, [&] { return recorded.count(Kind::level) > 0; }));

    recognizer->stop();
    recognizer->stop();
    ASSERT_TRUE(eventuallyOn(loop, [&] { return recorded.count(Kind::final) > 0; }));
    EXPECT_EQ(recorded.events.back(), RecognitionEvent::final(""));
    EXPECT_EQ(audio->counts->closed, 1);
    recognizer->cancel();
    loop.runUntilIdle();
    EXPECT_EQ(recorded.count(Kind::final), 1u);
}

TEST_F(SphinxSpeechRecognizerTest, CancelledOrReplacedSessionsReportNothingMore) {
    auto audio = std::make_shared<RecordedAudio>(std::vector<std::int16_t>{}, true);
    auto recognizer = recognizerOver(audio);
    ASSERT_TRUE(recognizer->start(english(), recorded.handler()));
    ASSERT_TRUE(eventuallyOn(loop, [&] { return recorded.count(Kind::level) > 0; }));

    // A new start ends the running session silently.
    RecordedEvents second;
    ASSERT_TRUE(recognizer->start(english(), second.handler()));
    const std::size_t firstCount = recorded.events.size();
    ASSERT_TRUE(eventuallyOn(loop, [&] { return second.count(Kind::level) > 0; }));
    EXPECT_EQ(audio->counts->closed, 1);

    recognizer->cancel();
    const std::size_t secondCount = second.events.size();
    ASSERT_TRUE(eventuallyOn(loop, [&] { return audio->counts->closed == 2; }));
    loop.runUntilIdle();
    EXPECT_EQ(recorded.events.size(), firstCount);
    EXPECT_EQ(second.events.size(), secondCount);
    EXPECT_EQ(audio->counts->opened, 2);
}

// A language without a model is refused at once, before any audio is opened; a microphone that
// cannot be opened (it is opened away from the main loop) ends the session with its failure.
TEST_F(SphinxSpeechRecognizerTest, RefusalsNameTheirFailure) {
    struct Case {
        DictationLanguage language;
        std::optional<AudioCaptureError> audioRefusal;
        DictationFailure failure;
        bool refusedAtStart;
    };
    const Case cases[] = {
        // No model is packaged for these and none is installed.
        {DictationLanguage::portuguese, std::nullopt,
         DictationFailure::languageNeedsDownload(DictationLanguage::portuguese), true},
        {DictationLanguage::spanish, std::nullopt,
         DictationFailure::languageNeedsDownload(DictationLanguage::spanish), true},
        {DictationLanguage::english, AudioCaptureError::noServer, DictationFailure::noMicrophone(), false},
        {DictationLanguage::english, AudioCaptureError::noMicrophone, DictationFailure::noMicrophone(),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.language)));
        auto audio = std::make_shared<RecordedAudio>(std::vector<std::int16_t>{}, true);
        audio->refusal = c.audioRefusal;
        auto recognizer = recognizerOver(audio);
        for (bool allowsServers : {false, true}) {
            recorded.events.clear();
            const auto started = recognizer->start({c.language, allowsServers}, recorded.handler());
            if (c.refusedAtStart) {
                ASSERT_FALSE(started);
                EXPECT_EQ(started.error().failure, c.failure);
                loop.runUntilIdle();
                EXPECT_TRUE(recorded.events.empty());
            } else {
                ASSERT_TRUE(started);
                ASSERT_TRUE(eventuallyOn(loop, [&] { return !recorded.events.empty(); }));
                EXPECT_EQ(recorded.events, std::vector{RecognitionEvent::failed(c.failure)});
            }
        }
        EXPECT_EQ(audio->counts->opened, 0);
    }
}

TEST_F(SphinxSpeechRecognizerTest, AModelThatCannotBeLoadedFailsTheSession) {
    const auto pt = folder / "speech" / "pt-BR";
    std::filesystem::create_directories(pt / "acoustic");
    for (const char* name : {"acoustic/mdef", "words.dict", "language.lm.bin"}) {
        std::ofstream(pt / name) << "not a model\n";
    }
    auto audio = std::make_shared<RecordedAudio>(std::vector<std::int16_t>{}, true);
    auto recognizer = recognizerOver(audio);
    ASSERT_TRUE(recognizer->start({DictationLanguage::portuguese, false}, recorded.handler()));
    ASSERT_TRUE(eventuallyOn(loop, [&] { return !recorded.events.empty(); }));
    EXPECT_EQ(recorded.events, std::vector{RecognitionEvent::failed(DictationFailure::recognitionFailed())});
    EXPECT_EQ(audio->counts->closed, 1);
}

} // namespace
} // namespace kestrune

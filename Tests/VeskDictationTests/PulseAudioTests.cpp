/*
 * Tests capture, recognition and permission checks against a real PulseAudio server started for
 * each case, and against servers and libraries that do not exist. The failures are kept apart: no
 * server, a server without a microphone, and no speech model. One test covers the whole path, with
 * a spoken file played on the server's speaker, heard through its microphone and turned into text.
 */
#include "Platform/Time/Clock.hpp"
#include "PulseAudioDaemon.hpp"
#include "RecordedAudio.hpp"
#include "SpeechTestSupport.hpp"
#include "VeskDictation/SpeechLibrary.hpp"
#include "VeskDictation/SphinxSpeechRecognizer.hpp"
#include "VeskDictation/SystemDictationPermissions.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using namespace testing;
using Kind = RecognitionEvent::Kind;

// The folder exists but nothing listens in it, so connecting fails without touching a real server.
std::string missingServer(const TemporaryFolder& folder) {
    return "unix:" + (folder / "no-such-socket").string();
}

TEST(PulseAudioTest, OnlyAnInputThatHearsTheRoomIsAMicrophone) {
    PulseAudioDaemon withMicrophone(true);
    ASSERT_TRUE(withMicrophone.isRunning());
    const auto inputs = speech().listInputs(withMicrophone.server());
    ASSERT_TRUE(inputs);
    // The flag marks a monitor, which hears only what a sink plays. microphone() passes over it
    // and picks the other input, though the monitor is listed first.
    EXPECT_EQ(inputs->inputs, (std::vector<AudioInput>{{"speaker.monitor", true}, {"microphone", false}}));
    EXPECT_EQ(inputs->microphone(), "microphone");
    EXPECT_TRUE(speech().microphone(withMicrophone.server())->openMicrophone());

    PulseAudioDaemon speakerOnly(false);
    ASSERT_TRUE(speakerOnly.isRunning());
    EXPECT_EQ(speech().listInputs(speakerOnly.server())->microphone(), std::nullopt);
    // The server answers and has an input, but only a monitor, so the error is noMicrophone and
    // not noServer.
    const auto opened = speech().microphone(speakerOnly.server())->openMicrophone();
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error(), AudioCaptureError::noMicrophone);

    TemporaryFolder folder;
    EXPECT_EQ(speech().listInputs(missingServer(folder)).error(), AudioCaptureError::noServer);
    EXPECT_EQ(speech().microphone(missingServer(folder))->openMicrophone().error(),
              AudioCaptureError::noServer);
}

TEST(PulseAudioTest, SpeechPlayedInTheRoomIsRecognisedFromTheMicrophone) {
    TemporaryFolder folder;
    const std::string sentence = "close the window";
    const auto wav = speak(sentence, folder / "spoken.wav");
    PulseAudioDaemon daemon(true);
    ASSERT_TRUE(daemon.isRunning());
    ManualExecutor loop;
    SystemClock clock;
    RecordedEvents recorded;
    auto recognizer = SphinxSpeechRecognizer::create(
        SpeechModelLocator(folder / "speech", packagedEnglishModel),
        std::make_shared<SpeechBackendMicrophone>(linkedSpeech(), daemon.server()), linkedSpeech(), loop,
        clock, {.grammar = commandGrammar()});

    ASSERT_TRUE(recognizer->start({DictationLanguage::english, false}, recorded.handler()));
    // A level event shows that audio is flowing. Playing the file before that could lose the first
    // words.
    ASSERT_TRUE(eventuallyOn(loop, [&] { return recorded.count(Kind::level) > 0; }));
    ASSERT_TRUE(daemon.play(wav));
    // Waits for the full sentence before stopping; on failure the message shows how far
    // recognition got.
    ASSERT_TRUE(eventuallyOn(loop, [&] { return recorded.lastPartial() == sentence; }))
        << recorded.lastPartial();
    recognizer->stop();
    ASSERT_TRUE(eventuallyOn(loop, [&] { return recorded.count(Kind::final) > 0; }));
    EXPECT_EQ(recorded.events.back(), RecognitionEvent::final(sentence));
    // The levels must rise above 0.3 at some point, which shows that they follow the sound and do
    // not just tick along.
    const bool heardSomething = std::ranges::any_of(recorded.events, [](const RecognitionEvent& event) {
        return event.kind() == Kind::level && event.value() > 0.3;
    });
    EXPECT_TRUE(heardSomething);
}

TEST(SpeechLibraryTest, TheBuiltLibraryLoadsOnceAndAMissingOneMeansNoSoundServer) {
    TemporaryFolder folder;
    const std::filesystem::path file = KESTRUNE_SPEECH_LIBRARY;
    // A library next to the program is preferred; for a program in /usr/bin the answer is the
    // installed path under /usr/lib.
    EXPECT_EQ(speechLibraryOf(file.parent_path() / "kestrune"), file) << "built beside the program";
    EXPECT_EQ(speechLibraryOf("/usr/bin/kestrune"), "/usr/lib/kestrune/libkestrune-speech.so");
    const SpeechBackendSource built = speechLibraryAt(file);
    const SpeechBackend* backend = built();
    ASSERT_NE(backend, nullptr);
    // The same pointer on the second call means that the library was not loaded again.
    EXPECT_EQ(built(), backend);
    EXPECT_EQ(backend->listInputs(missingServer(folder)).error(), AudioCaptureError::noServer);

    // A library that cannot be loaded gives a null backend, which the microphone reports as a
    // missing server.
    const SpeechBackendSource missing = speechLibraryAt(folder / "libkestrune-speech.so");
    EXPECT_EQ(missing(), nullptr);
    EXPECT_EQ(SpeechBackendMicrophone(missing).openMicrophone().error(), AudioCaptureError::noServer);
    ManualExecutor loop;
    // The speech model is in place here, so the denial can only come from the missing library.
    SystemDictationPermissions permissions(
        std::nullopt, SpeechModelLocator(folder / "speech", packagedEnglishModel), missing, loop);
    EXPECT_EQ(permissions.status(), DictationPermissionStatus::denied(DictationPermission::microphone));
}

TEST(SystemDictationPermissionsTest, MicrophoneIsASoundServerInputAndSpeechIsAModel) {
    TemporaryFolder folder;
    PulseAudioDaemon daemon(false); // a monitor alone still counts: the take then says there is no microphone
    ASSERT_TRUE(daemon.isRunning());
    const SpeechModelLocator models(folder / "speech", packagedEnglishModel);
    // Both locators share an empty download folder, so the packaged model's path alone decides
    // whether a model is found.
    const SpeechModelLocator noModels(folder / "speech", folder / "nothing");
    const struct {
        std::string server;
        SpeechModelLocator models;
        DictationPermissionStatus status;
    } cases[] = {
        {missingServer(folder), models, DictationPermissionStatus::denied(DictationPermission::microphone)},
        {daemon.server(), noModels,
         DictationPermissionStatus::denied(DictationPermission::speechRecognition)},
        {daemon.server(), models, DictationPermissionStatus::granted()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.server);
        ManualExecutor loop;
        SystemDictationPermissions permissions(c.server, c.models, linkedSpeech(), loop);
        EXPECT_EQ(permissions.status(), c.status);

        std::vector<DictationPermissionOutcome> answers;
        permissions.request([&](DictationPermissionOutcome outcome) { answers.push_back(outcome); });
        EXPECT_TRUE(answers.empty()); // only on the main loop
        loop.runUntilIdle();
        // The answer must agree with status(): the refused permission if there is one, otherwise
        // granted.
        EXPECT_EQ(answers,
                  std::vector{c.status.refused ? DictationPermissionOutcome::denied(*c.status.refused)
                                               : DictationPermissionOutcome::granted()});
    }
}

} // namespace
} // namespace kestrune

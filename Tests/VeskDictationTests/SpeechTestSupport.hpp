#pragma once

// What the recogniser tests share: the speech library's backend, the packaged US-English model, a
// small grammar that the spoken sentences belong to, and waiting for reports on a manual main loop.

#include "Platform/Executors/ManualExecutor.hpp"
#include "Support/Eventually.hpp"
#include "VeskDictation/DictationServices.hpp"
#include "VeskSpeech/SpeechBackendEntry.hpp"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace kestrune::testing {

inline constexpr const char* packagedEnglishModel = "/usr/share/pocketsphinx/model/en-us";

// The speech library's backend, which the tests link.
inline const SpeechBackend& speech() {
    return *kestruneSpeechBackend();
}
inline SpeechBackendSource linkedSpeech() {
    return [] { return kestruneSpeechBackend(); };
}

inline const std::string& commandGrammar() {
    static const std::string grammar = "#JSGF V1.0;\n"
                                       "grammar commands;\n"
                                       "public <command> = (open | close) the (window | door) [please];\n";
    return grammar;
}

// Reports as the main loop delivers them.
struct RecordedEvents {
    std::vector<RecognitionEvent> events;

    SpeechRecognizing::EventHandler handler() {
        return [this](const RecognitionEvent& event) { events.push_back(event); };
    }
    std::size_t count(RecognitionEvent::Kind kind) const {
        return std::size_t(
            std::ranges::count_if(events, [kind](const auto& event) { return event.kind() == kind; }));
    }
    std::string lastPartial() const {
        for (auto event = events.rbegin(); event != events.rend(); ++event) {
            if (event->kind() == RecognitionEvent::Kind::partial) {
                return event->text();
            }
        }
        return {};
    }
};

// The decoder loads its model on first use, which under the sanitizers takes a while.
inline constexpr auto recognitionBound = std::chrono::seconds(60);

template <class Condition> bool eventuallyOn(ManualExecutor& loop, Condition condition) {
    return eventually(condition, [&loop] { loop.runUntilIdle(); }, recognitionBound);
}

} // namespace kestrune::testing

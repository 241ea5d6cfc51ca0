#pragma once

#include "VeskEngine/System/SystemServices.hpp"

#include <map>
#include <string>
#include <vector>

namespace kestrune::test {

// A clipboard and a selection in memory, answering at once. Every change counts once.
class MemoryPasteboard final : public PasteboardAccessing {
public:
    std::uint64_t changeCount() const override { return count; }
    void readString(TextDone done) override {
        ++reads;
        if (unreadableText) {
            return done(std::unexpected(*unreadableText));
        }
        for (const PasteboardSnapshot::Entry& entry :
             contents.items.empty() ? std::vector<PasteboardSnapshot::Entry>() : contents.items.front()) {
            if (entry.type == "text/plain;charset=utf-8") {
                return done(entry.data);
            }
        }
        done(std::nullopt);
    }
    void readSelection(TextDone done) override {
        if (unreadableText) {
            return done(std::unexpected(*unreadableText));
        }
        done(selection);
    }
    void writeString(std::string text) override {
        writes.push_back(text);
        contents = holding(std::move(text));
        ++count;
    }
    void snapshot(SnapshotDone done) override {
        if (unreadable) {
            return done(std::unexpected(*unreadable));
        }
        done(contents);
    }
    void restore(PasteboardSnapshot snapshot) override {
        contents = std::move(snapshot);
        ++count;
        ++restores;
    }

    // Another app copies.
    void copiedElsewhere(PasteboardSnapshot snapshot) {
        contents = std::move(snapshot);
        ++count;
    }
    static PasteboardSnapshot holding(std::string text) {
        return {{{{"text/plain;charset=utf-8", std::move(text)}}}};
    }

    PasteboardSnapshot contents;
    std::optional<std::string> selection;
    // A format the clipboard's owner does not give: snapshots fail with this.
    std::optional<SystemCommandError> unreadable;
    // Text that does not come: reads of the clipboard and the selection fail with this.
    std::optional<SystemCommandError> unreadableText;
    std::uint64_t count = 0;
    int reads = 0;
    int restores = 0;
    std::vector<std::string> writes;
};

// Records the calls as lines ("sleep", "inhibit Kestrune: manter acordado", "uninhibit 7"); each
// answers with its entry of `failures`, or success.
class RecordingPower final : public PowerControlling {
public:
    void sleepNow(SystemDone done) override { answer("sleep", std::move(done)); }
    void sleepDisplayNow(SystemDone done) override { answer("display", std::move(done)); }
    void switchToLoginWindow(SystemDone done) override { answer("switch", std::move(done)); }
    void logOut(SystemDone done) override { answer("logout", std::move(done)); }
    void lockScreen(SystemDone done) override { answer("lock", std::move(done)); }
    void createKeepAwakeAssertion(std::string reason, AssertionDone done) override {
        calls.push_back("inhibit " + reason);
        if (const auto failure = failures.find("inhibit"); failure != failures.end()) {
            return done(std::unexpected(failure->second));
        }
        done(nextAssertion++);
    }
    void releaseKeepAwakeAssertion(std::uint32_t assertion) override {
        calls.push_back("uninhibit " + std::to_string(assertion));
    }

    std::vector<std::string> calls;
    std::map<std::string, SystemCommandError> failures;
    std::uint32_t nextAssertion = 7;

private:
    void answer(std::string call, SystemDone done) {
        const auto failure = failures.find(call);
        calls.push_back(std::move(call));
        done(failure == failures.end() ? SystemResult<void>() : std::unexpected(failure->second));
    }
};

// Counts the openings; each answers with `failure`, or success.
class RecordingSearch final : public DesktopSearching {
public:
    void openSearch(SystemDone done) override {
        ++openings;
        done(failure ? SystemResult<void>(std::unexpected(*failure)) : SystemResult<void>());
    }

    int openings = 0;
    std::optional<SystemCommandError> failure;
};

// Sources as the test sets them; `selected` records the switches.
class RecordingInputSources final : public InputSourceSwitching {
public:
    SystemResult<std::vector<std::string>> selectableSourceIDs() override { return sources; }
    std::optional<std::string> currentSourceID() override { return current; }
    SystemResult<void> select(const std::string& sourceID) override {
        selected.push_back(sourceID);
        current = sourceID;
        return {};
    }
    SystemResult<std::vector<std::string>> sources = std::vector<std::string>();
    std::optional<std::string> current;
    std::vector<std::string> selected;
};

class RecordingTrash final : public TrashEmptying {
public:
    void emptyTrash(SystemDone done) override {
        ++empties;
        done({});
    }
    int empties = 0;
};

// Holds each pick until the test answers it, as a user at the picker would.
class WaitingColorSampler final : public ColorSampling {
public:
    void sample(SampleDone done) override { waiting.push_back(std::move(done)); }
    void answer(SystemResult<std::optional<SampledColor>> picked) {
        SampleDone done = std::move(waiting.front());
        waiting.erase(waiting.begin());
        done(std::move(picked));
    }
    std::vector<SampleDone> waiting;
};

} // namespace kestrune::test

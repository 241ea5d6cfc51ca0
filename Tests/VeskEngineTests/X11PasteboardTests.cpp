// The clipboard on a real X server: other clients stand for the app that copied and for the
// desktop's clipboard manager.

#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/X11/X11Clipboard.hpp"
#include "Platform/X11/XcbReply.hpp"
#include "Support/Eventually.hpp"
#include "Support/XvfbServer.hpp"
#include "VeskEngine/System/SelectionPasteboard.hpp"

#include <atomic>
#include <gtest/gtest.h>
#include <poll.h>
#include <thread>
#include <xcb/xcb.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using Selection = X11Clipboard::Selection;
using SteadyClipboardClock = std::chrono::steady_clock;
using testing::eventually;

// A raw X client of the test's own, on a thread that handles its events until it is destroyed.
class RawClient {
public:
    // The connection, window and atoms are set up on the test's thread. A subclass calls serve()
    // last, once everything its handlers read is in place.
    explicit RawClient(const std::string& display)
        : xcb_(xcb_connect(display.c_str(), nullptr)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(xcb_)).data;
        window_ = xcb_generate_id(xcb_);
        // The window is never mapped. It only gives the client an identity on the server, as the
        // owner of a selection or the requestor whose properties receive the data.
        xcb_create_window(xcb_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    }
    // Closes the connection before thread_ is destroyed, so a subclass that serves must have
    // called stopServing() in its own destructor. Otherwise the thread would go on using a freed
    // connection.
    virtual ~RawClient() { close(); }

    xcb_atom_t atom(std::string_view name) {
        const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            xcb_, xcb_intern_atom(xcb_, 0, std::uint16_t(name.size()), name.data()), nullptr));
        return reply->atom;
    }
    // Takes the selection and waits until the server says it holds it.
    void own(xcb_atom_t selection) {
        xcb_set_selection_owner(xcb_, window_, selection, XCB_CURRENT_TIME);
        // Waiting for this reply flushes the buffered request above and proves that the server has
        // handled it, since it takes one client's requests in order.
        const XcbReply<xcb_get_selection_owner_reply_t> owner(
            xcb_get_selection_owner_reply(xcb_, xcb_get_selection_owner(xcb_, selection), nullptr));
        // A failed ASSERT returns from own() alone, which is why it returns void. The calling
        // constructor goes on.
        ASSERT_EQ(owner->owner, window_);
    }
    // Tells the requestor how its request ended. The data must already be in the property when
    // this is sent, because the requestor reads it as soon as the event arrives.
    void notify(const xcb_selection_request_event_t& request, bool answered) {
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        // No property in the event is how a selection owner refuses a request.
        notify.property = answered ? request.property : XCB_NONE;
        xcb_send_event(xcb_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&notify));
        // xcb only buffers requests, so without the flush the answer could stay here while the
        // serving thread sleeps in poll.
        xcb_flush(xcb_);
    }

protected:
    // Runs `handle` on every selection request, and `tick` at least every 20 ms.
    template <class Handle, class Tick> void serve(Handle handle, Tick tick) {
        thread_ = std::jthread([this, handle, tick](std::stop_token stop) mutable {
            while (!stop.stop_requested()) {
                // The 20 ms limit lets the loop see a stop request and run `tick` even when the
                // server sends nothing.
                pollfd descriptor{xcb_get_file_descriptor(xcb_), POLLIN, 0};
                ::poll(&descriptor, 1, 20);
                // Drains everything queued, not one event per wake-up: xcb may already have read
                // events off the socket, and poll would not report those again.
                while (xcb_generic_event_t* raw = xcb_poll_for_event(xcb_)) {
                    const XcbReply<xcb_generic_event_t> event(raw);
                    // The top bit marks events sent by another client and is not part of the type.
                    if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST) {
                        handle(*reinterpret_cast<xcb_selection_request_event_t*>(event.get()));
                    }
                }
                tick();
            }
        });
    }
    // Call it once, after serve(): joining a thread that was never started throws.
    void stopServing() {
        thread_.request_stop();
        thread_.join();
    }
    // Gone from the server: whatever it owned is owned by nobody.
    void close() {
        // May run twice, as a subclass can close early and the base destructor closes again.
        if (xcb_) {
            xcb_disconnect(xcb_);
            xcb_ = nullptr;
        }
    }

    xcb_connection_t* xcb_;
    xcb_window_t window_;
    std::jthread thread_;
};

// Another app's clipboard as the test shapes it: each form answers after its own delay, or never.
class SlowOwner final : public RawClient {
public:
    struct Form {
        std::string target;
        std::string data;
        std::optional<std::chrono::milliseconds> delay; // none: never answers
    };

    SlowOwner(const std::string& display, std::vector<Form> forms)
        : RawClient(display)
        , forms_(std::move(forms)) {
        // atoms_[i] is the atom of forms_[i]; take() relies on the two lists sharing their
        // indices.
        for (const Form& form : forms_) {
            atoms_.push_back(atom(form.target));
        }
        targets_ = atom("TARGETS");
        // Owned before serving starts. A request that arrives in between waits in xcb's queue
        // until the thread drains it.
        own(atom("CLIPBOARD"));
        serve([this](const xcb_selection_request_event_t& request) { take(request); },
              [this] { answerDue(); });
    }
    // Stopped here and not in the base class: the handlers use forms_ and due_, which are gone by
    // the time the base destructor runs.
    ~SlowOwner() override { stopServing(); }

private:
    struct Due {
        SteadyClipboardClock::time_point at;
        // A copy, since the event it came from is freed as soon as the handler returns.
        xcb_selection_request_event_t request;
        std::size_t form;
    };

    void take(const xcb_selection_request_event_t& request) {
        // The list of targets is answered at once and names even the forms that never answer, so a
        // reader knows they are offered and has to wait for them.
        if (request.target == targets_) {
            std::vector<xcb_atom_t> list = atoms_;
            list.push_back(targets_);
            xcb_change_property(xcb_, XCB_PROP_MODE_REPLACE, request.requestor, request.property,
                                XCB_ATOM_ATOM, 32, std::uint32_t(list.size()), list.data());
            return notify(request, true);
        }
        for (std::size_t index = 0; index < forms_.size(); ++index) {
            // A form without a delay gets no answer at all, not even a refusal, which leaves the
            // reader to run into its own time limit.
            if (atoms_[index] == request.target && forms_[index].delay) {
                due_.push_back({SteadyClipboardClock::now() + *forms_[index].delay, request, index});
            }
        }
    }
    void answerDue() {
        // The predicate does the sending as well: it runs once for each entry, and an entry that
        // was answered returns true and is dropped, so no request is answered twice.
        std::erase_if(due_, [this](const Due& due) {
            if (SteadyClipboardClock::now() < due.at) {
                return false;
            }
            const std::string& data = forms_[due.form].data;
            xcb_change_property(xcb_, XCB_PROP_MODE_REPLACE, due.request.requestor, due.request.property,
                                due.request.target, 8, std::uint32_t(data.size()), data.data());
            notify(due.request, true);
            return true;
        });
    }

    std::vector<Form> forms_;
    std::vector<xcb_atom_t> atoms_;
    xcb_atom_t targets_;
    std::vector<Due> due_;
};

// The desktop's clipboard manager: asked to keep the clipboard, it reads every form of it and
// owns them itself.
class StandInClipboardManager final : public RawClient {
public:
    // Two connections: the raw window owns CLIPBOARD_MANAGER and takes the requests, while keeper_
    // reads the clipboard and then owns it.
    explicit StandInClipboardManager(const std::string& display)
        : RawClient(display)
        , keeper_(std::move(X11Clipboard::open(display).value())) {
        saveTargets_ = atom("SAVE_TARGETS");
        own(atom("CLIPBOARD_MANAGER"));
        serve(
            [this](const xcb_selection_request_event_t& request) {
                // Runs on the serving thread and blocks it for the length of the read. The client
                // that asked must therefore answer these reads while it waits for its own
                // notification. Any target but SAVE_TARGETS is refused.
                auto formats = request.target == saveTargets_ ? keeper_->readAll(Selection::clipboard, 5s)
                                                              : std::unexpected(X11Clipboard::ReadFailure{});
                if (formats) {
                    // Owned and counted before the notification goes out, because the client that
                    // asked may close as soon as it hears back.
                    keeper_->own(Selection::clipboard, std::move(*formats));
                    ++kept;
                }
                notify(request, formats.has_value());
            },
            [] {});
    }
    ~StandInClipboardManager() override {
        stopServing();
        // Gives up CLIPBOARD_MANAGER before keeper_ is destroyed. An X11Clipboard hands over what
        // it owns as it closes, and keeper_ would otherwise turn to this very window, which no
        // longer answers.
        close();
    }

    // Atomic because the serving thread writes it and the test reads it.
    std::atomic<int> kept = 0;

private:
    std::unique_ptr<X11Clipboard> keeper_;
    xcb_atom_t saveTargets_;
};

// A client that asks for several targets in one request (MULTIPLE), as clipboard managers do.
class ManyTargetsAtOnce final : public RawClient {
public:
    using RawClient::RawClient;

    // Each target's data, or none where the owner gave none.
    std::vector<std::optional<std::string>> ask(const std::vector<std::string>& targets) {
        // Target and property alternate. Three targets give six atoms: target 0, part 0, target 1,
        // part 1, target 2, part 2.
        std::vector<xcb_atom_t> pairs;
        for (std::size_t index = 0; index < targets.size(); ++index) {
            pairs.push_back(atom(targets[index]));
            pairs.push_back(atom("KESTRUNE_TEST_PART_" + std::to_string(index)));
        }
        const xcb_atom_t list = atom("KESTRUNE_TEST_PAIRS");
        const xcb_atom_t pairType = atom("ATOM_PAIR");
        xcb_change_property(xcb_, XCB_PROP_MODE_REPLACE, window_, list, pairType, 32,
                            std::uint32_t(pairs.size()), pairs.data());
        xcb_convert_selection(xcb_, window_, atom("CLIPBOARD"), atom("MULTIPLE"), list, XCB_CURRENT_TIME);
        xcb_flush(xcb_);
        // No thread serves this client, so ask() waits for the events itself. The owner has to
        // answer without help from the calling thread, which is blocked here.
        const auto deadline = SteadyClipboardClock::now() + 5s;
        bool notified = false;
        while (!notified && SteadyClipboardClock::now() < deadline) {
            pollfd descriptor{xcb_get_file_descriptor(xcb_), POLLIN, 0};
            ::poll(&descriptor, 1, 20);
            while (xcb_generic_event_t* raw = xcb_poll_for_event(xcb_)) {
                const XcbReply<xcb_generic_event_t> event(raw);
                notified = notified || (event->response_type & 0x7f) == XCB_SELECTION_NOTIFY;
            }
        }
        std::vector<std::optional<std::string>> answers;
        const std::string answered = property(list);
        const auto* given = reinterpret_cast<const xcb_atom_t*>(answered.data());
        // The owner has rewritten the list, and the odd entries (1, 3, 5 for three targets) are
        // the properties. Each atom takes 4 bytes, so 24 bytes make six entries.
        for (std::size_t index = 1; index < answered.size() / 4; index += 2) {
            answers.push_back(given[index] == XCB_NONE ? std::nullopt
                                                       : std::optional(property(given[index])));
        }
        return answers;
    }

private:
    std::string property(xcb_atom_t name) {
        // The length counts 4-byte units, so 1 << 20 reads up to 4 MiB. A property that does not
        // exist reads as an empty string.
        const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            xcb_, xcb_get_property(xcb_, 0, window_, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 20), nullptr));
        return reply ? std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                                   std::size_t(xcb_get_property_value_length(reply.get())))
                     : std::string();
    }
};

// Two clipboards on one private X server: `clipboard` is Kestrune's, under the pasteboard being
// tested, and `otherApp` is a separate client that copies and reads. Pasteboard answers come
// through `loop`, which runs only when answer() drives it.
class X11PasteboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(xvfb.isRunning());
        auto ours = X11Clipboard::open(xvfb.display());
        auto theirs = X11Clipboard::open(xvfb.display());
        ASSERT_TRUE(ours && theirs);
        clipboard = std::move(*ours);
        otherApp = std::move(*theirs);
        pasteboard = std::make_unique<SelectionPasteboard>(clipboard, loop);
    }

    // Starts an asynchronous call and runs the loop until its callback has delivered a value.
    // After 60 s without one the expectation fails and a default Value is returned, so the test
    // can go on.
    template <class Value, class Call> Value answer(Call call) {
        std::optional<Value> result;
        call([&](Value value) { result = std::move(value); });
        EXPECT_TRUE(eventually([&] { return result.has_value(); }, [&] { loop.runUntilIdle(); }, 60s));
        return result.value_or(Value());
    }
    SystemResult<std::optional<std::string>> clipboardText() {
        return answer<SystemResult<std::optional<std::string>>>(
            [&](auto done) { pasteboard->readString(std::move(done)); });
    }
    SystemResult<PasteboardSnapshot> snapshot() {
        return answer<SystemResult<PasteboardSnapshot>>(
            [&](auto done) { pasteboard->snapshot(std::move(done)); });
    }
    // What another app reads of the clipboard now.
    std::vector<X11Clipboard::Format> readByAnotherApp() {
        // A failed read and an empty clipboard both come back as an empty list.
        return otherApp->readAll(Selection::clipboard, 10s).value_or(std::vector<X11Clipboard::Format>{});
    }

    // Declared first and so destroyed last: the clipboards close while their server still runs.
    test::XvfbServer xvfb;
    ManualExecutor loop;
    std::shared_ptr<X11Clipboard> clipboard;
    std::unique_ptr<X11Clipboard> otherApp;
    std::unique_ptr<SelectionPasteboard> pasteboard;
};

// Puts all forms into a single item, in the order given.
PasteboardSnapshot snapshotOf(const std::vector<X11Clipboard::Format>& formats) {
    PasteboardSnapshot snapshot;
    auto& item = snapshot.items.emplace_back();
    for (const auto& [target, data] : formats) {
        item.push_back({target, data});
    }
    return snapshot;
}

// An image of `size` bytes, none of them alike in a way that a cut or a shift would keep.
std::string imageOf(std::size_t size) {
    std::string image(size, '\0');
    std::uint32_t state = 84;
    for (char& byte : image) {
        // Wraps modulo 2^32. The top byte is used because the low bits of such a generator repeat
        // after short periods. From 84 the first state is 1153724323, whose top byte is 68. The
        // seed is fixed, so equal sizes give equal images.
        state = state * 1664525 + 1013904223;
        byte = char(state >> 24);
    }
    return image;
}

TEST_F(X11PasteboardTest, ReadsTheSelectionAndTheClipboardOfAnotherApp) {
    // An unowned clipboard is a successful read without text, not an error.
    EXPECT_EQ(clipboardText(), std::nullopt) << "nobody owns the clipboard";
    EXPECT_EQ(answer<SystemResult<std::optional<std::string>>>(
                  [&](auto done) { pasteboard->readSelection(std::move(done)); }),
              std::nullopt);

    otherApp->own(Selection::primary, otherApp->textFormats("texto selecionado ✓"));
    otherApp->own(Selection::clipboard, {{"STRING", "caf\xe9"}});
    EXPECT_EQ(answer<SystemResult<std::optional<std::string>>>(
                  [&](auto done) { pasteboard->readSelection(std::move(done)); }),
              "texto selecionado ✓");
    EXPECT_EQ(clipboardText(), "café") << "Latin-1 text read as UTF-8";

    std::string large(300000, 'x');
    // Among equal bytes, a single different one shows whether the pieces were joined in the right
    // order.
    large[123456] = 'y';
    otherApp->own(Selection::clipboard, otherApp->textFormats(large));
    EXPECT_EQ(clipboardText(), large) << "read whole";
}

TEST_F(X11PasteboardTest, SnapshotsAndRestoresEveryFormAndCountsTakeOvers) {
    const std::vector<X11Clipboard::Format> rich = {{"text/html", "<b>oi</b>"}, {"UTF8_STRING", "oi"}};
    otherApp->own(Selection::clipboard, rich);
    const SystemResult<PasteboardSnapshot> taken = snapshot();
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, snapshotOf(rich));

    const std::uint64_t before = pasteboard->changeCount();
    pasteboard->writeString("só texto");
    EXPECT_EQ(pasteboard->changeCount(), before + 1);
    // The loop is not run during this read, so the clipboard serves other clients without it.
    EXPECT_EQ(otherApp->readText(Selection::clipboard, 2s), "só texto");
    EXPECT_EQ(readByAnotherApp(), otherApp->textFormats("só texto")) << "nothing but plain text";

    pasteboard->restore(*taken);
    EXPECT_EQ(readByAnotherApp(), rich);

    // Read after the restore, so that only the other app's copy can account for the one step
    // expected below.
    const std::uint64_t owning = pasteboard->changeCount();
    otherApp->own(Selection::clipboard, otherApp->textFormats("copiado depois"));
    // The server reports the loss of ownership in its own time, hence the wait.
    EXPECT_TRUE(eventually([&] { return pasteboard->changeCount() == owning + 1; }))
        << "another app took it over";

    pasteboard->restore({});
    EXPECT_EQ(clipboardText(), std::nullopt) << "an empty snapshot leaves the clipboard empty";
}

TEST_F(X11PasteboardTest, AFormTooLargeForOneRequestGoesBothWaysWhole) {
    const std::vector<X11Clipboard::Format> copied = {{"image/png", imageOf(20 << 20)},
                                                      {"UTF8_STRING", "foto"}};
    otherApp->own(Selection::clipboard, copied);
    const SystemResult<PasteboardSnapshot> taken = snapshot();
    ASSERT_TRUE(taken) << taken.error().message();
    // Compared inside EXPECT_TRUE so that a failure does not print 20 MiB of image.
    EXPECT_TRUE(*taken == snapshotOf(copied)) << "read in pieces, every byte in its place";

    // Replaces the clipboard with text alone, so the image read below can only come from the
    // restore.
    pasteboard->writeString("foto");
    pasteboard->restore(*taken);
    EXPECT_TRUE(readByAnotherApp() == copied) << "offered in pieces once it is put back";
}

TEST_F(X11PasteboardTest, EachFormHasItsOwnTimeAndOneThatNeverComesLeavesTheClipboardAlone) {
    {
        // Read one after the other, the two slow forms take 1.6 s together. The block ends this
        // owner before the next one takes the clipboard.
        const SlowOwner office(
            xvfb.display(),
            {{"UTF8_STRING", "tabela", 0ms}, {"text/html", "<table/>", 800ms}, {"image/png", "PNG", 800ms}});
        const SystemResult<PasteboardSnapshot> taken = snapshot();
        ASSERT_TRUE(taken) << taken.error().message();
        EXPECT_EQ(*taken,
                  snapshotOf({{"UTF8_STRING", "tabela"}, {"text/html", "<table/>"}, {"image/png", "PNG"}}))
            << "two slow formats, each within its own time";
    }
    {
        const SlowOwner stuck(xvfb.display(),
                              {{"UTF8_STRING", "tabela", 0ms}, {"image/png", "", std::nullopt}});
        const std::uint64_t before = pasteboard->changeCount();
        // One missing form fails the whole snapshot, and the error names it, rather than yielding
        // a snapshot that would restore less than was copied.
        EXPECT_EQ(snapshot(), std::unexpected(SystemCommandError::systemRefused("clipboard image/png")));
        EXPECT_EQ(pasteboard->changeCount(), before) << "not taken over";
        EXPECT_EQ(clipboardText(), "tabela") << "still the app's";
    }
    const SlowOwner silent(xvfb.display(), {{"UTF8_STRING", "", std::nullopt}});
    EXPECT_EQ(clipboardText(), std::unexpected(SystemCommandError::clipboardUnreadable("UTF8_STRING")))
        << "text that never comes is not an empty clipboard";
}

TEST_F(X11PasteboardTest, SeveralFormsAskedForInOneRequestEachComeOrAreMarkedMissing) {
    pasteboard->restore(snapshotOf({{"text/html", "<b>oi</b>"}, {"UTF8_STRING", "oi"}}));
    ManyTargetsAtOnce manager(xvfb.display());
    // The form nobody offers stands in the middle, so the answers also show that the one after it
    // keeps its place.
    EXPECT_EQ(manager.ask({"text/html", "image/png", "UTF8_STRING"}),
              (std::vector<std::optional<std::string>>{"<b>oi</b>", std::nullopt, "oi"}));
}

TEST_F(X11PasteboardTest, WhatKestruneOwnsGoesToTheClipboardManagerBeforeItCloses) {
    const std::vector<X11Clipboard::Format> rich = {
        {"text/html", "<b>oi</b>"}, {"UTF8_STRING", "oi"}, {"image/png", imageOf(3 << 20)}};
    pasteboard->restore(snapshotOf(rich));
    {
        const StandInClipboardManager manager(xvfb.display());
        EXPECT_TRUE(clipboard->handOver(2s));
        EXPECT_EQ(manager.kept, 1);
        EXPECT_TRUE(readByAnotherApp() == rich) << "the manager holds every form";
    }
    // The manager was destroyed with the block above, and the data it kept went with it.
    EXPECT_FALSE(clipboard->handOver(2s)) << "it owns the clipboard no more";

    // Restoring makes Kestrune the owner again, so there is something to hand over when it closes.
    pasteboard->restore(snapshotOf(rich));
    const StandInClipboardManager manager(xvfb.display());
    // The pasteboard was given a share of the clipboard, so both pointers must go before the
    // clipboard closes.
    pasteboard.reset();
    clipboard.reset();
    // Checked without waiting: closing returns only after the manager has taken the data.
    EXPECT_EQ(manager.kept, 1) << "handed over as it closed";
    EXPECT_TRUE(readByAnotherApp() == rich);
}

} // namespace
} // namespace kestrune

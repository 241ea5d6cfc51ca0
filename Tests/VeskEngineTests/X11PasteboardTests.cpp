// The clipboard on a real X server: another client stands for the app that copied.

#include "Platform/ManualExecutor.hpp"
#include "Platform/X11/X11Clipboard.hpp"
#include "Support/Eventually.hpp"
#include "Support/XvfbServer.hpp"
#include "VeskEngine/System/X11Pasteboard.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using Selection = X11Clipboard::Selection;
using testing::eventually;

class X11PasteboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(xvfb.isRunning());
        auto ours = X11Clipboard::open(xvfb.display());
        auto theirs = X11Clipboard::open(xvfb.display());
        ASSERT_TRUE(ours && theirs);
        clipboard = std::move(*ours);
        otherApp = std::move(*theirs);
        pasteboard = std::make_unique<X11Pasteboard>(clipboard, loop);
    }

    template <class Value, class Call> Value answer(Call call) {
        std::optional<Value> result;
        call([&](Value value) { result = std::move(value); });
        EXPECT_TRUE(eventually([&] { return result.has_value(); }, [&] { loop.runUntilIdle(); }));
        return result.value_or(Value());
    }
    std::optional<std::string> clipboardText() {
        return answer<std::optional<std::string>>(
            [&](auto done) { pasteboard->readString(std::move(done)); });
    }

    test::XvfbServer xvfb;
    ManualExecutor loop;
    std::shared_ptr<X11Clipboard> clipboard;
    std::unique_ptr<X11Clipboard> otherApp;
    std::unique_ptr<X11Pasteboard> pasteboard;
};

TEST_F(X11PasteboardTest, ReadsTheSelectionAndTheClipboardOfAnotherApp) {
    EXPECT_EQ(clipboardText(), std::nullopt) << "nobody owns the clipboard";
    EXPECT_EQ(
        answer<std::optional<std::string>>([&](auto done) { pasteboard->readSelection(std::move(done)); }),
        std::nullopt);

    otherApp->own(Selection::primary, X11Clipboard::textFormats("texto selecionado ✓"));
    otherApp->own(Selection::clipboard, {{"STRING", "caf\xe9"}});
    EXPECT_EQ(
        answer<std::optional<std::string>>([&](auto done) { pasteboard->readSelection(std::move(done)); }),
        "texto selecionado ✓");
    EXPECT_EQ(clipboardText(), "café") << "Latin-1 text read as UTF-8";

    std::string large(300000, 'x');
    large[123456] = 'y';
    otherApp->own(Selection::clipboard, X11Clipboard::textFormats(large));
    EXPECT_EQ(clipboardText(), large) << "read whole";
}

TEST_F(X11PasteboardTest, SnapshotsAndRestoresEveryFormAndCountsTakeOvers) {
    const std::vector<X11Clipboard::Format> rich = {{"text/html", "<b>oi</b>"}, {"UTF8_STRING", "oi"}};
    otherApp->own(Selection::clipboard, rich);
    const PasteboardSnapshot snapshot =
        answer<PasteboardSnapshot>([&](auto done) { pasteboard->snapshot(std::move(done)); });
    EXPECT_EQ(snapshot, (PasteboardSnapshot{{{{"text/html", "<b>oi</b>"}, {"UTF8_STRING", "oi"}}}}));

    const std::uint64_t before = pasteboard->changeCount();
    pasteboard->writeString("só texto");
    EXPECT_EQ(pasteboard->changeCount(), before + 1);
    EXPECT_EQ(otherApp->readText(Selection::clipboard, 2s), "só texto");
    EXPECT_EQ(otherApp->readAll(Selection::clipboard, 2s), X11Clipboard::textFormats("só texto"))
        << "nothing but plain text";

    pasteboard->restore(snapshot);
    EXPECT_EQ(otherApp->readAll(Selection::clipboard, 2s), rich);

    const std::uint64_t owning = pasteboard->changeCount();
    otherApp->own(Selection::clipboard, X11Clipboard::textFormats("copiado depois"));
    EXPECT_TRUE(eventually([&] { return pasteboard->changeCount() == owning + 1; }))
        << "another app took it over";

    pasteboard->restore({});
    EXPECT_EQ(clipboardText(), std::nullopt) << "an empty snapshot leaves the clipboard empty";
}

} // namespace
} // namespace kestrune

#include "Platform/DBus/DBusConnection.hpp"
#include "Platform/Executors/ManualExecutor.hpp"
#include "Support/Eventually.hpp"
#include "Support/StandInPortal.hpp"
#include "VeskUI/Design/Views/PortalFilePanels.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

// Qt's dialog as the test sees it: which requests reached it.
struct RecordingPanels final : FilePanels {
    std::vector<QString> opened;
    void openItem(QWidget*, const OpenItemRequest& request, OpenItemAnswer answer) override {
        opened.push_back(request.prompt);
        answer(std::filesystem::path("/from/the/dialog"));
    }
    void saveFile(QWidget*, const SaveFileRequest& request, SaveFileAnswer answer) override {
        opened.push_back(request.prompt);
        answer(std::nullopt);
    }
};

const OpenItemRequest presetFile{.prompt = "Importar",
                                 .message = "Escolha um arquivo .veskpreset.",
                                 .startFolder = std::nullopt,
                                 .title = std::nullopt,
                                 .fileFilter = "*.veskpreset"};

class PortalFilePanelsTests : public ::testing::Test {
protected:
    // What one request answers, once it has.
    template <class Ask> std::optional<std::filesystem::path> answerOf(PortalFilePanels& panels, Ask ask) {
        std::optional<std::optional<std::filesystem::path>> answer;
        ask(panels, [&](std::optional<std::filesystem::path> chosen) { answer = std::move(chosen); });
        EXPECT_TRUE(testing::eventually([&] { return answer.has_value(); }, [&] { loop.runUntilIdle(); }));
        return answer.value_or(std::nullopt);
    }

    ManualExecutor loop;
    RecordingPanels* dialog = new RecordingPanels;
};

TEST_F(PortalFilePanelsTests, TheDesktopsChooserPicksAndSavesWithTheRequestsTextsAndFilter) {
    test::StandInPortal portal(KESTRUNE_STAND_IN_PORTAL);
    ASSERT_FALSE(portal.address().empty());
    PortalFilePanels panels(std::make_shared<DBusConnection>(portal.address()), loop,
                            std::unique_ptr<FilePanels>(dialog));

    portal.send("file /tmp/Meu%20preset.veskpreset");
    EXPECT_EQ(
        answerOf(panels, [](auto& chooser, auto answer) { chooser.openItem(nullptr, presetFile, answer); }),
        std::filesystem::path("/tmp/Meu preset.veskpreset"));
    EXPECT_EQ(portal.send("chooser"),
              "chooser OpenFile|Escolha um arquivo .veskpreset.|Importar|*.veskpreset||");

    portal.send("file cancel");
    const SaveFileRequest exportFile{.title = "Exportar preset",
                                     .message = {},
                                     .prompt = "Exportar",
                                     .proposedName = "Foco.veskpreset",
                                     .fileFilter = "*.veskpreset",
                                     .suffix = "veskpreset"};
    EXPECT_EQ(
        answerOf(panels, [&](auto& chooser, auto answer) { chooser.saveFile(nullptr, exportFile, answer); }),
        std::nullopt);
    EXPECT_EQ(portal.send("chooser"),
              "chooser SaveFile|Exportar preset|Exportar|*.veskpreset|Foco.veskpreset|");
    EXPECT_TRUE(dialog->opened.empty()) << "Qt's dialog showed beside the portal's chooser";

    // A file or a folder alike is more than the portal picks: Qt's dialog does.
    OpenItemRequest anyItem = presetFile;
    anyItem.fileFilter.reset();
    EXPECT_EQ(
        answerOf(panels, [&](auto& chooser, auto answer) { chooser.openItem(nullptr, anyItem, answer); }),
        std::filesystem::path("/from/the/dialog"));
}

TEST_F(PortalFilePanelsTests, WithoutAPortalQtsDialogShowsFromThenOn) {
    PortalFilePanels panels(std::make_shared<DBusConnection>("unix:path=/nonexistent/kestrune-bus"), loop,
                            std::unique_ptr<FilePanels>(dialog));
    for (int time = 0; time < 2; ++time) {
        EXPECT_EQ(answerOf(panels,
                           [](auto& chooser, auto answer) { chooser.openItem(nullptr, presetFile, answer); }),
                  std::filesystem::path("/from/the/dialog"));
    }
    EXPECT_EQ(dialog->opened.size(), 2U);
}

TEST(PortalFileChoiceTests, OnlyOneLocalFileChosenIsAnAnswer) {
    const auto response = [](std::uint32_t code, std::vector<DBusValue> uris) {
        return std::vector<DBusValue>{code, DBusDictionary{{"uris", DBusArray{"s", std::move(uris)}}}};
    };
    EXPECT_EQ(PortalFilePanels::chosenFile(response(0, {std::string("file:///home/a/b%C3%A9.json")})),
              std::filesystem::path("/home/a/bé.json"));
    EXPECT_EQ(PortalFilePanels::chosenFile(response(1, {std::string("file:///home/a/b.json")})),
              std::nullopt);
    EXPECT_EQ(PortalFilePanels::chosenFile(response(0, {std::string("https://example.org/b.json")})),
              std::nullopt);
    EXPECT_EQ(PortalFilePanels::chosenFile(response(0, {})), std::nullopt);
    EXPECT_EQ(PortalFilePanels::chosenFile({std::uint32_t(0)}), std::nullopt);
}

} // namespace
} // namespace kestrune

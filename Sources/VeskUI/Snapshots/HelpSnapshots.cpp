/*
 * Builds the help sheet, the legal notices and the about card as screens that can be drawn without
 * a running app. The lists pair names and sizes with builders, and a builder makes its widgets
 * anew from the SnapshotContext it is given. The help and legal sheets stand alone, with callbacks
 * that do nothing, while the about card needs the services of a preview store, which is returned
 * along with it.
 */
#include "VeskUI/Snapshots/HelpSnapshots.hpp"

#include "VeskUI/Design/Views/Hairline.hpp"
#include "VeskUI/Design/Views/IconButton.hpp"
#include "VeskUI/Design/Views/SearchField.hpp"
#include "VeskUI/Design/Views/SheetHeader.hpp"
#include "VeskUI/Design/Views/WindowBackdrop.hpp"
#include "VeskUI/Help/Views/HelpView.hpp"
#include "VeskUI/Help/Views/LegalView.hpp"
#include "VeskUI/Settings/Views/SettingsAboutSection.hpp"
#include "VeskUI/Snapshots/PreviewAppStore.hpp"
#include "VeskUI/Snapshots/PreviewServices.hpp"
#include "VeskUI/Store/AppStore.hpp"

#include <QVBoxLayout>

namespace kestrune {

namespace {

SnapshotScreen helpScreen(std::string name, std::optional<HelpTopicID> open) {
    // The topic is captured by value because the builder runs after this function has returned.
    // With no topic the sheet starts with every answer closed.
    return {std::move(name), HelpView::fixedSize, [open](SnapshotContext& context) {
                HelpView::Setup setup{.links = AboutLinks::shipped(),
                                      .initiallyExpanded = open,
                                      .onClose = [] {},
                                      .openURL = [](const std::string&) {}};
                return SnapshotView{nullptr, std::make_unique<HelpView>(std::move(setup), context.mainLoop)};
            }};
}

SnapshotView legalScreen(SnapshotContext&) {
    auto backdrop = std::make_unique<WindowBackdrop>();
    auto* layout = new QVBoxLayout(backdrop.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // Aligned to the top so that the sheet keeps its own height instead of being stretched to the
    // height of the screen.
    layout->addWidget(new LegalView([] {}), 0, Qt::AlignTop);
    return SnapshotView{nullptr, std::move(backdrop)};
}

// The card as the settings' general page places it, in its first column.
SnapshotView aboutScreen(SnapshotContext& context) {
    // Shared because the card is built from this store's services, so the store has to last as
    // long as the returned view.
    auto preview = std::make_shared<PreviewAppStore>(
        PreviewAppStore::make(sampleConfiguration(context.ids), context.mainLoop, context.ids));
    auto backdrop = std::make_unique<WindowBackdrop>();
    auto* layout = new QVBoxLayout(backdrop.get());
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(new SettingsAboutSection(
        preview->store->services(), [] {}, AboutLinks::shipped(), AppVersion::current()));
    // Takes up the height left over, which keeps the card at the top. The margins leave it 484 - 2
    // * 20 = 444 in width.
    layout->addStretch(1);
    return SnapshotView{preview, std::move(backdrop)};
}

} // namespace

std::vector<SnapshotScreen> HelpSnapshots::screens() {
    return {
        helpScreen("help-closed", std::nullopt),
        helpScreen("help-open", HelpTopicID::lights),
        helpScreen("help-open-long", HelpTopicID::privacy),
        // Taller than the sheet's first design: the notices wrap onto more lines than it allowed for.
        {"legal-notices", {LegalView::sheetWidth, 640}, legalScreen},
    };
}

std::vector<SnapshotScreen> HelpSnapshots::aboutScreens() {
    return {{"settings-about", {484, 260}, aboutScreen, true}};
}

} // namespace kestrune

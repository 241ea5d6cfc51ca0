#include "VeskUI/Window/MainWindowView.hpp"

#include "VeskUI/Design/MotionScope.hpp"
#include "VeskUI/Design/ThemeCenter.hpp"
#include "VeskUI/Design/Views/AppTheme.hpp"
#include "VeskUI/Design/Views/ContentFades.hpp"
#include "VeskUI/Design/Views/FocusRing.hpp"
#include "VeskUI/Design/Views/FocusSuccession.hpp"
#include "VeskUI/Design/Views/Hairline.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/ReadingOrderFocus.hpp"
#include "VeskUI/Design/Views/WindowBackdrop.hpp"
#include "VeskUI/Design/Views/WindowSheet.hpp"
#include "VeskUI/Help/HelpTopics.hpp"
#include "VeskUI/Help/Views/HelpShortcut.hpp"
#include "VeskUI/Keyboard/KeyboardViews.hpp"
#include "VeskUI/Services/AppServices.hpp"
#include "VeskUI/Settings/Views/QuitShortcut.hpp"
#include "VeskUI/Store/AppStore.hpp"
#include "VeskUI/Window/MainFailureToast.hpp"
#include "VeskUI/Window/MainHeader.hpp"

#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <ranges>

namespace kestrune {

namespace {

// Local files as their paths, anything else as its address, which the store refuses.
std::vector<std::filesystem::path> droppedItems(const QMimeData& data) {
    std::vector<std::filesystem::path> items;
    for (const QUrl& url : data.urls()) {
        items.emplace_back((url.isLocalFile() ? url.toLocalFile() : url.toString()).toStdString());
    }
    return items;
}

} // namespace

MainWindowView::MainWindowView(AppStore& store, ThemeCenter& theme, PathPresence::Probe paths,
                               MainWindowAreas areas, QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , theme_(theme)
    , areas_(std::move(areas))
    , model_(store.services(), std::move(paths))
    , look_(currentLook())
    , backdrop_(new WindowBackdrop(this))
    , scroller_(new QScrollArea(this))
    , succession_(new FocusSuccession(this)) {
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setWidgetResizable(true);
    scroller_->setAutoFillBackground(false);
    scroller_->viewport()->setAutoFillBackground(false);
    setAcceptDrops(true);
    // The window holds the focus itself while no control has it (just shown, or after a click
    // on its background): keys then go to the default button and the shortcuts, and Tab goes on to
    // the first control. It is no Tab stop and draws no ring.
    setFocusPolicy(Qt::ClickFocus);
    FocusRing::leaveTo(this);
    new QuitShortcut(store_.services(), this);
    new HelpShortcut([this] { store_.presentHelp(); }, this);
    applyAppTheme(this);
    // Made before the banner subscribes, so that the banner still shows the old problem here.
    subscriptions_.push_back(
        store_.configurationProblem.observe([this](const std::optional<ConfigurationLoadProblem>&) {
            crossFade(banner_, banner_, MainMotion::swap);
        }));
    showBranch();

    subscriptions_.push_back(store_.configuration.observe([this](const Configuration& configuration) {
        if (configuration.hasCompletedOnboarding == showsOnboarding_) {
            showBranch();
        }
        followAccent();
    }));
    subscriptions_.push_back(store_.mainArea.observe([this](MainArea) {
        if (!showsOnboarding_) {
            showArea();
        }
        followAccent();
    }));
    subscriptions_.push_back(store_.selectedProfileID.observe([this](const Uuid&) { followAccent(); }));
    subscriptions_.push_back(store_.isHelpPresented.observe([this](bool) { showHelpIfAsked(); }));
    subscriptions_.push_back(
        store_.presets().observeRevealRequested([this](bool) { revealPresetsIfAsked(); }));
    // A change of the configured keyboard: its modifier keys and whether it has lights.
    subscriptions_.push_back(store_.configuration.observe(
        [this, device = store_.configuration.value().device](const Configuration& configuration) mutable {
            if (configuration.device != device) {
                device = configuration.device;
                model_.refreshModifierSwap(device);
                checkKeyboardView();
            }
        }));
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, &MainWindowView::lookMayHaveChanged);
    // The user may have changed the desktop's modifier keys meanwhile.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) {
            model_.refreshModifierSwap(store_.configuration.value().device);
        }
    });
}

MainWindowView::~MainWindowView() {
    // The hosted views go first, while the model and the subscriptions they may read still stand.
    delete content_;
    delete toast_;
}

MainWindowView::LookKey MainWindowView::currentLook() const {
    return {theme_.language(), theme_.appearance()};
}

QWidget* MainWindowView::hosted(const MainWindowAreas::View& view, bool stretches) {
    if (view) {
        return view(store_, model_);
    }
    if (!stretches) {
        return nullptr;
    }
    auto* empty = new QWidget;
    empty->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return empty;
}

void MainWindowView::showBranch() {
    // The branch changes from inside its own controls (the onboarding's last button): what they
    // show goes at once, the widgets themselves once their signals have returned.
    const bool wasShown = content_ != nullptr;
    if (content_ != nullptr) {
        scroller_->takeWidget();
    }
    for (QWidget* old : {content_, static_cast<QWidget*>(toast_)}) {
        if (old != nullptr) {
            old->hide();
            old->setParent(nullptr);
            old->deleteLater();
        }
    }
    header_ = nullptr;
    headerLine_ = nullptr;
    banner_ = nullptr;
    area_ = nullptr;
    toast_ = nullptr;
    showsOnboarding_ = !store_.configuration.value().hasCompletedOnboarding;
    revealPresetsIfAsked();

    content_ = new QWidget;
    content_->setMinimumSize(minimumSize);
    column_ = new QVBoxLayout(content_);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    if (showsOnboarding_) {
        // The banner sits above the onboarding and moves it down while it shows.
        if ((banner_ = hosted(areas_.configurationBanner, false))) {
            column_->addWidget(banner_);
        }
        column_->addWidget(hosted(areas_.onboarding, true), 1);
    } else {
        showHeader();
        headerLine_ = new Hairline(Qt::Horizontal, content_);
        column_->addWidget(headerLine_);
        if ((banner_ = hosted(areas_.configurationBanner, false))) {
            column_->addWidget(banner_);
        }
        showArea();
        toast_ = new MainFailureToast(store_.runtime(), store_.mainLoop(), this);
        connect(toast_, &MainFailureToast::placementChanged, this, &MainWindowView::placeToast);
        placeToast();
    }
    scroller_->setWidget(content_);
    // Taking the content in, the scroll area made it fill its background: the backdrop shows.
    content_->setAutoFillBackground(false);
    content_->show();
    if (!showsOnboarding_ && wasShown) {
        // The onboarding just ended: the window's first control takes the focus, its ring with it.
        FocusSuccession::offerFocus(content_);
    }
    followAccent();
}

void MainWindowView::revealPresetsIfAsked() {
    // A request made before the main content showed is served when it does.
    if (!showsOnboarding_ && store_.presets().isRevealRequested()) {
        store_.presets().setRevealRequested(false);
        store_.mainArea.set(MainArea::presets);
    }
}

void MainWindowView::showHeader() {
    auto* header = new MainHeader(store_, model_, DeviceNameEditor(), content_);
    if (header_ != nullptr) {
        delete column_->replaceWidget(header_, header);
        delete header_;
    } else {
        column_->insertWidget(0, header);
    }
    header_ = header;
}

void MainWindowView::showArea() {
    const MainArea area = store_.mainArea.value();
    // The keyboard's controls are made anew on the way back: the focus goes back to the one left.
    const bool leavesKeyboard =
        area_ != nullptr && shownArea_ == MainArea::keyboard && area != MainArea::keyboard;
    const bool returnsToKeyboard =
        area_ != nullptr && shownArea_ != MainArea::keyboard && area == MainArea::keyboard;
    if (leavesKeyboard) {
        succession_->keepPlace();
    }
    const MainWindowAreas::View& view = area == MainArea::keyboard  ? areas_.keyboard
                                        : area == MainArea::presets ? areas_.presets
                                                                    : areas_.settings;
    QWidget* shown = hosted(view, true);
    if (area_ != nullptr) {
        // A switch made with motion fades the presets and the settings in and out; the keyboard
        // comes and goes at once.
        if (const std::optional<Theme::Movement> movement = motionInForce()) {
            crossFade(shownArea_ == MainArea::keyboard ? nullptr : area_,
                      area == MainArea::keyboard ? nullptr : shown, *movement);
        }
        delete column_->replaceWidget(area_, shown);
        delete area_;
    } else {
        column_->addWidget(shown, 1);
    }
    area_ = shown;
    shownArea_ = area;
    area_->show();
    if (returnsToKeyboard) {
        succession_->returnToPlace();
    }
    // The settings have a section of their own for a configuration problem.
    if (banner_ != nullptr) {
        banner_->setVisible(area != MainArea::settings);
    }
    if (toast_ != nullptr) {
        toast_->raise();
    }
}

void MainWindowView::lookMayHaveChanged() {
    const LookKey look = currentLook();
    if (look == look_) {
        return;
    }
    look_ = look;
    // Their transient state, such as a name being typed, goes with them.
    if (!showsOnboarding_) {
        showHeader();
        if (store_.mainArea.value() == MainArea::keyboard) {
            showArea();
        }
    }
}

void MainWindowView::followAccent() {
    const bool showsKeyboard = !showsOnboarding_ && store_.mainArea.value() == MainArea::keyboard;
    theme_.setProfileAccent(showsKeyboard ? store_.selectedProfileAccent() : std::nullopt);
}

void MainWindowView::checkKeyboardView() {
    const std::vector<KeyboardView> available = availableKeyboardViews(store_.services());
    if (std::ranges::find(available, store_.keyboardView.value()) == available.end()) {
        store_.keyboardView.set(KeyboardView::functions);
    }
}

void MainWindowView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (focusWidget() == nullptr) {
        setFocus(Qt::OtherFocusReason);
    }
    model_.refreshModifierSwap(store_.configuration.value().device);
    model_.loadInstalledAppsIfNeeded();
    checkKeyboardView();
    if (model_.shortcuts.value().kind() == ShortcutsLoad::Kind::idle) {
        model_.reloadShortcuts();
    }
    followAccent();
    showHelpIfAsked();
}

void MainWindowView::showHelpIfAsked() {
    if (!store_.isHelpPresented.value()) {
        if (help_) {
            help_->close();
        }
        return;
    }
    if (help_ || !areas_.help) {
        return;
    }
    help_ = new WindowSheet(this, qTranslated(rawValue(HelpText::title)));
    help_->setAttribute(Qt::WA_DeleteOnClose);
    auto* sheet = new QVBoxLayout(help_);
    sheet->setContentsMargins(0, 0, 0, 0);
    QWidget* help = areas_.help(store_, model_);
    // On a short screen the sheet keeps to the height its panels leave, title bar included; the
    // topics scroll inside it.
    const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    help->setFixedHeight(sheetHeightWithin(help->height(), screen->availableGeometry().height()));
    sheet->addWidget(help);
    // Dismissing the sheet clears the request; nothing here asks for it.
    connect(help_, &QDialog::finished, this, [this] { store_.isHelpPresented.set(false); });
    help_->open();
}

void MainWindowView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    backdrop_->setGeometry(rect());
    scroller_->setGeometry(rect());
    placeToast();
}

void MainWindowView::placeToast() {
    if (toast_ != nullptr) {
        toast_->setGeometry(toast_->placement(size()));
        toast_->raise();
    }
}

void MainWindowView::dragEnterEvent(QDragEnterEvent* event) {
    if (!showsOnboarding_ && event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

bool MainWindowView::focusNextPrevChild(bool next) {
    // Qt moves the focus on from a control it hides: its successor is chosen once the change is made.
    if (succession_->awaits(focusWidget())) {
        return true;
    }
    if (QWidget* control = ReadingOrderFocus::next(this, focusWidget(), next)) {
        control->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void MainWindowView::dropEvent(QDropEvent* event) {
    if (showsOnboarding_) {
        return;
    }
    const std::optional<std::filesystem::path> file =
        store_.presets().presetFileToImport(droppedItems(*event->mimeData()));
    if (file) {
        // The presets area shows first: what the file brings, or why it brings nothing, is said there.
        store_.mainArea.set(MainArea::presets);
        store_.presets().importPreset(*file);
        event->acceptProposedAction();
    }
}

} // namespace kestrune

#include "moc_MainWindowView.cpp"

#include "Kestrune/MainWindowController.hpp"

#include "Kestrune/ApplicationShell.hpp"
#include "Kestrune/MainWindow.hpp"
#include "Platform/Logging/Log.hpp"
#include "VeskUI/Design/ThemeCenter.hpp"
#include "VeskUI/Design/Views/DeferredPictures.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Store/AppStore.hpp"
#include "VeskUI/Window/MainWindowAreas.hpp"
#include "VeskUI/Window/MainWindowView.hpp"

#include <QEvent>
#include <QPalette>
#include <QPointer>
#include <QWindow>
#include <spdlog/logger.h>

namespace kestrune {
namespace {

// The theme's look for the window: its background and the text drawn straight on it.
void paint(QWidget& window, const ResolvedTheme& theme) {
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, colorOf(theme.surfaces.base));
    palette.setColor(QPalette::WindowText, colorOf(theme.text.primary));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
}

} // namespace

MainWindowController::MainWindowController(ApplicationShell& shell, std::function<AppStore&()> store,
                                           ThemeCenter& theme)
    : shell_(shell)
    , store_(std::move(store))
    , theme_(theme) {
    connect(&shell_, &ApplicationShell::windowPresented, this, &MainWindowController::windowPresented);
    // Of the files opened with the application, the presets area takes the first preset file; the
    // launch that handed it over hears whether it is kept.
    shell_.setFileOpener([this](const std::vector<std::filesystem::path>& files) {
        const PresetFileOutcome outcome = store_().presets().openPresetFiles(files);
        const bool kept = outcome.kind == PresetFileOutcome::Kind::kept ||
                          outcome.kind == PresetFileOutcome::Kind::noPresetFile;
        return ActivationAnswer{kept, kept ? std::string() : outcome.sentence};
    });
    // The shell may have opened the window before the application was wired.
    if (MainWindow* open = shell_.mainWindow(); open != nullptr && open->isVisible()) {
        windowPresented();
    }
}

MainWindowController::~MainWindowController() {
    shell_.setFileOpener({});
    if (followed_ != nullptr) {
        followed_->removeEventFilter(this);
        // The content reads the store, which goes with this controller's owner, while the window
        // stays until the shell goes: the content goes now, while what it tells on leaving the
        // screen (a keyboard step stops detection) is still there to hear it.
        delete followed_->centralWidget();
    }
}

void MainWindowController::show() {
    shell_.showMainWindow();
}

MainWindow* MainWindowController::window() const {
    return shell_.mainWindow();
}

bool MainWindowController::isWindowShowing() const {
    return !isClosing_ && shell_.isWindowShowing();
}

void MainWindowController::windowPresented() {
    if (MainWindow* presented = window(); presented != followed_) {
        followed_ = presented;
        followed_->installEventFilter(this);
        followTheme();
        // The root keeps the accent on the profile its keyboard area edits from now on.
        AppStore& store = store_();
        auto* root = new MainWindowView(store, theme_, PathPresence::offMainThread(store.mainLoop()),
                                        MainWindowAreas::shipped());
        followed_->setCentralWidget(root);
        // At once, not on the next turn of the loop: what shows the window expects its content.
        root->show();
        followed_->windowHandle()->installEventFilter(this);
    }
    isClosing_ = false;
    visibilityMayHaveChanged();
}

void MainWindowController::followTheme() {
    paint(*followed_, theme_.theme());
    // Ends with the controller; the window is looked at only while it lives.
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this,
            [this, window = QPointer<MainWindow>(followed_)] {
                if (window != nullptr) {
                    paint(*window, theme_.theme());
                }
            });
}

bool MainWindowController::eventFilter(QObject* watched, QEvent* event) {
    // The window draws its first frame as it takes its first expose in; the pictures that frame
    // went without come in the frames after.
    if (followed_ != nullptr && watched == followed_->windowHandle() && event->type() == QEvent::Expose &&
        followed_->windowHandle()->isExposed()) {
        watched->removeEventFilter(this);
        QMetaObject::invokeMethod(this, &MainWindowController::tellOnceSettled, Qt::QueuedConnection);
        return false;
    }
    if (watched == followed_) {
        if (event->type() == QEvent::Close) {
            // The window only ever hides on close, and the accent is the open window's.
            isClosing_ = true;
            theme_.setProfileAccent(std::nullopt);
            visibilityMayHaveChanged();
        } else if (event->type() == QEvent::WindowStateChange) {
            visibilityMayHaveChanged();
        }
    }
    return QObject::eventFilter(watched, event);
}

// What measures the window's first frames waits for this line. Only those frames go without
// pictures long to make: from then on a picture is made in the frame that first shows it, as a
// window that is already on the screen shows what it is asked to at once.
void MainWindowController::tellOnceSettled() {
    const auto tell = [] {
        DeferredPictures::shared().setDeferring(false);
        logger(LogCategory::engine).info("the main window has settled");
    };
    if (DeferredPictures::shared().isSettled()) {
        tell();
    } else {
        connect(&DeferredPictures::shared(), &DeferredPictures::settled, this, tell,
                Qt::SingleShotConnection);
    }
}

void MainWindowController::visibilityMayHaveChanged() {
    if (onVisibilityChange_) {
        onVisibilityChange_();
    }
}

} // namespace kestrune

#include "moc_MainWindowController.cpp"

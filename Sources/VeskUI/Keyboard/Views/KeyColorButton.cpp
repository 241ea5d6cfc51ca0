/*
 * Shows a key's colour as a dot on a palette button and opens the colour picker from it. The
 * constructor takes the first state from the presentation it is given; later changes of the
 * configuration or the selected profile go through refresh, which reads the key again from the
 * store. The app's colour takes a slower path: showEvent or refresh notices a new app,
 * sampleAppColor queues the work, and the result reaches appColor_ and a picker that is already
 * open.
 */
#include "VeskUI/Keyboard/Views/KeyColorButton.hpp"

#include "VeskUI/Design/Views/AppTheme.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/Overlays.hpp"
#include "VeskUI/KeyColors/Views/AppIconColor.hpp"
#include "VeskUI/KeyColors/Views/KeyColorDot.hpp"
#include "VeskUI/KeyColors/Views/KeyColorPicker.hpp"
#include "VeskUI/Keyboard/KeyPresentation.hpp"
#include "VeskUI/Lights/KeyLightsStore.hpp"
#include "VeskUI/Services/FollowChanges.hpp"

#include <QTimer>

namespace kestrune {

namespace {

constexpr double keyColorButtonSize = 30, keyColorButtonDotSize = 11;
// The dot overhangs the button's bottom-trailing corner by this much; the widget leaves room for it
// on every side, so the button stays centred among its neighbours.
constexpr double keyColorButtonOverhang = 2;

} // namespace

KeyColorButton::KeyColorButton(KeyLightsStore& keyLights, const KeyPresentation& presentation,
                               QWidget* parent)
    : QWidget(parent)
    , keyLights_(keyLights)
    , control_(presentation.control)
    , controlName_(presentation.name())
    , appBundleID_(openedAppBundleID(presentation.action))
    , button_(new MainIconButton("paintpalette", qTranslated("Escolher a cor da tecla"), {},
                                 keyColorButtonSize, this))
    , dot_(new KeyColorDot(KeyColor::black, keyColorButtonDotSize, this))
    , popover_(new AnchoredPopup(button_)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const int overhang = static_cast<int>(keyColorButtonOverhang);
    const int side = static_cast<int>(keyColorButtonSize);
    // The button sits at 2 and ends at 32 in a widget 34 wide. The dot below starts at 2 + 30 - 11
    // + 2 = 23 and ends at 34, exactly the widget's edge, so a larger overhang must also grow
    // sizeHint.
    button_->setGeometry(overhang, overhang, side, side);
    const int dotSide = static_cast<int>(keyColorButtonDotSize);
    dot_->setGeometry(overhang + side - dotSide + overhang, overhang + side - dotSide + overhang, dotSide,
                      dotSide);
    // Clicks on the dot are the button's.
    dot_->setAttribute(Qt::WA_TransparentForMouseEvents);
    dot_->setVisible(presentation.color.has_value());
    if (presentation.color) {
        dot_->setColor(*presentation.color);
    }
    applyAppTheme(popover_);
    connect(button_, &QAbstractButton::clicked, this, &KeyColorButton::open);
    followChanges(
        subscriptions_, [this] { refresh(); }, keyLights_.configuration(), keyLights_.selectedProfileID());
}

bool KeyColorButton::isPicking() const {
    return popover_->isVisible();
}

QSize KeyColorButton::sizeHint() const {
    const int side = static_cast<int>(keyColorButtonSize + 2 * keyColorButtonOverhang);
    return {side, side};
}

void KeyColorButton::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (sampledFor_ != appBundleID_) {
        sampleAppColor();
    }
}

void KeyColorButton::refresh() {
    const Configuration& configuration = keyLights_.configuration().value();
    const KeyPresentation presentation(control_, keyLights_.bindings(), keyLights_.selectedProfile(),
                                       configuration.routines);
    controlName_ = presentation.name();
    dot_->setVisible(presentation.color.has_value());
    if (presentation.color) {
        dot_->setColor(*presentation.color);
    }
    appBundleID_ = openedAppBundleID(presentation.action);
    // While hidden, only the app's identifier is kept; showEvent does the sampling once the button
    // appears.
    if (sampledFor_ != appBundleID_ && isVisible()) {
        sampleAppColor();
    }
}

void KeyColorButton::open() {
    // A click while the picker is open closes it, so the button works as a toggle.
    if (picker() != nullptr) {
        popover_->hide();
        return;
    }
    // The editor's state lasts one opening.
    popover_->showContent(new KeyColorPicker(keyLights_, control_, controlName_, appColor_));
}

KeyColorPicker* KeyColorButton::picker() const {
    return qobject_cast<KeyColorPicker*>(popover_->content());
}

void KeyColorButton::sampleAppColor() {
    // Drawing an icon is no work for the frame that shows the panel: it comes after.
    sampledFor_ = appBundleID_;
    // sampledFor_ is set before the work is queued, so another show or refresh for the same app
    // does not queue it twice. The timer has this widget as context and never fires after its end.
    QTimer::singleShot(0, this, [this, bundleID = appBundleID_] {
        if (bundleID != appBundleID_) {
            return; // the key changed again meanwhile, and that change samples anew
        }
        // Until this runs, appColor_ can still be the previous app's, and a picker opened in
        // between was given that one; the lines below correct it. A key that opens no app clears
        // the colour.
        appColor_ = bundleID ? sampledAppColor(*bundleID, keyLights_.services()) : std::nullopt;
        if (KeyColorPicker* shown = picker()) {
            shown->setAppColor(appColor_);
        }
    });
}

} // namespace kestrune

#include "moc_KeyColorButton.cpp"

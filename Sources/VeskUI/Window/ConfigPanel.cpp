/*
 * Turns the store's edited profile and selected control into a choice of content and shows the
 * widget for it. Changes in the store reach refresh(), which compares the new choice and font
 * design with those on screen and calls show() when either differs. show() builds a fresh holder,
 * lets makeContent() fill it and retires the old holder. Both read choice_ and design_, so these
 * must be set before show() runs.
 */
#include "VeskUI/Window/ConfigPanel.hpp"

#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/PanelPieces.hpp"
#include "VeskUI/Keyboard/Views/ConfiguredOverview.hpp"
#include "VeskUI/Keyboard/Views/KeyPanel.hpp"
#include "VeskUI/Knob/Views/KnobPanel.hpp"
#include "VeskUI/Store/AppStore.hpp"

#include <QMouseEvent>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr double configPanelRadius = 20;

// A profile without a style gives no design, which still compares unequal to a set one, so adding
// or removing a style counts as a change.
std::optional<ProfileTypeDesign> typeDesignOfProfile(const Profile& profile) {
    return profile.style ? std::optional(profile.style->typeDesign) : std::nullopt;
}

} // namespace

// The content ID joins the profile and the control, so the same key in two profiles gives two
// different IDs, and a profile with nothing selected ends in "-none".
SidePanelChoice SidePanelChoice::of(const Uuid& profileID, const std::optional<ControlID>& selection) {
    const std::string prefix = profileID.text() + "-";
    if (!selection) {
        return {Content::overview, std::nullopt, prefix + "none"};
    }
    std::string contentID = prefix + std::string(selection->id());
    // Rotation returns before control() is dereferenced below, which relies on the remaining kinds
    // carrying a key.
    if (selection->kind() == ControlID::Kind::knobRotation) {
        return {Content::knobRotate, std::nullopt, std::move(contentID)};
    }
    // The knob press is a key, yet it is the knob's to show.
    const KeyControl key = *selection->control();
    if (key == KeyControl::knobPress) {
        return {Content::knobPress, std::nullopt, std::move(contentID)};
    }
    return {Content::key, key, std::move(contentID)};
}

ConfigPanel::ConfigPanel(AppStore& store, MainModel& model, KeyboardHosts hosts, QWidget* parent)
    : Card(0, parent, configPanelRadius)
    , store_(store)
    , model_(model)
    , hosts_(std::move(hosts))
    , stack_(new QVBoxLayout(this)) {
    stack_->setContentsMargins(0, 0, 0, 0);
    setAccessibleName(qTranslated("Configuração"));
    choice_ = SidePanelChoice::of(store_.selectedProfileID.value(), store_.selectedControl.value());
    design_ = typeDesignOfProfile(store_.selectedProfile());
    // The first content has nothing to fade from.
    show(false);
    subscriptions_.push_back(store_.selectedControl.observe([this](const auto&) { refresh(); }));
    subscriptions_.push_back(store_.selectedProfileID.observe([this](const auto&) { refresh(); }));
    subscriptions_.push_back(store_.configuration.observe([this](const auto&) { refresh(); }));
}

void ConfigPanel::refresh() {
    SidePanelChoice choice =
        SidePanelChoice::of(store_.selectedProfileID.value(), store_.selectedControl.value());
    // The design is compared as well as the choice, because an edit to the profile's style can
    // change it while the same control stays selected. Other configuration changes leave the
    // content alone.
    const std::optional<ProfileTypeDesign> design = typeDesignOfProfile(store_.selectedProfile());
    if (choice == choice_ && design == design_) {
        return;
    }
    choice_ = std::move(choice);
    design_ = design;
    show(true);
}

void ConfigPanel::show(bool fades) {
    QWidget* outgoing = holder_;
    // A holder of its own for each content, so that the profile's font design never outlives it.
    holder_ = new QWidget(this);
    profileTypography(holder_, design_);
    auto* holding = new QVBoxLayout(holder_);
    holding->setContentsMargins(0, 0, 0, 0);
    content_ = makeContent(holder_);
    if (content_) {
        holding->addWidget(content_);
    }
    if (outgoing) {
        // replaceWidget() gives back the old widget's layout item, which the caller owns. Deleting
        // it frees the item but not the widget, which is still needed for the fade.
        delete stack_->replaceWidget(outgoing, holder_);
    } else {
        stack_->addWidget(holder_);
    }
    holder_->show();
    if (outgoing) {
        if (fades) {
            crossFade(outgoing, holder_, MainMotion::swap);
        }
        // The old content may hold the control whose click brought the change: it goes afterwards.
        outgoing->hide();
        outgoing->deleteLater();
    }
}

QWidget* ConfigPanel::makeContent(QWidget* holder) const {
    switch (choice_.content) {
    case SidePanelChoice::Content::overview:
        return new ConfiguredOverview(store_.profiles(), store_.modeState, holder);
    case SidePanelChoice::Content::knobRotate:
        return new KnobPanel(store_.profiles(), store_.routines(), model_, KnobPanel::Page::rotate, hosts_,
                             holder);
    case SidePanelChoice::Content::knobPress:
        return new KnobPanel(store_.profiles(), store_.routines(), model_, KnobPanel::Page::press, hosts_,
                             holder);
    case SidePanelChoice::Content::key:
        break;
    }
    // The key is set whenever the content is Content::key, as SidePanelChoice::of() ensures, so it
    // can be dereferenced here.
    return new KeyPanel(store_.profiles(), store_.routines(), model_, *choice_.key, hosts_, holder);
}

void ConfigPanel::mousePressEvent(QMouseEvent* event) {
    // An ignored press would travel on to the parent, and the keyboard area would take it as a
    // click on empty space and clear the selection.
    event->accept();
}

} // namespace kestrune

#include "moc_ConfigPanel.cpp"

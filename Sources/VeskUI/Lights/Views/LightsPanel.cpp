/*
 * Shows the panel by swapping whole widget trees. The panel compares the store's lighting state
 * with the one it last showed, and puts in either a ready body or a state view; within the ready
 * body it swaps the section below the switch in the same way. A press on the switch only tells the
 * store, and the observer of the store's section then changes the view. The write status beside
 * the switch follows the store through its own subscription and rebuilds its short column when the
 * status or the notice differs from what it shows.
 */
#include "VeskUI/Lights/Views/LightsPanel.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/MotionScope.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Card.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/PanelPieces.hpp"
#include "VeskUI/Design/Views/PillButton.hpp"
#include "VeskUI/Design/Views/SegmentedControl.hpp"
#include "VeskUI/Lights/KeyLightsStore.hpp"
#include "VeskUI/Lights/LightsStore.hpp"
#include "VeskUI/Lights/LightsWriteStatusContent.hpp"
#include "VeskUI/Lights/Views/LightEffectGrid.hpp"
#include "VeskUI/Lights/Views/LightThemesGrid.hpp"
#include "VeskUI/Lights/Views/LightsControlsCard.hpp"
#include "VeskUI/Lights/Views/LightsStateView.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr double lightsPanelRadius = 20;
constexpr double writeStatusSpinnerSize = 12;

struct LightsSectionRow {
    LightsSection section;
    std::string_view title;
    std::string_view symbolName;
};

// The order here is the order of the segments in the switch. The titles are keys for translation,
// looked up when the ready body is built.
constexpr LightsSectionRow lightsSectionRows[] = {
    {LightsSection::effects, "Efeitos", "sparkles"},
    {LightsSection::themes, "Temas", "square.grid.2x2"},
    {LightsSection::custom, "Meu estilo", "paintbrush.pointed"},
};

} // namespace

LightsWriteStatusView::LightsWriteStatusView(KeyLightsStore& keyLights, QWidget* parent)
    : QWidget(parent)
    , keyLights_(keyLights)
    , column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(2);
    rebuild();
    keyLights_.followLightsWriteStatus(subscriptions_, [this] { refresh(); });
}

void LightsWriteStatusView::refresh() {
    // The notice is compared as well as the status, since it can change while the status stays the
    // same. When both are equal the widgets stay as they are and no motion starts.
    if (keyLights_.lightsWriteStatus() == status_ && keyLights_.lightsFollowerNotice() == shownNotice_) {
        return;
    }
    withMotion(MainMotion::swap, [this] { rebuild(); });
}

void LightsWriteStatusView::rebuild() {
    // Both values are kept before anything is built, even when nothing will be shown, because
    // refresh compares the next change with them.
    status_ = keyLights_.lightsWriteStatus();
    shownNotice_ = keyLights_.lightsFollowerNotice();
    // The label and the button are children of the row and go with it, so deleting the row and the
    // notice clears the column. That is also why all four pointers are reset below. On the first
    // call both are null, and deleting null does nothing.
    for (QWidget* old : {row_, static_cast<QWidget*>(notice_)}) {
        delete old;
    }
    row_ = nullptr;
    text_ = nullptr;
    button_ = nullptr;
    notice_ = nullptr;

    const LightsWriteStatusContent content = LightsWriteStatusContent::of(status_);
    using Shows = LightsWriteStatusContent::Shows;
    // Leaves without a row, and without the notice too, so every accessor for the line gives null.
    if (content.shows == Shows::nothing) {
        return;
    }
    row_ = new QWidget(this);
    auto* line = new QHBoxLayout(row_);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    // The button and the plain symbol both need a symbol name and read it unchecked; only the
    // spinner does without one. A new kind of content must keep to this.
    if (content.shows == Shows::button) {
        auto* button = new PillButton(qText(content.text), false, row_);
        button->setControlSize(ControlSize::small);
        button->setSymbol(*content.symbolName, PillButton::SymbolPlace::leading);
        connect(button, &QAbstractButton::clicked, this, [this] { keyLights_.writePaintedColorsNow(); });
        button_ = button;
        line->addWidget(button);
    } else {
        const Theme::TextStyle style = Theme::Typography::caption.weighted(Theme::FontWeight::semibold);
        if (content.shows == Shows::spinner) {
            line->addWidget(new ActivitySpinner(writeStatusSpinnerSize, row_));
        } else {
            line->addWidget(new SymbolMark(*content.symbolName, style.size, content.tone, row_));
        }
        text_ = themedLabel(qText(content.text), style, content.tone, row_);
        line->addWidget(text_);
        row_->setAccessibleName(text_->text());
    }
    column_->addWidget(row_, 0, Qt::AlignRight);
    revealWithMotion(row_);

    if (shownNotice_) {
        // Whole on its line: cut short, it would no longer say until when the colours stay.
        notice_ = themedLabel(qText(*shownNotice_), Theme::Typography::caption, &Palette::textTertiary, this);
        notice_->setAlignment(Qt::AlignRight);
        column_->addWidget(notice_, 0, Qt::AlignRight);
    }
}

LightsPanel::LightsPanel(KeyLightsStore& keyLights, SectionView customSection, QWidget* parent)
    : Card(0, parent, lightsPanelRadius)
    , keyLights_(keyLights)
    , customSection_(std::move(customSection))
    , stack_(new QVBoxLayout(this)) {
    stack_->setContentsMargins(0, 0, 0, 0);
    setAccessibleName(qTranslated("Luzes"));
    state_ = LightsScreenState::of(keyLights_.lights().snapshot().value(),
                                   keyLights_.lights().isLoading().value());
    // When the lighting is not ready at the start, state_ already equals what refreshState works
    // out, but body_ is still null, so its early return is passed and the state view is built.
    state_ == LightsScreenState::ready() ? showReady() : refreshState();
    subscriptions_.push_back(keyLights_.lights().snapshot().observe([this](const auto&) { refreshState(); }));
    subscriptions_.push_back(
        keyLights_.lights().isLoading().observe([this](const auto&) { refreshState(); }));
    // This also fires while a state view is up; showSection then returns at once, and showReady
    // later reads the section from the store.
    subscriptions_.push_back(keyLights_.lightsSection().observe([this](const auto&) { showSection(true); }));
}

void LightsPanel::refreshState() {
    const LightsScreenState state = LightsScreenState::of(keyLights_.lights().snapshot().value(),
                                                          keyLights_.lights().isLoading().value());
    if (state == state_ && body_ != nullptr) {
        return;
    }
    state_ = state;
    QWidget* outgoing = body_;
    if (state_ == LightsScreenState::ready()) {
        showReady();
    } else {
        // These live in the ready body, which is on its way out. A null column_ is what makes
        // showSection ignore section changes until a ready body exists again.
        switch_ = nullptr;
        writeStatus_ = nullptr;
        column_ = nullptr;
        shownSection_.reset();
        std::function<void()> reload;
        // While loading there is nothing to ask for again, so the view gets an empty action and
        // shows no button.
        if (state_.kind() != LightsScreenStateKind::loading) {
            reload = [this] { keyLights_.lights().load(); };
        }
        body_ = new LightsStateView(state_, std::move(reload), this);
        content_ = body_;
        stack_->addWidget(body_);
    }
    if (outgoing != nullptr) {
        crossFade(outgoing, body_, MainMotion::swap);
        outgoing->hide();
        outgoing->deleteLater();
    }
}

void LightsPanel::showReady() {
    body_ = new QWidget(this);
    column_ = new QVBoxLayout(body_);
    column_->setContentsMargins(16, 16, 16, 16);
    column_->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    std::vector<SegmentedControl::Option> options;
    for (const LightsSectionRow& row : lightsSectionRows) {
        options.push_back(
            {std::string(rawValue(row.section)), qTranslated(row.title), std::string(row.symbolName)});
    }
    // Each segment is known by the raw value of its section, which the callback turns back into
    // the section; a value that matches none is ignored. The callback does not touch the view, so
    // a section chosen elsewhere and one chosen here take the same path.
    switch_ = new SegmentedControl(
        std::move(options), std::string(rawValue(keyLights_.lightsSection().value())), true, std::nullopt,
        SegmentedControl::Size::regular,
        [this](const std::string& value) {
            if (const std::optional<LightsSection> section = fromRaw<LightsSection>(value)) {
                withMotion(MainMotion::swap, [&] { keyLights_.showLightsSection(*section); });
            }
        },
        body_);
    switch_->setAccessibleName(qTranslated("Estilo de luzes"));
    header->addWidget(switch_);
    header->addStretch(1);
    header->addSpacing(12);
    writeStatus_ = new LightsWriteStatusView(keyLights_, body_);
    header->addWidget(writeStatus_);
    column_->addLayout(header);
    stack_->addWidget(body_);
    // The new body has no section yet. Without the reset, a section equal to the last one shown
    // would be taken as already there.
    shownSection_.reset();
    showSection(false);
}

void LightsPanel::showSection(bool fades) {
    if (column_ == nullptr) {
        return;
    }
    const LightsSection section = keyLights_.lightsSection().value();
    // Set before the comparison below, so the switch agrees with the store even when the section
    // itself has not changed.
    switch_->setSelection(std::string(rawValue(section)));
    if (shownSection_ == section) {
        return;
    }
    shownSection_ = section;
    QWidget* outgoing = content_ != body_ ? content_ : nullptr;
    content_ = makeSection(section, body_);
    column_->addWidget(content_, 1);
    // A child made under a parent that is already visible does not show by itself at once, and the
    // fade below needs it on screen.
    content_->show();
    if (outgoing != nullptr) {
        if (fades) {
            crossFade(outgoing, content_, MainMotion::swap);
        }
        outgoing->hide();
        // Deleted from the event loop, so a handler still running inside the old section can
        // finish.
        outgoing->deleteLater();
    }
}

QWidget* LightsPanel::makeSection(LightsSection section, QWidget* parent) {
    switch (section) {
    case LightsSection::effects: {
        // The grid takes the spare width and the controls card keeps its own; both hold to the top
        // when their heights differ.
        auto* effects = new QWidget(parent);
        auto* row = new QHBoxLayout(effects);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(24);
        row->addWidget(new LightEffectGrid(keyLights_, effects), 1, Qt::AlignTop);
        row->addWidget(new LightsControlsCard(keyLights_.lights(), effects), 0, Qt::AlignTop);
        return effects;
    }
    case LightsSection::themes:
        return new LightThemesGrid(keyLights_, parent);
    case LightsSection::custom:
        break;
    }
    // Reached for the user's own style. Without a maker an empty widget is returned, so there is
    // still something to lay out and to fade from later.
    return customSection_ ? customSection_(keyLights_, parent) : new QWidget(parent);
}

void LightsPanel::showEvent(QShowEvent* event) {
    Card::showEvent(event);
    keyLights_.lights().load();
}

void LightsPanel::hideEvent(QHideEvent* event) {
    Card::hideEvent(event);
    // Leaving the lights or closing the window leaves no change waiting for its pause.
    keyLights_.lights().applyNow();
}

} // namespace kestrune

#include "moc_LightsPanel.cpp"

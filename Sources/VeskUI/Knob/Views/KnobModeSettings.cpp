/*
 * Builds the controls that edit one knob mode, and around them an editor for a rotation with a
 * single fixed mode. An edit runs one way: a control's callback has KnobEditing compute a changed
 * rotation from the one held here, and the change handler receives it, while mode_ and rotation_
 * keep their old values. New state comes back through showMode() or setRotation(), which fill the
 * existing controls, or rebuild them when the kind of function changes or the mode appears or
 * goes. The sensitivity slider also holds a draft, so that a drag is reported once, on release.
 */
#include "VeskUI/Knob/Views/KnobModeSettings.hpp"

#include "VeskRules/Knob/KnobFunctionGroup.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/ApplicationKeyTaps.hpp"
#include "VeskUI/Design/Views/Card.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/InfoButton.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/NeonSwitch.hpp"
#include "VeskUI/Design/Views/PanelPieces.hpp"
#include "VeskUI/Design/Views/SegmentedControl.hpp"
#include "VeskUI/Design/Views/ShortcutRecorderField.hpp"
#include "VeskUI/Knob/KnobEditing.hpp"
#include "VeskUI/Knob/Views/KnobFunctionPicker.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>
#include <mutex>

namespace kestrune {

namespace {

// The slider runs over whole steps of a quarter: 1 … 12 stand for 0.25× … 3×.
constexpr double sensitivityStep = 0.25;
constexpr int firstSensitivityStep = 1, lastSensitivityStep = 12;
// These match the two ends of the step range above and have to move with it. commitSensitivity()
// applies them to what the slider sends, so with a longer range alone step 14 would be labelled as
// 3.5 during the drag and committed as 3.0.
constexpr double sensitivityFloor = 0.25, sensitivityCeiling = 3.0;
constexpr double functionTileSide = 26;
constexpr double sliderEndSymbolSize = 15;

// Made on the first call, not at program start, and then shared by the recorders of each custom
// pair.
ApplicationKeyTaps& keyTaps() {
    static ApplicationKeyTaps taps;
    return taps;
}

QString sensitivityWords(double sensitivity) {
    return qText(KnobEditing::sensitivityLabel(sensitivity, L10n::language()));
}

// The slider of a mode's sensitivity, read out with its value as the label shows it.
class SensitivitySlider final : public QSlider {
public:
    explicit SensitivitySlider(QWidget* parent)
        : QSlider(Qt::Horizontal, parent) {
        // Qt keeps accessibility factories for the whole process, so one installation serves each
        // slider made later.
        static std::once_flag installed;
        std::call_once(installed, [] { QAccessible::installFactory(accessibility); });
        // The range leaves out QSlider's initial 0, so the value moves to 1 here. build() connects
        // valueChanged only after construction, which keeps this move from being reported as an
        // edit.
        setRange(firstSensitivityStep, lastSensitivityStep);
        setSingleStep(1);
        setPageStep(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Qt caches one accessible interface per object. One made before the factory was
        // installed, or while this object was still only a QSlider, would not speak the value
        // below.
        renewAccessibleInterface(this);
    }

    // Written by the owner along with the visible label. The slider does not derive it, so code
    // that changes the label must set this too, or a screen reader goes on reading the old value.
    QString spokenValue;

private:
    // Speaks in multiples where the slider counts steps: at position 6 the current value is 1.5,
    // between a minimum of 0.25 and a maximum of 3.
    class Accessibility final : public QAccessibleWidget, public QAccessibleValueInterface {
    public:
        explicit Accessibility(SensitivitySlider* slider)
            : QAccessibleWidget(slider, QAccessible::Slider) {}

        // The value interface has to be answered here, or the methods below are not found. The
        // cast must name the type: the object has two bases, and the address of the second is not
        // the one a plain this would give as void*.
        void* interface_cast(QAccessible::InterfaceType type) override {
            return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                                       : QAccessibleWidget::interface_cast(type);
        }
        QString text(QAccessible::Text kind) const override {
            return kind == QAccessible::Value ? slider()->spokenValue : QAccessibleWidget::text(kind);
        }
        QVariant currentValue() const override { return slider()->value() * sensitivityStep; }
        // An assistive step is a step of the keyboard: it is committed at once.
        void setCurrentValue(const QVariant& value) override {
            // Undoes the multiplication of currentValue() and rounds to the nearest step: 1.3
            // gives 5.2, so step 5, which is 1.25. QSlider bounds the result to its range, so 9
            // gives 36 and ends at step 12.
            slider()->setValue(static_cast<int>(std::lround(value.toDouble() / sensitivityStep)));
        }
        QVariant maximumValue() const override { return lastSensitivityStep * sensitivityStep; }
        QVariant minimumValue() const override { return firstSensitivityStep * sensitivityStep; }
        QVariant minimumStepSize() const override { return sensitivityStep; }

    private:
        // The cast holds because accessibility() builds this interface for a SensitivitySlider and
        // nothing else.
        SensitivitySlider* slider() const { return static_cast<SensitivitySlider*>(widget()); }
    };

    static QAccessibleInterface* accessibility(const QString&, QObject* object) {
        // Qt offers other objects to this factory too, and null leaves them to the next one. The
        // class has no Q_OBJECT, so the class name passed in is that of QSlider and cannot tell
        // the two apart; the type is tested instead.
        auto* slider = dynamic_cast<SensitivitySlider*>(object);
        return slider ? new Accessibility(slider) : nullptr;
    }
};

// A label over a recorder of one side of a custom pair.
QWidget* recorderBlock(std::string_view text, std::string_view symbolName, ShortcutRecorderField* recorder,
                       QWidget* parent) {
    auto* block = new QWidget(parent);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    auto* label = new QHBoxLayout;
    label->setSpacing(4);
    label->addWidget(new SymbolMark(std::string(symbolName), Theme::Typography::caption.size,
                                    &Palette::textSecondary, block));
    label->addWidget(
        themedLabel(qTranslated(text), Theme::Typography::caption, &Palette::textSecondary, block));
    label->addStretch(1);
    column->addLayout(label);
    // The recorder arrives without a parent. From here the block owns it, and it goes away with
    // the block.
    recorder->setParent(block);
    column->addWidget(recorder);
    return block;
}

std::optional<KeyCombo> shownCombo(const KeyCombo& combo) {
    // A pair chosen a moment ago has two empty sides, which show the placeholder.
    return combo == KeyCombo{} ? std::nullopt : std::optional(combo);
}

// The option ids and the selection must be raw values of the enum behind the row, because
// withVariant() parses the chosen id back into that enum.
struct VariantRow {
    std::string_view title;
    std::string_view information;
    std::vector<SegmentedControl::Option> options;
    std::string selection;
};

// Gives one row at most: the tab style is asked for first, then the text unit. A function with
// neither gives nothing, and build() then leaves the control out.
std::optional<VariantRow> variantRow(const KnobFunction& function) {
    if (const auto style = function.tabSwitchStyle()) {
        return VariantRow{"Estilo de abas",
                          "Ctrl+PgUp/PgDn serve no navegador, no terminal e no gerenciador de arquivos; "
                          "Ctrl+Tab serve no VS Code e no "
                          "JetBrains.",
                          {{"brackets", QStringLiteral("Ctrl+PgUp/PgDn"), "rectangle.split.2x1"},
                           {"control", QStringLiteral("Ctrl+Tab"), "arrow.right.to.line"}},
                          std::string(rawValue(*style))};
    }
    if (const auto unit = function.textUnit()) {
        return VariantRow{"Pular por",
                          "Palavra segura Ctrl junto com a seta, e o cursor pula uma palavra por vez.",
                          {{"character", qTranslated("Letra"), "character.cursor.ibeam"},
                           {"word", qTranslated("Palavra"), "textformat.abc"}},
                          std::string(rawValue(*unit))};
    }
    return std::nullopt;
}

// The function with the chosen option, of the same kind.
KnobFunction withVariant(const KnobFunction& function, const std::string& value) {
    // The id is tried against each enum in turn, without looking at the kind of the function. This
    // works while the two sets of ids share no word: "brackets" and "control" are tab styles,
    // "character" and "word" are text units. An id that fits neither returns the function
    // unchanged.
    if (const auto style = fromRaw<TabSwitchStyle>(value)) {
        return withTabStyle(function, *style);
    }
    if (const auto unit = fromRaw<TextUnit>(value)) {
        return withTextUnit(function, *unit);
    }
    return function;
}

// The fixed mode's function: its lit tile and title over a chevron; a click opens the picker.
class FixedFunctionButton final : public ControlButton {
public:
    explicit FixedFunctionButton(QWidget* parent)
        : ControlButton(parent)
        , row_(new QHBoxLayout(this)) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        row_->setContentsMargins(10, 8, 10, 8);
        row_->setSpacing(10);
        title_ = themedLabel({}, Theme::Typography::body.weighted(Theme::FontWeight::semibold),
                             &Palette::textPrimary, this);
        row_->addWidget(title_);
        row_->addStretch(1);
        row_->addWidget(new SymbolMark("chevron.up.chevron.down", 10, &Palette::textSecondary, this));
    }

    void setFunction(const KnobFunction& function) {
        // The tile is replaced, not updated. Deleting a widget also takes it out of its layout, so
        // the new one goes in at index 0, left of the title. On the first call tile_ is null and
        // the delete does nothing.
        delete tile_;
        tile_ = new PanelIconTile(std::string(function.symbolName()), true, functionTileSide, this);
        row_->insertWidget(0, tile_);
        title_->setText(qText(function.title()));
        setAccessibleName(qText(L10n::tr("Função ao girar: %@", function.title())));
    }

protected:
    // Keeps the base class from painting; what is seen of the button is its child widgets.
    void paintEvent(QPaintEvent*) override {}

private:
    QHBoxLayout* row_;
    PanelIconTile* tile_ = nullptr;
    QLabel* title_;
};

} // namespace

KnobModeSettings::KnobModeSettings(KnobMode mode, KnobRotation rotation, KnobRotationChange onChange,
                                   QWidget* parent)
    : QWidget(parent)
    , mode_(std::move(mode))
    , rotation_(std::move(rotation))
    , onChange_(std::move(onChange))
    , column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    build();
}

void KnobModeSettings::showMode(KnobMode mode, KnobRotation rotation) {
    // Worked out before mode_ is overwritten below. The same kind keeps its widgets, so a drag
    // under way survives the update; another kind needs other controls and loses the draft.
    const bool sameEditors = isSameKind(mode.function, mode_.function);
    mode_ = std::move(mode);
    rotation_ = std::move(rotation);
    if (sameEditors) {
        sync();
    } else {
        build();
    }
}

QString KnobModeSettings::sensitivityText() const {
    return sensitivityWords(draftSensitivity_.value_or(mode_.sensitivity));
}

void KnobModeSettings::build() {
    // Deletion waits for the event loop, since a report from one of the old controls may lead back
    // here before its signal has returned. Hiding takes the old content off the screen in the
    // meantime.
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    // Only the controls that a kind may lack are cleared; the slider, its label and the switch are
    // made again below in each build. sync() tests variant_, and a stale pointer would send it to
    // a widget awaiting deletion.
    counterClockwise_ = clockwise_ = nullptr;
    variant_ = nullptr;
    // A draft belongs to the slider being replaced. If it stayed, sensitivityText() would prefer
    // it to the new mode's value.
    draftSensitivity_.reset();
    content_ = new QWidget(this);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    if (mode_.function.keyPair()) {
        auto* pair = new QVBoxLayout;
        pair->setSpacing(8);
        const QString placeholder = qTranslated("Clique para gravar");
        // Both recorders start empty and without a parent: recorderBlock() gives them an owner,
        // and sync() fills in the keys at the end of the build.
        counterClockwise_ = new ShortcutRecorderField(
            std::nullopt, placeholder, [this](KeyCombo combo) { recordPair(combo, false); }, keyTaps());
        clockwise_ = new ShortcutRecorderField(
            std::nullopt, placeholder, [this](KeyCombo combo) { recordPair(combo, true); }, keyTaps());
        pair->addWidget(
            recorderBlock("Girar para a esquerda", "arrow.counterclockwise", counterClockwise_, content_));
        pair->addWidget(recorderBlock("Girar para a direita", "arrow.clockwise", clockwise_, content_));
        column->addLayout(pair);
    }

    if (const std::optional<VariantRow> row = variantRow(mode_.function)) {
        auto* line = new QHBoxLayout;
        line->setSpacing(8);
        line->addWidget(
            themedLabel(qTranslated(row->title), Theme::Typography::body, &Palette::textPrimary, content_));
        line->addWidget(new InfoButton(qTranslated(row->information), content_));
        line->addStretch(1);
        line->addSpacing(8);
        variant_ = new SegmentedControl(
            row->options, row->selection, true, std::nullopt, SegmentedControl::Size::regular,
            [this](const std::string& value) {
                // Works on mode_ and rotation_ as they are at the moment of the choice, not as
                // they were when the row was built, so changes shown since then through showMode()
                // are not undone.
                report(KnobEditing::settingFunction(withVariant(mode_.function, value), mode_.id, rotation_));
            },
            content_);
        line->addWidget(variant_);
        column->addLayout(line);
    }

    auto* sensitivity = new QVBoxLayout;
    sensitivity->setSpacing(2);
    auto* caption = new QHBoxLayout;
    caption->addWidget(
        themedLabel(qTranslated("Sensibilidade"), Theme::Typography::body, &Palette::textPrimary, content_));
    caption->addStretch(1);
    sensitivityLabel_ = themedLabel({}, Theme::Typography::body, &Palette::textSecondary, content_);
    caption->addWidget(sensitivityLabel_);
    sensitivity->addLayout(caption);
    auto* track = new QHBoxLayout;
    track->setSpacing(8);
    track->addWidget(new SymbolMark("tortoise", sliderEndSymbolSize, &Palette::textSecondary, content_));
    auto* slider = new SensitivitySlider(content_);
    slider_ = slider;
    slider_->setAccessibleName(qTranslated("Sensibilidade"));
    track->addWidget(slider_, 1);
    track->addWidget(new SymbolMark("hare", sliderEndSymbolSize, &Palette::textSecondary, content_));
    sensitivity->addLayout(track);
    column->addLayout(sensitivity);
    // A drag sends a value for each step it passes, and the release connected below closes it. A
    // key press moves the slider without holding it down, so it has no release to wait for.
    connect(slider_, &QSlider::valueChanged, this,
            [this](int step) { setSensitivity(step * sensitivityStep); });
    connect(slider_, &QSlider::sliderReleased, this, [this] { endDrag(); });

    auto* acceleration = new QHBoxLayout;
    acceleration->setSpacing(6);
    acceleration->addWidget(
        new SymbolMark("forward", Theme::Typography::body.size, &Palette::textPrimary, content_));
    accelerates_ = new NeonSwitch(qTranslated("Girar rápido anda mais"), true, content_);
    accelerates_->setSmall(true);
    accelerates_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    acceleration->addWidget(accelerates_, 1);
    column->addLayout(acceleration);
    // Listens to clicked, not toggled: the setChecked() in sync() emits toggled but never clicked,
    // so showing a stored value is not reported as an edit.
    connect(accelerates_, &QAbstractButton::clicked, this, [this](bool accelerates) {
        report(KnobEditing::settingAccelerates(accelerates, mode_.id, rotation_));
    });

    column_->addWidget(content_);
    revealWithMotion(content_);
    // Comes last because it uses the slider, the label and the switch without testing them.
    sync();
}

void KnobModeSettings::sync() {
    if (const KnobKeyPair* pair = mode_.function.keyPair()) {
        // The recorders need no null test: build() made them if the function had a pair, and
        // showMode() builds again when the kind changes.
        counterClockwise_->setCombo(shownCombo(pair->counterClockwise));
        clockwise_->setCombo(shownCombo(pair->clockwise));
    }
    if (variant_) {
        // The row can be dereferenced because variant_ was itself made from a row of the same kind
        // of function.
        variant_->setSelection(variantRow(mode_.function)->selection);
    }
    // While the handle is held, an update leaves it under the pointer, and the label below keeps
    // the draft's words.
    if (!slider_->isSliderDown()) {
        // Signals stay blocked: a stored value between two steps (1.1 from a file) is shown, never
        // rounded and written back.
        const QSignalBlocker quiet(slider_);
        // 1.1 / 0.25 is 4.4, so the handle rests on step 4, while the label is still worded from
        // 1.1.
        slider_->setValue(static_cast<int>(std::lround(mode_.sensitivity / sensitivityStep)));
    }
    const QString words = sensitivityText();
    sensitivityLabel_->setText(words);
    // slider_ is declared as a plain QSlider because the class is private to this file. build()
    // alone assigns it, and with a SensitivitySlider, so the cast holds.
    static_cast<SensitivitySlider*>(slider_)->spokenValue = words;
    accelerates_->setChecked(mode_.accelerates);
}

// Called for each change of the slider's value. Dragging from 1.0 to 2.0 passes steps 5 to 8; each
// one replaces the draft and the words shown, and nothing is reported before endDrag().
void KnobModeSettings::setSensitivity(double value) {
    if (slider_->isSliderDown()) {
        draftSensitivity_ = value;
        const QString words = sensitivityText();
        sensitivityLabel_->setText(words);
        static_cast<SensitivitySlider*>(slider_)->spokenValue = words;
        return;
    }
    commitSensitivity(value);
}

void KnobModeSettings::endDrag() {
    // The draft is emptied before the commit, because the report may come back through showMode(),
    // and the label must then follow the stored mode. A press and release without movement leaves
    // no draft and reports nothing.
    if (const std::optional<double> draft = std::exchange(draftSensitivity_, std::nullopt)) {
        commitSensitivity(*draft);
    }
}

void KnobModeSettings::commitSensitivity(double value) {
    const double clamped = std::min(std::max(value, sensitivityFloor), sensitivityCeiling);
    report(KnobEditing::settingSensitivity(clamped, mode_.id, rotation_));
}

// Each edit calls this as its last step, so the handler may call showMode() straight away. The
// handler must hold a function, since calling an empty std::function throws.
void KnobModeSettings::report(const KnobRotation& changed) const {
    onChange_(changed);
}

void KnobModeSettings::recordPair(const KeyCombo& combo, bool isClockwise) {
    // A recorder from replaced content lives on until the event loop deletes it, so a call can
    // still come when the mode no longer has a pair.
    const KnobKeyPair* pair = mode_.function.keyPair();
    if (!pair) {
        return;
    }
    // The side not being recorded is carried over as it is. When the first key of a new pair is
    // recorded, the other side therefore stays an empty KeyCombo and goes on showing its
    // placeholder.
    const KnobFunction recorded = isClockwise ? KnobFunction::customPair(pair->counterClockwise, combo)
                                              : KnobFunction::customPair(combo, pair->clockwise);
    report(KnobEditing::settingFunction(recorded, mode_.id, rotation_));
}

KnobFixedEditor::KnobFixedEditor(KnobRotation rotation, KnobRotationChange onChange, QWidget* parent)
    : QWidget(parent)
    , rotation_(std::move(rotation))
    , onChange_(std::move(onChange))
    , column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    build();
}

void KnobFixedEditor::setRotation(KnobRotation rotation) {
    const bool hadMode = !rotation_.modes().empty();
    rotation_ = std::move(rotation);
    // Only gaining or losing the mode rebuilds this editor. Otherwise the button and the settings
    // are updated in place, and the settings decide for themselves whether their controls still
    // fit.
    if (hadMode != !rotation_.modes().empty()) {
        build();
        return;
    }
    // Null when both the old and the new rotation are empty, so front() is reached only with a
    // mode there.
    if (settings_) {
        const KnobMode& mode = rotation_.modes().front();
        static_cast<FixedFunctionButton*>(functionButton_)->setFunction(mode.function);
        settings_->showMode(mode, rotation_);
    }
}

void KnobFixedEditor::build() {
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    // Cleared before the test for an empty rotation, so that without a mode the accessors give
    // null and not widgets awaiting deletion.
    content_ = nullptr;
    functionButton_ = nullptr;
    settings_ = nullptr;
    if (rotation_.modes().empty()) {
        return;
    }
    // Only the first mode is edited here, even if the rotation holds more.
    const KnobMode& mode = rotation_.modes().front();
    content_ = new QWidget(this);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new PanelSectionTitle(qTranslated("Ao girar"), content_));
    auto* card = new Card(0, content_);
    auto* inside = new QVBoxLayout(card);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->setSpacing(0);
    auto* button = new FixedFunctionButton(card);
    button->setFunction(mode.function);
    functionButton_ = button;
    connect(button, &QAbstractButton::clicked, this, [this] { openPicker(); });
    inside->addWidget(button);
    inside->addWidget(new PanelRowDivider(0, card));
    auto* padded = new QWidget(card);
    auto* paddedLayout = new QVBoxLayout(padded);
    paddedLayout->setContentsMargins(12, 12, 12, 12);
    // The settings report straight to this editor's handler; only the choice of function goes
    // through pick(). They hold their own copy of the rotation, so setRotation() has to pass each
    // new one on, or the next edit would start from the old one.
    settings_ = new KnobModeSettings(mode, rotation_, onChange_, padded);
    paddedLayout->addWidget(settings_);
    inside->addWidget(padded);
    column->addWidget(card);
    column_->addWidget(content_);
}

void KnobFixedEditor::openPicker() {
    // build() makes the button only when there is a mode, so this also guards the front() below.
    if (!functionButton_) {
        return;
    }
    // Every kind is offered: the fixed mode joins no cycle.
    popover_.open(functionButton_, std::nullopt, rotation_.modes().front().function,
                  [this](const KnobFunction& function) { pick(function); });
}

void KnobFixedEditor::pick(const KnobFunction& function) {
    popover_.close();
    // The rotation may have lost its mode while the popover stood open.
    if (rotation_.modes().empty()) {
        return;
    }
    const KnobMode& mode = rotation_.modes().front();
    // The kind in force keeps its stored parameters: a recorded pair, a tab style.
    const KnobFunction chosen = isSameKind(function, mode.function) ? mode.function : function;
    // Picking the kind already in force is reported too, with the function unchanged.
    onChange_(KnobEditing::settingFunction(chosen, mode.id, rotation_));
}

} // namespace kestrune

#include "moc_KnobModeSettings.cpp"

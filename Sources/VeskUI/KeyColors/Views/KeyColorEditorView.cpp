/*
 * Lets the user pick a key's colour from ready colours, a typed code, three channel sliders or the
 * app's icon. Every edit goes into draft_, and showDraft then copies the draft to the dot, the
 * field and the sliders. The owner hears of a settled colour through actions_ and sends new state
 * back through setInputs, which rebuilds only the parts that changed. The column's order is fixed,
 * because parts are replaced by position.
 */
#include "VeskUI/KeyColors/Views/KeyColorEditorView.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/AppTheme.hpp"
#include "VeskUI/Design/Views/ColorSwatch.hpp"
#include "VeskUI/Design/Views/FieldSurface.hpp"
#include "VeskUI/Design/Views/FlowLayout.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/KeyColors/Views/KeyColorDot.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

namespace kestrune {

namespace {

// Used twice: as the visible note under the field and as the field's accessible description.
constexpr std::string_view hexNoteText =
    "Cor inválida: digite # e seis dígitos de 0 a 9 e A a F, como #FF8A1F.";

constexpr int keyColorEditorSpacing = 12, keyColorEditorRowSpacing = 8, keyColorChannelSpacing = 4;
// Both widths leave the same room for the content: 300 less an inset of 14 on each side is 272.
constexpr int keyColorEditorInset = 14, keyColorEditorWidth = 300, keyColorEditorBareWidth = 272;
constexpr int keyColorFieldHeight = 36, keyColorChannelNameWidth = 70, keyColorChannelValueWidth = 30;
constexpr double keyColorHeaderButtonSize = 28, keyColorDraftDotSize = 26, keyColorAppDotSize = 14;

// Source texts, to be translated by the caller.
std::string_view keyColorChannelName(KeyColorChannel channel) {
    switch (channel) {
    case KeyColorChannel::red:
        return "Vermelho";
    case KeyColorChannel::green:
        return "Verde";
    case KeyColorChannel::blue:
        return "Azul";
    }
    return {};
}

// A channel's slider takes the ready colour of the same name.
Tone keyColorChannelTint(KeyColorChannel channel) {
    const auto presets = keyColorPresets();
    // The channel's raw name is matched against the ready colours' ids; without a match the slider
    // gets the accent colour.
    const auto preset = std::ranges::find(presets, rawValue(channel), &KeyColorPreset::id);
    return preset != presets.end() ? Tone::fromHex(preset->color.rgbValue()) : Palette::accent();
}

QHBoxLayout* keyColorRow(QWidget* owner, Qt::Alignment alignment = Qt::AlignVCenter) {
    auto* row = new QHBoxLayout(owner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(keyColorEditorRowSpacing);
    row->setAlignment(alignment);
    return row;
}

// Puts `next` in the place of `shown` (or at `index` when nothing is shown) and lets the old one go
// once the event that brought the change is over: it may hold the button that was pressed.
void replaceInKeyColorColumn(QVBoxLayout& column, QWidget*& shown, QWidget* next, int index) {
    if (shown != nullptr) {
        if (next != nullptr) {
            // replaceWidget takes the old layout item out and returns it, and the caller then owns
            // it. Only the item is deleted here, not its widget.
            delete column.replaceWidget(shown, next);
        } else {
            column.removeWidget(shown);
        }
        // Deletion waits for the event loop, so without hiding, the old part would still be drawn
        // over the new one until then.
        shown->hide();
        shown->deleteLater();
    } else if (next != nullptr) {
        column.insertWidget(index, next);
    }
    // Becomes null when there is no new part, so a later call inserts at the index again.
    shown = next;
}

} // namespace

// A channel's name or value beside its slider, which already speaks both: drawn, not read out.
class KeyColorEditorView::ChannelText final : public QWidget {
public:
    ChannelText(QString text, int width, Qt::Alignment alignment, QWidget* parent)
        : QWidget(parent)
        , text_(std::move(text))
        , alignment_(alignment) {
        setAccessibleName({});
        setFont(fontOf(Theme::Typography::caption, parent));
        // The width is fixed so that a value going from 9 to 10 or 100 does not move or resize the
        // slider beside it.
        setFixedSize(width, QFontMetrics(font()).height());
        connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
    }

    const QString& text() const { return text_; }
    void setText(QString text) {
        text_ = std::move(text);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(colorOf(Palette::textSecondary()));
        painter.drawText(rect(), static_cast<int>(alignment_ | Qt::AlignVCenter), text_);
    }

private:
    QString text_;
    Qt::Alignment alignment_;
};

// The parameter has been moved from by the time draft_ is built, so draft_ reads the member
// inputs_, which must therefore be declared before it.
KeyColorEditorView::KeyColorEditorView(KeyColorEditorInputs inputs, Actions actions, bool showsSurface,
                                       QWidget* parent)
    : QWidget(parent)
    , inputs_(std::move(inputs))
    , actions_(std::move(actions))
    , showsSurface_(showsSurface)
    , draft_(KeyColorDraft::of(inputs_.shownColor))
    , column_(new QVBoxLayout(this)) {
    applyAppTheme(this);
    const int inset = showsSurface_ ? keyColorEditorInset : 0;
    column_->setContentsMargins(inset, inset, inset, inset);
    column_->setSpacing(keyColorEditorSpacing);
    setFixedWidth(showsSurface_ ? keyColorEditorWidth : keyColorEditorBareWidth);

    auto* header = new QWidget(this);
    QHBoxLayout* headerRow = keyColorRow(header);
    headerRow->addWidget(
        oneLineLabel(qText(inputs_.title), Theme::Typography::headline, &Palette::textPrimary, this), 1);
    remove_ = new MainIconButton("trash", qTranslated("Remover cor"), {}, keyColorHeaderButtonSize, header);
    remove_->setEnabled(inputs_.canRemove);
    connect(remove_, &QAbstractButton::clicked, this, &KeyColorEditorView::remove);
    headerRow->addWidget(remove_);
    column_->addWidget(header);

    // The header is at 0, the palette at 1, the code row at 2 and the channels at 3. setInputs and
    // showAppColor count on these positions.
    replaceInKeyColorColumn(*column_, palette_, makePalette(), 1);
    column_->addWidget(makeHexRow());
    auto* channels = new QWidget(this);
    auto* channelColumn = new QVBoxLayout(channels);
    channelColumn->setContentsMargins(0, 0, 0, 0);
    channelColumn->setSpacing(keyColorChannelSpacing);
    for (const KeyColorChannel channel : allCases<KeyColorChannel>()) {
        channelColumn->addWidget(makeChannelRow(channel));
    }
    column_->addWidget(channels);
    showAppColor();
    showNotes();
    // Comes last because it writes to the dot, the field, the note and all three sliders, which
    // the calls above create.
    showDraft(true);
}

void KeyColorEditorView::setInputs(KeyColorEditorInputs inputs) {
    // The old inputs are kept for comparison. The draft is not touched, so a half-typed code
    // survives a new render.
    const KeyColorEditorInputs previous = std::exchange(inputs_, std::move(inputs));
    remove_->setEnabled(inputs_.canRemove);
    if (inputs_.shownColor != previous.shownColor) {
        // A swatch is told at construction whether it is the selected one, so a new colour in
        // force needs a new palette.
        replaceInKeyColorColumn(*column_, palette_, makePalette(), 1);
    }
    if (inputs_.appColor != previous.appColor) {
        showAppColor();
    }
    if (inputs_.notes != previous.notes) {
        showNotes();
    }
}

std::vector<ColorSwatch*> KeyColorEditorView::swatches() const {
    const QList<ColorSwatch*> found = palette_->findChildren<ColorSwatch*>();
    return {found.begin(), found.end()};
}

QSlider* KeyColorEditorView::slider(KeyColorChannel channel) const {
    // channels_ is indexed by the enum's value, the same way makeChannelRow fills it.
    return channels_[static_cast<std::size_t>(channel)].slider;
}

std::vector<QLabel*> KeyColorEditorView::noteLabels() const {
    // Without notes there is no holder widget to search.
    if (notes_ == nullptr) {
        return {};
    }
    const QList<QLabel*> found = notes_->findChildren<QLabel*>();
    return {found.begin(), found.end()};
}

QWidget* KeyColorEditorView::makePalette() {
    auto* palette = new QWidget(this);
    palette->setAccessibleName(qTranslated("Cores prontas"));
    auto* flow = new FlowLayout(0, 0, false, palette);
    for (const KeyColorPreset& preset : keyColorPresets()) {
        auto* swatch =
            new ColorSwatch(SwatchKind::of(RGBColor(preset.color.rgbValue())),
                            inputs_.shownColor == preset.color, qTranslated(preset.sourceName), palette);
        // The colour is captured by value, so the handler does not depend on the loop's variable.
        // The mark follows inputs_.shownColor and not the draft: it moves when the owner sends new
        // inputs.
        connect(swatch, &QAbstractButton::clicked, this, [this, color = preset.color] { choose(color); });
        flow->addWidget(swatch);
    }
    return palette;
}

QWidget* KeyColorEditorView::makeHexRow() {
    auto* row = new QWidget(this);
    QHBoxLayout* line = keyColorRow(row);
    dot_ = new KeyColorDot(draft_.color, keyColorDraftDotSize, row);
    line->addWidget(dot_);
    fieldSurface_ = new FieldSurface(row);
    fieldSurface_->setFixedHeight(keyColorFieldHeight);
    auto* inside = new QHBoxLayout(fieldSurface_);
    inside->setContentsMargins(10, 0, 10, 0);
    auto* field = new QLineEdit(fieldSurface_);
    hexField_ = field;
    styleFieldEditor(field, Theme::Typography::body.designed(ProfileTypeDesign::monospaced));
    field->setPlaceholderText(QStringLiteral("#RRGGBB"));
    field->setAccessibleName(qTranslated("Código hex"));
    inside->addWidget(field);
    line->addWidget(fieldSurface_, 1);
    // Only what the user types applies: the editor's own writes come through setText.
    connect(field, &QLineEdit::textEdited, this, &KeyColorEditorView::typed);
    // A code that is no colour says what the field takes, under it and to a screen reader: the red
    // edge alone went unseen, and Return kept the colour in force without a word.
    auto* holder = new QWidget(this);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(row);
    hexNote_ =
        themedLabel(qTranslated(hexNoteText), Theme::Typography::footnote, &Palette::textSecondary, holder);
    hexNote_->setWordWrap(true);
    // Starts hidden; showDraft shows it when the code is not valid.
    hexNote_->hide();
    column->addWidget(hexNote_);
    return holder;
}

QWidget* KeyColorEditorView::makeChannelRow(KeyColorChannel channel) {
    auto* row = new QWidget(this);
    QHBoxLayout* line = keyColorRow(row);
    const QString name = qTranslated(keyColorChannelName(channel));
    line->addWidget(new ChannelText(name, keyColorChannelNameWidth, Qt::AlignLeft, row));
    auto* slider = new QSlider(Qt::Horizontal, row);
    // The same range as a colour byte, so a slider position is the channel's value without
    // conversion.
    slider->setRange(0, 255);
    slider->setAccessibleName(name);
    QPalette tint = slider->palette();
    tint.setColor(QPalette::Highlight, colorOf(keyColorChannelTint(channel)));
    slider->setPalette(tint);
    line->addWidget(slider, 1);
    auto* value = new ChannelText({}, keyColorChannelValueWidth, Qt::AlignRight, row);
    line->addWidget(value);
    // Stored before the first showDraft, which reaches the slider and its value text through this
    // array.
    channels_[static_cast<std::size_t>(channel)] = {slider, value};

    connect(slider, &QSlider::valueChanged, this, [this, channel, slider](int step) {
        // Runs first so that the draft already holds the new value when it is reported below.
        // While the handle is held, only the draft and the display follow: a drag from 10 to 200
        // passes many values but reports once, on release.
        moved(channel, step);
        // A step of the keyboard or the wheel has no release: it is a finished edit.
        if (!slider->isSliderDown()) {
            if (const std::optional<KeyColor> color = draft_.released()) {
                actions_.onChoose(*color);
            }
        }
    });
    // The last move has already put the final value into the draft, so nothing is read from the
    // slider here.
    connect(slider, &QSlider::sliderReleased, this, [this] {
        if (const std::optional<KeyColor> color = draft_.released()) {
            actions_.onChoose(*color);
        }
    });
    return row;
}

void KeyColorEditorView::showAppColor() {
    // Cleared first, because the button it points to goes away with the old row.
    appColorButton_ = nullptr;
    QWidget* row = nullptr;
    if (inputs_.appColor) {
        row = new QWidget(this);
        QHBoxLayout* line = keyColorRow(row);
        const QString label = qTranslated("Usar a cor do app");
        appColorButton_ = new MainIconButton("eyedropper", label, {}, keyColorHeaderButtonSize, row);
        connect(appColorButton_, &QAbstractButton::clicked, this, [this] {
            // The colour is read at the moment of the click, and inputs_ may have lost it while
            // the old row still waits to be deleted.
            if (inputs_.appColor) {
                choose(*inputs_.appColor);
            }
        });
        line->addWidget(appColorButton_);
        line->addWidget(new KeyColorDot(*inputs_.appColor, keyColorAppDotSize, row));
        line->addWidget(themedLabel(label, Theme::Typography::caption, &Palette::textSecondary, row));
        line->addStretch(1);
    }
    // After the channels.
    replaceInKeyColorColumn(*column_, appRow_, row, 4);
}

void KeyColorEditorView::showNotes() {
    QWidget* notes = nullptr;
    if (!inputs_.notes.empty()) {
        notes = new QWidget(this);
        auto* rows = new QVBoxLayout(notes);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(keyColorEditorSpacing);
        for (const KeyColorNote& note : inputs_.notes) {
            auto* line = new QHBoxLayout;
            line->setSpacing(keyColorEditorRowSpacing);
            line->setAlignment(Qt::AlignTop);
            line->addWidget(
                new SymbolMark(note.symbol, Theme::Typography::footnote.size, &Palette::textTertiary, notes),
                0, Qt::AlignTop);
            QLabel* text =
                themedLabel(qText(note.text), Theme::Typography::footnote, &Palette::textTertiary, notes);
            text->setWordWrap(true);
            line->addWidget(text, 1);
            rows->addLayout(line);
        }
    }
    // The count puts new notes at the end. An app row that appears later goes in at 4, so it still
    // lands above them.
    replaceInKeyColorColumn(*column_, notes_, notes, column_->count());
}

void KeyColorEditorView::choose(KeyColor color) {
    // The draft is updated and shown before the owner is told, so if the callback leads to
    // setInputs, the editor is already in its new state.
    draft_ = KeyColorDraft::of(color);
    showDraft(true);
    actions_.onChoose(color);
}

void KeyColorEditorView::remove() {
    // onRemove hands back the colour to show once the key's own is gone; with none, the draft
    // falls back to the default colour.
    draft_ = KeyColorDraft::of(actions_.onRemove());
    showDraft(true);
}

void KeyColorEditorView::typed(const QString& text) {
    const std::optional<KeyColor> applied = draft_.typed(text.toStdString());
    // The field is not rewritten while the user types, since that would replace the text and move
    // the cursor. A code that does not read as a colour is marked but not reported.
    showDraft(false);
    if (applied) {
        actions_.onChoose(*applied);
    }
}

void KeyColorEditorView::moved(KeyColorChannel channel, int value) {
    // This makes a new code text as well, so moving a slider also replaces an invalid code in the
    // field.
    draft_.setChannel(channel, value);
    showDraft(true);
}

void KeyColorEditorView::showDraft(bool rewritesField) {
    dot_->setColor(draft_.color);
    // Setting the text moves the cursor to the end and clears the undo history, so an equal text
    // is left alone.
    if (rewritesField && hexField_->text() != qText(draft_.hexText)) {
        hexField_->setText(qText(draft_.hexText));
    }
    const bool isValid = draft_.isValid();
    fieldSurface_->setInvalid(!isValid);
    // The two are equal exactly when the note is in the wrong state: shown with a valid code or
    // hidden with an invalid one. isVisibleTo is asked because isVisible would be false for as
    // long as the editor itself is not on screen.
    if (hexNote_->isVisibleTo(this) == isValid) {
        hexNote_->setVisible(!isValid);
        // The pop-up it stands in grows and shrinks with the note, which would squeeze the rows
        // above it.
        if (QWidget* holder = window(); holder != this && isVisible()) {
            holder->adjustSize();
        }
    }
    hexField_->setAccessibleDescription(isValid ? QString() : qTranslated(hexNoteText));
    for (const KeyColorChannel channel : allCases<KeyColorChannel>()) {
        const Channel& shown = channels_[static_cast<std::size_t>(channel)];
        // Without the blocker, setValue would emit valueChanged, and its handler would call moved,
        // rewrite the field during typing and report a colour as if the user had stepped the
        // slider.
        const QSignalBlocker quiet(shown.slider);
        shown.slider->setValue(draft_.channel(channel));
        shown.value->setText(QString::number(draft_.channel(channel)));
    }
}

} // namespace kestrune

#include "moc_KeyColorEditorView.cpp"

/*
 * Builds the dialog that edits one key light scheme and keeps it in step with the store. A control
 * writes through the store under the scheme's ID; the configuration's observer then runs
 * refresh(), which copies the stored scheme back into the key buttons, the segmented controls and
 * the slider. The name field stands outside that loop: it is filled once and afterwards only
 * writes. Scheme pointers are fetched for the moment of use and not kept in members, so a scheme
 * that disappears just hides the sections. Closing runs through a single callback, and the dialog
 * stays open until its owner acts on it.
 */
#include "VeskUI/KeySchemes/Views/KeyLightSchemeEditorSheet.hpp"

#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/AppTheme.hpp"
#include "VeskUI/Design/Views/FieldSurface.hpp"
#include "VeskUI/Design/Views/FlowLayout.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/Overlays.hpp"
#include "VeskUI/Design/Views/PanelPieces.hpp"
#include "VeskUI/Design/Views/SegmentedControl.hpp"
#include "VeskUI/KeyColors/KeyColorEditorInputs.hpp"
#include "VeskUI/KeyColors/KeyColorNames.hpp"
#include "VeskUI/KeyColors/Views/KeyColorEditorView.hpp"
#include "VeskUI/KeySchemes/KeyLightSchemeEditorModel.hpp"
#include "VeskUI/KeySchemes/Views/KeySchemeDot.hpp"
#include "VeskUI/Lights/KeyLightsStore.hpp"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

namespace kestrune {

namespace {

// The sheet has this one size, and the section bodies derive their fixed width from it.
constexpr QSize schemeSheetSize{520, 560};
constexpr int schemeSheetInset = 24, schemeSheetSpacing = 16, schemeSectionSpacing = 8;
constexpr int schemeHeaderSpacing = 12, schemeNameFieldHeight = 42, schemeNameFieldPadding = 12;
constexpr int schemeKeySpacing = 8;
constexpr double schemeDoneSize = 34, schemeKeyDotSize = 14, schemeKeyPadding = 12, schemeKeyGap = 6;
constexpr int schemeKeyHeight = 32;
// Identifiers that pass between the brightness control and its callback; the titles shown are
// given separately. Building the control and refreshing its selection must use the same pair, or
// the selection would name no segment.
constexpr std::string_view schemeBrightnessOwn = "own", schemeBrightnessKeyboard = "keyboard";

// Null once the configuration holds no scheme with this ID. The result points at a scheme owned
// elsewhere and an edit may replace the configuration, so callers look it up again instead of
// storing it.
const KeyLightScheme* editedScheme(const KeyLightsStore& store, const Uuid& schemeID) {
    return keyLightScheme(store.configuration().value(), schemeID);
}

// Both the first opening and later updates of an open editor take their inputs from here, so the
// two cannot drift apart. Removal is offered only for a key that has a colour.
KeyColorEditorInputs schemeKeyInputs(KeyControl control, const std::optional<KeyColor>& color) {
    return {.title = L10n::tr("Cor de %@", label(control)),
            .shownColor = color,
            .canRemove = color.has_value(),
            .appColor = std::nullopt,
            .notes = {}};
}

} // namespace

// The dot starts without a colour and color_ stays empty until setColor() runs at the end of the
// body. That call needs the dot and the popover, so both are created in the initializer list.
KeyLightSchemeKeyButton::KeyLightSchemeKeyButton(KeyLightsStore& store, const Uuid& schemeID,
                                                 KeyControl control, std::optional<KeyColor> color,
                                                 QWidget* parent)
    : ControlButton(parent)
    , store_(store)
    , schemeID_(schemeID)
    , control_(control)
    , dot_(new KeySchemeDot(std::nullopt, schemeKeyDotSize, this))
    , popover_(new AnchoredPopup(this)) {
    // Fixed both ways, so a layout gives the button exactly its sizeHint(); the paint code counts
    // on that width for the name, the gap and the dot.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(qText(L10n::tr("Escolher a cor de %@", label(control_))));
    // Clicks on the dot are the button's.
    dot_->setAttribute(Qt::WA_TransparentForMouseEvents);
    applyAppTheme(popover_);
    connect(this, &QAbstractButton::clicked, this, &KeyLightSchemeKeyButton::open);
    setColor(color);
}

// Takes over a colour that the configuration already holds; it does not write to the store, so
// refresh() can call it freely. An editor that is open at that moment gets the new inputs too,
// which also updates whether it offers removal.
void KeyLightSchemeKeyButton::setColor(const std::optional<KeyColor>& color) {
    color_ = color;
    dot_->setColor(color_);
    // The accessible name says what the button does, the accessible value which colour is set;
    // without a colour the value is cleared, so the old colour's name does not linger.
    setAccessibleValue(this, color_ ? qText(KeyColorNames::name(*color_)) : QString());
    if (KeyColorEditorView* shown = editor()) {
        shown->setInputs(schemeKeyInputs(control_, color_));
    }
}

bool KeyLightSchemeKeyButton::isPicking() const {
    return popover_->isVisible();
}

// Shared by sizeHint() and paintEvent(): the width reserved for the name and the width drawn must
// come from the same font, or the dot would shift against the edge.
QFont KeyLightSchemeKeyButton::nameFont() const {
    return fontOf(Theme::Typography::footnote.weighted(Theme::FontWeight::semibold), this);
}

QSize KeyLightSchemeKeyButton::sizeHint() const {
    const double name = QFontMetricsF(nameFont()).horizontalAdvance(qText(label(control_)));
    // Rounded up so that a fractional text width is not cut. A name 30.4 wide gives 2 * 12 + 30.4
    // + 6 + 14 = 74.4, so the button asks for 75 by 32.
    return {static_cast<int>(std::ceil(2 * schemeKeyPadding + name + schemeKeyGap + schemeKeyDotSize)),
            schemeKeyHeight};
}

void KeyLightSchemeKeyButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath capsule = pillPath(rect());
    const ControlState state = controlState();
    // Pressed is tested before hovered, because a pressed button usually has the pointer over it
    // as well.
    painter.fillPath(capsule, colorOf(state.isPressed   ? Palette::fillPressed()
                                      : state.isHovered ? Palette::fillHover()
                                                        : Palette::fill()));
    strokeInside(painter, capsule, colorOf(Palette::hairline()), 1);
    const QFont font = nameFont();
    const QString name = qText(label(control_));
    const double nameWidth = QFontMetricsF(font).horizontalAdvance(name);
    painter.setFont(font);
    painter.setPen(colorOf(Palette::textPrimary()));
    // The extra unit of width leaves room for rounding at the end of the name.
    painter.drawText(QRectF(schemeKeyPadding, 0, nameWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     name);
    const int side = static_cast<int>(schemeKeyDotSize);
    // The dot is a child widget, so it is placed rather than painted, right after the measured
    // name. With a name 30.4 wide and a height of 32, x is 12 + 30.4 + 6 = 48.4, rounded to 48,
    // and y is (32 - 14) / 2 = 9. Later paints with the same numbers leave its geometry unchanged.
    dot_->setGeometry(static_cast<int>(std::lround(schemeKeyPadding + nameWidth + schemeKeyGap)),
                      (height() - side) / 2, side, side);
}

// The popover's content is the only record of an open editor. The cast yields null both for no
// content and for content of another type, so callers need just one test.
KeyColorEditorView* KeyLightSchemeKeyButton::editor() const {
    return qobject_cast<KeyColorEditorView*>(popover_->content());
}

// Works as a toggle: a press while the editor is there closes it, otherwise a new editor is built
// from the current colour. What the editor reports goes to the store, not to color_; the button
// changes when the sheet's refresh() calls setColor().
void KeyLightSchemeKeyButton::open() {
    if (editor() != nullptr) {
        popover_->hide();
        return;
    }
    const KeyControl control = control_;
    // The editor's draft lasts one opening.
    popover_->showContent(new KeyColorEditorView(
        schemeKeyInputs(control_, color_),
        {.onChoose = [this,
                      control](KeyColor color) { store_.setKeyLightSchemeColor(color, control, schemeID_); },
         .onRemove =
             [this, control] {
                 // The key leaves the scheme: it follows the choice for the keys without a colour.
                 store_.setKeyLightSchemeColor(std::nullopt, control, schemeID_);
                 // An empty colour tells the editor that nothing is left to show for this key
                 // after the removal.
                 return std::optional<KeyColor>();
             }},
        true));
}

// The scheme may already be gone here. Then the header is built with an empty name, no sections
// are made, and sections_ stays null for the sheet's whole life, which refresh() checks first. The
// observer is registered last, when the widgets it updates exist.
KeyLightSchemeEditorSheet::KeyLightSchemeEditorSheet(KeyLightsStore& store, const Uuid& schemeID,
                                                     std::function<void()> onClose, QWidget* parent)
    : WindowSheet(parent, qTranslated("Editar esquema"))
    , store_(store)
    , schemeID_(schemeID)
    , onClose_(std::move(onClose)) {
    setFixedSize(schemeSheetSize);
    const KeyLightScheme* scheme = editedScheme(store_, schemeID_);
    if (scheme) {
        setWindowTitle(qText(scheme->name));
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(schemeSheetInset, schemeSheetInset, schemeSheetInset, schemeSheetInset);
    column->setSpacing(schemeSheetSpacing);
    column->addWidget(makeHeader(scheme));
    if (scheme) {
        sections_ = makeSections(*scheme);
        column->addWidget(sections_);
    }
    column->addStretch();
    applyAppTheme(this);
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
    subscriptions_.push_back(store_.configuration().observe([this](const Configuration&) { refresh(); }));
}

// Asks isHidden() rather than isVisible(), so the answer is also right before the sheet itself is
// on screen.
bool KeyLightSchemeEditorSheet::showsSections() const {
    return sections_ != nullptr && !sections_->isHidden();
}

// Builds the name field and the button that closes the sheet, and stores both in members. It
// accepts a null scheme, because the header is the part that appears even without one.
QWidget* KeyLightSchemeEditorSheet::makeHeader(const KeyLightScheme* scheme) {
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(schemeHeaderSpacing);
    auto* field = new FieldSurface(header);
    field->setFixedHeight(schemeNameFieldHeight);
    auto* fieldRow = new QHBoxLayout(field);
    fieldRow->setContentsMargins(schemeNameFieldPadding, 0, schemeNameFieldPadding, 0);
    nameField_ = new QLineEdit(field);
    // Seeded once; later names from elsewhere do not reach the field, and the field is never
    // rewritten with the cleaned name.
    nameField_->setText(scheme ? qText(scheme->name) : QString());
    nameField_->setPlaceholderText(qTranslated("Nome do esquema"));
    nameField_->setAccessibleName(qTranslated("Nome do esquema"));
    styleFieldEditor(nameField_, Theme::Typography::title);
    fieldRow->addWidget(nameField_);
    connect(nameField_, &QLineEdit::textEdited, this,
            [this](const QString& text) { store_.renameKeyLightScheme(schemeID_, text.toStdString()); });
    // The sheet opens on its name, chosen whole: what is typed first replaces "Novo esquema".
    nameField_->selectAll();
    // Focus goes to the field along with the selection made above; without it, typing would not
    // reach the name.
    nameField_->setFocus(Qt::OtherFocusReason);
    row->addWidget(field, 1);
    done_ = new MainIconButton("checkmark", qTranslated("Concluir"),
                               {.tint = std::nullopt, .isProminent = true, .isQuiet = false}, schemeDoneSize,
                               header);
    done_->setFixedSize(static_cast<int>(schemeDoneSize), static_cast<int>(schemeDoneSize));
    connect(done_, &QAbstractButton::clicked, this, [this] {
        if (onClose_) {
            onClose_();
        }
    });
    row->addWidget(done_, 0, Qt::AlignVCenter);
    return header;
}

// Wraps a body in a headed column and takes over its ownership. Callers pass bodies that have no
// parent yet; the section becomes the parent here, so they are destroyed together with the sheet.
QWidget* KeyLightSchemeEditorSheet::makeSection(std::string_view title, QWidget* body, QWidget* owner) {
    auto* section = new QWidget(owner);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(schemeSectionSpacing);
    QLabel* heading =
        themedLabel(qTranslated(title), Theme::Typography::headline, Palette::textPrimary, section);
    markAsHeading(heading, heading->text());
    column->addWidget(heading);
    body->setParent(section);
    column->addWidget(body, 0, Qt::AlignLeft);
    return section;
}

// Creates the controls from the scheme as it is now and keeps pointers to them for refresh().
// Initial values are set before the slider's signal is connected, so building the sheet writes
// nothing to the store.
QWidget* KeyLightSchemeEditorSheet::makeSections(const KeyLightScheme& scheme) {
    auto* sections = new QWidget(this);
    auto* column = new QVBoxLayout(sections);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(schemeSheetSpacing);

    auto* keys = new QWidget;
    auto* flow = new FlowLayout(schemeKeySpacing, schemeKeySpacing, false, keys);
    for (KeyControl control : KeyLightSchemeEditorModel::keys()) {
        const auto color = scheme.colors.find(control);
        // A key that is absent from the colour map has no colour of its own; it is passed on as an
        // empty optional, just as refresh() does later.
        auto* button = new KeyLightSchemeKeyButton(
            store_, schemeID_, control,
            color != scheme.colors.end() ? std::optional(color->second) : std::nullopt, keys);
        keys_.push_back(button);
        flow->addWidget(button);
    }
    // The section aligns its body to the left, which would give it its preferred width instead of
    // the full column. Fixing it at 520 - 2 * 24 = 472 sets where the buttons wrap.
    keys->setFixedWidth(schemeSheetSize.width() - 2 * schemeSheetInset);
    column->addWidget(makeSection("Cores das teclas", keys, sections));

    std::vector<SegmentedControl::Option> others;
    for (const auto& choice : KeyLightSchemeEditorModel::otherKeysChoices()) {
        others.push_back({std::string(choice.id), qTranslated(choice.title), std::string(choice.symbolName)});
    }
    otherKeys_ = new SegmentedControl(
        std::move(others), std::string(KeyLightSchemeEditorModel::otherKeysChoice(scheme.otherKeys).id), true,
        std::nullopt, SegmentedControl::Size::regular, [this](const std::string& id) {
            // The control reports a string, which is translated back into the model's choice; an
            // ID the model does not know changes nothing.
            if (const auto* choice = KeyLightSchemeEditorModel::otherKeysChoice(id)) {
                store_.setKeyLightSchemeOtherKeys(choice->value, schemeID_);
            }
        });
    column->addWidget(makeSection("Teclas sem cor", otherKeys_, sections));

    auto* brightness = new QWidget;
    brightnessColumn_ = new QVBoxLayout(brightness);
    brightnessColumn_->setContentsMargins(0, 0, 0, 0);
    brightnessColumn_->setSpacing(schemeSectionSpacing);
    brightness_ = makeBrightnessChoice(scheme, brightness);
    brightnessColumn_->addWidget(brightness_, 0, Qt::AlignLeft);
    slider_ = new QSlider(Qt::Horizontal, brightness);
    // The range starts one above the minimum, so dragging cannot reach minBrightness itself.
    slider_->setRange(KeyLightScheme::minBrightness + 1, KeyLightScheme::maxBrightness);
    slider_->setSingleStep(1);
    slider_->setPageStep(1);
    slider_->setValue(KeyLightSchemeEditorModel::shownBrightness(scheme));
    slider_->setAccessibleName(qTranslated("Brilho das teclas"));
    // Hidden while the keyboard's brightness applies. The slider still holds the shown level, so
    // it has the right position when it appears.
    slider_->setVisible(scheme.brightness.has_value());
    QPalette tint = slider_->palette();
    tint.setColor(QPalette::Highlight, colorOf(Palette::accent()));
    slider_->setPalette(tint);
    // Each step is applied, and so saved, as it is reached.
    connect(slider_, &QSlider::valueChanged, this,
            [this](int level) { store_.setKeyLightSchemeBrightness(level, schemeID_); });
    brightnessColumn_->addWidget(slider_);
    brightness->setFixedWidth(schemeSheetSize.width() - 2 * schemeSheetInset);
    column->addWidget(makeSection("Brilho das teclas", brightness, sections));
    return sections;
}

// Besides making the control, this records the title it was made with in brightnessTitle_.
// refresh() compares against that, so each call must be followed by putting the new control in
// place.
SegmentedControl* KeyLightSchemeEditorSheet::makeBrightnessChoice(const KeyLightScheme& scheme,
                                                                  QWidget* owner) {
    brightnessTitle_ = qText(KeyLightSchemeEditorModel::brightnessTitle(scheme));
    return new SegmentedControl(
        {{std::string(schemeBrightnessKeyboard), qTranslated("Padrão do teclado"), "keyboard"},
         {std::string(schemeBrightnessOwn), brightnessTitle_, "sun.max"}},
        std::string(scheme.brightness ? schemeBrightnessOwn : schemeBrightnessKeyboard), true, std::nullopt,
        SegmentedControl::Size::regular,
        [this](const std::string& choice) {
            // Looked up at the time of the click, since the scheme may have changed or gone after
            // the control was built.
            const KeyLightScheme* shown = editedScheme(store_, schemeID_);
            if (shown == nullptr) {
                return;
            }
            // The keyboard's own brightness clears the scheme's; the scheme's own starts at the level shown.
            store_.setKeyLightSchemeBrightness(
                choice == schemeBrightnessOwn
                    ? std::optional(KeyLightSchemeEditorModel::shownBrightness(*shown))
                    : std::nullopt,
                schemeID_);
        },
        owner);
}

// Runs on each configuration change, including those that the sheet's own controls cause, so it
// must not write to the store. When the scheme is missing the sections are hidden but kept, and a
// scheme that returns under the same ID would show them again.
void KeyLightSchemeEditorSheet::refresh() {
    if (sections_ == nullptr) {
        return;
    }
    const KeyLightScheme* scheme = editedScheme(store_, schemeID_);
    sections_->setVisible(scheme != nullptr);
    if (scheme == nullptr) {
        return;
    }
    for (KeyLightSchemeKeyButton* button : keys_) {
        const auto color = scheme->colors.find(button->control());
        button->setColor(color != scheme->colors.end() ? std::optional(color->second) : std::nullopt);
    }
    otherKeys_->setSelection(std::string(KeyLightSchemeEditorModel::otherKeysChoice(scheme->otherKeys).id));

    // The choice's title names the level, so it is made anew when the level changes; the one being
    // pressed goes only once its click is over.
    if (const QString title = qText(KeyLightSchemeEditorModel::brightnessTitle(*scheme));
        title != brightnessTitle_) {
        SegmentedControl* shown = makeBrightnessChoice(*scheme, brightness_->parentWidget());
        // replaceWidget() hands back the old layout item, which belongs to the caller; deleting it
        // frees the item, not the control. The control is hidden at once, so the two do not
        // overlap until the event loop deletes the old one.
        delete brightnessColumn_->replaceWidget(brightness_, shown);
        brightness_->hide();
        brightness_->deleteLater();
        brightness_ = shown;
    } else {
        brightness_->setSelection(
            std::string(scheme->brightness ? schemeBrightnessOwn : schemeBrightnessKeyboard));
    }
    slider_->setVisible(scheme->brightness.has_value());
    if (const int level = KeyLightSchemeEditorModel::shownBrightness(*scheme); slider_->value() != level) {
        // Without the blocker, setValue() would emit valueChanged and write the level back to the
        // store. For a scheme without its own brightness, that would give it one merely by being
        // shown.
        const QSignalBlocker quiet(slider_);
        slider_->setValue(level);
    }
}

// QDialog sends Escape and the window's close button here. The base reject() is deliberately not
// called: the sheet only reports the wish to close, and without a callback it stays open.
void KeyLightSchemeEditorSheet::reject() {
    if (onClose_) {
        onClose_();
    }
}

void KeyLightSchemeEditorSheet::keyPressEvent(QKeyEvent* event) {
    // Covers the main Return key and the keypad's Enter. A line edit passes Return on to its
    // parent, so this works while the name is being typed too. The click may close the sheet,
    // hence nothing follows it but the return.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        done_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void KeyLightSchemeEditorSheet::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), colorOf(Palette::surfaceHigh()));
}

} // namespace kestrune

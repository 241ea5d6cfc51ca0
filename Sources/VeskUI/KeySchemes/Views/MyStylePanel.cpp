/*
 * Builds the controls that colour the selected keys, and the prompt and sheet through which styles
 * are saved and imported. A colour reaches the store by two paths: a preset paints at once, while
 * the colour well's reports are gathered into one queued call; both go through brushChanged first,
 * so the bar and the brush agree with what is painted. Changes come back through four observed
 * store values, which all lead to refresh. The name prompt and the import sheet are held by
 * guarded pointers that turn null when the windows are deleted on closing.
 */
#include "VeskUI/KeySchemes/Views/MyStylePanel.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskRules/KeyLights/LightStyle.hpp"
#include "VeskRules/KeyLights/LightThemeDocument.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/KeyboardLayout.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/AppTheme.hpp"
#include "VeskUI/Design/Views/ColorSwatch.hpp"
#include "VeskUI/Design/Views/DesktopFilePanels.hpp"
#include "VeskUI/Design/Views/FilePanels.hpp"
#include "VeskUI/Design/Views/Hairline.hpp"
#include "VeskUI/Design/Views/IconButton.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/PillButton.hpp"
#include "VeskUI/Design/Views/SwatchRow.hpp"
#include "VeskUI/KeySchemes/Views/KeyLightSchemesCard.hpp"
#include "VeskUI/Lights/KeyLightsStore.hpp"
#include "VeskUI/Lights/MyStyleModel.hpp"
#include "VeskUI/Lights/Views/LightStyleFilePanels.hpp"
#include "VeskUI/Lights/Views/LightStyleImportSheet.hpp"
#include "VeskUI/Lights/Views/LightsFollowStatusLine.hpp"
#include "VeskUI/Lights/Views/MyStylesRow.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr double noColorButtonSize = 26;

RGBColor rgbOfKeyColor(const KeyColor& color) {
    return RGBColor(color.rgbValue());
}

KeyColor keyColorOfRgb(RGBColor colour) {
    // Takes the colour as 0xRRGGBB and cuts out one byte per channel: 0xFF8000 gives 255, 128 and
    // 0.
    return KeyColor::clamped((colour.hex() >> 16) & 0xFF, (colour.hex() >> 8) & 0xFF, colour.hex() & 0xFF);
}

} // namespace

MyStyleHosts MyStyleHosts::shipped() {
    FilePanels& panels = desktopFilePanels();
    // The panels are borrowed, not owned by the hosts. The card is made anew at each call and
    // belongs to the parent it is given.
    return {.filePanels = &panels, .schemesCard = [](KeyLightsStore& keyLights, QWidget* parent) -> QWidget* {
                return new KeyLightSchemesCard(keyLights, parent);
            }};
}

LightStyleNamePrompt::LightStyleNamePrompt(const QString& name, QWidget* window)
    : WindowSheet(window, qTranslated("Salvar estilo")) {
    const QString title = windowTitle();
    auto* heading = new QLabel(title);
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(fontOf(Theme::Typography::headline, this));
    field_ = new QLineEdit(name);
    field_->setPlaceholderText(qTranslated("Nome"));
    field_->setAccessibleName(qTranslated("Nome"));
    // The suggested name is selected whole, so the first key typed replaces it.
    field_->selectAll();
    // The field says what it takes: a name past the limit is cut here, with a word, not later in
    // silence; a style is saved only with a name.
    limitNote_ = themedLabel(qText(L10n::tr("O nome vai até %d caracteres.",
                                            static_cast<std::int64_t>(LightStyle::maxNameLength))),
                             Theme::Typography::footnote, &Palette::textSecondary, this);
    limitNote_->setWordWrap(true);
    limitNote_->hide();
    // Room for a name of some words and for the note on one line.
    field_->setMinimumWidth(280);
    cancel_ = new QPushButton(qTranslated("Cancelar"));
    save_ = new QPushButton(qTranslated("Salvar"));
    save_->setDefault(true);
    // textEdited does not fire for the name given at construction, so the button's first state is
    // set here by the same rule as in the handler below.
    save_->setEnabled(!text::trimmed(name.toStdString()).empty());
    // textEdited reports only the user's typing, not setText, so writing the shortened name back
    // does not call this handler again.
    connect(field_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        const std::string text = typed.toStdString();
        // The cut counts characters as the reader sees them rather than bytes, so an accented
        // letter or a joined emoji is not split.
        const std::string kept = text::characterPrefix(text, LightStyle::maxNameLength);
        if (kept != text) {
            field_->setText(qText(kept));
        }
        // True both when something was cut and when the name fits exactly. With a limit of 40, the
        // 40th character already brings up the note, and deleting one hides it again.
        const bool atLimit = kept != text || text::graphemes(kept).size() == LightStyle::maxNameLength;
        // isVisibleTo asks whether the note would show with the sheet, so the answer holds even
        // before the sheet is on screen; the size is adjusted only when the state changes.
        if (limitNote_->isVisibleTo(this) != atLimit) {
            limitNote_->setVisible(atLimit);
            // The sheet is a window of its own: it grows to show the note whole.
            adjustSize();
        }
        // A name of spaces alone counts as empty.
        save_->setEnabled(!text::trimmed(kept).empty());
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel_);
    buttons->addWidget(save_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(field_);
    layout->addWidget(limitNote_);
    layout->addLayout(buttons);
    connect(save_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    applyAppTheme(this);
}

MyStylePanel::MyStylePanel(KeyLightsStore& keyLights, MyStyleHosts hosts, QWidget* parent)
    : QWidget(parent)
    , keyLights_(keyLights)
    , hosts_(std::move(hosts))
    , brush_(MyStyleModel::initialBrush()) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    selectionSymbol_ =
        new SymbolMark("hand.point.up.left", Theme::Typography::caption.size, Palette::textSecondary, this);
    line->addWidget(selectionSymbol_);
    selectionText_ = themedLabel({}, Theme::Typography::caption, Palette::textSecondary, this);
    line->addWidget(selectionText_, 1);
    // What the per-app colour follower is doing with the painted colours; nothing while it is off.
    followLine_ =
        new LightsFollowStatusLine(keyLights_.keyFollowState().value(),
                                   keyLights_.configuration().value().keyLightSchedulingEnabled, this);
    line->addWidget(followLine_);
    column->addLayout(line);

    auto* controls = new QHBoxLayout;
    controls->setSpacing(16);
    auto* colors = new QHBoxLayout;
    colors->setSpacing(8);
    std::vector<SwatchRow::Choice> choices;
    // Each action keeps its own copy of the colour, since it runs long after this loop has ended.
    // The order of the choices is the order of keyColorPresets(), which brushChanged relies on
    // when it selects a swatch by index.
    for (const KeyColorPreset& preset : keyColorPresets()) {
        const KeyColor color = preset.color;
        choices.push_back({.kind = SwatchKind::of(rgbOfKeyColor(color)),
                           .title = qTranslated(preset.sourceName),
                           .isSelected = color == brush_,
                           .action = [this, color] {
                               // The brush changes even if no key is selected, so that "Pintar
                               // tudo" uses the colour last picked.
                               brushChanged(color);
                               keyLights_.setKeyColor(color, KeyboardLayout::r38());
                           }});
    }
    colorBar_ = new SwatchRow(
        std::move(choices), rgbOfKeyColor(brush_), [this](RGBColor colour) { wellPicked(colour); }, false,
        qTranslated("Mais cores"), this, SwatchRow::WellMode::live);
    colorBar_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    colors->addWidget(colorBar_);
    noColor_ = new IconButton("circle.slash", qTranslated("Sem cor"), IconProminence::quiet(),
                              noColorButtonSize, this);
    // Removing the colour from keys leaves the brush as it is.
    connect(noColor_, &QAbstractButton::clicked, this,
            [this] { keyLights_.setKeyColor(std::nullopt, KeyboardLayout::r38()); });
    colors->addWidget(noColor_);
    controls->addLayout(colors);
    controls->addSpacing(12);
    controls->addStretch();
    paintAll_ = new PillButton(qTranslated("Pintar tudo"), false, this);
    paintAll_->setSymbol("paintbrush.fill", PillButton::SymbolPlace::leading);
    // The brush is read at the click, not when the button is made.
    connect(paintAll_, &QAbstractButton::clicked, this, [this] { keyLights_.paintAllLightKeys(brush_); });
    controls->addWidget(paintAll_);
    clear_ = new PillButton(qTranslated("Limpar"), false, this);
    clear_->setSymbol("eraser", PillButton::SymbolPlace::leading);
    connect(clear_, &QAbstractButton::clicked, this, [this] { keyLights_.clearAllKeyColors(); });
    controls->addWidget(clear_);
    column->addLayout(controls);

    column->addWidget(new Hairline(Qt::Horizontal, this));
    stylesRow_ = new MyStylesRow(
        keyLights_, hosts_, [this] { startSaving(); }, [this] { startImport(); }, [this] { return brush_; },
        this);
    column->addWidget(stylesRow_);
    column->addStretch(1);

    // One generic lambda serves four values of different types; it ignores what it is handed,
    // because refresh reads the store afresh.
    const auto refreshing = [this](const auto&) { refresh(); };
    subscriptions_.push_back(keyLights_.lightKeys().observe(refreshing));
    subscriptions_.push_back(keyLights_.configuration().observe(refreshing));
    subscriptions_.push_back(keyLights_.selectedProfileID().observe(refreshing));
    subscriptions_.push_back(keyLights_.keyFollowState().observe(refreshing));
    // Fills in the first state. It has to come after all the widgets are made, since refresh uses
    // them without checking for null.
    refresh();
}

void MyStylePanel::refresh() {
    const LightKeySelection& selection = keyLights_.lightKeys().value();
    // The count covers only those selected keys that the layout maps to lights, and it decides the
    // wording, symbol and tone together.
    const MyStyleSelectionLine shown =
        MyStyleSelectionLine::of(selection.lightKeys(KeyboardLayout::r38()).size());
    const ToneSource tone = shown.isPrimary ? Palette::textPrimary : Palette::textSecondary;
    selectionText_->setText(qText(shown.text));
    setLabelTone(selectionText_, tone);
    selectionSymbol_->setSymbolName(shown.symbolName);
    selectionSymbol_->setTone(tone);
    followLine_->setState(keyLights_.keyFollowState().value(),
                          keyLights_.configuration().value().keyLightSchedulingEnabled);
    noColor_->setEnabled(MyStyleModel::canRemoveColor(selection));
    clear_->setEnabled(keyLights_.hasAnyKeyColor());
}

void MyStylePanel::brushChanged(const KeyColor& brush) {
    brush_ = brush;
    const auto presets = keyColorPresets();
    // The index in the presets is also the index of the swatch: a match on the third preset
    // selects swatch 2. A colour that is no preset clears the selection, and the well shows the
    // brush in either case.
    const auto found = std::ranges::find(presets, brush, &KeyColorPreset::color);
    colorBar_->showSelection(found == presets.end()
                                 ? std::nullopt
                                 : std::optional(static_cast<std::size_t>(found - presets.begin())));
    colorBar_->showCustom(rgbOfKeyColor(brush));
}

void MyStylePanel::wellPicked(RGBColor colour) {
    // A waiting colour means a call is already queued. If a drag reports A, B and C in one turn, A
    // queues the call, B and C only replace the colour, and the call paints C once.
    const bool isQueued = wellColor_.has_value();
    wellColor_ = keyColorOfRgb(colour);
    if (isQueued) {
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            const KeyColor color = *wellColor_;
            // Emptied before painting, so that a report arriving from here on queues a call of its
            // own.
            wellColor_.reset();
            brushChanged(color);
            keyLights_.setKeyColor(color, KeyboardLayout::r38());
        },
        Qt::QueuedConnection);
}

void MyStylePanel::startSaving() {
    // One prompt at a time: a second request leaves the open one, and the name typed in it, alone.
    if (namePrompt_) {
        return;
    }
    namePrompt_ = new LightStyleNamePrompt(
        qText(MyStyleModel::suggestedStyleName(keyLights_.configuration().value().lightStyles.size())),
        window());
    namePrompt_->setAttribute(Qt::WA_DeleteOnClose);
    // Deletion on close is deferred to the event loop, so the prompt and its field still exist
    // when accepted is handled.
    connect(namePrompt_, &QDialog::accepted, this,
            [this] { keyLights_.saveShownLightStyle(namePrompt_->field()->text().toStdString()); });
    namePrompt_->open();
}

void MyStylePanel::startImport() {
    if (hosts_.filePanels == nullptr) {
        return;
    }
    hosts_.filePanels->openItem(window(), LightStyleFilePanels::importRequest(),
                                [panel = QPointer(this)](std::optional<std::filesystem::path> file) {
                                    if (panel && file) {
                                        panel->showImport(*file);
                                    }
                                });
}

void MyStylePanel::showImport(const std::filesystem::path& file) {
    std::optional<LightThemeDocument> document = keyLights_.readLightThemeFile(file);
    if (!document) {
        // The store has said why.
        return;
    }
    const std::string identity = MyStyleModel::importIdentity(*document);
    // The stored identity counts only while a sheet is open. The same style keeps its sheet,
    // another style replaces it, and after closing the same file can be opened again.
    if (importSheet_) {
        if (identity == importedIdentity_) {
            return;
        }
        importSheet_->close();
    }
    importedIdentity_ = identity;
    importSheet_ = new LightStyleImportSheet(
        *document,
        [&keyLights = keyLights_, document = *document] { keyLights.addImportedLightStyle(document); }, {},
        window());
    importSheet_->setAttribute(Qt::WA_DeleteOnClose);
    importSheet_->open();
}

} // namespace kestrune

#include "moc_MyStylePanel.cpp"

/*
 * Builds the editor for each of the six step kinds and carries edits between its controls and the
 * owner of the step. An edit never alters the step here: it is sent through `change()` as a whole
 * new step, and the owner answers by calling `display()`, which refreshes the controls. Text is
 * written back with the field's signals blocked, so showing a step does not count as another edit.
 * The address, wait and command editors remember what was last displayed and build the next edit
 * from it, so `display()` has to run before the first edit and again after each change. App and
 * Shortcut lists come from `MainModel`, and observing it refills the menus.
 */
#include "VeskUI/Routines/Views/RoutineStepEditors.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskRules/Routines/RoutineLimits.hpp"
#include "VeskRules/Routines/RoutineStepPresentation.hpp"
#include "VeskUI/Actions/BrowserChoices.hpp"
#include "VeskUI/Actions/MainModel.hpp"
#include "VeskUI/Actions/ShortcutsListing.hpp"
#include "VeskUI/Actions/Views/TextEditors.hpp"
#include "VeskUI/Actions/Views/ValueEditors.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/ControlPainting.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/InfoButton.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Routines/RoutineStepEdits.hpp"
#include "VeskUI/Routines/RoutinesStrings.hpp"

#include <QAbstractTextDocumentLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <cmath>

namespace kestrune {

namespace {

constexpr int stepFieldsSpacing = 8;
constexpr int stepRiskSpacing = 4;
constexpr double stepperButtonSize = 22;
constexpr double shortcutListSize = 30;
constexpr double browserSymbolSize = 16;
constexpr int addressFieldMinimumHeight = 60;
constexpr int addressFieldMostLines = 8;
constexpr int commandFieldMinimumHeight = 76;
constexpr int commandFieldMostLines = 12;
constexpr int typedTextMostLines = 4;
constexpr Theme::TextStyle commandTextStyle{13, Theme::FontWeight::regular, ProfileTypeDesign::monospaced};

QVBoxLayout* stepFieldsColumn(QWidget* owner) {
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(stepFieldsSpacing);
    return column;
}

// Fits a multi-line field to its lines from its least height, then lets it scroll; wrapping changes
// with the width as much as with the text, so a new width fits it again.
class LineFittedField final : public QObject {
public:
    // The field is the parent, so the fitter lives exactly as long as the field and `field_`
    // cannot dangle.
    LineFittedField(QPlainTextEdit* field, int leastHeight, int mostLines)
        : QObject(field)
        , field_(field)
        , leastHeight_(leastHeight)
        , mostLines_(mostLines) {
        // Its height is its own; the card around it takes no more room than it needs.
        field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        field->installEventFilter(this);
        // Covers typing. Text put in by `showFieldText` does not come this way, because the
        // field's signals are blocked at that moment.
        connect(field, &QPlainTextEdit::textChanged, this, &LineFittedField::fit);
        // The document layout is a separate object, so its signal still gets through while the
        // field's own are blocked. Without it, a step shown from the draft could keep the height
        // of the previous text. The connection belongs to the layout the field has now; giving the
        // field another document later would lose it.
        connect(field->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
                &LineFittedField::fit);
        fit();
    }

    // Only a new width calls for another fit. `fit()` changes the height, which itself causes a
    // resize event, so reacting to heights as well would make the fitter answer its own work.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize &&
            static_cast<QResizeEvent*>(event)->oldSize().width() != field_->width()) {
            fit();
        }
        // The event is only watched; returning true would keep the field from handling its own
        // resize.
        return false;
    }

private:
    // Fits to the line count first and then applies the least height, so the floor wins for short
    // text. If the fit leaves a maximum height of 40 and the least height is 76, the field is
    // fixed at 76. A least height of 0 switches the floor off, since a maximum height is never
    // below 0.
    void fit() {
        fitTextLines(field_, 1, mostLines_);
        if (field_->maximumHeight() < leastHeight_) {
            field_->setFixedHeight(leastHeight_);
        }
    }

    QPlainTextEdit* field_;
    int leastHeight_;
    int mostLines_;
};

// Shows the text unless the field holds it already, so that typing keeps its cursor.
void showFieldText(QPlainTextEdit* field, const std::string& text) {
    const QString shown = qText(text);
    if (field->toPlainText() != shown) {
        // `setPlainText` emits `textChanged`, which the editors turn into `change()`. Unblocked,
        // each display of a new text would be sent to the owner as if the user had typed it.
        const QSignalBlocker quiet(field);
        field->setPlainText(shown);
    }
}

void showFieldText(QLineEdit* field, const std::string& text) {
    const QString shown = qText(text);
    if (field->text() != shown) {
        // `QLineEdit::textChanged` also fires for text set by code, so the block is needed here
        // for the same reason. The comparison above matters too: `setText` moves the cursor to the
        // end even when the text is equal.
        const QSignalBlocker quiet(field);
        field->setText(shown);
    }
}

} // namespace

// The fitter is not returned or stored because the field owns it. Call this once per field: a
// second call would add a second fitter with its own limits.
void growWithLines(QPlainTextEdit* field, int leastHeight, int mostLines) {
    new LineFittedField(field, leastHeight, mostLines);
}

// For example, "R&D" becomes "R&&D", which Qt draws as "R&D"; left single, the "&" would vanish
// and make D the mnemonic.
QString menuEntryText(std::string_view name) {
    return qText(name).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

DiscMenuButton::DiscMenuButton(std::string symbolName, double size, QString label, QWidget* parent)
    : ControlButton(parent)
    , symbolName_(std::move(symbolName))
    , size_(size)
    , menu_(new QMenu(this)) {
    setCircular(true);
    setToolTip(plainToolTip(label));
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A menu is a window of its own, so the button's lower left corner is converted to screen
    // coordinates. `popup` returns at once, and the pick arrives later through the action's
    // `triggered` signal.
    connect(this, &QAbstractButton::clicked, this,
            [this] { menu_->popup(mapToGlobal(QPoint(0, height()))); });
}

// Rounded up so that a fractional size is not cut off: 22.5 asks for 23 by 23. With the fixed size
// policy, this hint is also the size a layout gives the button.
QSize DiscMenuButton::sizeHint() const {
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

void DiscMenuButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1 : 0.32);
    const double side = std::min(width(), height());
    // Converting to `QRectF` first keeps the true middle. For a button of 30 by 30 this is (15,
    // 15), while the integer `QRect::center()` gives (14, 14) and would shift the disc.
    const QPointF centre = QRectF(rect()).center();
    // The disc takes the shorter side, so it stays round in an uneven rectangle: in 30 by 40 it is
    // 30 wide and starts at (0, 5). The symbol follows the requested size instead, 13.2 for a
    // button of 30.
    paintPlate(painter, QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side),
               plateLook(IconProminence::quiet(), false, Palette::theme()), symbolName_, size_ * 0.44);
}

// Holds no value of its own. It reports only the direction, and the owner works out the new value
// and calls `display()`. `onStep` must be callable, since it is invoked without a check.
RoutineStepper::RoutineStepper(std::function<void(int)> onStep, QWidget* parent)
    : QWidget(parent)
    , onStep_(std::move(onStep))
    , label_(themedLabel({}, Theme::Typography::body, Palette::textPrimary, this))
    , lower_(new MainIconButton("minus", qTranslated(RoutinesStrings::decrease), {}, stepperButtonSize, this))
    , raise_(
          new MainIconButton("plus", qTranslated(RoutinesStrings::increase), {}, stepperButtonSize, this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(stepFieldsSpacing);
    row->addWidget(label_);
    row->addWidget(lower_);
    row->addWidget(raise_);
    row->addStretch();
    connect(lower_, &QAbstractButton::clicked, this, [this] { onStep_(-1); });
    connect(raise_, &QAbstractButton::clicked, this, [this] { onStep_(1); });
}

// The caller decides where the range ends. A disabled button emits no click, so this is what stops
// `onStep` at either limit.
void RoutineStepper::display(const QString& label, bool canLower, bool canRaise) {
    label_->setText(label);
    lower_->setEnabled(canLower);
    raise_->setEnabled(canRaise);
    setAccessibleName(label);
}

RoutineStepFields::RoutineStepFields(Change onChange, QWidget* parent)
    : QWidget(parent)
    , onChange_(std::move(onChange)) {}

// Reads only the kind of `step`; its contents appear with the first `display()`. An editor keeps
// its kind for life, and each `display()` dereferences the step as that kind without a check, so a
// step that changes kind needs a new editor. There is no default case: a new kind must be added
// here, or the result is null.
RoutineStepFields* RoutineStepFields::make(const RoutineStep& step, AppServices& services, MainModel& model,
                                           Change onChange, QWidget* parent) {
    RoutineStepFields* fields = nullptr;
    switch (step.kind()) {
    case RoutineStepKind::openApp:
        fields = new AppStepFields(services, model, std::move(onChange), parent);
        break;
    case RoutineStepKind::openURLs:
        fields = new AddressStepFields(model, std::move(onChange), parent);
        break;
    case RoutineStepKind::runShortcut:
        fields = new ShortcutStepFields(model, std::move(onChange), parent);
        break;
    case RoutineStepKind::typeText:
        fields = new TextStepFields(std::move(onChange), parent);
        break;
    case RoutineStepKind::wait:
        fields = new WaitStepFields(std::move(onChange), parent);
        break;
    case RoutineStepKind::runCommand:
        fields = new CommandStepFields(std::move(onChange), parent);
        break;
    }
    return fields;
}

AppStepFields::AppStepFields(AppServices& services, MainModel& model, Change onChange, QWidget* parent)
    : RoutineStepFields(std::move(onChange), parent)
    , services_(services)
    , model_(model)
    , layout_(stepFieldsColumn(this)) {}

// The app editor cannot be given another app, so it is replaced whenever the app differs. A step
// without a bundle ID counts as having no app. `isInvalid` is not used for this kind.
void AppStepFields::display(const RoutineStep& step, bool) {
    const AppReference& app = step.as<RoutineStep::OpenApp>()->app;
    std::optional<AppReference> current = app.bundleID.empty() ? std::nullopt : std::optional(app);
    // The null check matters on the first display: `shown_` starts out empty, so a step with no
    // app would already look shown and no editor would be made.
    if (editor_ != nullptr && current == shown_) {
        return;
    }
    // The app editor shows the app it was made with; a pick is made with its list closed.
    delete editor_;
    // Must be copied before `current` is moved into the new editor below.
    shown_ = current;
    editor_ = new AppActionEditor(
        std::move(current), services_, model_,
        [this](const AppReference& picked) { change(RoutineStep::OpenApp{picked}); }, this);
    layout_->addWidget(editor_);
}

AddressStepFields::AddressStepFields(MainModel& model, Change onChange, QWidget* parent)
    : RoutineStepFields(std::move(onChange), parent)
    , model_(model)
    , field_(bareTextEditor({}))
    , hint_(themedLabel(qTranslated(RoutinesStrings::addressesPlaceholder), Theme::Typography::body,
                        Palette::textTertiary))
    , layout_(stepFieldsColumn(this))
    , browserMenu_(new QMenu(this)) {
    growWithLines(field_, addressFieldMinimumHeight, addressFieldMostLines);
    field_->setAccessibleName(qTranslated(RoutinesStrings::addressesPlaceholder));
    hint_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The hint lies over the field's first line and lets clicks through to it.
    auto* stack = new QWidget;
    // Both widgets share cell (0, 0), which makes them overlap. The hint is added second and
    // therefore lies on top of the field.
    auto* overlay = new QGridLayout(stack);
    overlay->setContentsMargins(0, 0, 0, 0);
    overlay->addWidget(field_, 0, 0);
    overlay->addWidget(hint_, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    surface_ = new EditorField(stack, this);
    layout_->addWidget(surface_);
    connect(field_, &QPlainTextEdit::textChanged, this, [this] {
        // Starts from `current_`, the step as last displayed, because the step also holds the
        // chosen browser and the field knows only the addresses.
        change(RoutineStepEdits::addressesTyped(current_, field_->toPlainText().toStdString()));
    });
    // The callback captures `this`, so the subscription is kept as a member and ends together with
    // the editor.
    appsWatch_ = std::make_unique<Subscription>(
        model_.installedApps.observe([this](const std::vector<AppReference>&) { fillBrowserMenu(); }));
}

// Defined here because the header only declares `Subscription`, and `unique_ptr` needs the
// complete type to delete it.
AddressStepFields::~AddressStepFields() = default;

void AddressStepFields::display(const RoutineStep& step, bool isInvalid) {
    const auto& addresses = *step.as<RoutineStep::OpenURLs>();
    // Has to be worked out before `current_` is overwritten on the next line; afterwards the two
    // browsers would always be equal. A missing row counts as a change, so the first display
    // creates it.
    const bool browserChanged = browserRow_ == nullptr || addresses.browser != current_.browser;
    current_ = addresses;
    showFieldText(field_, RoutineStepEdits::addressText(current_.urls));
    hint_->setVisible(RoutineStepEdits::showsAddressHint(current_.urls));
    surface_->setInvalid(isInvalid);
    if (browserChanged) {
        showBrowser();
    }
    // Refilled on each display because the choices depend on the step's browser as well as on the
    // installed apps.
    fillBrowserMenu();
}

// The apps are requested when the editor is shown, not when it is built. Their arrival reaches the
// menu through `appsWatch_`.
void AddressStepFields::showEvent(QShowEvent* event) {
    RoutineStepFields::showEvent(event);
    model_.loadInstalledAppsIfNeeded();
}

void AddressStepFields::showBrowser() {
    // The row is remade for a new browser; the menu, which outlives it, is opened from each.
    const bool hadFocus = browserRow_ != nullptr && browserRow_->hasFocus();
    // Deleting the row also drops its click connection and its keyboard focus. That is why the
    // focus is noted beforehand and given to the new row at the end; otherwise choosing a browser
    // from the keyboard would lose the user's place.
    delete browserRow_;
    auto* icon = new SymbolMark("safari", browserSymbolSize, Palette::textSecondary);
    browserRow_ =
        new EditorValueRow(qTranslated(RoutinesStrings::defaultBrowser),
                           current_.browser ? std::optional(qText(current_.browser->name)) : std::nullopt,
                           std::nullopt, icon, this);
    layout_->addWidget(browserRow_);
    connect(browserRow_, &QAbstractButton::clicked, this,
            [this] { browserMenu_->popup(browserRow_->mapToGlobal(QPoint(0, browserRow_->height()))); });
    if (hadFocus) {
        browserRow_->setFocus();
    }
}

// `clear()` deletes the actions the menu owns, and their connections go with them, so repeated
// fills do not pile up handlers. The first entry sends no browser at all, which stands for the
// default one.
void AddressStepFields::fillBrowserMenu() {
    browserMenu_->clear();
    connect(browserMenu_->addAction(qTranslated(RoutinesStrings::defaultBrowser)), &QAction::triggered, this,
            [this] { change(RoutineStepEdits::browserChosen(current_, std::nullopt)); });
    browserMenu_->addSeparator();
    for (const AppReference& browser :
         BrowserChoices::options(model_.installedApps.value(), current_.browser)) {
        QAction* entry = browserMenu_->addAction(menuEntryText(browser.name));
        entry->setData(qText(browser.bundleID));
        // `browser` is captured by value because the list of options is gone once the loop ends,
        // while the entry can be picked much later. `current_` is read at the pick, so addresses
        // typed since the fill are kept.
        connect(entry, &QAction::triggered, this,
                [this, browser] { change(RoutineStepEdits::browserChosen(current_, browser)); });
    }
}

ShortcutStepFields::ShortcutStepFields(MainModel& model, Change onChange, QWidget* parent)
    : RoutineStepFields(std::move(onChange), parent)
    , model_(model)
    , field_(new QLineEdit)
    , listButton_(new DiscMenuButton("list.bullet", shortcutListSize,
                                     qTranslated(RoutinesStrings::chooseShortcut), this)) {
    field_->setFrame(false);
    field_->setPlaceholderText(qTranslated(RoutinesStrings::shortcutName));
    field_->setAccessibleName(qTranslated(RoutinesStrings::shortcutName));
    makeBareField(field_);
    surface_ = new EditorField(field_, this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(stepFieldsSpacing);
    row->addWidget(surface_, 1, Qt::AlignVCenter);
    row->addWidget(listButton_, 0, Qt::AlignVCenter);
    connect(field_, &QLineEdit::textChanged, this,
            [this](const QString& typed) { change(RoutineStep::RunShortcut{typed.toStdString()}); });
    listWatch_ = std::make_unique<Subscription>(
        model_.shortcuts.observe([this](const ShortcutsLoad&) { fillList(); }));
    // The model may already hold a list when this editor is made; this shows it without waiting
    // for the next change.
    fillList();
}

ShortcutStepFields::~ShortcutStepFields() = default;

// Leaves the menu alone: its names come from the model and do not depend on the step.
void ShortcutStepFields::display(const RoutineStep& step, bool isInvalid) {
    showFieldText(field_, step.as<RoutineStep::RunShortcut>()->name);
    surface_->setInvalid(isInvalid);
}

// Asks for the list on first show rather than at construction; the answer comes back through
// `listWatch_`, which refills the menu.
void ShortcutStepFields::showEvent(QShowEvent* event) {
    RoutineStepFields::showEvent(event);
    // A list that is loading or loaded is not asked for again.
    if (model_.shortcuts.value().kind() == ShortcutsLoad::Kind::idle) {
        model_.reloadShortcuts();
    }
}

void ShortcutStepFields::fillList() {
    QMenu* menu = listButton_->menu();
    menu->clear();
    const std::vector<std::string>* names = model_.shortcuts.value().names();
    // Null means there is no list to show, and the menu stays empty. A list that is present but
    // has no names is a different case, handled at the end.
    if (names == nullptr) {
        return;
    }
    for (const std::string& name : *names) {
        // The name is copied because a later load can replace the vector. A pick does not touch
        // the field: it goes to the owner as a step, and the field shows the name when `display()`
        // brings it back.
        connect(menu->addAction(menuEntryText(name)), &QAction::triggered, this,
                [this, name] { change(RoutineStep::RunShortcut{name}); });
    }
    if (names->empty()) {
        // An empty list opened as an empty menu of a few pixels: it says where Shortcuts come from.
        menu->addAction(menuEntryText(L10n::tr("Nenhum Atalho encontrado")))->setEnabled(false);
        menu->addAction(menuEntryText(L10n::tr(ShortcutsListing::whence)))->setEnabled(false);
        menu->addSeparator();
        connect(menu->addAction(menuEntryText(L10n::tr(ShortcutsListing::openFolderTitle))),
                &QAction::triggered, this, [this] { model_.openShortcutsFolder(); });
    }
}

TextStepFields::TextStepFields(Change onChange, QWidget* parent)
    : RoutineStepFields(std::move(onChange), parent)
    , field_(bareTextEditor({})) {
    field_->setPlaceholderText(qTranslated(RoutinesStrings::textPlaceholder));
    field_->setAccessibleName(qTranslated(RoutinesStrings::textPlaceholder));
    surface_ = new EditorField(field_, this);
    stepFieldsColumn(this)->addWidget(surface_);
    // With no least height, the field starts at a single line and grows to four before it scrolls.
    growWithLines(field_, 0, typedTextMostLines);
    // The text is all this step is built from, so a fresh step is enough and no earlier copy is
    // needed.
    connect(field_, &QPlainTextEdit::textChanged, this,
            [this] { change(RoutineStep::TypeText{field_->toPlainText().toStdString()}); });
}

void TextStepFields::display(const RoutineStep& step, bool isInvalid) {
    showFieldText(field_, step.as<RoutineStep::TypeText>()->text);
    surface_->setInvalid(isInvalid);
}

int TextStepFields::shownLines() const {
    return shownTextLines(field_);
}

WaitStepFields::WaitStepFields(Change onChange, QWidget* parent)
    : RoutineStepFields(std::move(onChange), parent)
    , stepper_(new RoutineStepper(
          [this](int direction) {
              // `seconds_` is read at the click but moved only by `display()`. Two clicks with no
              // display between them would ask for the same value twice.
              change(RoutineStepEdits::waitChanged(seconds_ + direction * RoutineStepEdits::waitIncrement));
          },
          this)) {
    stepFieldsColumn(this)->addWidget(stepper_);
}

// The strict comparisons switch a button off exactly at its limit: at 0 seconds only raising is
// possible, at `maxWaitSeconds` only lowering. `isInvalid` has no field to mark here.
void WaitStepFields::display(const RoutineStep& step, bool) {
    seconds_ = step.as<RoutineStep::Wait>()->seconds;
    stepper_->display(
        qText(L10n::tr(RoutinesStrings::waitLabel, RoutineStepPresentation::formattedSeconds(seconds_))),
        seconds_ > 0, seconds_ < RoutineLimits::maxWaitSeconds);
}

CommandStepFields::CommandStepFields(Change onChange, QWidget* parent)
    : RoutineStepFields(std::move(onChange), parent)
    , field_(bareTextEditor({}))
    , stepper_(new RoutineStepper(
          [this](int direction) {
              // Passes the whole of `current_` along, so that changing the timeout keeps the
              // script; typing below does the same for the timeout.
              change(RoutineStepEdits::timeoutChanged(
                  current_, current_.timeoutSeconds + direction * RoutineStepEdits::timeoutIncrement));
          },
          this)) {
    // Set before the field is fitted, so that the first fit already measures lines in the
    // monospaced font.
    field_->setFont(fontOf(commandTextStyle, field_));
    growWithLines(field_, commandFieldMinimumHeight, commandFieldMostLines);
    field_->setPlaceholderText(qTranslated(RoutinesStrings::commandPlaceholder));
    field_->setAccessibleName(qTranslated(RoutinesStrings::commandPlaceholder));
    surface_ = new EditorField(field_, this);
    connect(field_, &QPlainTextEdit::textChanged, this, [this] {
        change(RoutineStepEdits::commandTyped(current_, field_->toPlainText().toStdString()));
    });

    // This row is created without a parent and is owned by the column once `addLayout` takes it.
    // It does not depend on the step: the notice that the step runs code stays visible whatever
    // the script holds.
    auto* risk = new QHBoxLayout;
    risk->setSpacing(stepRiskSpacing);
    risk->addWidget(new SymbolMark("terminal", Theme::Typography::caption.size, Palette::warning, this));
    risk->addWidget(themedLabel(qTranslated(RoutinesStrings::runsCode), Theme::Typography::caption,
                                Palette::warning, this));
    risk->addWidget(new InfoButton(qTranslated(RoutinesStrings::commandRisk), this));
    risk->addStretch();

    QVBoxLayout* column = stepFieldsColumn(this);
    column->addWidget(surface_);
    column->addWidget(stepper_);
    column->addLayout(risk);
}

// `current_` is replaced first because both the field and the stepper are filled from it. Unlike a
// wait, the timeout cannot be lowered to 0 from here unless its minimum is 0: lowering stops at
// `minCommandTimeoutSeconds`.
void CommandStepFields::display(const RoutineStep& step, bool isInvalid) {
    current_ = *step.as<RoutineStep::RunCommand>();
    showFieldText(field_, current_.script);
    surface_->setInvalid(isInvalid);
    stepper_->display(qText(L10n::tr(RoutinesStrings::timeoutLabel, current_.timeoutSeconds)),
                      current_.timeoutSeconds > RoutineLimits::minCommandTimeoutSeconds,
                      current_.timeoutSeconds < RoutineLimits::maxCommandTimeoutSeconds);
}

} // namespace kestrune

#include "moc_RoutineStepEditors.cpp"

/*
 * Edits one profile in place: there is no save step, because each text change, switch and app
 * choice goes to the store at once. The form is built once, and refresh then brings its parts in
 * line with the stored configuration, both after the editor's own writes and when the store
 * reports a change. A stack swaps the form for a list of installed apps and resizes the editor to
 * the page shown. Work that must wait for a click or a focus change to finish is posted to the
 * main loop, guarded by lifetime_ in case the editor is gone by then.
 */
#include "VeskUI/Profiles/Views/ProfileEditor.hpp"

#include "Platform/Executors/Executor.hpp"
#include "VeskRules/Configuration/Profile.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Actions/MainModel.hpp"
#include "VeskUI/Actions/Views/AppPickerView.hpp"
#include "VeskUI/Design/MotionScope.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/FieldSurface.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/NeonSwitch.hpp"
#include "VeskUI/Design/Views/Overlays.hpp"
#include "VeskUI/Design/Views/PanelPieces.hpp"
#include "VeskUI/Profiles/ProfileEditing.hpp"
#include "VeskUI/Profiles/ProfileIdentity.hpp"
#include "VeskUI/Profiles/ProfilesStore.hpp"
#include "VeskUI/Profiles/Views/EmojiPalette.hpp"
#include "VeskUI/Profiles/Views/ProfileAppsEditor.hpp"
#include "VeskUI/Profiles/Views/ProfileLookEditor.hpp"
#include "VeskUI/Profiles/Views/ProfileMarkView.hpp"
#include "VeskUI/Services/AppServices.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr int editorPadding = 16;
constexpr int profileEditorRowSpacing = 12;
constexpr int editorIdentitySpacing = 10;
constexpr int editorRowItemSpacing = 8;
constexpr int editorFieldHeight = 44;
constexpr int editorFieldPadding = 12;
constexpr double editorButtonSize = 30;
constexpr double editorWellRadius = 8;
constexpr double editorBadgeSize = 28;
constexpr int editorEmojiSize = 24;
constexpr int editorPickerHeight = 380;
constexpr int editorBackInset = 12;

// The mark the well shows while the emoji is empty: an app profile's with the app's icon.
std::optional<IconImage> editorBadgeIcon(const ProfilesStore& store, const Profile& profile) {
    if (const AppReference* app = profile.app()) {
        return store.services().iconForBundleID(app->bundleID);
    }
    return std::nullopt;
}

// The rows carry no margins of their own, so the form's padding and column spacing alone set the
// distances.
QHBoxLayout* editorRow(QWidget* row, int spacing) {
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

EmojiWell::EmojiWell(QLineEdit* field, ProfileMarkView* badge, QWidget* parent)
    : QWidget(parent)
    , field_(field)
    , badge_(badge) {
    setFixedSize(sizeHint());
    setToolTip(qTranslated("Emoji do perfil"));
    // The badge is parented first and the field second, which stacks the field on top. The field
    // also fills the well, so a click anywhere in it starts editing.
    badge_->setParent(this);
    field_->setParent(this);
    // The well draws the focus border, but the focus events go to the field, so they are watched
    // from here.
    field_->installEventFilter(this);
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

bool EmojiWell::isLit() const {
    return field_->hasFocus();
}

// Only asks for a repaint and passes the event on, so the field still handles its focus. The
// border is chosen later, in paintEvent, when hasFocus already gives the new answer.
bool EmojiWell::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        update();
    }
    return QWidget::eventFilter(watched, event);
}

void EmojiWell::resizeEvent(QResizeEvent*) {
    field_->setGeometry(rect());
    const QSize badge = badge_->sizeHint();
    // Centres the badge: in a well 44 wide, a badge 28 wide would start at (44 - 28) / 2 = 8.
    badge_->move((width() - badge.width()) / 2, (height() - badge.height()) / 2);
}

void EmojiWell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath well = roundedPath(rect(), editorWellRadius);
    painter.fillPath(well, colorOf(Palette::fill()));
    strokeInside(painter, well, colorOf(isLit() ? Palette::accentBright() : Palette::stroke()), 1);
}

ProfileEditor::ProfileEditor(ProfilesStore& store, Executor& mainLoop, MainModel& model,
                             std::function<void()> onClose, const Profile& openedWith, QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , mainLoop_(mainLoop)
    , model_(model)
    , onClose_(std::move(onClose))
    , openedWith_(std::make_unique<const Profile>(openedWith))
    , pages_(new QStackedWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);
    // The form comes before refresh, which uses the switch, the look editor and the well without
    // testing them. The observer comes last, so a notification finds a complete form.
    form_ = makeForm();
    pages_->addWidget(form_);
    refresh();
    subscriptions_.push_back(store_.configuration().observe([this](const Configuration&) { refresh(); }));
}

ProfileEditor::~ProfileEditor() {
    // The palette's callback writes to the emoji field, so the popup is deleted while the editor's
    // members still exist. Disconnecting first keeps its closing from scheduling a second
    // deletion.
    if (palette_) {
        palette_->disconnect();
        delete palette_.data();
    }
}

// Reads the store anew each time, so callers see the latest edits. Once the profile has been
// removed, the copy taken at opening stands in, and a refresh that arrives before the editor
// closes still has something to show.
Profile ProfileEditor::liveProfile() const {
    const Profile* stored = store_.configuration().value().profile(openedWith_->id);
    return stored ? *stored : *openedWith_;
}

const Uuid& ProfileEditor::profileID() const {
    return openedWith_->id;
}

QWidget* ProfileEditor::makeForm() {
    const Profile profile = liveProfile();
    auto* form = new QWidget;
    form->setFixedWidth(formWidth);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(editorPadding, editorPadding, editorPadding, editorPadding);
    column->setSpacing(profileEditorRowSpacing);
    column->addWidget(makeIdentityRow(form));
    look_ = new ProfileLookEditor(store_, profile, qText(profile.title.value_or("")), form);
    column->addWidget(look_);
    // Fixed when the form is built; refresh tests apps_ because other kinds of profile go without
    // this part.
    if (profile.isCustom()) {
        apps_ = new ProfileAppsEditor(store_, profile, [this] { startPickingApp(); }, form);
        column->addWidget(apps_);
    }
    column->addWidget(makePinRow(form));
    column->addWidget(makeBottomRow(form));
    return form;
}

QWidget* ProfileEditor::makeIdentityRow(QWidget* form) {
    const Profile profile = liveProfile();
    auto* row = new QWidget(form);
    QHBoxLayout* layout = editorRow(row, editorIdentitySpacing);

    // Made without a parent, like the badge below: EmojiWell adopts both.
    emoji_ = new QLineEdit(qText(profile.emoji.value_or("")));
    emoji_->setAlignment(Qt::AlignCenter);
    emoji_->setAccessibleName(qTranslated("Emoji do perfil"));
    styleFieldEditor(emoji_, Theme::TextStyle{editorEmojiSize});
    auto* badge = new ProfileMarkView(ProfileMark::resolve(profile), editorBadgeIcon(store_, profile), false,
                                      editorBadgeSize);
    well_ = new EmojiWell(emoji_, badge, row);
    layout->addWidget(well_, 0, Qt::AlignVCenter);

    auto* surface = new FieldSurface(row);
    surface->setFixedHeight(editorFieldHeight);
    auto* fieldRow = new QHBoxLayout(surface);
    fieldRow->setContentsMargins(editorFieldPadding, 0, editorFieldPadding, 0);
    // Holds the custom name alone. When there is none the field stays empty and the placeholder
    // speaks for the profile, so opening the editor does not turn a default name into a custom
    // one.
    name_ = new QLineEdit(qText(profile.customName.value_or("")), surface);
    name_->setPlaceholderText(qText(ProfileFieldRules::namePlaceholder(profile)));
    name_->setAccessibleName(qTranslated("Nome do perfil"));
    styleFieldEditor(name_, Theme::Typography::body);
    fieldRow->addWidget(name_);
    layout->addWidget(surface, 1, Qt::AlignVCenter);

    // Connected after the first texts, which are not edits.
    connect(name_, &QLineEdit::textChanged, this, &ProfileEditor::nameDidChange);
    connect(emoji_, &QLineEdit::textChanged, this, &ProfileEditor::emojiDidChange);
    // Return has nothing left to save, as each change was stored while typing, so it just closes.
    connect(name_, &QLineEdit::returnPressed, this, [this] { onClose_(); });
    return row;
}

QWidget* ProfileEditor::makePinRow(QWidget* form) {
    auto* row = new QWidget(form);
    row->setToolTip(qTranslated("Vale em qualquer app, sem esperar o app da frente"));
    QHBoxLayout* layout = editorRow(row, editorRowItemSpacing);
    layout->addWidget(new SymbolMark("pin", 14, &Palette::textSecondary, row), 0, Qt::AlignVCenter);
    const QString label = qTranslated("Usar sempre este perfil");
    QLabel* text = themedLabel(label, Theme::Typography::body, &Palette::textPrimary, row);
    // The switch carries the same words for assistive technologies.
    text->setAccessibleName({});
    layout->addWidget(text, 0, Qt::AlignVCenter);
    layout->addStretch();
    pin_ = new NeonSwitch(label, false, row);
    // Listens to clicked and not to toggled: refresh sets the switch through setChecked, which
    // emits toggled but not clicked, so showing the stored state never writes it back. Switching
    // off clears the pin, and the refresh afterwards shows what the store holds.
    connect(pin_, &QAbstractButton::clicked, this, [this](bool isOn) {
        store_.setPinnedProfile(isOn ? std::optional(openedWith_->id) : std::nullopt);
        refresh();
    });
    layout->addWidget(pin_, 0, Qt::AlignVCenter);
    return row;
}

QWidget* ProfileEditor::makeBottomRow(QWidget* form) {
    auto* row = new QWidget(form);
    QHBoxLayout* layout = editorRow(row, 0);

    // The buttons and the removal question share this row, and setConfirmingRemoval shows one of
    // them at a time.
    actions_ = new QWidget(row);
    QHBoxLayout* buttons = editorRow(actions_, editorRowItemSpacing);
    emojiButton_ =
        new MainIconButton("face.smiling", qTranslated("Escolher emoji"), {}, editorButtonSize, actions_);
    connect(emojiButton_, &QAbstractButton::clicked, this, &ProfileEditor::pickEmoji);
    buttons->addWidget(emojiButton_);
    if (!liveProfile().isCustom()) {
        restore_ =
            new MainIconButton("arrow.counterclockwise", qTranslated("Voltar ao nome e ao ícone do app"), {},
                               editorButtonSize, actions_);
        // Each field that held text reports its own change, so restoring can save twice: first an
        // empty name with the old emoji, then both empty. A field already empty reports nothing.
        connect(restore_, &QAbstractButton::clicked, this, [this] {
            name_->clear();
            emoji_->clear();
        });
        buttons->addWidget(restore_);
    }
    buttons->addStretch();
    remove_ = new MainIconButton("trash", qTranslated("Remover perfil"), {.tint = Palette::danger()},
                                 editorButtonSize, actions_);
    // Asks first; the removal itself hangs on the confirming button below.
    connect(remove_, &QAbstractButton::clicked, this, [this] { setConfirmingRemoval(true); });
    buttons->addWidget(remove_);
    layout->addWidget(actions_);

    question_ = new QWidget(row);
    QHBoxLayout* asking = editorRow(question_, editorRowItemSpacing);
    asking->addWidget(oneLineLabel(qTranslated("Remover este perfil?"),
                                   Theme::Typography::caption.weighted(Theme::FontWeight::medium),
                                   &Palette::textPrimary, question_),
                      1);
    cancelRemoval_ = new MainIconButton("xmark", qTranslated("Cancelar"), {}, editorButtonSize, question_);
    connect(cancelRemoval_, &QAbstractButton::clicked, this, [this] { setConfirmingRemoval(false); });
    asking->addWidget(cancelRemoval_);
    confirmRemoval_ =
        new MainIconButton("trash.fill", qTranslated("Remover perfil"),
                           {.tint = Palette::danger(), .isProminent = true}, editorButtonSize, question_);
    connect(confirmRemoval_, &QAbstractButton::clicked, this, &ProfileEditor::remove);
    asking->addWidget(confirmRemoval_);
    // Hidden explicitly because isConfirmingRemoval reads this flag as the state of the question.
    question_->hide();
    layout->addWidget(question_);
    return row;
}

// Setting the text calls this method again before setText returns; the inner call finds clean text
// and saves, and the outer one leaves. This ends only if cleaning clean text changes nothing, a
// property that oneLine must keep.
void ProfileEditor::nameDidChange(const QString& text) {
    const QString cleaned =
        qText(ProfileFieldRules::oneLine(text.toStdString(), ProfileFieldRules::nameLength));
    if (cleaned != text) {
        // Putting the cleaned text back changes the field once more, and that change saves it.
        name_->setText(cleaned);
        return;
    }
    save();
}

// Follows the same two-pass pattern as the name, with the same demand on ProfileIdentity::emoji.
// Typed text and picks from the palette both pass through here.
void ProfileEditor::emojiDidChange(const QString& text) {
    const QString kept = qText(ProfileIdentity::emoji(text.toStdString()));
    if (kept != text) {
        emoji_->setText(kept);
        return;
    }
    save();
}

// Name and emoji are stored together, so a change in one sends the other's current text along. The
// direct refresh matters because the badge and the restore button depend on the field texts,
// whether or not the store reports a change.
void ProfileEditor::save() {
    store_.setProfileIdentity(name_->text().toStdString(), emoji_->text().toStdString(), openedWith_->id);
    refresh();
}

// Leaves the name and emoji fields alone. Writing them here would disturb the cursor while the
// user types, since each keystroke ends in a refresh.
void ProfileEditor::refresh() {
    const Profile profile = liveProfile();
    const Configuration& configuration = store_.configuration().value();
    pin_->setChecked(configuration.pinnedProfileID == openedWith_->id);
    look_->setProfile(profile);
    if (apps_) {
        apps_->setProfile(profile);
    }
    well_->badge()->setMark(ProfileMark::resolve(profile), editorBadgeIcon(store_, profile));
    // The badge and the emoji occupy the same spot, so the badge shows only while the field is
    // empty.
    well_->badge()->setVisible(emoji_->text().isEmpty());
    if (restore_) {
        // There is something to restore as soon as one of the two fields has text.
        restore_->setEnabled(!name_->text().isEmpty() || !emoji_->text().isEmpty());
    }
}

// Asks whether the question was hidden explicitly, not whether it is on screen, so the answer also
// holds before the popup is shown.
bool ProfileEditor::isConfirmingRemoval() const {
    return !question_->isHidden();
}

void ProfileEditor::setConfirmingRemoval(bool isConfirming) {
    // Repeating the current state starts no second fade.
    if (isConfirming == isConfirmingRemoval()) {
        return;
    }
    QWidget* outgoing = isConfirming ? actions_ : question_;
    QWidget* incoming = isConfirming ? question_ : actions_;
    // The incoming half is shown before the fade and the outgoing one hidden right after the call,
    // so isConfirmingRemoval already gives the new answer when this method returns.
    incoming->show();
    crossFade(outgoing, incoming, MainMotion::swap);
    outgoing->hide();
}

void ProfileEditor::remove() {
    const Uuid profileID = openedWith_->id;
    // A local reference to the store itself, because reading the member store_ after the editor is
    // deleted would touch freed memory. The id is copied for the same reason.
    ProfilesStore& store = store_;
    // Closing may delete this editor: the removal uses nothing of it.
    onClose_();
    withMotion(MainMotion::swap, [&] { store.removeProfile(profileID); });
}

// The picker page does not exist until an app is first picked, hence the null test.
bool ProfileEditor::isPickingApp() const {
    return pickerPage_ && pages_->currentWidget() == pickerPage_;
}

void ProfileEditor::startPickingApp() {
    model_.loadInstalledAppsIfNeeded();
    // The page is made on first use and kept for later visits; fillPicker replaces just the list
    // inside it.
    if (!pickerPage_) {
        pickerPage_ = new QWidget;
        pickerPage_->setFixedSize(formWidth, editorPickerHeight);
        new QVBoxLayout(pickerPage_);
        pickerPage_->layout()->setContentsMargins(0, 0, 0, 0);
        pages_->addWidget(pickerPage_);
    }
    // The list fills in when the installed apps arrive.
    appsWatch_ = model_.installedApps.observe([this](const std::vector<AppReference>&) { fillPicker(); });
    // Fills the list right away with the apps known so far, which may be none, so the page is not
    // blank while loading goes on.
    fillPicker();
    showPage(pickerPage_);
}

// The watch ends first, so apps that arrive later do not rebuild a list nobody sees. The list
// itself stays in place, since the back button calling this is its child.
void ProfileEditor::stopPickingApp() {
    appsWatch_.cancel();
    showPage(form_);
}

void ProfileEditor::fillPicker() {
    // The old list is hidden at once, so it takes no room beside the new one, and deleted later,
    // when no event of its own can still be running.
    if (picker_) {
        picker_->hide();
        picker_->deleteLater();
    }
    picker_ = new AppPickerView(
        qTranslated("Adicionar app"), model_.installedApps.value(), store_.services(),
        [this](const AppReference& app) -> std::optional<std::string> {
            // Looks in the current configuration, so an app given a profile while the list is open
            // is recognised too. A text is the reason the app is taken; no value means it has no
            // profile yet.
            if (store_.configuration().value().profile(std::optional(app.bundleID)) != nullptr) {
                return L10n::tr("Já tem perfil");
            }
            return std::nullopt;
        },
        std::nullopt,
        [this](const AppReference& app) {
            // The picked row belongs to the list that going back hides: go back once the click is over.
            mainLoop_.post([this, app, alive = std::weak_ptr(lifetime_)] {
                // The popup may close between the click and this turn, in which case the lock
                // fails and nothing is added. The app was copied into the task, so it does not
                // depend on the list that offered it.
                if (alive.lock()) {
                    store_.addApp(app, openedWith_->id);
                    stopPickingApp();
                }
            });
        },
        pickerPage_);
    pickerPage_->layout()->addWidget(picker_);
    // Belongs to the list and not to a layout, so it is placed by hand and raised above the list's
    // other children. Its left edge lies 12 + 26 = 38 short of the form's width, and it is made
    // anew with each list.
    auto* back = new MainIconButton("chevron.left", qTranslated("Voltar"), {}, 26, picker_);
    back->move(formWidth - editorBackInset - 26, editorBackInset);
    connect(back, &QAbstractButton::clicked, this, &ProfileEditor::stopPickingApp);
    back->raise();
    picker_->show();
}

void ProfileEditor::showPage(QWidget* page) {
    if (pages_->currentWidget() == page) {
        return;
    }
    // The stack takes the size of the page shown, not of the largest.
    for (int index = 0; index < pages_->count(); ++index) {
        // Ignored makes the stack count a page's size hint as zero, so the hidden page no longer
        // holds the size up. The policies are set before the switch so that the adjustment below
        // measures the right page.
        QWidget* each = pages_->widget(index);
        each->setSizePolicy(each == page ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                            each == page ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    }
    pages_->setCurrentWidget(page);
    // The sizes settle from the inside out: the stack, then the editor, then whoever listens
    // through onResize_.
    pages_->adjustSize();
    adjustSize();
    if (onResize_) {
        onResize_();
    }
}

void ProfileEditor::pickEmoji() {
    emoji_->setFocus(Qt::OtherFocusReason);
    // The focus moves first; the grid opens on the next turn of the main loop.
    mainLoop_.post([this, alive = std::weak_ptr(lifetime_)] {
        // Two quick clicks post two tasks; the second finds palette_ set and leaves, so a single
        // grid opens. The lock fails if the editor was closed before this turn.
        if (!alive.lock() || palette_) {
            return;
        }
        auto* popup = new AnchoredPopup(well_);
        auto* layout = new QVBoxLayout(popup);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new EmojiPaletteView(
            [this](const std::string& emoji) {
                // The cursor goes to the end with nothing selected, so the pick lands after the
                // present emoji. That change runs emojiDidChange, which decides what stays and
                // saves it.
                emoji_->end(false);
                emoji_->insert(qText(emoji));
                if (palette_) {
                    palette_->hide();
                }
            },
            popup));
        palette_ = popup;
        // Deletion is deferred because the grid can close from within its own callback above. No
        // pointer needs clearing, as palette_ turns null when the popup is destroyed.
        connect(popup, &AnchoredPopup::closed, popup, &QObject::deleteLater);
        popup->showAtAnchor();
    });
}

} // namespace kestrune

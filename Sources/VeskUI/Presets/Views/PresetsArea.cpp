/*
 * Builds the presets area of the window: either the gallery, with its toolbar, filters, notices
 * and cards, or the page of the selected preset, and over them the review and save sheets. The
 * store holds the query, the selection, the library and the waiting review; the controls only
 * write to it, and the area's observers then bring the widgets in line. A new selection rebuilds
 * the content, while a new query only remakes the cards. A sheet comes up only while the area is
 * visible, so one asked for earlier is tried again when the area is shown.
 */
#include "VeskUI/Presets/Views/PresetsArea.hpp"

#include "Platform/Values/EnumTable.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetCodec.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/SuggestedFileName.hpp"
#include "VeskUI/Design/Views/DesktopFilePanels.hpp"
#include "VeskUI/Design/Views/FilePanels.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/SearchField.hpp"
#include "VeskUI/Design/Views/SegmentedControl.hpp"
#include "VeskUI/Design/Views/WindowSheet.hpp"
#include "VeskUI/Presets/PresetGalleryPresentation.hpp"
#include "VeskUI/Presets/PresetsStore.hpp"
#include "VeskUI/Presets/Views/PresetDetailView.hpp"
#include "VeskUI/Presets/Views/PresetFilterBar.hpp"
#include "VeskUI/Presets/Views/PresetGallery.hpp"
#include "VeskUI/Presets/Views/PresetNoticeBar.hpp"
#include "VeskUI/Presets/Views/PresetReviewSheet.hpp"
#include "VeskUI/Presets/Views/SavePresetSheet.hpp"

#include <QDialog>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr int presetsAreaSpacing = 12;
constexpr int presetsToolbarButtonSize = 36;
constexpr int presetsEmptyButtonSize = 34;
constexpr double presetsEmptySymbolSize = 34;
// The cards' grid draws half a gap beside its outer columns; the rest of the area is inset by it
// so that the cards line up with the toolbar.
constexpr int presetsGalleryInset = 6;
// The sides are 24 - 6 = 18 points here. What goes through presetsInset gets the other 6 back and
// starts at 24, as do the cards, whose grid adds its own 6.
constexpr QMargins presetsAreaMargins{24 - presetsGalleryInset, 16, 24 - presetsGalleryInset, 20};

// The titles carry each origin's total as text, so a switch shows the numbers of the moment it was
// made and has to be made again when the library changes.
SegmentedControl* presetsOriginSwitch(PresetsStore& presets, QWidget* parent) {
    std::vector<SegmentedControl::Option> options;
    for (const auto& [origin, symbol] : {std::pair{PresetOrigin::factory, "square.grid.2x2"},
                                         std::pair{PresetOrigin::mine, "person.crop.circle"}}) {
        options.push_back({std::string(rawValue(origin)),
                           qText(PresetGalleryState::originTitle(origin, presets.total(origin))), symbol});
    }
    // A query without an origin shows as factory here, and PresetsToolbar::refresh makes the same
    // choice; the two must agree.
    const PresetOrigin selected = presets.query().origin.value_or(PresetOrigin::factory);
    return new SegmentedControl(
        std::move(options), std::string(rawValue(selected)), true, std::nullopt,
        SegmentedControl::Size::regular,
        [&presets](const std::string& value) {
            // The query is copied and only its origin changed, so the search text and the other
            // filters survive a switch.
            PresetQuery query = presets.query();
            query.origin = fromRaw<PresetOrigin>(value);
            presets.setQuery(std::move(query));
        },
        parent);
}

// The returned widget has no parent yet but owns the content: whoever places it in a layout takes
// both, and deleting it deletes the content too.
QWidget* presetsInset(QWidget* content) {
    auto* inset = new QWidget;
    auto* layout = new QVBoxLayout(inset);
    layout->setContentsMargins(presetsGalleryInset, 0, presetsGalleryInset, 0);
    layout->addWidget(content);
    content->setParent(inset);
    return inset;
}

// A sheet over the window holding one view.
QDialog* presetsSheet(QWidget* owner, const QString& title, QWidget* view) {
    auto* sheet = new WindowSheet(owner, title);
    // Closing the sheet also deletes it, together with the view inside it, so it must not be
    // reopened or used after close().
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    return sheet;
}

// Brings new content in from transparent; the effect goes once the content is fully there, so that
// it draws as any widget at rest.
class PresetsContentFade final : public QObject {
public:
    // The fade is a child of the content and goes with it, which is why callers create it and keep
    // no pointer.
    explicit PresetsContentFade(QWidget* content)
        : QObject(content)
        , content_(content)
        , effect_(new QGraphicsOpacityEffect(content))
        , opacity_(this, MainMotion::swap, [this] { step(); }) {
        effect_->setOpacity(0);
        content->setGraphicsEffect(effect_);
        // The target is set last, so that even a step made during this call finds the effect
        // already installed.
        opacity_.setTarget(1);
    }

private:
    void step() {
        // The effect is gone after the last step, or when the widget was given another one; later
        // steps then do nothing.
        if (!effect_) {
            return;
        }
        if (opacity_.value() >= 1) {
            // Taking the effect off the widget deletes it, which also empties effect_.
            content_->setGraphicsEffect(nullptr);
        } else {
            effect_->setOpacity(opacity_.value());
        }
    }

    QWidget* content_;
    // The widget owns the effect and may delete it at any time, so this pointer has to notice.
    QPointer<QGraphicsOpacityEffect> effect_;
    // Declared last because its callback uses the two members above: they exist before it starts
    // and are destroyed after it.
    AnimatedValue opacity_;
};

} // namespace

// Fills in the factories the area works with. The area checks each one before use, so an empty one
// turns its feature off: no detail page, for instance, means the gallery stays even when an entry
// is selected.
PresetsAreaHosts PresetsAreaHosts::shipped() {
    PresetsAreaHosts hosts;
    hosts.detail = [](PresetsStore& store, const PresetEntry& entry) -> QWidget* {
        // The page is made without a parent; showContent puts it in a layout, which gives it one.
        return new PresetDetailView(
            store, entry, [](QWidget* window, const std::string& suggestedName, auto answer) {
                FilePanels& panels = desktopFilePanels();
                // One extension serves three places, so they cannot drift apart: with "x", the
                // proposed name ends in ".x", the filter is "*.x" and the suffix is "x".
                const QString extension = qText(PresetCodec::fileExtension);
                panels.saveFile(window,
                                {.title = qTranslated("Exportar preset"),
                                 .message = {},
                                 .prompt = qTranslated("Exportar"),
                                 .proposedName = qText(suggestedFileName(suggestedName, "preset")) +
                                                 QStringLiteral(".") + extension,
                                 .fileFilter = QStringLiteral("*.") + extension,
                                 .suffix = extension},
                                std::move(answer));
            });
    };
    hosts.review = [](PresetsStore& store, const PendingPresetReview& review) -> QWidget* {
        return new PresetReviewSheet(store, review);
    };
    hosts.saveSheet = [](PresetsStore& store, std::function<void()> onClose) -> QWidget* {
        return new SavePresetSheet(store, std::move(onClose));
    };
    hosts.chooseImport = [](QWidget* window,
                            std::function<void(std::optional<std::filesystem::path>)> answer) {
        FilePanels& panels = desktopFilePanels();
        panels.openItem(window,
                        {.prompt = qTranslated("Importar"),
                         .message = qTranslated(
                             "Escolha um arquivo .veskpreset. Nada é aplicado até você revisar e adicionar."),
                         .startFolder = std::nullopt,
                         .title = qTranslated("Importar preset"),
                         .fileFilter = QStringLiteral("*.%1").arg(qText(PresetCodec::fileExtension))},
                        std::move(answer));
    };
    return hosts;
}

// Both callbacks are called without a check when their button is clicked, so neither may be empty.
PresetsToolbar::PresetsToolbar(PresetsStore& store, std::function<void()> onImport,
                               std::function<void()> onSave, QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , search_(new SearchField(qTranslated("Buscar presets"), {}, this))
    , count_(oneLineLabel({}, Theme::Typography::caption, Palette::textTertiary, this))
    , import_(new MainIconButton("square.and.arrow.down", qTranslated("Importar preset"), {},
                                 presetsToolbarButtonSize, this))
    , save_(new MainIconButton("plus.square.on.square", qTranslated("Salvar perfil como preset"), {},
                               presetsToolbarButtonSize, this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(presetsAreaSpacing);
    row->addWidget(search_, 1);
    origin_ = presetsOriginSwitch(store_, this);
    row->addWidget(origin_);
    count_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    row->addWidget(count_);
    row->addWidget(import_);
    row->addWidget(save_);
    // The text is set before the connection below, so that filling the field does not write the
    // query back to the store.
    search_->editor()->setText(qText(store_.query().text));
    // Every keystroke narrows the gallery at once.
    connect(search_, &SearchField::textChanged, this, [this](const QString& text) {
        PresetQuery query = store_.query();
        query.text = text.toStdString();
        store_.setQuery(std::move(query));
    });
    connect(import_, &QAbstractButton::clicked, this, [onImport = std::move(onImport)] { onImport(); });
    connect(save_, &QAbstractButton::clicked, this, [onSave = std::move(onSave)] { onSave(); });
    refresh();
    subscriptions_.push_back(store_.observeQuery([this](const PresetQuery&) { refresh(); }));
    // The numbers of the switch change only with the library.
    subscriptions_.push_back(store_.observeLibrary([this](const PresetLibrary&) {
        SegmentedControl* origin = presetsOriginSwitch(store_, this);
        // replaceWidget hands back the layout item of the old switch, which is ours to delete, but
        // not the switch itself; that one goes with deleteLater, in case one of its own handlers
        // is still running.
        delete layout()->replaceWidget(origin_, origin);
        origin_->deleteLater();
        origin_ = origin;
        refresh();
    }));
}

// Brings the controls in line with the store, whoever changed it. It runs after each query change,
// including those this toolbar made itself.
void PresetsToolbar::refresh() {
    const PresetQuery& query = store_.query();
    // The field is written only when it differs. While someone types "ab" the query already says
    // "ab", so the field is left alone; setText would throw the cursor to the end. Signals are
    // blocked so that the change is not sent back as a new query.
    if (search_->editor()->text().toStdString() != query.text) {
        const QSignalBlocker quiet(search_->editor());
        search_->editor()->setText(qText(query.text));
    }
    const PresetOrigin origin = query.origin.value_or(PresetOrigin::factory);
    origin_->setSelection(std::string(rawValue(origin)));
    // The result count weighs the entries shown against the total of the selected origin; when it
    // gives no value the label is hidden.
    const auto count = PresetGalleryState::resultCount(store_.entries().size(), store_.total(origin));
    count_->setVisible(count.has_value());
    if (count) {
        count_->setText(qText(PresetGalleryState::resultCountText(*count)));
    }
}

PresetsEmptyState::PresetsEmptyState(PresetsStore& store, QWidget* parent)
    : QWidget(parent) {
    // The query is read once, here. The view does not follow later changes: refreshCards makes a
    // new one each time instead.
    const bool noOwnPresetsYet = PresetGalleryState::hasNoOwnPresetsYet(store.query());
    auto* column = new QVBoxLayout(this);
    column->setSpacing(presetsAreaSpacing);
    column->addStretch();
    column->addWidget(new SymbolMark(noOwnPresetsYet ? "person.crop.circle.badge.plus" : "magnifyingglass",
                                     presetsEmptySymbolSize, Palette::textTertiary, this),
                      0, Qt::AlignHCenter);
    title_ = themedLabel(
        qTranslated(noOwnPresetsYet ? "Você ainda não tem presets seus" : "Nenhum preset encontrado"),
        Theme::Typography::headline, Palette::textPrimary, this);
    column->addWidget(title_, 0, Qt::AlignHCenter);
    if (noOwnPresetsYet) {
        column->addWidget(themedLabel(qTranslated("Salve um perfil ou importe um arquivo."),
                                      Theme::Typography::caption, Palette::textSecondary, this),
                          0, Qt::AlignHCenter);
    } else {
        clear_ = new MainIconButton("xmark.circle", qTranslated("Limpar filtros"), {}, presetsEmptyButtonSize,
                                    this);
        // Clearing the filters makes the area replace this view while the click may still be under
        // way, so the handler holds the store and not the view.
        connect(clear_, &QAbstractButton::clicked, this, [&presets = store] {
            presets.setQuery(PresetGalleryState::clearedFilters(presets.query()));
        });
        column->addWidget(clear_, 0, Qt::AlignHCenter);
    }
    column->addStretch();
    setAccessibleName(title_->text());
}

PresetsArea::PresetsArea(PresetsStore& store, std::function<void()> onShowKeyboard, PresetsAreaHosts hosts,
                         QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , onShowKeyboard_(std::move(onShowKeyboard))
    , hosts_(std::move(hosts))
    , language_(L10n::language())
    , frame_(new QVBoxLayout(this)) {
    frame_->setContentsMargins(presetsAreaMargins);
    // The first content is built directly; the observers below only handle what changes
    // afterwards.
    showContent();
    subscriptions_.push_back(store_.observeSelectedEntryID([this](const auto&) { showContent(); }));
    subscriptions_.push_back(store_.observeLibrary([this](const PresetLibrary&) {
        // The open preset may have gone, or changed.
        if (detail_ != nullptr || store_.selectedEntry()) {
            showContent();
        } else {
            // With the gallery showing, only the cards are remade, so the filter bar and the
            // search field stay as they are, with the focus and the typed text.
            refreshCards();
        }
    }));
    subscriptions_.push_back(store_.observeQuery([this](const PresetQuery&) { refreshCards(); }));
    subscriptions_.push_back(store_.observeReview([this](const auto&) { presentReview(); }));
    // The notifier also reports changes that are not about language; followLanguage sorts those
    // out.
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, &PresetsArea::followLanguage);
}

PresetsArea::~PresetsArea() {
    // A sheet outlives nothing it was made for.
    if (reviewSheet_) {
        // The handlers of finished use members of this area. Qt would cut the connection only in
        // the QObject destructor, after those members are gone, so it is cut here.
        reviewSheet_->disconnect(this);
    }
    if (saveSheet_) {
        saveSheet_->disconnect(this);
    }
}

void PresetsArea::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A review that was already waiting when the area was made comes up now that there is a window.
    presentReview();
    // A save asked for while the area was hidden left only the flag set; passing the flag again
    // now opens its sheet.
    setSavingProfile(isSavingProfile_);
}

// Swaps the whole content for what the store selects. The pointers to the old pieces are emptied
// first, and then only those of the new content are filled: refreshCards relies on gallery_ being
// null while a page shows.
void PresetsArea::showContent() {
    const std::optional<PresetEntry> entry = store_.selectedEntry();
    QWidget* previous = content_;
    toolbar_ = nullptr;
    filterBar_ = nullptr;
    noticeBar_ = nullptr;
    gallery_ = nullptr;
    empty_ = nullptr;
    cardsOrEmpty_ = nullptr;
    detail_ = nullptr;
    // Without a page to show, the gallery stays.
    if (entry && hosts_.detail) {
        QWidget* page = hosts_.detail(store_, *entry);
        // A page narrower than the area stands in its middle, as wide as it may be.
        auto* centred = new QWidget;
        auto* row = new QHBoxLayout(centred);
        row->setContentsMargins(0, 0, 0, 0);
        // The outer stretches have factor 0 and the page 1, so the page takes all the width up to
        // its maximum and the rest is shared. A page of at most 800 points in a row of 1000 leaves
        // 100 on each side.
        row->addStretch(0);
        row->addWidget(page, 1);
        row->addStretch(0);
        content_ = presetsInset(centred);
        detail_ = page;
    } else {
        showGallery();
    }
    if (previous != nullptr) {
        delete frame_->replaceWidget(previous, content_);
        // The old content is hidden at once but deleted later, because this often runs from inside
        // it: a click on a card sets the selection, and that leads here. The first content has
        // nothing to replace and comes without a fade.
        previous->hide();
        previous->deleteLater();
        new PresetsContentFade(content_);
    } else {
        frame_->addWidget(content_);
    }
}

void PresetsArea::showGallery() {
    content_ = new QWidget(this);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(presetsAreaSpacing);
    toolbar_ = new PresetsToolbar(store_, [this] { chooseImport(); }, [this] { setSavingProfile(true); });
    filterBar_ = new PresetFilterBar(store_);
    noticeBar_ = new PresetNoticeBar(store_, onShowKeyboard_);
    // The three bars are inset to line up with the cards; the cards themselves go in without it,
    // since their grid already leaves that gap.
    column->addWidget(presetsInset(toolbar_));
    column->addWidget(presetsInset(filterBar_));
    column->addWidget(presetsInset(noticeBar_));
    auto* cards = new QWidget(content_);
    cardsOrEmpty_ = new QStackedLayout(cards);
    // Opening a card only writes the selection to the store; the observer set up in the
    // constructor then puts the page in place of the gallery.
    gallery_ = new PresetGalleryView(
        [&presets = store_](const std::string& entryID) { presets.setSelectedEntryID(entryID); });
    cardsOrEmpty_->addWidget(gallery_);
    column->addWidget(cards, 1);
    // Escape leaves the gallery as a preset's page is left, from anywhere in the window (the
    // header's way back holds the focus as the gallery opens): a search typed goes first, then the
    // gallery, back to the keyboard. Only while the gallery shows: the page of a preset has its
    // own Escape.
    auto* escape =
        new QShortcut(QKeySequence(Qt::Key_Escape), content_, nullptr, nullptr, Qt::WindowShortcut);
    // The shortcut belongs to content_ and goes with the gallery. With a text in the search, the
    // first Escape empties it, which widens the query through the toolbar, and the second one
    // leaves.
    connect(escape, &QShortcut::activated, this, [this] {
        QLineEdit* search = toolbar_->search()->editor();
        if (!search->text().isEmpty()) {
            search->clear();
        } else {
            onShowKeyboard_();
        }
    });
    refreshCards();
}

void PresetsArea::refreshCards() {
    // Nothing is lost by skipping this while a page shows, since showGallery ends by calling it.
    if (gallery_ == nullptr) {
        return;
    }
    const std::vector<PresetEntry> entries = store_.entries();
    std::vector<PresetCardContent> cards;
    cards.reserve(entries.size());
    for (const PresetEntry& entry : entries) {
        cards.push_back(PresetCardContent::of(entry, store_.services()));
    }
    gallery_->cards().setCards(std::move(cards));
    // The empty state is remade even if one is showing, because its words depend on the query. It
    // is deleted later, not at once: its own clear button can be what led here.
    if (empty_ != nullptr) {
        cardsOrEmpty_->removeWidget(empty_);
        empty_->deleteLater();
        empty_ = nullptr;
    }
    if (entries.empty()) {
        empty_ = new PresetsEmptyState(store_);
        cardsOrEmpty_->addWidget(empty_);
        cardsOrEmpty_->setCurrentWidget(empty_);
    } else {
        cardsOrEmpty_->setCurrentWidget(gallery_);
    }
}

void PresetsArea::followLanguage() {
    // Texts are translated as the widgets are made, so a new language needs new content; other
    // theme changes must not rebuild it, or the focus would be lost.
    if (L10n::language() == language_) {
        return;
    }
    language_ = L10n::language();
    showContent();
}

// Brings the sheet in line with the store's review and may be called at any time. If review A is
// showing and A is announced again, nothing happens; if B takes its place, A's sheet closes and
// B's opens; if the review goes, the sheet closes.
void PresetsArea::presentReview() {
    const std::optional<PendingPresetReview>& review = store_.review();
    const std::optional<Uuid> id = review ? std::optional(review->id) : std::nullopt;
    if (id == shownReview_ && (reviewSheet_ || !id)) {
        return;
    }
    if (reviewSheet_) {
        // Closing emits finished, whose handler is meant for a sheet the user dismissed. It is cut
        // first so that it does not run for a sheet closed from here.
        reviewSheet_->disconnect(this);
        reviewSheet_->close();
    }
    // Emptied before the early return, so that a review that cannot be shown yet does not count as
    // shown and showEvent can present it.
    shownReview_ = std::nullopt;
    if (!review || !hosts_.review || !isVisible()) {
        return;
    }
    shownReview_ = id;
    reviewSheet_ = presetsSheet(this, qTranslated("Revisar preset"), hosts_.review(store_, *review));
    // Dismissed by the window system: the review is given up.
    connect(reviewSheet_, &QDialog::finished, this, [this, id] {
        const auto& pending = store_.review();
        // Only the review this sheet was made for is given up; one that has meanwhile taken its
        // place in the store is left waiting.
        if (pending && pending->id == id) {
            store_.setReview(std::nullopt);
        }
        shownReview_ = std::nullopt;
    });
    // open() returns at once, unlike exec(), so the outcome arrives only through finished or the
    // store.
    reviewSheet_->open();
}

void PresetsArea::setSavingProfile(bool isSaving) {
    // The wish is recorded before anything can stop the sheet from opening, which is what lets
    // showEvent try again.
    isSavingProfile_ = isSaving;
    if (!isSaving) {
        if (saveSheet_) {
            // The flag is already false, so the finished handler has nothing to add. The sheet's
            // own view may be the caller here, through its onClose; the sheet is deleted only
            // after control returns to the event loop.
            saveSheet_->disconnect(this);
            saveSheet_->close();
        }
        return;
    }
    if (saveSheet_ || !hosts_.saveSheet || !isVisible()) {
        return;
    }
    saveSheet_ = presetsSheet(this, qTranslated("Salvar perfil como preset"),
                              hosts_.saveSheet(store_, [this] { setSavingProfile(false); }));
    // A sheet dismissed without onClose must reset the flag too, or the next showEvent would open
    // it again.
    connect(saveSheet_, &QDialog::finished, this, [this] { isSavingProfile_ = false; });
    saveSheet_->open();
}

void PresetsArea::chooseImport() {
    if (!hosts_.chooseImport) {
        return;
    }
    // The answer may come after this area is gone, so it holds the store, which has to outlive the
    // panel, and not the area. No file means no import.
    hosts_.chooseImport(window(), [&store = store_](std::optional<std::filesystem::path> file) {
        if (file) {
            store.importPreset(*file);
        }
    });
}

} // namespace kestrune

#include "moc_PresetsArea.cpp"

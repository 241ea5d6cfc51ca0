/*
 * Presents a configuration problem with its two remedies, in a notice that two frames wrap: a
 * banner and a settings card. The store drives it: a change of the problem or of the restorable
 * backup calls present(), which rewrites the texts and picks the visible row of buttons. Clicks go
 * the other way, into the store, while the confirmation step is state of the notice alone. Both
 * frames watch the same problem to show or hide themselves, and for the card the order in which
 * frame and notice subscribe matters.
 */
#include "VeskUI/Settings/Views/ConfigurationProblemNotice.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/ContentFades.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/NoticeSurface.hpp"
#include "VeskUI/Design/Views/SectionCard.hpp"
#include "VeskUI/Settings/ConfigurationFilesStore.hpp"
#include "VeskUI/Settings/ConfigurationProblemPresentation.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace kestrune {

namespace {

constexpr int configurationProblemSpacing = 10;
constexpr int problemNoticeTextSpacing = 4;
constexpr int problemNoticeButtonSpacing = 8;
constexpr int problemNoticeLeastGap = 12;
constexpr double problemNoticeButtonSize = 32;
constexpr int problemBannerSideInset = 24;
constexpr int problemBannerEndInset = 8;
constexpr int problemSectionInset = 16;

QLabel* problemNoticeLine(const Theme::TextStyle& style, ToneSource tone, QWidget* owner) {
    QLabel* line = themedLabel({}, style, tone, owner);
    line->setWordWrap(true);
    return line;
}

QWidget* problemNoticeButtonRow(std::initializer_list<QWidget*> buttons, QWidget* owner) {
    auto* row = new QWidget(owner);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(problemNoticeButtonSpacing);
    for (QWidget* button : buttons) {
        // The buttons are created without a parent, so the row takes them over here and deletes
        // them with itself.
        button->setParent(row);
        layout->addWidget(button, 0, Qt::AlignVCenter);
    }
    return row;
}

} // namespace

// The labels are created inside texts_, so texts_ has to be declared before them in the class. The
// two button rows are built in the body because they need the finished buttons. Title, detail,
// backup line and the restore button's label stay empty until present() fills them; the question
// never changes and is set once.
ConfigurationProblemNotice::ConfigurationProblemNotice(ConfigurationFilesStore& store,
                                                       bool isConfirmingStartOver, QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , isConfirmingStartOver_(isConfirmingStartOver)
    , texts_(new QWidget(this))
    , title_(problemNoticeLine(Theme::Typography::headline, Palette::textPrimary, texts_))
    , detail_(problemNoticeLine(Theme::Typography::caption, Palette::textSecondary, texts_))
    , backupLine_(problemNoticeLine(Theme::Typography::caption, Palette::textTertiary, texts_))
    , question_(problemNoticeLine(Theme::Typography::caption.weighted(Theme::FontWeight::semibold),
                                  Palette::textPrimary, texts_))
    , restore_(new MainIconButton("clock.arrow.circlepath", {},
                                  {.tint = std::nullopt, .isProminent = true, .isQuiet = false},
                                  problemNoticeButtonSize))
    , startOver_(
          new MainIconButton("doc.badge.plus", qTranslated("Começar do zero"), {}, problemNoticeButtonSize))
    , cancel_(new MainIconButton("xmark", qTranslated("Cancelar"), {}, problemNoticeButtonSize))
    , confirm_(new MainIconButton("checkmark", qTranslated("Confirmar: começar do zero"),
                                  {.tint = Palette::warning(), .isProminent = true, .isQuiet = false},
                                  problemNoticeButtonSize)) {
    question_->setText(qTranslated("Começar do zero? A configuração atual fica guardada como cópia."));
    auto* lines = new QVBoxLayout(texts_);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(problemNoticeTextSpacing);
    for (QLabel* line : {title_, detail_, backupLine_, question_}) {
        lines->addWidget(line);
    }
    texts_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    choices_ = problemNoticeButtonRow({restore_, startOver_}, this);
    confirmation_ = problemNoticeButtonRow({cancel_, confirm_}, this);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(configurationProblemSpacing);
    auto* iconColumn = new QVBoxLayout;
    // The stretch under the icon keeps it beside the first line of text when the texts wrap over
    // several lines.
    iconColumn->setContentsMargins(0, 2, 0, 0);
    iconColumn->addWidget(new NoticeIcon(this));
    iconColumn->addStretch(1);
    row->addLayout(iconColumn);
    row->addWidget(texts_, 1, Qt::AlignTop);
    row->addSpacing(problemNoticeLeastGap);
    // Both button rows sit in the layout, but present() shows just one of them, and a hidden
    // widget takes no room, so they occupy the same place in turn.
    row->addWidget(choices_, 0, Qt::AlignTop);
    row->addWidget(confirmation_, 0, Qt::AlignTop);

    // Restoring starts at once, without the second step that starting over needs. The handler
    // updates no widgets itself; what changes in the store comes back through the observers below.
    connect(restore_, &QAbstractButton::clicked, this, [this] { store_.restoreConfigurationFromBackup(); });
    connect(startOver_, &QAbstractButton::clicked, this, [this] { setConfirming(true, true); });
    connect(cancel_, &QAbstractButton::clicked, this, [this] { setConfirming(false, true); });
    connect(confirm_, &QAbstractButton::clicked, this, [this] {
        // The store acts first, then the notice leaves the confirmation without a fade. If the
        // problem remains, the user is back at the two choices; if it is gone, a later problem
        // opens on the choices and not on a stale question.
        store_.startConfigurationFromScratch();
        setConfirming(false, false);
    });
    subscriptions_.push_back(store_.configurationProblem().observe(
        [this](const std::optional<ConfigurationLoadProblem>&) { present(); }));
    // The backup is watched separately because it can change while the problem stays the same, and
    // the restore label and its enabled state depend on it.
    subscriptions_.push_back(
        store_.restorableBackup().observe([this](const std::optional<RestorableBackup>&) { present(); }));
    present();
}

// Defaulted here because the header only forward-declares Subscription, and destroying the vector
// needs the complete type.
ConfigurationProblemNotice::~ConfigurationProblemNotice() = default;

// Brings every part of the notice in line with the store and isConfirmingStartOver_. It can be
// called at any time and as often as needed, since it sets states outright and does not toggle
// them. Without a problem it hides the notice and leaves the old texts in place.
void ConfigurationProblemNotice::present() {
    const std::optional<ConfigurationLoadProblem>& problem = store_.configurationProblem().value();
    setVisible(problem.has_value());
    if (!problem) {
        return;
    }
    // Built afresh on each call, so the texts follow the present problem, backup and calendar.
    const ConfigurationProblemPresentation presentation(*problem, store_.restorableBackup().value(),
                                                        ZonedCalendar::current());
    title_->setText(qText(presentation.title));
    detail_->setText(qText(presentation.detail));
    backupLine_->setText(qText(presentation.backupLine));
    // The label carries the backup's date, which a failed restore may change.
    restore_->setToolTip(plainToolTip(qText(presentation.restoreLabel)));
    restore_->setAccessibleName(qText(presentation.restoreLabel));
    restore_->setEnabled(presentation.canRestore);
    backupLine_->setVisible(!isConfirmingStartOver_);
    question_->setVisible(isConfirmingStartOver_);
    choices_->setVisible(!isConfirmingStartOver_);
    confirmation_->setVisible(isConfirmingStartOver_);
    // The texts read as one sentence to assistive technologies.
    texts_->setAccessibleName(QStringList{title_->text(), detail_->text(),
                                          (isConfirmingStartOver_ ? question_ : backupLine_)->text()}
                                  .join(QLatin1Char('\n')));
}

// Switches between the choices and the confirmation. Asking for the state already held does
// nothing, so no fade runs twice.
void ConfigurationProblemNotice::setConfirming(bool isConfirming, bool isAnimated) {
    if (isConfirming == isConfirmingStartOver_) {
        return;
    }
    if (isAnimated) {
        // The first argument is the row that leaves, the second the one that enters. The call
        // comes before present() changes the visibility, while the leaving row is still on show.
        crossFade(isConfirming ? choices_ : confirmation_, isConfirming ? confirmation_ : choices_,
                  MainMotion::swap);
    }
    isConfirmingStartOver_ = isConfirming;
    present();
}

ConfigurationProblemBanner::ConfigurationProblemBanner(ConfigurationFilesStore& store,
                                                       bool isConfirmingStartOver, QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , inset_(new QWidget(this)) {
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(inset_);
    auto* padding = new QVBoxLayout(inset_);
    // The surface's shadow room counts towards the inset; the shadow falls below it.
    const QMargins shadow = NoticeSurface::shadowRoom;
    // With a shadow room of 10 on the left, for example, the margin is 24 - 10 = 14 and the
    // visible edge still lies 24 from the side. At the bottom a room of 12 would give 8 - 12 = -4,
    // which is raised to 0.
    padding->setContentsMargins(problemBannerSideInset - shadow.left(), problemBannerEndInset - shadow.top(),
                                problemBannerSideInset - shadow.right(),
                                std::max(0, problemBannerEndInset - shadow.bottom()));
    auto* surface = new NoticeSurface(inset_);
    padding->addWidget(surface);
    notice_ = new ConfigurationProblemNotice(store, isConfirmingStartOver, surface);
    auto* content = new QVBoxLayout(surface);
    content->setContentsMargins(0, 0, 0, 0);
    content->addWidget(notice_);
    subscriptions_.push_back(store_.configurationProblem().observe(
        [this](const std::optional<ConfigurationLoadProblem>&) { follow(); }));
    follow();
}

ConfigurationProblemBanner::~ConfigurationProblemBanner() = default;

// Hides the inner widget and not the banner itself, whose own visibility is left to the window.
// With inset_ hidden and the frame's margins at zero, the layout asks for no height.
void ConfigurationProblemBanner::follow() {
    inset_->setVisible(store_.configurationProblem().value().has_value());
}

SettingsConfigurationProblemSection::SettingsConfigurationProblemSection(ConfigurationFilesStore& store,
                                                                         QWidget* parent)
    : QWidget(parent)
    , store_(store) {
    // Before the notice subscribes, so that the card fades out still showing the problem.
    subscriptions_.push_back(store_.configurationProblem().observe(
        [this](const std::optional<ConfigurationLoadProblem>&) { follow(); }));
    auto* card = new SectionCard(qTranslated("Configuração protegida"), std::nullopt);
    auto* holder = new QWidget;
    auto* padding = new QVBoxLayout(holder);
    padding->setContentsMargins(problemSectionInset, problemSectionInset, problemSectionInset,
                                problemSectionInset);
    notice_ = new ConfigurationProblemNotice(store, false, holder);
    padding->addWidget(notice_);
    card->addRow(holder);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(card);
    // The first state is set without a fade; follow() animates later changes only.
    setVisible(store_.configurationProblem().value().has_value());
}

SettingsConfigurationProblemSection::~SettingsConfigurationProblemSection() = default;

void SettingsConfigurationProblemSection::follow() {
    const bool hasProblem = store_.configurationProblem().value().has_value();
    // isVisibleTo asks whether the section is hidden in its own right, not whether its page is on
    // screen, so the test also holds on a page that is not shown. When one problem replaces
    // another, both sides are true and nothing fades; the notice rewrites its texts itself.
    if (hasProblem == isVisibleTo(parentWidget())) {
        return;
    }
    // As in setConfirming, the fade is started before the visibility changes, with nullptr for the
    // side that has no widget.
    crossFade(hasProblem ? nullptr : this, hasProblem ? this : nullptr, MainMotion::swap);
    setVisible(hasProblem);
}

} // namespace kestrune

#include "moc_ConfigurationProblemNotice.cpp"

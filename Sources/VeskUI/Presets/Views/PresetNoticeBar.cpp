/*
 * Shows the store's current notice as a bar with its texts and buttons, and hides itself when
 * there is none. The content is thrown away and built anew, by `rebuild`, whenever the notice
 * changes or the offer to undo comes or goes. The undo and dismiss buttons only call the store;
 * the bar then follows what the store reports back. The button pointers are null whenever their
 * button is not shown.
 */
#include "VeskUI/Presets/Views/PresetNoticeBar.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/ContentFades.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/PillButton.hpp"
#include "VeskUI/Presets/PresetGalleryPresentation.hpp"
#include "VeskUI/Presets/PresetsStore.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr int presetNoticeSpacing = 12;
constexpr int presetNoticeHorizontalPadding = 12;
constexpr int presetNoticeVerticalPadding = 8;
constexpr double presetNoticeCornerRadius = 8;
constexpr double presetNoticeSymbolSize = 18;
constexpr double presetNoticeButtonSize = 28;

} // namespace

// The store is kept by reference and must outlive the bar. `onShowKeyboard` must hold a function,
// since the button calls it without a test.
PresetNoticeBar::PresetNoticeBar(PresetsStore& store, std::function<void()> onShowKeyboard, QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , onShowKeyboard_(std::move(onShowKeyboard)) {
    auto* frame = new QHBoxLayout(this);
    frame->setContentsMargins(presetNoticeHorizontalPadding, presetNoticeVerticalPadding,
                              presetNoticeHorizontalPadding, presetNoticeVerticalPadding);
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
    // Shows a notice the store already holds, with no fade.
    rebuild();
    subscriptions_.push_back(store_.observeNotice([this](const std::optional<PresetNotice>& notice) {
        // The notice shown fades out over its place while the new one, if any, fades in.
        crossFade(this, notice ? this : nullptr, MainMotion::swap);
        // Has to follow the fade, which needs the old content still in place.
        rebuild();
    }));
    // Any edit can end the offer to undo.
    subscriptions_.push_back(store_.configuration().observe([this](const Configuration&) {
        // Other edits leave the bar alone. If undo was offered and an edit makes the store answer
        // false, the two differ and the bar is built again without the button.
        if (store_.canUndoPresetAddition() != offersUndo_) {
            rebuild();
        }
    }));
}

PresetNoticeBar::~PresetNoticeBar() = default;

std::vector<QLabel*> PresetNoticeBar::lines() const {
    std::vector<QLabel*> found;
    if (content_ != nullptr) {
        // Searches the current content, not the whole bar, where labels of replaced content may
        // still await deletion. The name must match the one `rebuild` gives each line.
        for (QLabel* line : content_->findChildren<QLabel*>(QStringLiteral("noticeLine"))) {
            found.push_back(line);
        }
    }
    return found;
}

// Safe to call when nothing is shown yet.
void PresetNoticeBar::rebuild() {
    if (content_ != nullptr) {
        // Hidden at once, deleted later: this can run during a click on one of the content's own
        // buttons, which must survive until its signal has returned. Hidden, the old content takes
        // no room in the layout meanwhile.
        content_->hide();
        content_->deleteLater();
        content_ = nullptr;
    }
    // Cleared before the early return below, so that no pointer to a deleted button remains when
    // there is no notice.
    openProfile_ = undo_ = dismiss_ = nullptr;
    // Remembers what this build shows, for the configuration observer to compare with.
    offersUndo_ = store_.canUndoPresetAddition();
    const std::optional<PresetNotice>& notice = store_.notice();
    setVisible(notice.has_value());
    if (!notice) {
        return;
    }
    content_ = new QWidget(this);
    auto* row = new QHBoxLayout(content_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(presetNoticeSpacing);
    row->addWidget(
        new SymbolMark("checkmark.circle.fill", presetNoticeSymbolSize, Palette::positive, content_));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    const std::vector<std::string> lines = PresetNoticeText::lines(*notice);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        // The first line is the headline in the body style; those after it are smaller and dimmer.
        QLabel* line =
            index == 0
                ? oneLineLabel(qText(lines[index]), Theme::Typography::body, Palette::textPrimary, this)
                : oneLineLabel(qText(lines[index]), Theme::Typography::caption, Palette::textSecondary, this);
        line->setObjectName(QStringLiteral("noticeLine"));
        // Makes the label part of the content, so it is deleted along with it and `lines` can find
        // it.
        line->setParent(content_);
        texts->addWidget(line);
    }
    row->addLayout(texts, 1);
    row->addSpacing(presetNoticeSpacing);
    // Only a notice of an addition that has a profile gets this button; for other kinds of notice
    // the pointer is null.
    if (const PresetNotice::Added* added = notice->addition(); added && added->hasProfile) {
        auto* open = new PillButton(qTranslated("Abrir perfil"), true, content_);
        open->setControlSize(ControlSize::small);
        open->setToolTip(plainToolTip(qTranslated("Ver no teclado")));
        connect(open, &QAbstractButton::clicked, this, [this] { onShowKeyboard_(); });
        row->addWidget(open);
        openProfile_ = open;
    }
    if (offersUndo_) {
        undo_ = new MainIconButton("arrow.uturn.backward", qTranslated("Desfazer"), {},
                                   presetNoticeButtonSize, content_);
        connect(undo_, &QAbstractButton::clicked, this, [this] { store_.undoLastPresetAddition(); });
        row->addWidget(undo_);
    }
    dismiss_ = new MainIconButton("xmark", qTranslated("Dispensar"), {}, presetNoticeButtonSize, content_);
    connect(dismiss_, &QAbstractButton::clicked, this, [this] { store_.dismissNotice(); });
    row->addWidget(dismiss_);
    layout()->addWidget(content_);
}

void PresetNoticeBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = roundedPath(QRectF(rect()), presetNoticeCornerRadius);
    painter.fillPath(shape, colorOf(Palette::fill()));
    // The border is kept inside the shape, since the shape fills the widget and anything beyond it
    // would be clipped.
    strokeInside(painter, shape, colorOf(Palette::stroke()), 1);
}

} // namespace kestrune

#include "moc_PresetNoticeBar.cpp"

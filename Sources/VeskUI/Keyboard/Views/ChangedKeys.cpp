/*
 * Shows the changes as a header and rows built from values handed over at construction, and passes
 * clicks on through callbacks. The header's undo first opens a confirmation and calls back only
 * after a yes; a row's undo calls back directly. In a row, keycap, marks and tag keep their size
 * while the title takes what is left, so wholeWidth has to add the title's width back for whoever
 * arranges the rows.
 */
#include "VeskUI/Keyboard/Views/ChangedKeys.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/HoverRow.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/InfoButton.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/Overlays.hpp"
#include "VeskUI/Design/Views/PanelPieces.hpp"
#include "VeskUI/Design/Views/PillButton.hpp"
#include "VeskUI/KeyColors/KeyColorNames.hpp"
#include "VeskUI/KeyColors/Views/KeyColorDot.hpp"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <cmath>

namespace kestrune {

namespace {

constexpr int changedRowHeight = 36;
constexpr double rowKeycapPadding = 6, rowKeycapMinimumWidth = 30, rowKeycapHeight = 22, rowKeycapRadius = 5;
constexpr double rowColorDotSize = 12;

// The key's legend on a small plate, never cut and never narrower than a square key.
class RowKeycap final : public QWidget {
public:
    RowKeycap(QString label, QWidget* parent)
        : QWidget(parent)
        , label_(std::move(label)) {
        // A fixed policy, with a minimum hint equal to the hint, keeps the layout from squeezing
        // the legend; in a narrow row the title gives way instead.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
    }

    QSize sizeHint() const override {
        // Rounded up, since a lost fraction could cut the last letter. A legend 41.2 wide gives 42
        // + 2 * 6 = 54; one of 10.4 gives 11 + 12 = 23 and is raised to 30.
        const double text = QFontMetricsF(legendFont()).horizontalAdvance(label_);
        return QSizeF(std::max(rowKeycapMinimumWidth, std::ceil(text) + 2 * rowKeycapPadding),
                      rowKeycapHeight)
            .toSize();
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(roundedPath(QRectF(rect()), rowKeycapRadius), colorOf(Palette::fillPressed()));
        painter.setFont(legendFont());
        painter.setPen(colorOf(Palette::textPrimary()));
        painter.drawText(QRectF(rect()), Qt::AlignCenter, label_);
    }

private:
    QFont legendFont() const {
        // Measuring and painting share this font; if they used different ones, the legend could
        // outgrow its plate.
        return fontOf(Theme::Typography::footnote.weighted(Theme::FontWeight::semibold), this);
    }

    QString label_;
};

} // namespace

std::string changedKeyRowLabel(const ConfiguredControl& control) {
    std::string label = control.label + ", " + control.title;
    if (control.origin == ControlOrigin::inheritedFromGlobal) {
        label += ", " + L10n::tr("Todos");
    }
    if (control.color) {
        label += ", " + L10n::tr("cor %@", KeyColorNames::name(*control.color));
    }
    return label;
}

ChangedKeysHeader::ChangedKeysHeader(bool canUndoAll, std::function<void()> undoAll, QWidget* parent)
    : QWidget(parent)
    , undoAll_(std::move(undoAll)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(new PanelSectionTitle(qTranslated("Teclas alteradas"), this));
    row->addWidget(new InfoButton(qTranslated("As teclas e o knob deste perfil que fazem algo diferente do "
                                              "teclado de fábrica. “Desfazer” devolve a tecla ao padrão."),
                                  this));
    row->addStretch(1);
    // The stretch may shrink to nothing in a narrow header; this fixed gap still keeps the button
    // off the info button.
    row->addSpacing(8);
    // With nothing to undo the button is left out rather than disabled, and undoAllButton_ stays
    // null.
    if (canUndoAll) {
        undoAllButton_ = new PillButton(qTranslated("Desfazer tudo"), false, this);
        undoAllButton_->setControlSize(ControlSize::small);
        undoAllButton_->setAccessibleName(qTranslated("Desfazer tudo"));
        undoAllButton_->setAccessibleDescription(
            qTranslated("Devolve todas as teclas deste perfil ao padrão"));
        connect(undoAllButton_, &QAbstractButton::clicked, this, &ChangedKeysHeader::confirm);
        row->addWidget(undoAllButton_);
    }
}

void ChangedKeysHeader::confirm() {
    // One question at a time: a second click while it is open does nothing.
    if (confirmation_) {
        return;
    }
    confirmation_ = new WindowConfirmation(
        window(),
        {qTranslated("Desfazer todas as alterações?"),
         qTranslated("As teclas e o knob deste perfil voltam ao padrão. Cores e outros perfis não mudam."),
         qTranslated("Desfazer tudo"), qTranslated("Cancelar"), true});
    // The question deletes itself once closed, so confirmation_ must not outlive the answer; the
    // handler clears it before doing anything else.
    confirmation_->setAttribute(Qt::WA_DeleteOnClose);
    // With this as the receiver, Qt drops the connection when the header is destroyed, so a later
    // answer cannot reach a dead header.
    connect(confirmation_, &WindowConfirmation::answered, this, [this](bool confirmed) {
        confirmation_ = nullptr;
        if (confirmed) {
            // The overview builds a new header for what is left: nothing here is touched afterwards.
            const std::function<void()> undoAll = undoAll_;
            // Called through the local copy because the member belongs to the header, which the
            // call may cause to be replaced.
            undoAll();
        }
    });
    confirmation_->open();
}

// The row holds two sibling buttons: one that spans the content and selects the control, and the
// undo beside it, so a click on undo is not also a selection. The control is moved into control_
// first; the body must read it from there.
ChangedKeyRow::ChangedKeyRow(ConfiguredControl control, bool canUndo, std::function<void()> select,
                             std::function<void()> undo, QWidget* parent)
    : HoverRow({.cornerRadius = std::nullopt, .restingFill = Palette::fill, .isOutlined = true}, parent)
    , control_(std::move(control))
    , selectButton_(new HoverRowButton(this)) {
    setFixedHeight(changedRowHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(5, 0, 8, 0);
    row->setSpacing(4);

    selectButton_->setAccessibleName(qText(changedKeyRowLabel(control_)));
    selectButton_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(selectButton_, &QAbstractButton::clicked, this, [select = std::move(select)] { select(); });
    // The content is laid out inside the button itself. The keycap handles no mouse events, so a
    // click on it goes on to the button beneath.
    auto* content = new QHBoxLayout(selectButton_);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(8);
    content->addWidget(new RowKeycap(qText(control_.label), selectButton_));
    if (control_.color) {
        content->addWidget(new KeyColorDot(*control_.color, rowColorDotSize, selectButton_));
    }
    // The accent marks a change of the profile's own; any other origin, inherited ones included,
    // gets the secondary colour.
    content->addWidget(new SymbolMark(control_.symbolName, 13,
                                      control_.origin == ControlOrigin::overridden ? &Palette::accentBright
                                                                                   : &Palette::textSecondary,
                                      selectButton_));
    title_ =
        themedLabel(qText(control_.title), Theme::Typography::caption.weighted(Theme::FontWeight::medium),
                    &Palette::textPrimary, selectButton_);
    title_->setParent(selectButton_);
    // With its width ignored by the layout, the title can shrink to nothing and still takes the
    // spare room through its stretch of 1. A long title therefore never forces the row wider.
    title_->setMinimumWidth(0);
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    content->addWidget(title_, 1);
    if (control_.origin == ControlOrigin::inheritedFromGlobal) {
        globalTag_ = new QWidget(selectButton_);
        globalTag_->setToolTip(plainToolTip(qTranslated("vem de Todos os apps")));
        auto* tag = new QHBoxLayout(globalTag_);
        tag->setContentsMargins(0, 0, 0, 0);
        tag->setSpacing(3);
        tag->addWidget(
            new SymbolMark("globe", Theme::Typography::footnote.size, &Palette::textSecondary, globalTag_));
        QLabel* all = themedLabel(qTranslated("Todos"), Theme::Typography::footnote, &Palette::textSecondary,
                                  globalTag_);
        all->setParent(globalTag_);
        tag->addWidget(all);
        content->addWidget(globalTag_);
    }
    row->addWidget(selectButton_, 1);

    // As in the header, the button is absent when there is nothing to undo, and undoButton_ stays
    // null.
    if (canUndo) {
        undoButton_ = new PillButton(qTranslated("Desfazer"), false, this);
        undoButton_->setControlSize(ControlSize::small);
        // Named by its key and what the key does: the knob's turn and press share a label.
        undoButton_->setAccessibleName(qTranslated("Desfazer") + QLatin1Char(' ') +
                                       qText(control_.label + ", " + control_.title));
        undoButton_->setAccessibleDescription(qText(L10n::tr("Voltar %@ ao padrão", control_.label)));
        connect(undoButton_, &QAbstractButton::clicked, this, [undo = std::move(undo)] { undo(); });
        row->addWidget(undoButton_);
    }
}

int ChangedKeyRow::wholeWidth() const {
    // The layouts leave out the title's own width, which they may cut.
    return layout()->sizeHint().width() + title_->sizeHint().width();
}

} // namespace kestrune

#include "moc_ChangedKeys.cpp"

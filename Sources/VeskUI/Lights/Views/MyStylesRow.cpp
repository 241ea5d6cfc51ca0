/*
 * Lays out a header of buttons over a sideways strip of style chips, with a hint in place of the
 * strip when there are no styles. Chips and menu entries act on the store; the store's
 * configuration and selected profile then call refresh, which sets what is enabled and rebuilds
 * the chips only when the styles or the active one differ from the copies last shown. Saving and
 * importing are left to the callbacks given, while sharing asks the host's file panels for a
 * place. Each chip offers its actions in a context menu and to assistive technologies as well.
 */
#include "VeskUI/Lights/Views/MyStylesRow.hpp"

#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/ControlButtonAccessible.hpp"
#include "VeskUI/Design/Views/FilePanels.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/PillButton.hpp"
#include "VeskUI/Design/Views/SidewaysStrip.hpp"
#include "VeskUI/Lights/KeyLightsStore.hpp"
#include "VeskUI/Lights/MyStyleModel.hpp"
#include "VeskUI/Lights/Views/LightSchemesSheet.hpp"
#include "VeskUI/Lights/Views/LightStyleFilePanels.hpp"
#include "VeskUI/Lights/Views/LightThemesGrid.hpp"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <mutex>

namespace kestrune {

namespace {

constexpr int styleChipFrameHeight = 36, styleChipPadding = 3, styleChipSpacing = 3;
constexpr int styleChipsSpacing = 12, styleChipsMargin = 2;
constexpr double styleChipRadius = 8;
// Shared by the chip's menu and its accessible actions, so both carry the same words.
constexpr std::string_view shareStyleAction = "Compartilhar", deleteStyleAction = "Apagar estilo";

// A chip as assistive technologies read it: the style's name, what pressing does, whether the board
// shows it, and the share and delete actions beside the toggle.
class LightStyleChipAccessibility final : public ControlButtonAccessible {
public:
    explicit LightStyleChipAccessibility(LightStyleChip* chip)
        : ControlButtonAccessible(chip) {}

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Description ? qTranslated("Aplicar")
                                                : ControlButtonAccessible::text(kind);
    }
    QStringList actionNames() const override {
        // The added actions are named by their translated titles, after those of the base.
        // doAction compares with the same translations, so the two must change together.
        return ControlButtonAccessible::actionNames()
               << qTranslated(shareStyleAction) << qTranslated(deleteStyleAction);
    }
    // The names listed above are already translated, so they are returned as they come.
    QString localizedActionName(const QString& name) const override { return name; }
    void doAction(const QString& name) override {
        if (name == qTranslated(shareStyleAction)) {
            chip()->share();
        } else if (name == qTranslated(deleteStyleAction)) {
            chip()->remove();
        } else {
            ControlButtonAccessible::doAction(name);
        }
    }

private:
    // The cast holds because the factory below makes this interface for a LightStyleChip only.
    LightStyleChip* chip() const { return static_cast<LightStyleChip*>(widget()); }
};

QAccessibleInterface* lightStyleChipAccessibility(const QString&, QObject* object) {
    auto* chip = qobject_cast<LightStyleChip*>(object);
    // Qt offers objects of other classes to the factory too; null leaves them to the other
    // factories.
    return chip ? new LightStyleChipAccessibility(chip) : nullptr;
}

} // namespace

LightStyleChip::LightStyleChip(const LightStyle& style, bool isActive, std::function<void()> onShare,
                               std::function<void()> onDelete, QWidget* parent)
    : LightsChoiceButton(parent)
    , style_(style)
    , onShare_(std::move(onShare))
    , onDelete_(std::move(onDelete))
    , miniature_(new LightBoardThumbnail(style.colors, this))
    , menu_(new QMenu(this)) {
    static std::once_flag installed;
    // Factories are installed for the whole process, so the first chip does it for all later ones.
    std::call_once(installed, [] { QAccessible::installFactory(lightStyleChipAccessibility); });
    setChecked(isActive);
    // The name comes from the user or from someone else's file.
    setAccessibleName(qText(style.name));
    setToolTip(plainToolTip(qText(style.name)));
    setFixedSize(sizeHint());
    // The miniature sits inside the frame with 3 free on each side, which makes it 36 - 6 = 30
    // high and leaves room for the frame's edge, 2 wide when active.
    miniature_->setGeometry(styleChipPadding, styleChipPadding, chipWidth - 2 * styleChipPadding,
                            styleChipFrameHeight - 2 * styleChipPadding);
    // Goes through the button's own click, so the menu and a press end in the same handler.
    connect(menu_->addAction(qTranslated("Aplicar")), &QAction::triggered, this, &QAbstractButton::click);
    connect(menu_->addAction(qTranslated(shareStyleAction)), &QAction::triggered, this, [this] { share(); });
    menu_->addSeparator();
    connect(menu_->addAction(qTranslated(deleteStyleAction)), &QAction::triggered, this,
            [this] { remove(); });
}

QSize LightStyleChip::sizeHint() const {
    return {chipWidth, chipHeight};
}

void LightStyleChip::contextMenuEvent(QContextMenuEvent* event) {
    menu_->popup(event->globalPos());
}

void LightStyleChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool active = isChecked();
    const QPainterPath frame = roundedPath(QRectF(0, 0, chipWidth, styleChipFrameHeight), styleChipRadius);
    painter.fillPath(frame, colorOf(Palette::fill()));
    // The miniature is a child: the frame's edge is drawn around it, by the frame's own path.
    strokeInside(painter, frame, colorOf(active ? Palette::accentBright() : Palette::hairline()),
                 active ? 2 : 1);
    painter.setFont(fontOf(Theme::Typography::footnote, this));
    painter.setPen(colorOf(active ? Palette::textPrimary() : Palette::textSecondary()));
    // The name gets what is left below the frame and the gap, from 36 + 3 = 39 down to the chip's
    // full height.
    const QRect nameRect(0, styleChipFrameHeight + styleChipSpacing, chipWidth,
                         chipHeight - styleChipFrameHeight - styleChipSpacing);
    painter.drawText(nameRect, Qt::AlignCenter, elidedAtWord(qText(style_.name), painter.font(), chipWidth));
}

MyStylesRow::MyStylesRow(KeyLightsStore& keyLights, MyStyleHosts hosts, std::function<void()> onSave,
                         std::function<void()> onImport, std::function<KeyColor()> highlight, QWidget* parent)
    : QWidget(parent)
    , keyLights_(keyLights)
    , hosts_(std::move(hosts))
    , highlight_(std::move(highlight)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    QLabel* title =
        themedLabel(qTranslated("Meus estilos"), Theme::Typography::headline, Palette::textPrimary, this);
    header->addWidget(title);
    header->addSpacing(12);
    header->addStretch();
    save_ = headerButton(header, "Salvar", "square.and.arrow.down");
    // This callback, the import one and `highlight` are called without a test, so the caller must
    // supply all three.
    connect(save_, &QAbstractButton::clicked, this, [onSave = std::move(onSave)] { onSave(); });
    share_ = headerButton(header, "Compartilhar", "square.and.arrow.up");
    share_->setToolTip(qTranslated("Compartilhar"));
    connect(share_, &QAbstractButton::clicked, this, [this] {
        const auto& styles = keyLights_.configuration().value().lightStyles;
        // The style is looked up at the press, not kept from an earlier refresh. With no active
        // style, or an id that is no longer in the list, nothing is shared.
        if (const std::optional<Uuid> active = keyLights_.activeLightStyleID()) {
            if (const auto style = std::ranges::find(styles, *active, &LightStyle::id);
                style != styles.end()) {
                share(*style);
            }
        }
    });
    import_ = headerButton(header, "Importar…", "square.and.arrow.down.on.square");
    connect(import_, &QAbstractButton::clicked, this, [onImport = std::move(onImport)] { onImport(); });
    more_ = headerButton(header, "Mais", "ellipsis.circle");
    more_->setAccessibleName(qTranslated("Mais"));
    more_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    moreMenu_ = new QMenu(this);
    // A reader says which menu opened.
    moreMenu_->setAccessibleName(qTranslated("Mais"));
    highlightAction_ = moreMenu_->addAction(qTranslated("Destacar só teclas com função"));
    connect(highlightAction_, &QAction::triggered, this,
            [this] { keyLights_.highlightFunctionKeys(highlight_()); });
    connect(moreMenu_->addAction(qTranslated("Cores ao longo do dia…")), &QAction::triggered, this,
            [this] { showSchemes(); });
    saveSchemeAction_ = moreMenu_->addAction(qTranslated("Salvar como esquema de horário"));
    connect(saveSchemeAction_, &QAction::triggered, this, [this] {
        keyLights_.saveShownColorsAsScheme(L10n::tr("Novo esquema"));
        // The new scheme is then found in the sheet's list.
        showSchemes();
    });
    // The observers below cover only the configuration and the selected profile, so the entries
    // are brought up to date once more as the menu opens.
    connect(moreMenu_, &QMenu::aboutToShow, this, [this] { refresh(); });
    // The menu opens at the button's lower left corner.
    connect(more_, &QAbstractButton::clicked, this,
            [this] { moreMenu_->popup(more_->mapToGlobal(QPoint(0, more_->height()))); });
    column->addLayout(header);

    scroll_ = new SidewaysStrip(this);
    // The strip keeps its own size, which its layout fixes to that of the chips, so it can grow
    // wider than the visible part and be scrolled.
    scroll_->setWidgetResizable(false);
    strip_ = new QWidget;
    chipsLine_ = new QHBoxLayout(strip_);
    chipsLine_->setContentsMargins(styleChipsMargin, styleChipsMargin, styleChipsMargin, styleChipsMargin);
    chipsLine_->setSpacing(styleChipsSpacing);
    chipsLine_->setSizeConstraint(QLayout::SetFixedSize);
    scroll_->setWidget(strip_);
    // Must come after setWidget, which turns the filling of the background on.
    strip_->setAutoFillBackground(false);
    // Exactly one chip and the strip's margins above and below, so nothing is left to scroll
    // vertically.
    scroll_->setFixedHeight(LightStyleChip::chipHeight + 2 * styleChipsMargin);
    column->addWidget(scroll_);

    const auto refreshing = [this](const auto&) { refresh(); };
    subscriptions_.push_back(keyLights_.configuration().observe(refreshing));
    subscriptions_.push_back(keyLights_.selectedProfileID().observe(refreshing));
    // Called directly because refresh would not do it for an empty list: the copies also start out
    // empty, the comparison finds no difference, and the hint would not appear.
    rebuildChips();
    refresh();
}

PillButton* MyStylesRow::headerButton(QHBoxLayout* header, std::string_view title,
                                      std::string_view symbolName) {
    auto* button = new PillButton(qTranslated(title), false, this);
    button->setControlSize(ControlSize::small);
    button->setSymbol(std::string(symbolName), PillButton::SymbolPlace::leading);
    header->addWidget(button);
    return button;
}

void MyStylesRow::refresh() {
    const Configuration& configuration = keyLights_.configuration().value();
    save_->setEnabled(keyLights_.canSaveLightStyle());
    share_->setEnabled(keyLights_.activeLightStyleID().has_value());
    highlightAction_->setEnabled(!keyLights_.functionKeysWithLED().empty());
    // Enabled while there is room for one more; at the maximum itself it is already off.
    saveSchemeAction_->setEnabled(configuration.keyLightSchemes.size() < Configuration::maxKeyLightSchemes);
    if (configuration.lightStyles != shownStyles_ || keyLights_.activeLightStyleID() != shownActive_) {
        rebuildChips();
    }
}

void MyStylesRow::rebuildChips() {
    shownStyles_ = keyLights_.configuration().value().lightStyles;
    shownActive_ = keyLights_.activeLightStyleID();
    // A rebuild can start inside a chip's own handler, such as its delete action changing the
    // configuration. The old chips are therefore hidden now and deleted from the event loop, once
    // that handler has returned.
    for (LightStyleChip* chip : chips_) {
        chip->hide();
        chip->deleteLater();
    }
    chips_.clear();
    // The hint has no handlers that could be running, so it goes at once; null is fine here.
    delete emptyHint_;
    emptyHint_ = nullptr;
    if (shownStyles_.empty()) {
        scroll_->hide();
        emptyHint_ = new QWidget(this);
        auto* hint = new QHBoxLayout(emptyHint_);
        hint->setContentsMargins(0, 0, 0, 0);
        hint->setSpacing(6);
        hint->addWidget(
            new SymbolMark("sparkles", Theme::Typography::caption.size, Palette::textSecondary, emptyHint_));
        hint->addWidget(themedLabel(qTranslated("Pinte o teclado e toque em Salvar para guardar seu estilo."),
                                    Theme::Typography::caption, Palette::textSecondary, emptyHint_),
                        1);
        // The cast relies on the vertical layout made in the constructor and must follow if that
        // layout changes.
        static_cast<QVBoxLayout*>(layout())->addWidget(emptyHint_);
        return;
    }
    scroll_->show();
    // The handlers hold copies of the style or its id, not references into shownStyles_, which the
    // next rebuild replaces while an old chip may still be finishing its work.
    for (const LightStyle& style : shownStyles_) {
        const Uuid id = style.id;
        auto* chip = new LightStyleChip(
            style, shownActive_ == id, [this, style] { share(style); },
            [this, id] { keyLights_.removeLightStyle(id); }, strip_);
        connect(chip, &QAbstractButton::clicked, this, [this, style] { keyLights_.applyLightStyle(style); });
        chipsLine_->addWidget(chip);
        chips_.push_back(chip);
    }
}

void MyStylesRow::share(const LightStyle& style) {
    // Without file panels there is nowhere to ask for a place, and sharing does nothing.
    if (hosts_.filePanels == nullptr) {
        return;
    }
    // The row may be gone when the panel answers: the answer holds only the store and the style.
    hosts_.filePanels->saveFile(window(),
                                LightStyleFilePanels::exportRequest(MyStyleModel::shareFileName(style)),
                                [&keyLights = keyLights_, style](std::optional<std::filesystem::path> file) {
                                    // No file means nothing is shared. The store is held by
                                    // reference and must outlive the panel's answer; the style is
                                    // a copy.
                                    if (file) {
                                        keyLights.shareLightStyle(style, *file);
                                    }
                                });
}

void MyStylesRow::showSchemes() {
    // A sheet already open is brought forward instead of a second one being stacked on it, for
    // instance when a scheme is saved while the sheet is up.
    if (schemesSheet_) {
        schemesSheet_->raise();
        return;
    }
    // The sheet belongs to the window and not to this row, and deletes itself when closed.
    schemesSheet_ = new LightSchemesSheet(keyLights_, hosts_.schemesCard, {}, window());
    schemesSheet_->setAttribute(Qt::WA_DeleteOnClose);
    schemesSheet_->open();
}

} // namespace kestrune

#include "moc_MyStylesRow.cpp"

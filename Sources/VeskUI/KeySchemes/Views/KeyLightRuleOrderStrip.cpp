/*
 * Shows the precedence of the colour rules as a row of chips and turns drops, menu choices and
 * assistive actions into calls on the lights store. Chips do not reorder themselves: a move goes
 * to the store, and refresh, which runs when one of four observed values reports, builds a new
 * model and hands each chip the rule for its place. The movable chip adds input handling to a face
 * that measures and paints itself from a single Look value, so changing that value is all a new
 * state needs.
 */
#include "VeskUI/KeySchemes/Views/KeyLightRuleOrderStrip.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Lights/KeyLightsStore.hpp"
#include "VeskUI/Lights/Views/LightsInfoViews.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <cmath>
#include <mutex>

namespace kestrune {

namespace {

// These sizes are shared by measuring and painting, so a change here keeps both in step.
constexpr int ruleStripSpacing = 6, ruleChipHeight = 28;
constexpr double ruleChipPadding = 10, ruleChipGap = 5, ruleChipSymbolSize = 12, ruleChipHandleSize = 9;
constexpr double ruleStripSeparatorSize = 9, ruleStripResetSize = 24;
constexpr double ruleChipLitFill = 0.2, ruleChipLitBorder = 0.5, ruleChipDash = 3, ruleChipDashGap = 2;
constexpr std::string_view ruleChipHandle = "line.3.horizontal";
// The context menu and the assistive actions both use these keys, so the two offer the same words.
constexpr std::string_view givePriority = "Dar prioridade", lowerPriority = "Dar menos prioridade";

// The movable chip as assistive technologies see it: its rule's title, its place as the value, and
// the two moves, always offered even where they change nothing.
class KeyLightRuleChipAccessibility final : public QAccessibleWidget {
public:
    explicit KeyLightRuleChipAccessibility(KeyLightRuleChip* chip)
        : QAccessibleWidget(chip, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override {
        // Only the value is answered here. The other texts come from the base class, which reads
        // the accessible name that present() sets on the widget.
        return kind == QAccessible::Value ? chip()->spokenPlace() : QAccessibleWidget::text(kind);
    }
    QStringList actionNames() const override {
        return {qTranslated(givePriority), qTranslated(lowerPriority)};
    }
    // The action names are already translated, and doAction compares against the same
    // translations, so the name passes through unchanged.
    QString localizedActionName(const QString& name) const override { return name; }
    void doAction(const QString& name) override {
        if (name == qTranslated(givePriority)) {
            // A negative offset moves the rule towards the front, where it wins earlier; the menu
            // uses the same two offsets.
            chip()->move(-1);
        } else if (name == qTranslated(lowerPriority)) {
            chip()->move(1);
        }
    }

private:
    // The static cast holds because the constructor accepts nothing but a KeyLightRuleChip.
    KeyLightRuleChip* chip() const { return static_cast<KeyLightRuleChip*>(widget()); }
};

// Qt calls this for objects of many classes, so anything but a movable chip must get null and be
// left to other factories.
QAccessibleInterface* keyLightRuleChipAccessibility(const QString&, QObject* object) {
    auto* chip = qobject_cast<KeyLightRuleChip*>(object);
    return chip ? new KeyLightRuleChipAccessibility(chip) : nullptr;
}

KeyLightRuleChipFace::Look ruleChipLook(LightRuleKind kind, bool isLit) {
    return {std::string(keyLightRuleSymbol(kind)), qTranslated(keyLightRuleTitle(kind)), isLit, false};
}

// A fixed end: never lit, read out with its help text.
KeyLightRuleChipFace* fixedRuleChip(std::string symbolName, std::string_view title, std::string_view help,
                                    QWidget* parent) {
    auto* chip = new KeyLightRuleChipFace({std::move(symbolName), qTranslated(title), false, true}, parent);
    chip->setToolTip(plainToolTip(qTranslated(help)));
    // The spoken name joins both texts, as in “Forçado, Sempre primeiro”, so the help does not
    // depend on hovering.
    chip->setAccessibleName(qTranslated(title) + QStringLiteral(", ") + qTranslated(help));
    return chip;
}

QWidget* ruleStripSeparator(QWidget* parent) {
    auto* separator = new SymbolMark("chevron.right", ruleStripSeparatorSize, Palette::textTertiary, parent);
    separator->setFixedSize(static_cast<int>(ruleStripSeparatorSize), ruleChipHeight);
    return separator;
}

} // namespace

KeyLightRuleChipFace::KeyLightRuleChipFace(Look look, QWidget* parent)
    : QWidget(parent)
    , look_(std::move(look)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Colours are looked up while painting, so a theme change needs no more than a repaint.
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void KeyLightRuleChipFace::setLook(Look look) {
    look_ = std::move(look);
    // The size hint depends on the title, on its weight, which changes when the chip is lit, and
    // on the handle. The layout must therefore be told, besides the repaint.
    updateGeometry();
    update();
}

QFont KeyLightRuleChipFace::titleFont() const {
    return fontOf(Theme::Typography::caption.weighted(look_.isLit ? Theme::FontWeight::semibold
                                                                  : Theme::FontWeight::regular),
                  this);
}

QSize KeyLightRuleChipFace::sizeHint() const {
    // Adds up the same parts that paintEvent lays out from left to right. Apart from the title, a
    // fixed chip takes 2 × 10 + 12 + 5 = 37, and a movable one 5 + 9 more, 51.
    double width = 2 * ruleChipPadding + ruleChipSymbolSize + ruleChipGap +
                   QFontMetricsF(titleFont()).horizontalAdvance(look_.title);
    if (!look_.isFixed) {
        width += ruleChipGap + ruleChipHandleSize;
    }
    // Rounded up, since cutting off the fraction would leave the chip narrower than its contents.
    return {static_cast<int>(std::ceil(width)), ruleChipHeight};
}

void KeyLightRuleChipFace::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    const QPainterPath capsule = pillPath(bounds);
    painter.fillPath(capsule,
                     look_.isLit ? colorOf(Palette::accent(), ruleChipLitFill) : colorOf(Palette::fill()));
    const QColor border =
        look_.isLit ? colorOf(Palette::accentBright(), ruleChipLitBorder) : colorOf(Palette::hairline());
    if (look_.isFixed) {
        strokeDashedInside(painter, capsule, border, 1, ruleChipDash, ruleChipDashGap);
    } else {
        strokeInside(painter, capsule, border, 1);
    }

    double x = ruleChipPadding;
    drawSymbol(painter, QRectF(x, 0, ruleChipSymbolSize, bounds.height()), look_.symbolName,
               ruleChipSymbolSize, colorOf(look_.isLit ? Palette::accentBright() : Palette::textSecondary()));
    x += ruleChipSymbolSize + ruleChipGap;
    const QFont font = titleFont();
    const double titleWidth = QFontMetricsF(font).horizontalAdvance(look_.title);
    painter.setFont(font);
    painter.setPen(colorOf(look_.isFixed ? Palette::textSecondary() : Palette::textPrimary()));
    // The extra point of width leaves the measured title some room against rounding at its right
    // edge.
    painter.drawText(QRectF(x, 0, titleWidth + 1, bounds.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     look_.title);
    if (!look_.isFixed) {
        // x has to advance by the measured title width, because the handle follows the text and is
        // not aligned to the chip's right edge.
        x += titleWidth + ruleChipGap;
        drawSymbol(painter, QRectF(x, 0, ruleChipHandleSize, bounds.height()), ruleChipHandle,
                   ruleChipHandleSize, colorOf(Palette::textTertiary()));
    }
}

KeyLightRuleChip::KeyLightRuleChip(KeyLightsStore& keyLights, QWidget* parent)
    : KeyLightRuleChipFace({}, parent)
    , keyLights_(keyLights)
    , menu_(new QMenu(this)) {
    static std::once_flag installed;
    // The factory serves the whole process, so only the first chip built installs it; later chips
    // find the flag set.
    std::call_once(installed, [] { QAccessible::installFactory(keyLightRuleChipAccessibility); });
    setAcceptDrops(true);
    // The order of these two actions matters: present() reaches them by position, 0 for giving
    // priority and 1 for lowering it.
    connect(menu_->addAction(qTranslated(givePriority)), &QAction::triggered, this, [this] { move(-1); });
    connect(menu_->addAction(qTranslated(lowerPriority)), &QAction::triggered, this, [this] { move(1); });
}

// Until the first call the chip has an empty look, as its constructor passes none. Each later call
// may bring another rule, so the look, the spoken name and the menu are all renewed together.
void KeyLightRuleChip::present(const KeyLightRuleOrderModel& model,
                               const KeyLightRuleOrderModel::Chip& chip) {
    chip_ = chip;
    count_ = static_cast<int>(model.chips.size());
    setLook(ruleChipLook(chip.kind, chip.isLit));
    setAccessibleName(look().title);
    const QList<QAction*> moves = menu_->actions();
    moves[0]->setEnabled(model.canGivePriority(chip));
    moves[1]->setEnabled(model.canLowerPriority(chip));
}

QString KeyLightRuleChip::spokenPlace() const {
    // The index counts from zero: index 0 of two chips reads “1 de 2”.
    return qText(L10n::tr("%d de %d", chip_.index + 1, count_));
}

void KeyLightRuleChip::move(int offset) {
    keyLights_.moveKeyLightRuleBy(chip_.kind, offset);
}

void KeyLightRuleChip::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // A press only records where a drag could begin; mouseMoveEvent decides whether it does.
        pressedAt_ = event->position().toPoint();
    }
    QWidget::mousePressEvent(event);
}

void KeyLightRuleChip::mouseMoveEvent(QMouseEvent* event) {
    // The button is checked as well as the stored point, because a release does not clear
    // pressedAt_. The distance keeps a slightly shaky click from becoming a drag.
    if (!pressedAt_ || !(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - *pressedAt_).manhattanLength() < QApplication::startDragDistance()) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // Cleared before exec, which runs until the drop, so that one press starts at most one drag.
    pressedAt_.reset();
    auto* drag = new QDrag(this);
    // Neither object is deleted here: the drag takes over the data, and Qt disposes of the drag
    // afterwards.
    auto* data = new QMimeData;
    data->setText(qText(keyLightRuleDragText(chip_.kind)));
    drag->setMimeData(data);
    // The chip's own picture follows the pointer, held at the point where the pointer is now.
    drag->setPixmap(grab());
    drag->setHotSpot(event->position().toPoint());
    drag->exec(Qt::MoveAction);
}

std::optional<LightRuleKind> KeyLightRuleChip::dropped(const QMimeData* data) const {
    if (data == nullptr || !data->hasText()) {
        return std::nullopt;
    }
    const std::string text = data->text().toStdString();
    // Text that yields no rule for this chip gives none, and all three drop handlers then refuse
    // it.
    return keyLightRuleDropped(text, chip_.kind);
}

void KeyLightRuleChip::dragEnterEvent(QDragEnterEvent* event) {
    if (dropped(event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void KeyLightRuleChip::dragMoveEvent(QDragMoveEvent* event) {
    // Tested again on each movement, since a refresh during the drag can give this chip another
    // rule.
    if (dropped(event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void KeyLightRuleChip::dropEvent(QDropEvent* event) {
    const std::optional<LightRuleKind> kind = dropped(event->mimeData());
    if (!kind) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The dropped rule is sent to this chip's place: dropping on the first chip asks for index 0.
    keyLights_.moveKeyLightRuleTo(*kind, chip_.index);
}

void KeyLightRuleChip::contextMenuEvent(QContextMenuEvent* event) {
    // popup returns at once, and the menu is a child of the chip that is kept for the next time.
    menu_->popup(event->globalPos());
}

KeyLightRuleOrderStrip::KeyLightRuleOrderStrip(KeyLightsStore& keyLights, QWidget* parent)
    : QWidget(parent)
    , keyLights_(keyLights)
    , heading_(new LightsLabelWithInfo(
          L10n::tr("Quem vale primeiro"),
          L10n::tr("Arraste “Por app” e “Por horário” para trocar quem vale primeiro quando os dois pedem "
                   "cores. O forçado vale sempre antes, e as cores padrão, por último."),
          Theme::Typography::footnote.weighted(Theme::FontWeight::semibold), this))
    , reset_(new MainIconButton("arrow.counterclockwise", qTranslated("Ordem padrão"), {}, ruleStripResetSize,
                                this)) {
    setAccessibleName(qTranslated("Ordem de prioridade"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(ruleStripSpacing);
    // The heading takes its own width; the strip's stretch comes last.
    heading_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    row->addWidget(heading_, 0, Qt::AlignVCenter);
    ends_[0] = fixedRuleChip("pin.fill", "Forçado", "Sempre primeiro", this);
    row->addWidget(ends_[0], 0, Qt::AlignVCenter);
    // The loop variable is a reference to the pointer, so the assignment fills chips_ itself. Each
    // pass puts a separator before its chip, and the one after the loop leads to the last fixed
    // end.
    for (KeyLightRuleChip*& chip : chips_) {
        row->addWidget(ruleStripSeparator(this), 0, Qt::AlignVCenter);
        chip = new KeyLightRuleChip(keyLights_, this);
        row->addWidget(chip, 0, Qt::AlignVCenter);
    }
    row->addWidget(ruleStripSeparator(this), 0, Qt::AlignVCenter);
    ends_[1] = fixedRuleChip("star.fill", "Cores padrão", "Sempre por último", this);
    row->addWidget(ends_[1], 0, Qt::AlignVCenter);
    reset_->setFixedSize(static_cast<int>(ruleStripResetSize), static_cast<int>(ruleStripResetSize));
    row->addWidget(reset_, 0, Qt::AlignVCenter);
    row->addStretch();
    connect(reset_, &QAbstractButton::clicked, this, [this] { keyLights_.resetKeyLightPrecedence(); });

    // The chips are still blank here, so the first refresh fills them without waiting for a value
    // to change.
    refresh();
    // The value passed in is ignored: refresh reads the store afresh, so one callback serves all
    // four observables.
    const auto again = [this](const auto&) { refresh(); };
    // The subscriptions are kept in the strip because their callbacks capture this.
    subscriptions_.push_back(keyLights_.configuration().observe(again));
    subscriptions_.push_back(keyLights_.frontmostApp().observe(again));
    subscriptions_.push_back(keyLights_.forcedScheme().observe(again));
    subscriptions_.push_back(keyLights_.keyFollowState().observe(again));
}

QStringList KeyLightRuleOrderStrip::shownTexts() const {
    QStringList texts{heading_->title()->text(), ends_[0]->look().title};
    for (const KeyLightRuleChip* chip : chips_) {
        texts << chip->look().title;
    }
    texts << ends_[1]->look().title;
    return texts;
}

void KeyLightRuleOrderStrip::refresh() {
    // The chips stay and show the rule now at their place: a chip that a drop or a drag is working
    // on is never taken away under it.
    model_ = KeyLightRuleOrderModel::of(keyLights_.configuration().value(),
                                        keyLights_.keyLightExplanation().active.kind);
    // Places are matched by index without a check, so the model must hold at least as many chips
    // as the strip, which has two.
    for (std::size_t place = 0; place < chips_.size(); ++place) {
        chips_[place]->present(model_, model_.chips[place]);
    }
    reset_->setVisible(model_.showsReset);
}

} // namespace kestrune

#include "moc_KeyLightRuleOrderStrip.cpp"

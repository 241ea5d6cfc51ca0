/*
 * Draws the filter rows from the presets store and writes clicks back to it. A value chip sends a
 * changed query to the store, the store's observers call `rebuild`, and that makes all rows and
 * chips anew; chips are not updated in place. The fold of the app row is the bar's own state, so
 * its chip flips the flag and calls `rebuild` itself. A rebuild can therefore run inside the click
 * of a chip it is replacing, which is why the old rows are deleted later.
 */
#include "VeskUI/Presets/Views/PresetFilterBar.hpp"

#include "Platform/Text/Text.hpp"
#include "Platform/Values/EnumTable.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/FlowLayout.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Presets/PresetGalleryPresentation.hpp"
#include "VeskUI/Presets/PresetsStore.hpp"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace kestrune {

namespace {

// Also the height of a row's title, which is centred in it and so lines up with the first line of
// chips when they wrap.
constexpr int presetChipHeight = 26;
constexpr double presetChipPadding = 10;
constexpr int presetFilterRowTitleWidth = 74;
constexpr int presetFilterSpacing = 8;
constexpr double presetFilterChipSpacing = 6;
constexpr double presetFilterTitleTracking = 0.6;

// These titles serve three ends: the text to translate, the object name of the row, and the key
// that `chips` looks up. Changing one changes what callers of `chips` must pass.
constexpr std::string_view presetFilterAppRow = "App";
constexpr std::string_view presetFilterKindRow = "Tipo";
constexpr std::string_view presetFilterContextRow = "Contexto";

// One change of the query: the facet set to the value, or cleared when it already held it.
template <class Value>
void togglePresetFacet(PresetsStore& presets, std::optional<Value> PresetQuery::* field,
                       std::optional<Value> value) {
    // Works on a copy, so the other facets keep their values and the store gets a single write.
    PresetQuery query = presets.query();
    query.*field = value && query.*field == value ? std::nullopt : value;
    presets.setQuery(std::move(query));
}

// On exactly when the facet holds no value. The chip's action keeps a reference to the store, so
// the store has to outlive the chips.
template <class Value>
PresetChip* presetAllChip(PresetsStore& presets, std::optional<Value> PresetQuery::* field) {
    return new PresetChip(qTranslated("Todos"), !(presets.query().*field), false,
                          [&presets, field] { togglePresetFacet<Value>(presets, field, std::nullopt); });
}

// "Todos" and a chip per case of the enumeration, titled by its translated title.
template <class Value>
std::vector<PresetChip*> presetCaseChips(PresetsStore& presets, std::optional<Value> PresetQuery::* field) {
    std::vector<PresetChip*> chips{presetAllChip<Value>(presets, field)};
    for (const Value value : allCases<Value>()) {
        chips.push_back(new PresetChip(
            qText(title(value)), presets.query().*field == value, false,
            [&presets, field, value] { togglePresetFacet(presets, field, std::optional(value)); }));
    }
    return chips;
}

// Takes chips that have no parent yet and adopts them. The nesting row, flow host, chip is relied
// on by `rebuild`, which climbs it to find the row of the focused chip.
QWidget* presetFilterRow(std::string_view title, const std::vector<PresetChip*>& chips, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(qText(title));
    row->setAccessibleName(qTranslated(title));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(presetFilterSpacing);
    QFont titleFont = fontOf(Theme::Typography::footnote.weighted(Theme::FontWeight::semibold));
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, presetFilterTitleTracking);
    QLabel* heading = themedLabel(qText(text::upperCased(L10n::tr(title))), Theme::Typography::footnote,
                                  Palette::textTertiary, row);
    // Set after `themedLabel`, so that the semibold, tracked font replaces the plain footnote one.
    heading->setFont(titleFont);
    heading->setFixedSize(presetFilterRowTitleWidth, presetChipHeight);
    heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    line->addWidget(heading, 0, Qt::AlignTop);
    // A host of their own makes wrapped chips start under the first chip and not under the title.
    auto* flowHost = new QWidget(row);
    auto* flow = new FlowLayout(presetFilterChipSpacing, presetFilterChipSpacing, false, flowHost);
    flow->setContentsMargins(0, 0, 0, 0);
    for (PresetChip* chip : chips) {
        // The order of adoption is the order in which `chips` finds them again.
        chip->setParent(flowHost);
        flow->addWidget(chip);
    }
    line->addWidget(flowHost, 1);
    return row;
}

} // namespace

PresetChip::PresetChip(QString title, bool isOn, bool isQuiet, std::function<void()> action, QWidget* parent)
    : ControlButton(parent)
    , isOn_(isOn)
    , isQuiet_(isQuiet) {
    setText(title);
    setAccessibleName(title);
    // Must come before `setChecked`, which does nothing on a button that is not checkable. A quiet
    // chip is a command without a state, so it stays uncheckable.
    setCheckable(!isQuiet);
    setChecked(isOn);
    setFixedHeight(presetChipHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

QFont PresetChip::titleFont() const {
    return fontOf(
        Theme::Typography::caption.weighted(isOn_ ? Theme::FontWeight::semibold : Theme::FontWeight::regular),
        this);
}

// Measures with the font that `paintEvent` draws with, semibold when on, and rounds up so the
// title is not squeezed: a title 40.3 wide gives 40.3 + 20 = 60.3, hence 61.
QSize PresetChip::sizeHint() const {
    const double width = QFontMetricsF(titleFont()).horizontalAdvance(text()) + 2 * presetChipPadding;
    return {static_cast<int>(std::ceil(width)), presetChipHeight};
}

void PresetChip::paintEvent(QPaintEvent*) {
    const ControlState state = controlState();
    const PresetChipColours colours =
        PresetChipColours::of(isOn_, isQuiet_, state.isHovered, Palette::theme());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath capsule = pillPath(rect());
    painter.fillPath(capsule, colorOf(colours.background));
    strokeInside(painter, capsule, colorOf(colours.border), 1);
    painter.setFont(titleFont());
    painter.setPen(colorOf(colours.text));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

PresetFilterBar::PresetFilterBar(PresetsStore& presets, QWidget* parent)
    : QWidget(parent)
    , presets_(presets) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The first rows are made here, without waiting for the store to report a change.
    rebuild();
    subscriptions_.push_back(presets_.observeQuery([this](const PresetQuery&) { rebuild(); }));
    // The query decides which chips are on, while a change of the library may change which tools
    // there are to offer.
    subscriptions_.push_back(presets_.observeLibrary([this](const PresetLibrary&) { rebuild(); }));
}

// Searches the current rows and not the whole bar, because replaced rows remain children of the
// bar until their deferred deletion. An unknown title gives an empty list.
std::vector<PresetChip*> PresetFilterBar::chips(std::string_view rowTitle) const {
    const auto* row = rows_ ? rows_->findChild<QWidget*>(qText(rowTitle)) : nullptr;
    if (row == nullptr) {
        return {};
    }
    std::vector<PresetChip*> found;
    for (PresetChip* chip : row->findChildren<PresetChip*>()) {
        found.push_back(chip);
    }
    return found;
}

std::vector<PresetChip*> PresetFilterBar::toolChips() {
    const std::vector<PresetToolCount> tools = presets_.toolChips();
    const std::optional<std::string>& selected = presets_.query().toolID;
    const PresetToolChipRow row = PresetToolChipRow::make(tools, selected, showsAllApps_);
    std::vector<PresetChip*> chips{presetAllChip<std::string>(presets_, &PresetQuery::toolID)};
    for (const PresetTool& tool : row.shown) {
        chips.push_back(new PresetChip(qText(tool.name), selected == tool.id, false, [this, id = tool.id] {
            togglePresetFacet(presets_, &PresetQuery::toolID, std::optional(id));
        }));
    }
    if (row.command) {
        chips.push_back(new PresetChip(qTranslated(*row.command), false, true, [this] {
            // No observer of the store hears of this flag, so the rows are redrawn from here.
            showsAllApps_ = !showsAllApps_;
            rebuild();
        }));
    }
    return chips;
}

void PresetFilterBar::rebuild() {
    // The chip that had the keyboard focus keeps it in the new rows.
    QString focusedRow;
    QString focusedChip;
    // Focus is remembered as row and chip text, because the widgets themselves are about to be
    // replaced.
    if (const auto* focused = qobject_cast<PresetChip*>(focusWidget()); focused && isAncestorOf(focused)) {
        focusedChip = focused->text();
        // From the chip up to its flow host, then to the row, whose object name is the
        // untranslated title.
        focusedRow = focused->parentWidget()->parentWidget()->objectName();
    }
    auto* rows = new QWidget(this);
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(presetFilterSpacing);
    column->addWidget(presetFilterRow(presetFilterAppRow, toolChips(), rows));
    column->addWidget(
        presetFilterRow(presetFilterKindRow, presetCaseChips(presets_, &PresetQuery::contentKind), rows));
    column->addWidget(
        presetFilterRow(presetFilterContextRow, presetCaseChips(presets_, &PresetQuery::context), rows));
    if (rows_ != nullptr) {
        // `replaceWidget` hands back the old layout item, which is the caller's to delete; the
        // widget in it is left alone. It is hidden at once so that it does not show over the new
        // rows, and deleted from the event loop because one of its chips may still be emitting its
        // click.
        delete layout()->replaceWidget(rows_, rows);
        rows_->hide();
        rows_->deleteLater();
    } else {
        layout()->addWidget(rows);
    }
    // Has to precede the search below, since `chips` looks inside `rows_`.
    rows_ = rows;
    if (!focusedChip.isEmpty()) {
        for (PresetChip* chip : chips(focusedRow.toStdString())) {
            // If the new row has no chip with the same text, the focus is not put back.
            if (chip->text() == focusedChip) {
                chip->setFocus(Qt::OtherFocusReason);
            }
        }
    }
}

} // namespace kestrune

#include "moc_PresetFilterBar.cpp"

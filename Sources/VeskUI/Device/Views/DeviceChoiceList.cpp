/*
 * Builds the list of connected devices, its rows, and the hint and pulsing waves that go with it.
 * The host passes devices and two identifiers to the list, which reuses or creates a row for each
 * device, sets its marks and then rebuilds the container around the rows. A click travels back
 * through the host's callback, and a mark changes only when the host passes new identifiers.
 * Within a row, one function computes where the texts go for both the height and the painting, so
 * a change to the row's geometry has to be made in the measuring and the drawing code together.
 */
#include "VeskUI/Device/Views/DeviceChoiceList.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/Views/Callout.hpp"
#include "VeskUI/Design/Views/Hairline.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Device/DeviceListing.hpp"

#include <QAccessible>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <map>

namespace kestrune {

namespace {

constexpr double rowInsetX = 16;
constexpr double listRadius = 14;
constexpr double rowInsetY = 12;
constexpr double rowSpacing = 12;
constexpr double kindWidth = 30;
constexpr double lineSpacing = 2;
constexpr Theme::TextStyle nameStyle{Theme::Typography::body.size, Theme::FontWeight::medium};
constexpr Theme::TextStyle choiceBadgeStyle{Theme::Typography::caption.size, Theme::FontWeight::semibold};
// The key, not the wording: it is translated at each use, so the spoken name, the measured width
// and the painted badge share one text.
constexpr std::string_view detectedText = "É este";
// The layers that are not lit while the waves pulse.
constexpr double unlitWaveOpacity = 0.3;

// A horizontal hairline starting at the rows' inset.
QWidget* insetHairline(QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(static_cast<int>(rowInsetX), 0, 0, 0);
    row->addWidget(new Hairline(Qt::Horizontal, holder));
    return holder;
}

QWidget* emptyState(QWidget* parent) {
    auto* empty = new QWidget(parent);
    auto* column = new QVBoxLayout(empty);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(4);
    column->addWidget(new SymbolMark("keyboard.badge.ellipsis", Theme::Typography::largeTitle.size,
                                     &Palette::textSecondary, empty),
                      0, Qt::AlignHCenter);
    QLabel* title = themedLabel(qTranslated("Nenhum teclado encontrado"), Theme::Typography::headline,
                                &Palette::textPrimary, empty);
    column->addWidget(title, 0, Qt::AlignHCenter);
    QLabel* message = themedLabel(qTranslated("Conecte o R38 pelo cabo ou pelo receptor 2.4G."),
                                  Theme::Typography::body, &Palette::textSecondary, empty);
    message->setAlignment(Qt::AlignHCenter);
    message->setWordWrap(true);
    // Added without an alignment so that the label gets the column's full width to wrap in; its
    // own alignment centres the lines.
    column->addWidget(message);
    return empty;
}

} // namespace

DeviceChoiceRow::DeviceChoiceRow(DeviceSummary device, bool isSelected, bool isDetected, QWidget* parent)
    : ControlButton(parent)
    , device_(std::move(device))
    , isSelected_(isSelected)
    , isDetected_(isDetected)
    , detected_(this, Theme::Motion::smooth, [this] { update(); })
    , selected_(this, Theme::Motion::quick, [this] { update(); }) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A new row starts with its marks fully there or fully absent; only later changes through
    // setMarks animate.
    detected_.jumpTo(isDetected_ ? 1 : 0);
    selected_.jumpTo(isSelected_ ? 1 : 0);
    describe();
}

void DeviceChoiceRow::setMarks(bool isSelected, bool isDetected) {
    // Unchanged marks return early, which leaves a running animation and the accessible name alone
    // when the host passes the same state again.
    if (isSelected == isSelected_ && isDetected == isDetected_) {
        return;
    }
    isSelected_ = isSelected;
    isDetected_ = isDetected;
    detected_.setTarget(isDetected_ ? 1 : 0);
    selected_.setTarget(isSelected_ ? 1 : 0);
    // Reads the two flags, so it has to come after they are stored.
    describe();
    update();
}

void DeviceChoiceRow::describe() {
    // One element that reads the name, the detail and the mark; checked when it is the choice.
    QString spoken = qText(device_.name) + QStringLiteral(", ") + qText(DeviceListing::detail(device_));
    if (isDetected_) {
        spoken += QStringLiteral(", ") + qTranslated(detectedText);
    }
    setAccessibleName(spoken);
    // Has to come before setChecked, which QAbstractButton ignores while the button isn't
    // checkable.
    setCheckable(true);
    setChecked(isSelected_);
    setToolTip(plainToolTip(qText(device_.name)));
}

// The height for one line of name and one of detail: lines of 17 and 14 give 12 × 2 + 17 + 2 + 14
// = 57. Wrapped texts are handled in resizeEvent, since the hint doesn't know the row's width.
QSize DeviceChoiceRow::sizeHint() const {
    const QFontMetricsF name(fontOf(nameStyle, this));
    const QFontMetricsF detail(fontOf(Theme::Typography::caption, this));
    const double height = rowInsetY * 2 + name.height() + lineSpacing + detail.height();
    return {320, static_cast<int>(std::ceil(height))};
}

// Follows the flag rather than the animation, so the texts give up the room at once when the
// device is detected and not gradually as the badge grows.
double DeviceChoiceRow::badgeRoom() const {
    if (!isDetected_) {
        return 0;
    }
    const QFontMetricsF metrics(fontOf(choiceBadgeStyle, this));
    // The badge's width as paintDetectedBadge computes it, plus a gap of 8. With a symbol of 12
    // and a label of 40 that is 10 + 12 + 4 + 40 + 10 = 76, and 84 with the gap. The two sums must
    // change together.
    return 10 + choiceBadgeStyle.size + 4 + metrics.horizontalAdvance(qTranslated(detectedText)) + 10 + 8;
}

DeviceChoiceRow::TextPlaces DeviceChoiceRow::textPlaces(double rowWidth) const {
    // Skips the inset, the tick and the kind symbol with their gaps, in the same steps as
    // paintEvent. A title size of 20 gives 16 + 20 + 12 + 30 + 12 = 90.
    const double x = rowInsetX + Theme::Typography::title.size + rowSpacing + kindWidth + rowSpacing;
    // In a row 320 wide with that start of 90, the texts get 320 - 90 - 16 = 214, or 130 when a
    // badge takes 84. The lower bound of 1 keeps the width positive in a row too narrow for its
    // fixed parts.
    const double width = std::max(1.0, rowWidth - x - rowInsetX - badgeRoom());
    const auto wrapped = [width](const QFont& font, const QString& text) {
        // The box is tall enough not to limit the text, so the height returned is that of all the
        // wrapped lines.
        return QFontMetricsF(font).boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).height();
    };
    const QRectF name(x, rowInsetY, width, wrapped(fontOf(nameStyle, this), qText(device_.name)));
    const QRectF detail(
        x, name.bottom() + lineSpacing, width,
        wrapped(fontOf(Theme::Typography::caption, this), qText(DeviceListing::detail(device_))));
    return {name, detail};
}

void DeviceChoiceRow::resizeEvent(QResizeEvent* event) {
    ControlButton::resizeEvent(event);
    // The vertical policy is fixed at the one-line hint, so extra lines can only get their room
    // through the minimum height. The hint remains the lower limit when nothing wraps.
    const int needed = std::max(sizeHint().height(),
                                static_cast<int>(std::ceil(textPlaces(width()).detail.bottom() + rowInsetY)));
    // Setting a minimum height can bring another resize event; comparing first ends the exchange
    // once the height has settled.
    if (needed != minimumHeight()) {
        setMinimumHeight(needed);
    }
}

void DeviceChoiceRow::paintDetectedBadge(QPainter& painter) {
    const double presence = detected_.value();
    if (presence <= 0) {
        return;
    }
    const QFont font = fontOf(choiceBadgeStyle, this);
    const QString label = qTranslated(detectedText);
    const double textWidth = QFontMetricsF(font).horizontalAdvance(label);
    const double symbolWidth = choiceBadgeStyle.size;
    const double badgeWidth = 10 + symbolWidth + 4 + textWidth + 10;
    const double badgeHeight = QFontMetricsF(font).height() + 8;
    // Placed from the trailing edge: in a row 320 wide, a badge of 76 spans 228 to 304. The texts
    // then end at 320 - 16 - 84 = 220, which leaves the gap of 8.
    const QRectF badge(width() - rowInsetX - badgeWidth, (height() - badgeHeight) / 2, badgeWidth,
                       badgeHeight);
    // The scaling and opacity set here must not reach the name and detail, which are painted with
    // the same painter afterwards.
    painter.save();
    // It grows from its centre as it fades in.
    painter.translate(badge.center());
    painter.scale(presence, presence);
    painter.translate(-badge.center());
    // Only the opacity is capped: a presence of 1.05 draws the badge 5% larger but simply opaque.
    painter.setOpacity(std::min(presence, 1.0));
    painter.fillPath(pillPath(badge), colorOf(Palette::positive()));
    const QColor ink = colorOf(Palette::ink());
    drawSymbol(painter, QRectF(badge.left() + 10, badge.top(), symbolWidth, badge.height()),
               "hand.point.left.fill", symbolWidth, ink);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRectF(badge.left() + 10 + symbolWidth + 4, badge.top(), textWidth + 1, badge.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, label);
    painter.restore();
}

void DeviceChoiceRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The first and last rows' tints follow the list's rounded corners.
    QPainterPath background;
    background.addRect(rect());
    for (QWidget* ancestor = parentWidget(); ancestor != nullptr; ancestor = ancestor->parentWidget()) {
        if (qobject_cast<DeviceChoiceList*>(ancestor) != nullptr) {
            // Expresses the whole list's rectangle in this row's coordinates, so a row 60 below
            // the list's top sees it start at -60. Intersecting with the row cuts only the corners
            // the row really touches. A row outside a list keeps its plain rectangle.
            background = roundedPath(QRectF(mapFrom(ancestor, QPoint(0, 0)), ancestor->size()), listRadius)
                             .intersected(background);
            break;
        }
    }
    // The detected tint takes precedence over the hover fill, and stays until the badge has faded
    // out completely. At a presence of 0.5 its opacity is 0.06.
    if (detected_.value() > 0) {
        painter.fillPath(background, colorOf(Palette::positive(), 0.12 * std::min(detected_.value(), 1.0)));
    } else if (controlState().isHovered) {
        painter.fillPath(background, colorOf(Palette::fill()));
    }
    const double symbol = Theme::Typography::title.size;
    double x = rowInsetX;
    // The tick takes the empty circle's place.
    const double ticked = std::clamp(selected_.value(), 0.0, 1.0);
    const QRectF mark(x, 0, symbol, height());
    if (ticked < 1) {
        painter.setOpacity(1 - ticked);
        drawSymbol(painter, mark, "circle", symbol, colorOf(Palette::textTertiary()));
    }
    if (ticked > 0) {
        painter.setOpacity(ticked);
        drawSymbol(painter, mark, "checkmark.circle.fill", symbol, colorOf(Palette::accentBright()));
    }
    // The painter keeps its opacity between calls, so without this the symbol and texts below
    // would fade along with the tick.
    painter.setOpacity(1);
    x += symbol + rowSpacing;
    drawSymbol(painter, QRectF(x, 0, kindWidth, height()),
               device_.isLikelyKeyboard ? "keyboard" : "cable.connector", symbol,
               colorOf(Palette::textSecondary()));

    paintDetectedBadge(painter);
    const TextPlaces places = textPlaces(width());
    painter.setFont(fontOf(nameStyle, this));
    painter.setPen(colorOf(Palette::textPrimary()));
    painter.drawText(places.name, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, qText(device_.name));
    painter.setFont(fontOf(Theme::Typography::caption, this));
    painter.setPen(colorOf(Palette::textSecondary()));
    painter.drawText(places.detail, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     qText(DeviceListing::detail(device_)));
}

// The callback must hold a function, as a click calls it unchecked and calling an empty
// std::function throws.
DeviceChoiceList::DeviceChoiceList(std::function<void(const DeviceSummary&)> onChoose, QWidget* parent)
    : Card(0, parent, listRadius)
    , onChoose_(std::move(onChoose)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Builds the empty state straight away. It adds to the layout, so the column has to exist by
    // now.
    setDevices({}, std::nullopt, std::nullopt);
}

// Matches the new devices against the current rows, deletes the rows left over, then lays out the
// result in the given order. Rows are detached, matched and laid out again on each call, even when
// the devices are the same.
void DeviceChoiceList::setDevices(const std::vector<DeviceSummary>& devices,
                                  const std::optional<std::string>& selectedID,
                                  const std::optional<std::string>& detectedID) {
    std::map<RowKey, DeviceChoiceRow*> kept;
    for (auto& [key, row] : rows_) {
        kept.emplace(key, row);
        // A QObject deletes its children, so the rows are taken out before the container that
        // holds them is replaced.
        row->setParent(nullptr);
    }
    rows_.clear();
    std::map<std::string, int> occurrences;
    for (const DeviceSummary& device : devices) {
        const std::string id = device.id();
        // Counts the earlier devices with the same identifier: A, A, B get the keys (A, 0), (A, 1)
        // and (B, 0). If the next call lists only A and B, the row (A, 1) finds no match and is
        // deleted.
        RowKey key{id, occurrences[id]++};
        // An absent identifier matches no device. The place isn't compared, so devices sharing an
        // identifier are marked alike.
        const bool isSelected = id == selectedID;
        const bool isDetected = id == detectedID;
        DeviceChoiceRow* row = nullptr;
        // The key alone isn't enough: a device whose summary has changed gets a new row, because a
        // row's device is set once, in its constructor.
        if (auto found = kept.find(key); found != kept.end() && found->second->device() == device) {
            row = found->second;
            kept.erase(found);
            row->setMarks(isSelected, isDetected);
        } else {
            row = new DeviceChoiceRow(device, isSelected, isDetected);
            // Connected only when the row is created. A reused row still has its connection, and a
            // second one would report each click twice.
            connect(row, &QAbstractButton::clicked, this, [this, row] { onChoose_(row->device()); });
        }
        rows_.emplace_back(std::move(key), row);
    }
    // What is left here was neither reused nor put in the new list.
    for (auto& [key, row] : kept) {
        delete row;
    }

    delete scroller_;
    scroller_ = nullptr;
    delete body_;
    body_ = new QWidget;
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (rows_.empty()) {
        column->addWidget(emptyState(body_));
    }
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        if (index > 0) {
            column->addWidget(insetHairline(body_));
        }
        column->addWidget(rows_[index].second);
    }
    // Three rows are placed directly in the card at their full height; a fourth switches to a
    // scroll area of fixed height.
    if (rows_.size() >= scrollingCount) {
        scroller_ = new QScrollArea(this);
        scroller_->setFrameShape(QFrame::NoFrame);
        scroller_->setWidgetResizable(true);
        scroller_->setFixedHeight(scrollingHeight);
        scroller_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller_->viewport()->setAutoFillBackground(false);
        body_->setAutoFillBackground(false);
        scroller_->setWidget(body_);
        layout()->addWidget(scroller_);
    } else {
        body_->setParent(this);
        layout()->addWidget(body_);
    }
    // A child given to a parent that is already visible starts out hidden, so it is shown
    // explicitly.
    body_->show();
}

// The list keeps ownership, and a later setDevices may delete the rows these pointers refer to.
std::vector<DeviceChoiceRow*> DeviceChoiceList::rows() const {
    std::vector<DeviceChoiceRow*> shown;
    for (const auto& [key, row] : rows_) {
        shown.push_back(row);
    }
    return shown;
}

bool DeviceChoiceList::scrolls() const {
    return scroller_ != nullptr;
}

bool DeviceChoiceList::showsEmptyState() const {
    return rows_.empty();
}

DetectionWaves::DetectionWaves(double size, QWidget* parent)
    : SteppedIndicator(size, layerCount, stepInterval, parent) {}

std::optional<int> DetectionWaves::litLayer() const {
    // The indicator's frame number is the layer's number, so a full round over the three layers
    // takes 3 × 320 = 960 ms.
    return isPulsing() ? std::optional(frame()) : std::nullopt;
}

void DetectionWaves::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    // Below a side of about 17 the proportional width would fall under 1.5, so the waves keep that
    // as their minimum.
    const double thickness = std::max(1.5, side * 0.09);
    const QColor ink = colorOf(Palette::accentBright());
    const std::optional<int> lit = litLayer();
    const auto layerColour = [&](int layer) {
        QColor colour = ink;
        // Without a lit layer no layer is dimmed, which gives the still picture with all of them
        // at full strength.
        if (lit && *lit != layer) {
            colour.setAlphaF(colour.alphaF() * unlitWaveOpacity);
        }
        return colour;
    };
    painter.translate(QRectF(rect()).center());
    painter.setPen(Qt::NoPen);
    painter.setBrush(layerColour(0));
    const double dot = side * 0.11;
    painter.drawEllipse(QPointF(0, 0), dot, dot);
    painter.setBrush(Qt::NoBrush);
    // Each wave is a pair of arcs, one on either side of the dot.
    for (int layer = 1; layer < layerCount; ++layer) {
        painter.setPen(QPen(layerColour(layer), thickness, Qt::SolidLine, Qt::RoundCap));
        // For a side of 20 the dot's radius is 2.2 and the waves' radii are 5.8 and 9.2, so the
        // waves are evenly spaced.
        const double radius = side * (0.12 + 0.17 * layer);
        const QRectF circle(-radius, -radius, radius * 2, radius * 2);
        // Qt measures arc angles in sixteenths of a degree. Each arc covers 80 degrees: the right
        // one from -40 to 40, the left one from 140 to 220.
        constexpr int span = 80 * 16;
        painter.drawArc(circle, -span / 2, span);
        painter.drawArc(circle, 180 * 16 - span / 2, span);
    }
}

// The permission is tested first, so a detected name is ignored when detecting isn't possible.
// After that only the name's presence counts: none asks for a key press and shows the waves, and
// any given name is reported as the detected device.
QWidget* deviceDetectionHint(bool canDetect, const std::optional<std::string>& detectedName,
                             QWidget* parent) {
    if (!canDetect) {
        return new Callout("exclamationmark.triangle.fill", Palette::warning(),
                           qTranslated("Sem a permissão do receptor não dá para detectar. Escolha na lista."),
                           nullptr, parent);
    }
    if (!detectedName) {
        return new Callout("hand.tap.fill", Palette::accentBright(), qTranslated("Aperte uma tecla no R38"),
                           new DetectionWaves(Theme::Typography::headline.size), parent);
    }
    return new Callout("checkmark.circle.fill", Palette::positive(),
                       qText(L10n::tr("É este: %@", *detectedName)), nullptr, parent);
}

} // namespace kestrune

#include "moc_DeviceChoiceList.cpp"

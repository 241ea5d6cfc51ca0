/*
 * Provides the editors for a key's address and for the text a key types, with the field surface
 * and the line-fitting helpers they use. Both take typed text into a bare field inside a painted
 * surface and hand it to the caller on the apply button or a key. The address editor passes each
 * edit through an entry object that decides validity, message and stored form, and then refreshes
 * its widgets from it. The text editor has no such state: it checks for emptiness and fits its
 * height to the lines.
 */
#include "VeskUI/Actions/Views/TextEditors.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Actions/ActionsStrings.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/MultiLineField.hpp"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kestrune {

namespace {

constexpr int fieldHorizontalPadding = 10;
constexpr int fieldVerticalPadding = 7;
constexpr double fieldRadius = 8;
constexpr int textEditorRowSpacing = 8;
constexpr int addressLineSpacing = 6;
constexpr double applyButtonSize = 30;
constexpr int fewestTextLines = 2;
constexpr int mostTextLines = 5;

MainIconButton* applyButtonFor(QWidget* parent) {
    return new MainIconButton("checkmark", qTranslated("Aplicar"),
                              {.tint = std::nullopt, .isProminent = true}, applyButtonSize, parent);
}

} // namespace

// Strips the field's own background so that the surface painted behind it shows through. The
// colours are copied into the palette once, at the time of the call.
void makeBareField(QWidget* field) {
    field->setAttribute(Qt::WA_TranslucentBackground);
    field->setFont(fontOf(Theme::Typography::body, field));
    QPalette colours = field->palette();
    colours.setColor(QPalette::Base, Qt::transparent);
    colours.setColor(QPalette::Text, colorOf(Palette::textPrimary()));
    colours.setColor(QPalette::PlaceholderText, colorOf(Palette::textTertiary()));
    field->setPalette(colours);
}

// Returned without a parent; the layout it is added to gives it one.
MultiLineField* bareTextEditor(const QString& text) {
    auto* field = new MultiLineField(text);
    field->setFrameShape(QFrame::NoFrame);
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With no margin the height is purely a number of lines, which fitTextLines and shownTextLines
    // both count on.
    field->document()->setDocumentMargin(0);
    makeBareField(field);
    field->viewport()->setAutoFillBackground(false);
    return field;
}

// Undoes the rounding up in fitTextLines: 3 lines of 17.4 make 52.2, set as 53, and 53 / 17.4 is
// 3.05, which rounds back to 3.
int shownTextLines(const QPlainTextEdit* field) {
    const double lineHeight = QFontMetricsF(field->font()).lineSpacing();
    return static_cast<int>(std::lround(field->height() / lineHeight));
}

// With limits of 2 and 5, one line still gets the height of 2, four get 4, and seven get 5 with a
// scroll bar when needed.
void fitTextLines(QPlainTextEdit* field, int fewest, int most) {
    // Wrapped lines count as lines: the layout of each block knows how many it takes.
    int lines = 0;
    for (QTextBlock block = field->document()->begin(); block.isValid(); block = block.next()) {
        // A block that has not been laid out yet reports no lines, and counts as one.
        lines += std::max(1, block.layout()->lineCount());
    }
    const double lineHeight = QFontMetricsF(field->font()).lineSpacing();
    const int shown = std::clamp(lines, fewest, most);
    field->setFixedHeight(static_cast<int>(std::ceil(shown * lineHeight)));
    // The text's own layout rounds lines up a little: a bar would show for what fits.
    field->setVerticalScrollBarPolicy(lines > most ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

EditorField::EditorField(QWidget* content, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(fieldHorizontalPadding, fieldVerticalPadding, fieldHorizontalPadding,
                               fieldVerticalPadding);
    layout->addWidget(content);
    // The surface reads its colours while painting, so a repaint is enough to follow the theme.
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void EditorField::setInvalid(bool isInvalid) {
    if (isInvalid_ != isInvalid) {
        isInvalid_ = isInvalid;
        update();
    }
}

void EditorField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintSurface(painter, rect(), isInvalid_);
}

// Works from its arguments alone, so the bounds and the invalid state have to be passed in. The
// line is stroked inside the shape, so it is not cut off at the widget's edge.
void EditorField::paintSurface(QPainter& painter, const QRect& bounds, bool isInvalid) {
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = roundedPath(QRectF(bounds), fieldRadius);
    painter.fillPath(shape, colorOf(Palette::abyss(), 0.5));
    strokeInside(painter, shape, colorOf(isInvalid ? Palette::danger() : Palette::stroke()), 1);
}

// field_ is built from entry_ and surface_ from field_. Members are initialised in the order the
// class declares them, whatever the order written here, so the declarations have to keep that
// order.
URLActionEditor::URLActionEditor(std::function<void(const std::string&)> onApply, bool requiresSelection,
                                 std::string text, QWidget* parent)
    : QWidget(parent)
    , onApply_(std::move(onApply))
    , entry_{.requiresSelection = requiresSelection, .text = std::move(text)}
    , field_(new QLineEdit(qText(entry_.text)))
    , surface_(new EditorField(field_, this))
    , applyButton_(applyButtonFor(this))
    , message_(themedLabel({}, Theme::Typography::caption, Palette::textSecondary, this)) {
    field_->setFrame(false);
    field_->setPlaceholderText(qTranslated(ActionsStrings::sampleAddress));
    makeBareField(field_);
    message_->setWordWrap(true);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(addressLineSpacing);
    auto* input = new QHBoxLayout;
    input->setSpacing(textEditorRowSpacing);
    input->addWidget(surface_, 1, Qt::AlignVCenter);
    input->addWidget(applyButton_, 0, Qt::AlignVCenter);
    column->addLayout(input);
    column->addWidget(message_);

    // entry_ follows the field on each change, and the widgets are then refreshed from entry_,
    // never from the field directly.
    connect(field_, &QLineEdit::textChanged, this, [this](const QString& typed) {
        entry_.edit(typed.toStdString());
        refresh();
    });
    connect(field_, &QLineEdit::returnPressed, this, &URLActionEditor::apply);
    connect(applyButton_, &QAbstractButton::clicked, this, &URLActionEditor::apply);
    refresh();
}

// The return key gets here even while the button is disabled, so the result of entry_.apply()
// decides: without an address, nothing is handed on and the refresh shows the entry's state.
void URLActionEditor::apply() {
    const auto address = entry_.apply();
    if (address) {
        // Showing the stored form is no edit of the user's.
        const QSignalBlocker quiet(field_);
        field_->setText(qText(*address));
    }
    // Needed by hand, as the blocked signal did not refresh. The caller is told last, when the
    // editor already shows the stored form.
    refresh();
    if (address) {
        onApply_(*address);
    }
}

void URLActionEditor::refresh() {
    const bool isInvalid = entry_.isInvalid();
    surface_->setInvalid(isInvalid);
    applyButton_->setEnabled(entry_.canApply());
    const auto message = entry_.message();
    // A hidden label takes no room in the column, so the editor is lower while there is no
    // message.
    message_->setVisible(message.has_value());
    message_->setText(qText(message.value_or("")));
    setLabelTone(message_, isInvalid ? Palette::danger : Palette::textSecondary);
}

TextActionEditor::TextActionEditor(std::function<void(const std::string&)> onApply, const std::string& text,
                                   QWidget* parent)
    : QWidget(parent)
    , field_(bareTextEditor(qText(text)))
    , applyButton_(applyButtonFor(this)) {
    field_->setPlaceholderText(qTranslated("Texto que a tecla vai digitar"));
    field_->setAccessibleName(qTranslated("Texto que a tecla vai digitar"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(textEditorRowSpacing);
    // Aligned at the bottom like the button, so the button stays level with the last line as the
    // field grows upwards.
    row->addWidget(new EditorField(field_, this), 1, Qt::AlignBottom);
    row->addWidget(applyButton_, 0, Qt::AlignBottom);

    // The button is off just for an empty document: a text of spaces or line breaks alone can be
    // applied.
    const auto refresh = [this] {
        applyButton_->setEnabled(!field_->document()->isEmpty());
        fitLines();
    };
    connect(field_, &QPlainTextEdit::textChanged, this, refresh);
    // Wrapping changes with the width as much as with the text.
    connect(field_->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &TextActionEditor::fitLines);
    // Reads the field at the time of the press. The callback is copied into both connections
    // below, so each owns its own onApply.
    const auto apply = [this, onApply = std::move(onApply)] { onApply(field_->toPlainText().toStdString()); };
    connect(applyButton_, &QAbstractButton::clicked, this, apply);
    // This signal does not come from the button, so the button's state is tested here to keep an
    // empty text from being applied.
    connect(field_, &MultiLineField::committed, this, [this, apply] {
        if (applyButton_->isEnabled()) {
            apply();
        }
    });
    // The first text was set before the signals were connected, so the button and the height are
    // brought into line once by hand.
    refresh();
}

QPlainTextEdit* TextActionEditor::field() const {
    return field_;
}

int TextActionEditor::shownLines() const {
    return shownTextLines(field_);
}

// Runs on edits and on layout changes alike, so a narrower editor that wraps its text onto more
// lines also grows, up to the limit.
void TextActionEditor::fitLines() {
    fitTextLines(field_, fewestTextLines, mostTextLines);
}

} // namespace kestrune

#include "moc_TextEditors.cpp"

/*
 * Builds a line edit with a painted magnifier before it and a clear button after it. The editor
 * holds the text: its textChanged shows or hides the button and is passed on as the field's own
 * signal, so a click on the button goes through the editor and comes back as an ordinary change.
 */
#include "VeskUI/Design/Views/SearchField.hpp"

#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <string>

namespace kestrune {

namespace {

class SymbolButton final : public ControlButton {
public:
    SymbolButton(std::string symbolName, QString label, Tone (*tone)(), double symbolSize, QWidget* parent)
        : ControlButton(parent)
        , symbolName_(std::move(symbolName))
        , tone_(tone)
        , symbolSize_(symbolSize) {
        setToolTip(plainToolTip(label));
        setAccessibleName(label);
        setFocusPolicy(Qt::TabFocus);
    }
    QSize sizeHint() const override { return {20, 20}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The tone is a function asked at each paint, so the symbol follows the current palette.
        drawSymbol(painter, rect(), symbolName_, symbolSize_, colorOf(tone_()));
    }

private:
    std::string symbolName_;
    Tone (*tone_)();
    double symbolSize_;
};

} // namespace

SearchField::SearchField(QString prompt, std::function<void()> onSubmit, QWidget* parent)
    : FieldSurface(parent)
    , editor_(new QLineEdit(this)) {
    auto* layout = new QHBoxLayout(this);
    // The magnifier is painted, not laid out, so the left margin makes room for it: 10 before, 13
    // for the symbol and 8 after. paintEvent has to use the same 10 and 13.
    layout->setContentsMargins(10 + 13 + 8, 0, 10, 0);
    layout->setSpacing(8);
    editor_->setPlaceholderText(prompt);
    // A screen reader names the field by what it searches, typed into or not.
    editor_->setAccessibleName(prompt);
    styleFieldEditor(editor_, Theme::Typography::body);
    layout->addWidget(editor_, 1);
    clear_ =
        new SymbolButton("xmark.circle.fill", qTranslated("Limpar busca"), &Palette::textTertiary, 15, this);
    clear_->setVisible(false);
    layout->addWidget(clear_);
    connect(static_cast<QAbstractButton*>(clear_), &QAbstractButton::clicked, editor_, &QLineEdit::clear);
    connect(editor_, &QLineEdit::textChanged, this, [this](const QString& text) {
        clear_->setVisible(!text.isEmpty());
        emit textChanged(text);
    });
    connect(editor_, &QLineEdit::returnPressed, this, [onSubmit] {
        // An empty onSubmit is allowed; calling it would throw.
        if (onSubmit) {
            onSubmit();
        }
    });
}

void SearchField::paintEvent(QPaintEvent* event) {
    // The surface is painted first so that the magnifier lies on top.
    FieldSurface::paintEvent(event);
    QPainter painter(this);
    drawSymbol(painter, QRectF(10, 0, 13, height()), "magnifyingglass", 13,
               colorOf(Palette::textSecondary()));
}

} // namespace kestrune

#include "moc_SearchField.cpp"

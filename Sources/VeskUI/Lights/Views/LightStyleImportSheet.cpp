/*
 * Previews a style document and asks whether to add it. The constructor takes the name, the author
 * and the colours into labels and a thumbnail, and the sheet keeps no reference to the document
 * afterwards. Buttons and keys only end the dialog with a result; the handler of finished alone
 * turns that result into one of the two callbacks, so each way out goes through the same place.
 */
#include "VeskUI/Lights/Views/LightStyleImportSheet.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/AppTheme.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/PillButton.hpp"
#include "VeskUI/Lights/Views/LightThemesGrid.hpp"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr int importSheetPadding = 24, importSheetSpacing = 16, importBoardPadding = 8;
constexpr double importBoardRadius = 8;

// The board on the quiet fill of a rounded frame.
class ImportBoardFrame final : public QWidget {
public:
    explicit ImportBoardFrame(QWidget* parent)
        : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The fill is looked up at each paint, so a repaint is enough to pick up another theme's
        // colour.
        painter.fillPath(roundedPath(QRectF(rect()), importBoardRadius), colorOf(Palette::fill()));
    }
};

} // namespace

LightStyleImportSheet::LightStyleImportSheet(const LightThemeDocument& document, std::function<void()> onAdd,
                                             std::function<void()> onCancel, QWidget* parent)
    : WindowSheet(parent, qTranslated("Importar estilo")) {
    // Only the width is fixed; the height is left to the layout.
    setFixedWidth(sheetWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(importSheetPadding, importSheetPadding, importSheetPadding,
                               importSheetPadding);
    column->setSpacing(importSheetSpacing);

    auto* heading = new QVBoxLayout;
    heading->setSpacing(4);
    heading->addWidget(themedLabel(qTranslated("Importar estilo"), Theme::Typography::caption,
                                   Palette::textSecondary, this));
    // The name and the author come from someone else's file.
    name_ = oneLineLabel(qText(document.name), Theme::Typography::title, Palette::textPrimary, this);
    heading->addWidget(name_);
    // Without an author no label is made and author_ stays null, so users of authorLabel() have to
    // check it.
    if (document.author) {
        author_ = oneLineLabel(qText(L10n::tr("de %@", *document.author)), Theme::Typography::caption,
                               Palette::textSecondary, this);
        heading->addWidget(author_);
    }
    column->addLayout(heading);

    auto* frame = new ImportBoardFrame(this);
    auto* framing = new QVBoxLayout(frame);
    framing->setContentsMargins(importBoardPadding, importBoardPadding, importBoardPadding,
                                importBoardPadding);
    board_ = new LightBoardThumbnail(document.colors, frame);
    // The picture has no text of its own, so the style's name stands for it with screen readers.
    board_->setAccessibleName(qText(document.name));
    // Inside the sheet's and the frame's padding the board is 440 - 48 - 16 = 376 wide. Its
    // picture keeps a 3:1 shape, so at this least height the keys are drawn 180 by 60, centred.
    board_->setMinimumHeight(60);
    board_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    framing->addWidget(board_);
    column->addWidget(frame, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch();
    cancel_ = new PillButton(qTranslated("Cancelar"), false, this);
    add_ = new PillButton(qTranslated("Adicionar"), true, this);
    buttons->addWidget(cancel_);
    buttons->addWidget(add_);
    column->addLayout(buttons);

    connect(cancel_, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(add_, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(this, &QDialog::finished, this,
            [onAdd = std::move(onAdd), onCancel = std::move(onCancel)](int result) {
                // Any result other than Accepted counts as cancelling, which covers Escape and
                // closing the window as well as the button.
                const auto& answer = result == QDialog::Accepted ? onAdd : onCancel;
                // Either callback may be empty; the sheet then just closes.
                if (answer) {
                    answer();
                }
            });
    applyAppTheme(this);
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

// Enter on the keypad arrives with KeypadModifier set, so that bit is masked out before checking
// that no modifier is held. Ctrl+Return therefore does not accept here.
void LightStyleImportSheet::keyPressEvent(QKeyEvent* event) {
    // The sheet's buttons are the kit's, which Qt does not press for Return.
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        accept();
        return;
    }
    // The remaining keys keep their usual meaning in a dialog, above all Escape, which rejects.
    QDialog::keyPressEvent(event);
}

void LightStyleImportSheet::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), colorOf(Palette::surfaceHigh()));
}

} // namespace kestrune

#include "moc_LightStyleImportSheet.cpp"

/*
 * Swaps a button that shows the device's name for a line edit that renames it, with editor_
 * deciding which of the two is visible. A click starts a new editor from the displayed name,
 * typing replaces it, and confirm() or abandon() ends it. After each of these steps but typing,
 * showState() brings the widgets in line. It also runs when the observed configuration changes, so
 * a name changed elsewhere appears here too.
 */
#include "VeskUI/Device/Views/DeviceNameField.hpp"

#include "VeskRules/Configuration/ConfigurationRoutines.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/FieldSurface.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Device/DeviceStore.hpp"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <cmath>

namespace kestrune {

namespace {

constexpr double nameToPencil = 6;
constexpr Theme::TextStyle pencilStyle{Theme::Typography::caption.size, Theme::FontWeight::medium};
constexpr std::string_view renameHint = "Renomear o teclado";
constexpr std::string_view namePlaceholder = "Nome do teclado";

} // namespace

// The name as written, with a pencil that shows while the pointer is over it.
class DeviceNameField::NameButton final : public ControlButton {
public:
    explicit NameButton(QWidget* parent)
        : ControlButton(parent) {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setCursor(Qt::PointingHandCursor);
        setToolTip(plainToolTip(qTranslated(renameHint)));
        setAccessibleDescription(qTranslated(renameHint));
    }

    void setName(const QString& name) {
        setText(name);
        setAccessibleName(name);
        // The size hint depends on the text and the size policy is fixed, so the layout must be
        // asked to measure again.
        updateGeometry();
        update();
    }

    QSize sizeHint() const override {
        const QFontMetricsF metrics(nameFont());
        // The pencil's room is counted even while it is hidden, so hovering moves nothing.
        // Rounding up keeps the last fraction of a pixel: a sum of 98.2 gives 99.
        const double width = metrics.horizontalAdvance(text()) + nameToPencil + pencilStyle.size;
        return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(metrics.height()))};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(nameFont());
        painter.setPen(colorOf(Palette::textPrimary()));
        const QRectF name(0, 0, width() - nameToPencil - pencilStyle.size, height());
        painter.drawText(name, Qt::AlignLeft | Qt::AlignVCenter, text());
        if (controlState().isHovered) {
            // QRectF::right() is x plus width, so the pencil starts at the widget's width less its
            // own size and ends at the right edge.
            drawSymbol(painter, QRectF(name.right() + nameToPencil, 0, pencilStyle.size, height()), "pencil",
                       pencilStyle.size, colorOf(Palette::textSecondary()));
        }
    }

private:
    QFont nameFont() const { return fontOf(Theme::Typography::headline, this); }
};

DeviceNameField::DeviceNameField(DeviceStore& device, DeviceNameEditor editor, QWidget* parent)
    : QWidget(parent)
    , device_(device)
    , editor_(std::move(editor))
    , button_(new NameButton(this))
    , surface_(new FieldSurface(this))
    , field_(new QLineEdit(surface_)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(button_);
    row->addWidget(surface_);

    surface_->setLit(true);
    surface_->setFixedWidth(static_cast<int>(fieldWidth));
    auto* inside = new QHBoxLayout(surface_);
    inside->setContentsMargins(8, 3, 8, 3);
    inside->addWidget(field_);
    styleFieldEditor(field_, Theme::Typography::headline);
    field_->setPlaceholderText(qTranslated(namePlaceholder));
    field_->setAccessibleName(qTranslated(namePlaceholder));
    field_->installEventFilter(this);

    connect(button_, &QAbstractButton::clicked, this, &DeviceNameField::startEditing);
    connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) {
        editor_ = editor_.editing(text.toStdString());
        // The editor may keep something other than what was typed, and the field then shows what
        // was kept. setText() does not emit textEdited, so this does not call itself.
        if (const QString kept = qText(editor_.draft().value_or("")); editor_.isEditing() && kept != text) {
            field_->setText(kept);
        }
    });
    connect(field_, &QLineEdit::returnPressed, this, &DeviceNameField::confirm);
    // The observer captures this, so its subscription is held as a member and does not outlast the
    // field.
    nameChanges_ = device_.configuration().observe([this](const Configuration&) { showState(); });
    showState();
}

// The child widgets are deleted by QWidget's destructor, when this class's members are already
// gone, so the line edit must have no way to call back by then.
DeviceNameField::~DeviceNameField() {
    // The field loses the focus as it goes, which must not confirm.
    field_->removeEventFilter(this);
    field_->disconnect(this);
}

QAbstractButton* DeviceNameField::nameButton() const {
    return button_;
}

bool DeviceNameField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_) {
        const bool isEscape =
            (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
        // Escape cancels the name before the window's own Escape (a panel's close) hears of it.
        if (isEscape && event->type() == QEvent::ShortcutOverride) {
            // Accepting the override makes Qt deliver Escape as an ordinary key press instead of
            // running a shortcut. That press comes through this filter again and abandons the
            // draft below.
            event->accept();
            return true;
        }
        if (isEscape) {
            abandon();
            return true;
        }
        // The event is not consumed: the line edit still has to handle losing the focus itself.
        if (event->type() == QEvent::FocusOut) {
            confirm();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DeviceNameField::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // An editor handed to the constructor may already be editing. startEditing() has not run in
    // that case, so the focus is given here.
    if (editor_.isEditing()) {
        field_->setFocus(Qt::OtherFocusReason);
    }
}

void DeviceNameField::startEditing() {
    editor_ = DeviceNameEditor(deviceDisplayName(device_.configuration().value()));
    // Comes before the focus, so that the field is visible when it is asked to take it.
    showState();
    field_->setFocus(Qt::MouseFocusReason);
}

void DeviceNameField::confirm() {
    // Editing ends before the store hears of it, so the focus leaving the hidden field later
    // confirms nothing.
    auto [editor, edit] =
        editor_.confirming(device_.configuration().value().deviceNickname, defaultDeviceName);
    editor_ = std::move(editor);
    showState();
    switch (edit.kind) {
    case DeviceNameEdit::Kind::rename:
        device_.setDeviceNickname(edit.name);
        break;
    case DeviceNameEdit::Kind::clear:
        // Clearing stores the absence of a nickname, not an empty text.
        device_.setDeviceNickname(std::nullopt);
        break;
    case DeviceNameEdit::Kind::unchanged:
        break;
    }
}

void DeviceNameField::abandon() {
    // The draft is dropped before the field is hidden, because hiding takes the focus away and
    // that runs confirm().
    editor_ = DeviceNameEditor();
    showState();
}

void DeviceNameField::showState() {
    const bool editing = editor_.isEditing();
    button_->setName(qText(deviceDisplayName(device_.configuration().value())));
    // Written only when different: setText() moves the cursor to the end and drops the undo
    // history, which would disturb typing if the configuration changed meanwhile.
    if (editing && field_->text() != qText(*editor_.draft())) {
        field_->setText(qText(*editor_.draft()));
    }
    button_->setVisible(!editing);
    surface_->setVisible(editing);
}

} // namespace kestrune

#include "moc_DeviceNameField.cpp"

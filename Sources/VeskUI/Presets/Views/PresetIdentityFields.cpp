/*
 * Builds a form around its own copy of a preset draft. Each text or category change is written
 * into that copy, then the over-long marks are refreshed, and then the whole draft goes to the
 * owner's callback. A draft set from outside refreshes the same marks, but with the text fields'
 * signals blocked, so filling them in reports no edit. The author field and its surface stay null
 * when not asked for, so code that touches them tests for null first.
 */
#include "VeskUI/Presets/Views/PresetIdentityFields.hpp"

#include "Platform/Values/EnumTable.hpp"
#include "VeskUI/Design/Views/ChoiceItem.hpp"
#include "VeskUI/Design/Views/FieldSurface.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MenuPicker.hpp"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr int identityFieldHeight = 34;
constexpr int identityFieldPadding = 10;

// Each item is identified by the category's raw value, the same string the picker's callback turns
// back into a category, so the two must stay in step.
std::vector<ChoiceItem> identityCategoryItems() {
    std::vector<ChoiceItem> items;
    for (const PresetCategory category : allCases<PresetCategory>()) {
        items.push_back({std::string(rawValue(category)),
                         {ChoiceItem::Mark::Kind::symbol, std::string(symbolName(category))},
                         title(category)});
    }
    return items;
}

} // namespace

PresetIdentityFields::PresetIdentityFields(PresetDraft draft, bool showsAuthor,
                                           std::function<void(const PresetDraft&)> onEdit, QWidget* parent)
    : QWidget(parent)
    , draft_(std::move(draft))
    , onEdit_(std::move(onEdit)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* first = new QHBoxLayout;
    first->setSpacing(12);
    name_ = makeField(qTranslated("Nome"), nameSurface_);
    first->addWidget(nameSurface_, 1, Qt::AlignVCenter);
    const QString categoryLabel = qTranslated("Categoria");
    category_ = new MenuPicker(
        identityCategoryItems(), std::string(rawValue(draft_.category)), categoryLabel,
        [this](const std::string& value) {
            // A value that names no category leaves the draft's category as it was.
            draft_.category = fromRaw<PresetCategory>(value).value_or(draft_.category);
            category_->setSelection(value);
            edited();
        },
        this);
    category_->setFixedWidth(categoryWidth);
    first->addWidget(category_, 0, Qt::AlignVCenter);
    column->addLayout(first);

    description_ = makeField(qTranslated("Descrição curta"), descriptionSurface_);
    column->addWidget(descriptionSurface_);
    if (showsAuthor) {
        author_ = makeField(qTranslated("Autor (opcional)"), authorSurface_);
        column->addWidget(authorSurface_);
    }
    // Fills the fields, so all of them, the author's included, must exist by now. The parameter is
    // taken by value, so the member is copied before it is moved back into itself.
    setDraft(draft_);

    // Connected after the first texts, which are not edits.
    connect(name_, &QLineEdit::textChanged, this, [this](const QString& text) {
        draft_.name = text.toStdString();
        edited();
    });
    connect(description_, &QLineEdit::textChanged, this, [this](const QString& text) {
        draft_.description = text.toStdString();
        edited();
    });
    // Without the field, the draft's author keeps the value it came with and is still passed on
    // with each edit.
    if (author_ != nullptr) {
        connect(author_, &QLineEdit::textChanged, this, [this](const QString& text) {
            draft_.author = text.toStdString();
            edited();
        });
    }
}

// The surface is handed back through the reference, and the returned editor is its child. The
// placeholder doubles as the accessible name, since it disappears from view once there is text.
QLineEdit* PresetIdentityFields::makeField(const QString& placeholder, FieldSurface*& surface) {
    surface = new FieldSurface(this);
    surface->setFixedHeight(identityFieldHeight);
    auto* row = new QHBoxLayout(surface);
    row->setContentsMargins(identityFieldPadding, 0, identityFieldPadding, 0);
    auto* field = new QLineEdit(surface);
    field->setPlaceholderText(placeholder);
    field->setAccessibleName(placeholder);
    styleFieldEditor(field, Theme::Typography::body);
    row->addWidget(field);
    return field;
}

void PresetIdentityFields::setDraft(PresetDraft draft) {
    draft_ = std::move(draft);
    // Without the blockers each `setText` that changes a text would run the handler above and
    // reach the owner as an edit. They last until the end of the function, past both texts.
    const QSignalBlocker quietName(name_);
    const QSignalBlocker quietDescription(description_);
    name_->setText(qText(draft_.name));
    description_->setText(qText(draft_.description));
    if (author_ != nullptr) {
        const QSignalBlocker quietAuthor(author_);
        author_->setText(qText(draft_.author));
    }
    category_->setSelection(std::string(rawValue(draft_.category)));
    showMarks();
}

// The marks come first, so they already match the draft when the owner's callback runs. An empty
// callback is allowed.
void PresetIdentityFields::edited() {
    showMarks();
    if (onEdit_) {
        onEdit_(draft_);
    }
}

void PresetIdentityFields::showMarks() {
    nameSurface_->setInvalid(draft_.isNameTooLong());
    descriptionSurface_->setInvalid(draft_.isDescriptionTooLong());
    if (authorSurface_ != nullptr) {
        authorSurface_->setInvalid(draft_.isAuthorTooLong());
    }
}

} // namespace kestrune

#include "moc_PresetIdentityFields.cpp"

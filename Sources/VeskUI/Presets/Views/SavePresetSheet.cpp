#include "VeskUI/Presets/Views/SavePresetSheet.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/AppTheme.hpp"
#include "VeskUI/Design/Views/ChoiceItem.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/MenuPicker.hpp"
#include "VeskUI/Presets/PresetsStore.hpp"
#include "VeskUI/Presets/Views/PresetIdentityFields.hpp"
#include "VeskUI/Presets/Views/PresetRiskViews.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kestrune {

namespace {

std::vector<ChoiceItem> saveSheetProfileItems(const Configuration& configuration) {
    std::vector<ChoiceItem> items;
    for (const Profile& profile : configuration.profiles) {
        // The emoji before the name, where the profile has one.
        const std::string emoji = profile.emoji.value_or("");
        items.push_back({profile.id.text(),
                         {},
                         emoji.empty() ? profile.displayName() : emoji + " " + profile.displayName()});
    }
    return items;
}

} // namespace

SavePresetSheet::SavePresetSheet(PresetsStore& store, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , onClose_(std::move(onClose)) {
    const Profile selected = store_.selectedProfile();
    setFixedWidth(sheetWidth);
    // A sheet is a window of its own: its base colour and Qt's own widgets follow the theme.
    applyAppTheme(this);
    setAutoFillBackground(true);
    const QString title = qTranslated("Salvar perfil como preset");
    setAccessibleName(title);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addWidget(themedLabel(title, Theme::Typography::title, &Palette::textPrimary));

    profile_ = new MenuPicker(
        saveSheetProfileItems(store_.configuration().value()), selected.id.text(), qTranslated("Perfil"),
        [this](const std::string& value) { chooseProfile(value); }, this);
    column->addWidget(profile_, 0, Qt::AlignLeading);

    fields_ = new PresetIdentityFields(
        PresetDraft::forProfile(selected), true,
        [this](const PresetDraft& draft) { save_->setEnabled(draft.isReady()); }, this);
    column->addWidget(fields_);
    column->addWidget(new PresetSymbolLabel(
        "info.circle", qTranslated("Rotinas e pastas não vão no preset: são deste computador."),
        Theme::Typography::caption, &Palette::textTertiary, this));

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addStretch(1);
    cancel_ = new MainIconButton("xmark", qTranslated("Cancelar"), {}, 38, this);
    connect(cancel_, &QAbstractButton::clicked, this, [this] { onClose_(); });
    row->addWidget(cancel_, 0, Qt::AlignVCenter);
    save_ = new MainIconButton("checkmark", qTranslated("Salvar"),
                               {.tint = std::nullopt, .isProminent = true}, 44, this);
    save_->setEnabled(fields_->draft().isReady());
    connect(save_, &QAbstractButton::clicked, this, [this] { save(); });
    row->addWidget(save_, 0, Qt::AlignVCenter);
    column->addLayout(row);
    // As tall as its content at its width: texts wrap, and are never cut.
    setFixedHeight(column->heightForWidth(sheetWidth));
}

void SavePresetSheet::chooseProfile(const std::string& value) {
    const std::optional<Uuid> id = Uuid::fromString(value);
    const Profile* profile = id ? store_.configuration().value().profile(*id) : nullptr;
    if (profile == nullptr) {
        return;
    }
    profile_->setSelection(value);
    // Everything typed for the profile before goes.
    fields_->setDraft(PresetDraft::forProfile(*profile));
    save_->setEnabled(fields_->draft().isReady());
}

Uuid SavePresetSheet::profileID() const {
    const ChoiceItem* chosen = profile_->current();
    return chosen ? Uuid::fromString(chosen->value).value_or(Uuid()) : Uuid();
}

void SavePresetSheet::save() {
    const PresetDraft& draft = fields_->draft();
    if (!draft.isReady()) {
        return;
    }
    if (store_.savePresetFromProfile(profileID(), draft.name, draft.emoji, draft.category, draft.description,
                                     draft.author)) {
        onClose_();
    }
}

} // namespace kestrune

#include "moc_SavePresetSheet.cpp"

/*
 * Builds the key guide's card once, in the constructor, from the store's values at that moment.
 * The active profile's bindings fill a header with the app, the profile and the knob, then a grid
 * of keys, then a note that shows when no key is assigned. The view observes nothing, so a change
 * in the store needs a new view. The accessors give back the texts as they were built.
 */
#include "VeskUI/Floating/KeyGuideView.hpp"

#include "VeskRules/Catalog/ActionCatalog.hpp"
#include "VeskRules/KeyControl.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Resolution/ProfileResolver.hpp"
#include "VeskUI/AppStore.hpp"
#include "VeskUI/Design/Kit.hpp"
#include "VeskUI/Design/Palette.hpp"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace kestrune {
namespace {

// The label belongs to the parent from the start, so callers have only to place it in a layout.
QLabel* text(const QString& content, const Theme::TextStyle& style, const Tone& tone, QWidget* parent) {
    auto* label = new QLabel(parent);
    // Names of apps, profiles and functions come from outside.
    label->setTextFormat(Qt::PlainText);
    label->setText(content);
    label->setFont(fontOf(style, parent));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colorOf(tone));
    label->setPalette(palette);
    return label;
}

struct KnobLines {
    QString title;
    QString detail;
};

// The knob's current mode in the bindings in force, and its place in the cycle when it has one.
KnobLines knobLines(const ResolvedBindings& bindings, const KnobModeState& modeState) {
    const QString knob = qText(L10n::tr("Knob"));
    const std::optional<Uuid> owner = bindings.rotationOwner();
    // The current mode is looked up by rotation and owner together. Without either of them the
    // knob is described as keeping its original function.
    if (!bindings.rotation || !owner) {
        return {qText(L10n::tr("Knob original")), knob};
    }
    const KnobRotation& rotation = bindings.rotation->value;
    const std::optional<KnobMode> mode = modeState.currentMode(rotation, *owner);
    // A rotation with no current mode reads the same as no rotation at all.
    if (!mode) {
        return {qText(L10n::tr("Knob original")), knob};
    }
    const std::span<const KnobMode> modes = rotation.modes();
    QString detail = knob;
    // A place is worth showing only if there is something to cycle through; a single mode gets the
    // plain knob line.
    if (rotation.cycles() && modes.size() >= 2) {
        const auto found = std::ranges::find(modes, mode->id, &KnobMode::id);
        // Counted from 1 for the reader: the second of three modes gives "2 de 3" before
        // translation.
        const auto position = static_cast<int>(found - modes.begin()) + 1;
        detail +=
            QStringLiteral(" · ") + qText(L10n::tr("%@ de %@", position, static_cast<int>(modes.size())));
    }
    return {qText(mode->function.title()), detail};
}

} // namespace

KeyGuideView::KeyGuideView(const AppStore& store, QWidget* parent)
    : FloatingCard(26, parent) {
    const Configuration& configuration = store.configuration.value();
    const std::optional<AppReference>& app = store.frontmostApp.value();
    // With no app in front, the profile is chosen without a bundle identifier.
    const Profile profile = ProfileResolver::activeProfile(configuration, app ? std::optional(app->bundleID)
                                                                              : std::optional<std::string>());
    const ResolvedBindings bindings = ProfileResolver::resolve(configuration, profile.id);
    setAccessibleName(qText(L10n::tr("Guia de teclas")));

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(contentsMargins() + QMargins(24, 24, 24, 24));
    stack->setSpacing(16);

    auto* header = new QHBoxLayout();
    header->setSpacing(12);
    auto* who = new QVBoxLayout();
    who->setSpacing(1);
    appName_ = text(app ? qText(app->name) : qText(L10n::tr("Nenhum app em primeiro plano")),
                    Theme::Typography::headline, Palette::textPrimary(), this);
    profile_ = text(qText(L10n::tr("Perfil %@", profile.displayName())), Theme::Typography::caption,
                    Palette::textSecondary(), this);
    who->addWidget(appName_);
    who->addWidget(profile_);
    header->addLayout(who);
    // The least gap between the names and the knob. The stretch after it takes the remaining width
    // and pushes the knob's lines to the right edge.
    header->addSpacing(24);
    header->addStretch();
    const KnobLines knob = knobLines(bindings, store.modeState.value());
    auto* knobStack = new QVBoxLayout();
    knobStack->setSpacing(1);
    knobTitle_ = text(knob.title, Theme::Typography::body, Palette::textPrimary(), this);
    knobLine_ = text(knob.detail, Theme::Typography::caption, Palette::textSecondary(), this);
    knobStack->addWidget(knobTitle_);
    knobStack->addWidget(knobLine_);
    header->addLayout(knobStack);
    stack->addLayout(header);

    // The F-keys in rows of four, the navigation keys as the last row.
    auto* keys = new QGridLayout();
    keys->setHorizontalSpacing(17);
    keys->setVerticalSpacing(7);
    bool anyAssigned = false;
    // Captures by reference, which holds because it runs only inside this constructor, while the
    // bindings and the grid pointer are in scope. Besides filling the grid it gathers anyAssigned
    // and keyLines_ over all rows.
    const auto addRow = [&](std::span<const KeyControl> row, int line) {
        for (std::size_t column = 0; column < row.size(); ++column) {
            const KeyControl key = row[column];
            const Action& action = bindings.action(key);
            const bool keepsItsOwn = action.kind() == ActionKind::original;
            // A disabled key is not an assigned one, so a profile that only turns keys off still
            // gets the note.
            anyAssigned = anyAssigned || (!keepsItsOwn && action.kind() != ActionKind::disabled);
            auto* cell = new QVBoxLayout();
            cell->setSpacing(2);
            cell->addWidget(
                text(qText(label(key)), Theme::Typography::caption, Palette::textTertiary(), this));
            // A key with its original function shows its name alone, and the second label stays in
            // its cell without text.
            const QString does = keepsItsOwn ? QString() : qText(title(action));
            cell->addWidget(
                text(does, Theme::Typography::body,
                     action.kind() == ActionKind::disabled ? Palette::textTertiary() : Palette::textPrimary(),
                     this));
            keys->addLayout(cell, line, static_cast<int>(column));
            // An original key adds just its name; any other adds name, tab and function, in the
            // order of the grid.
            keyLines_.append(keepsItsOwn ? qText(label(key)) : qText(label(key)) + QLatin1Char('\t') + does);
        }
    };
    const std::span<const KeyControl> functions = functionKeys();
    for (std::size_t start = 0; start < functions.size(); start += 4) {
        addRow(functions.subspan(start, std::min<std::size_t>(4, functions.size() - start)),
               static_cast<int>(start / 4));
    }
    // Rounded up to land on the first free line: 12 keys give 15 / 4 = 3, and 13 would give 4.
    addRow(navigationKeys(), static_cast<int>((functions.size() + 3) / 4));
    stack->addLayout(keys);

    note_ = text(qText(L10n::tr("Nenhuma tecla configurada neste perfil")), Theme::Typography::caption,
                 Palette::textSecondary(), this);
    // Settled only now, because anyAssigned is complete once both the F-keys and the navigation
    // keys have been added.
    note_->setVisible(!anyAssigned);
    stack->addWidget(note_);
}

QString KeyGuideView::appName() const {
    return appName_->text();
}

QString KeyGuideView::profileLine() const {
    return profile_->text();
}

QString KeyGuideView::knobTitle() const {
    return knobTitle_->text();
}

QString KeyGuideView::knobLine() const {
    return knobLine_->text();
}

QStringList KeyGuideView::keyLines() const {
    return keyLines_;
}

bool KeyGuideView::showsNoKeysNote() const {
    // isHidden() answers for the note's own setting. isVisible() would also be false while the
    // card itself has not been shown yet.
    return !note_->isHidden();
}

} // namespace kestrune

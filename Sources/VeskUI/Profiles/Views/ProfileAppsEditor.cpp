/*
 * Builds a header with an add button, a note and a scrolling list, and shows the note or the list
 * by whether there are apps. A remove button changes the store and leaves the rows alone; they
 * change when the owner passes the stored profile to setProfile(), which calls show() to rebuild
 * them if the apps differ. The editor keeps the profile's id and a copy of its apps, not the
 * profile itself. The store is held by reference and has to outlive the editor.
 */
#include "VeskUI/Profiles/Views/ProfileAppsEditor.hpp"

#include "VeskRules/Configuration/Profile.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Actions/Views/KeycapGlyphView.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/InfoButton.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/PanelPieces.hpp"
#include "VeskUI/Profiles/ProfilesStore.hpp"
#include "VeskUI/Services/AppServices.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <ranges>

namespace kestrune {

namespace {

constexpr int appsSpacing = 8;
constexpr int appsRowSpacing = 4;
constexpr double appsIconSize = 22;
constexpr double appsRowRadius = 8;

// One app on the filled rounded row.
class ProfileAppRow final : public QWidget {
public:
    explicit ProfileAppRow(QWidget* parent)
        : QWidget(parent) {
        connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(roundedPath(rect(), appsRowRadius), colorOf(Palette::fill()));
    }
};

} // namespace

ProfileAppsEditor::ProfileAppsEditor(ProfilesStore& store, const Profile& profile,
                                     std::function<void()> onAdd, QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , profileID_(profile.id) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(appsSpacing);

    auto* header = new QHBoxLayout;
    header->addWidget(new PanelSectionTitle(qTranslated("Apps deste perfil"), this), 0, Qt::AlignVCenter);
    header->addStretch();
    add_ = new MainIconButton("plus", qTranslated("Adicionar app"), {}, 26, this);
    connect(add_, &QAbstractButton::clicked, this, [onAdd = std::move(onAdd)] { onAdd(); });
    header->addWidget(add_, 0, Qt::AlignVCenter);
    column->addLayout(header);

    emptyNote_ = new QWidget(this);
    auto* note = new QHBoxLayout(emptyNote_);
    note->setContentsMargins(4, 0, 4, 0);
    note->setSpacing(4);
    note->addWidget(themedLabel(qTranslated("Nenhum app"), Theme::Typography::footnote,
                                &Palette::textSecondary, emptyNote_));
    note->addWidget(
        new InfoButton(qTranslated("Nenhum app ainda: o perfil só vale quando você o fixa."), emptyNote_));
    note->addStretch();
    column->addWidget(emptyNote_);

    list_ = new QScrollArea(this);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setWidgetResizable(true);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    column->addWidget(list_);
    const std::span<const AppReference> apps = profile.apps();
    show({apps.begin(), apps.end()});
}

// The id is taken even when the apps match, because the remove buttons read it at the time of the
// click: two profiles with the same apps share the rows, yet a removal goes to the one set last.
// The comparison includes order, so a reordered list is rebuilt too, while an equal one keeps its
// rows and scroll position.
void ProfileAppsEditor::setProfile(const Profile& profile) {
    profileID_ = profile.id;
    const std::span<const AppReference> apps = profile.apps();
    if (!std::ranges::equal(apps, shownApps_)) {
        show({apps.begin(), apps.end()});
    }
}

void ProfileAppsEditor::show(std::vector<AppReference> apps) {
    shownApps_ = std::move(apps);
    emptyNote_->setVisible(shownApps_.empty());
    list_->setVisible(!shownApps_.empty());
    // rows_ is null on the first call, so there is nothing to take out. Later the old rows are
    // taken out first because setWidget() would delete them at once.
    if (rows_) {
        // The row whose button took its app out may still be reporting the press.
        list_->takeWidget()->deleteLater();
    }
    // These pointers belong to the rows just given up and would dangle once those are deleted.
    removeButtons_.clear();
    rows_ = new QWidget;
    auto* stack = new QVBoxLayout(rows_);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(appsRowSpacing);
    for (const AppReference& app : shownApps_) {
        auto* row = new ProfileAppRow(rows_);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(8, 3, 8, 3);
        line->setSpacing(8);
        auto* icon =
            new MainAppIcon(store_.services().iconForBundleID(app.bundleID), app.name, appsIconSize, row);
        icon->setAccessibleName({});
        line->addWidget(icon, 0, Qt::AlignVCenter);
        QLabel* name =
            oneLineLabel(qText(app.name), Theme::Typography::caption.weighted(Theme::FontWeight::medium),
                         &Palette::textPrimary, row);
        line->addWidget(name, 1, Qt::AlignVCenter);
        auto* remove =
            new MainIconButton("xmark", qText(L10n::tr("Tirar %@ do perfil", app.name)), {}, 24, row);
        // The bundle id is copied into the handler, since app refers to an entry of shownApps_
        // that the next show() replaces.
        connect(remove, &QAbstractButton::clicked, this,
                [this, bundleID = app.bundleID] { store_.removeApp(bundleID, profileID_); });
        line->addWidget(remove, 0, Qt::AlignVCenter);
        removeButtons_.push_back(remove);
        stack->addWidget(row);
    }
    // The rows are complete before this, so their size hint counts them all. With the limit at
    // 132, three rows of 30 and two gaps of 4 give 98, while five such rows would need 166 and get
    // 132.
    list_->setWidget(rows_);
    // As tall as its rows, up to the limit; beyond it the list scrolls.
    list_->setFixedHeight(std::min(listHeightLimit, rows_->sizeHint().height()));
}

} // namespace kestrune

/*
 * Builds the panel of a profile's time bands and keeps it up to date. The constructor lays out
 * fixed slots once; refresh then reads the configuration, settles which profile is shown and
 * updates the heading, the menu, the empty text, the timeline and the rows in place. Changes
 * travel the other way through the store: the add button writes to it, and its observer calls
 * refresh again. The row map and the order list are brought in line in the same pass.
 */
#include "VeskUI/KeySchemes/Views/ScheduleRulesPanel.hpp"

#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/KeySchemes/ScheduleConflicts.hpp"
#include "VeskUI/KeySchemes/ScheduleNames.hpp"
#include "VeskUI/KeySchemes/Views/ScheduleMenuChip.hpp"
#include "VeskUI/KeySchemes/Views/ScheduleRuleRow.hpp"
#include "VeskUI/KeySchemes/Views/ScheduleTimelineView.hpp"
#include "VeskUI/KeySchemes/Views/SchemeListRows.hpp"
#include "VeskUI/Lights/KeyLightsStore.hpp"
#include "VeskUI/Lights/Views/LightsInfoViews.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace kestrune {

namespace {

constexpr int bandsPanelSpacing = 8;
constexpr double bandsAddButtonSize = 28;

const ScheduleMenuChip::Look bandsProfileMenuLook{.height = 26,
                                                  .padding = 10,
                                                  .font = Theme::Typography::footnote,
                                                  .chevronSize = 9,
                                                  .fill = Palette::fill,
                                                  .fillOpacity = 1,
                                                  .border = Palette::hairline,
                                                  .borderOpacity = 1};

} // namespace

ScheduleRulesPanel::ScheduleRulesPanel(KeyLightsStore& keyLights, std::function<Uuid()> profileID,
                                       std::function<void(const Uuid&)> chooseProfile, QWidget* parent)
    : QWidget(parent)
    , keyLights_(keyLights)
    , profileID_(std::move(profileID))
    , chooseProfile_(std::move(chooseProfile))
    , column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(bandsPanelSpacing);

    auto* header = new QHBoxLayout;
    header->setSpacing(bandsPanelSpacing);
    // The heading and the timeline can be deleted and created again by a refresh, so each has a
    // layout of its own that holds its place among its neighbours.
    headingSlot_ = new QVBoxLayout;
    headingSlot_->setContentsMargins(0, 0, 0, 0);
    header->addLayout(headingSlot_);
    profileMenu_ = new ScheduleMenuChip(bandsProfileMenuLook, qTranslated("Perfil"), this);
    header->addWidget(profileMenu_);
    header->addStretch(1);
    add_ = new MainIconButton("plus", qTranslated("Nova faixa"), {}, bandsAddButtonSize, this);
    add_->setFixedSize(static_cast<int>(bandsAddButtonSize), static_cast<int>(bandsAddButtonSize));
    // The profile id is read at the click, so the band goes to the profile shown then, even when
    // that is the global fallback.
    connect(add_, &QAbstractButton::clicked, this, [this] { keyLights_.addScheduleRule(shownProfileID_); });
    header->addWidget(add_);
    column_->addLayout(header);

    empty_ = themedLabel({}, Theme::Typography::caption, Palette::textSecondary, this);
    empty_->setWordWrap(true);
    column_->addWidget(empty_);
    timelineSlot_ = new QVBoxLayout;
    timelineSlot_->setContentsMargins(0, 0, 0, 0);
    column_->addLayout(timelineSlot_);

    rowsColumn_ = SchemeListRows::add(column_, this, bandsPanelSpacing);

    subscriptions_.push_back(keyLights_.configuration().observe([this](const Configuration&) { refresh(); }));
    // Has to come last: it fills the slots, the menu and rowsColumn_ created above, without
    // waiting for a first change.
    refresh();
}

void ScheduleRulesPanel::refresh() {
    const Configuration& configuration = keyLights_.configuration().value();
    const Profile* found = configuration.profile(profileID_());
    const Profile profile = found ? *found : configuration.globalProfile();
    if (profile.id != shownProfileID_) {
        // Another profile: the rows of the last one go with their drafts.
        for (auto& [id, row] : rowsByBand_) {
            SchemeListRows::drop(row);
        }
        // A row is given its profile id only in its constructor and present takes none, so rows
        // cannot carry over. With the map empty, refreshRows builds a new row for each band.
        rowsByBand_.clear();
        order_.clear();
    }
    shownProfileID_ = profile.id;
    refreshHeading(profile);

    const bool hasSchemes = !configuration.keyLightSchemes.empty();
    add_->setEnabled(hasSchemes && profile.scheduleRules.size() < Profile::maxScheduleRules);
    empty_->setVisible(profile.scheduleRules.empty());
    empty_->setText(qTranslated(hasSchemes ? "Sem faixas" : "Crie um esquema antes"));
    // The timeline exists only while there is a scheme. A new one gets the profile through its
    // constructor, an existing one through setProfile, which leaves its chosen day alone.
    if (hasSchemes && !timeline_) {
        timeline_ = new ScheduleTimelineView(keyLights_, profile, this);
        timelineSlot_->addWidget(timeline_);
    } else if (!hasSchemes && timeline_) {
        delete timeline_;
        timeline_ = nullptr;
    } else if (timeline_) {
        timeline_->setProfile(profile);
    }
    refreshRows(profile);
}

void ScheduleRulesPanel::refreshHeading(const Profile& profile) {
    const bool hasInfo = profile.scheduleRules.size() >= 2;
    // The label is replaced only when the list crosses the mark of two bands, since the info text
    // is given at construction: going from 1 band to 2 replaces it, from 2 to 3 keeps it. Deleting
    // the null heading of the first call does nothing.
    if (!heading_ || hasInfo != headingHasInfo_) {
        delete heading_;
        heading_ = new LightsLabelWithInfo(
            L10n::tr("Faixas de horário"),
            hasInfo ? std::optional(L10n::tr("Quando duas faixas se cruzam, vale a primeira da lista."))
                    : std::nullopt,
            Theme::Typography::headline, this);
        headingSlot_->addWidget(heading_);
        headingHasInfo_ = hasInfo;
    }
    const auto& profiles = keyLights_.configuration().value().profiles;
    QStringList names;
    std::vector<Uuid> ids;
    for (const Profile& listed : profiles) {
        names << qText(ScheduleNames::profileName(listed));
        ids.push_back(listed.id);
    }
    // Names and ids are filled in the same loop, so entry 1 of the menu stands for ids.at(1). The
    // callback owns its copy of the ids, and both are replaced at each refresh.
    profileMenu_->setEntries(names, [this, ids](int index) { chooseProfile_(ids.at(index)); });
    profileMenu_->setTitle(qText(ScheduleNames::profileName(profile)));
}

void ScheduleRulesPanel::refreshRows(const Profile& profile) {
    const auto& bands = profile.scheduleRules;
    // Rows whose band has gone are dropped first; erase returns the next entry, which keeps the
    // walk valid.
    for (auto kept = rowsByBand_.begin(); kept != rowsByBand_.end();) {
        if (std::ranges::find(bands, kept->first, &ScheduleRule::id) == bands.end()) {
            SchemeListRows::drop(kept->second);
            kept = rowsByBand_.erase(kept);
        } else {
            ++kept;
        }
    }
    order_.clear();
    for (std::size_t place = 0; place < bands.size(); ++place) {
        const ScheduleRule& band = bands[place];
        const bool isFirst = place == 0;
        const bool isLast = place + 1 == bands.size();
        std::optional<std::string> warning = ScheduleConflicts::warning(band, bands);
        auto found = rowsByBand_.find(band.id);
        if (found == rowsByBand_.end()) {
            found = rowsByBand_
                        .emplace(band.id, new ScheduleRuleRow(keyLights_, profile.id, isFirst, isLast,
                                                              std::move(warning), ScheduleRuleDraft(band)))
                        .first;
        } else {
            found->second->present(band, isFirst, isLast, std::move(warning));
        }
        // Rows stand in list order, above the stretch that keeps them at the top.
        rowsColumn_->removeWidget(found->second);
        // The places before this one are already settled, so an insertion cannot shift them. When
        // A, B, C becomes B, A, C, B goes to place 0, A to 1 and C to 2.
        rowsColumn_->insertWidget(static_cast<int>(place), found->second);
        order_.push_back(band.id);
    }
}

QString ScheduleRulesPanel::emptyText() const {
    // isHidden tells whether the label itself was hidden, whereas isVisible would also be false
    // while the panel is not on screen.
    return empty_->isHidden() ? QString() : empty_->text();
}

std::vector<ScheduleRuleRow*> ScheduleRulesPanel::rows() const {
    std::vector<ScheduleRuleRow*> listed;
    for (const Uuid& id : order_) {
        // An id without a row would make at throw; refreshRows adds an id to order_ only once its
        // row is in the map.
        listed.push_back(rowsByBand_.at(id));
    }
    return listed;
}

} // namespace kestrune

/*
 * Closes the onboarding with a recap of what is ready and what is still pending. OnboardingRecap
 * is computed from the app status and the configured keyboard, and render() turns it into hero,
 * title, sentences and a card of rows. It runs once at the start and again whenever either source
 * changes, while a refresh loop asks for the status as long as the step is shown. Finishing is
 * possible whether or not everything is ready.
 */
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/RefreshLoop.hpp"
#include "VeskUI/Design/Views/AppTheme.hpp"
#include "VeskUI/Design/Views/Card.hpp"
#include "VeskUI/Design/Views/Hairline.hpp"
#include "VeskUI/Design/Views/IconButton.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/PillButton.hpp"
#include "VeskUI/Device/DeviceStore.hpp"
#include "VeskUI/Onboarding/Views/OnboardingSteps.hpp"
#include "VeskUI/Services/AppServices.hpp"
#include "VeskUI/Settings/SettingsStore.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kestrune {

namespace {

QWidget* recapRowView(const OnboardingRecap::Row& row) {
    auto* view = new QWidget;
    const QString title = qTranslated(row.title);
    // A value is either a text of the app, looked up in the tables, or outside text that must not
    // be translated.
    const QString value = row.isValueTranslated ? qTranslated(row.value) : qText(row.value);
    // Joins both labels into one name for assistive tools, as in "Seu R38: Nenhum escolhido" when
    // the interface is in Portuguese.
    view->setAccessibleName(title + QStringLiteral(": ") + value);
    auto* layout = new QHBoxLayout(view);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(12);
    layout->addWidget(new SymbolMark(row.isDone ? "checkmark.circle.fill" : "circle.dashed",
                                     Theme::Typography::headline.size,
                                     row.isDone ? &Palette::positive : &Palette::warning));
    layout->addWidget(themedLabel(title, Theme::Typography::body, &Palette::textPrimary, view));
    layout->addStretch(1);
    layout->addSpacing(12);
    // A keyboard's name is outside text: shown as it is.
    layout->addWidget(themedLabel(value, Theme::Typography::body, &Palette::textSecondary, view));
    return view;
}

} // namespace

OnboardingDoneStep::OnboardingDoneStep(OnboardingAccess access, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent)
    , access_(access)
    , layout_(new OnboardingStepLayout(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(layout_);
    finish_ = onboardingPrimaryButton(qTranslated("Concluir"), "checkmark",
                                      [&settings = access.settings] { settings.completeOnboarding(); });
    // The same order as the shared footer, with null for the flexible space, but with the primary
    // button in the place of advance.
    layout_->setFooter(std::vector<QWidget*>{onboardingBackButton(std::move(onBack)), nullptr, finish_});
    render();
    subscriptions_.push_back(access_.status.observe([this](const AppStatus&) { render(); }));
    subscriptions_.push_back(
        access_.device.configuration().observe([this](const Configuration&) { render(); }));
    // A permission granted meanwhile turns its row.
    keepFreshWhileShown(this, std::make_unique<RefreshLoop>(
                                  access_.mainLoop, onboardingStatusInterval,
                                  [&device = access.device] { device.services().refreshStatus(); }));
}

void OnboardingDoneStep::render() {
    OnboardingRecap recap =
        OnboardingRecap::of(access_.status.value(), access_.device.configuration().value().device);
    // The hero depends only on readiness, so it is set again just when that flips. Missing content
    // marks the first pass, when recap_ still holds its default and could match by chance.
    if (recap.isReady != recap_.isReady || layout_->content() == nullptr) {
        layout_->setHero({"checkmark", Palette::positive(), !recap.isReady});
    }
    std::string info;
    for (std::string_view sentence : recap.infoSentences) {
        // Each sentence is translated by itself and a space goes before all but the first: "A."
        // and "B." give "A. B.", and no sentences give an empty text. The result is already
        // translated, hence qText() below.
        info += (info.empty() ? "" : " ") + L10n::tr(sentence);
    }
    layout_->setTitle(qTranslated(recap.title), qText(info));

    auto* card = new Card(0, nullptr, 14);
    auto* rows = new QVBoxLayout(card);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (const OnboardingRecap::Row& row : recap.rows) {
        // A line goes before each row but the first, so three rows get two lines and none hangs at
        // the top or the bottom.
        if (rows->count() > 0) {
            auto* line = new Hairline(Qt::Horizontal, card);
            // The same inset as a row's left margin, so the line starts where the row's symbol
            // does.
            line->setContentsMargins(16, 0, 0, 0);
            rows->addWidget(line);
        }
        rows->addWidget(recapRowView(row));
    }
    layout_->setContent(card);
    // Moved last, because the title, the sentences and the rows above are all read from recap.
    recap_ = std::move(recap);
}

} // namespace kestrune

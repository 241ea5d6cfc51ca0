/*
 * Fills the step layout once, in the constructor, with the application's icon, a greeting, a
 * centred row of highlight cards and a footer whose button moves on. Nothing here changes
 * afterwards, so the step needs no render method or subscriptions.
 */
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Card.hpp"
#include "VeskUI/Design/Views/IconButton.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/PillButton.hpp"
#include "VeskUI/Help/HelpStrings.hpp"
#include "VeskUI/Onboarding/Views/OnboardingSteps.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kestrune {

namespace {

struct WelcomeHighlight {
    std::string_view symbolName;
    std::string_view title;
};

constexpr WelcomeHighlight welcomeHighlights[] = {
    {"keyboard", "Teclas do seu jeito"},
    {"dial.medium", "Knob com modos"},
    {"lock.shield", "Só no R38"},
};

// Three cards of 168 with two gaps of 12 take 528 pixels, which fits the 580 the body leaves for
// content.
QWidget* welcomeHighlightCard(const WelcomeHighlight& highlight) {
    auto* card = new Card(0, nullptr, 14);
    card->setFixedWidth(168);
    fillSymbolEntry(card, highlight.symbolName, highlight.title, 44);
    // fillSymbolEntry creates the card's layout, so the margins can only be set after it.
    card->layout()->setContentsMargins(8, 16, 8, 16);
    return card;
}

} // namespace

OnboardingWelcomeStep::OnboardingWelcomeStep(std::function<void()> onContinue, QWidget* parent)
    : QWidget(parent)
    , layout_(new OnboardingStepLayout(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(layout_);
    // With the icon asked for, setHero does not draw the symbol and tint given here.
    layout_->setHero({"keyboard.fill", Palette::accentBright(), true});
    layout_->setTitle(qTranslated("Boas-vindas ao Kestrune"));

    auto* highlights = new QWidget;
    auto* row = new QHBoxLayout(highlights);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addStretch(1);
    for (const WelcomeHighlight& highlight : welcomeHighlights) {
        row->addWidget(welcomeHighlightCard(highlight));
    }
    row->addStretch(1);
    layout_->setContent(highlights);

    QLabel* independence = themedLabel(qTranslated(HelpStrings::independenceLine),
                                       Theme::Typography::footnote, &Palette::textTertiary);
    start_ = onboardingPrimaryButton(qTranslated("Começar"), "arrow.right", std::move(onContinue));
    // The null entry pushes the line of text to the left and the button to the right.
    layout_->setFooter(std::vector<QWidget*>{independence, nullptr, start_});
}

} // namespace kestrune

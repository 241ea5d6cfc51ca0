/*
 * Builds one centred column in its constructor from the words that the presentation gives for a
 * state: symbol or spinner, title, and where present a detail and a retry button. Nothing is
 * updated afterwards, so a new state takes a new view.
 */
#include "VeskUI/Lights/Views/LightsStateView.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr double symbolSize = 38;
constexpr int detailWidth = 380;
constexpr double retrySize = 44;

} // namespace

LightsStateView::LightsStateView(const LightsScreenState& state, std::function<void()> retry, QWidget* parent)
    : QWidget(parent) {
    const LightsStatePresentation words = LightsStatePresentation::of(state);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    // Pairs with the stretch at the end to keep the content in the middle of the height.
    column->addStretch();

    // A presentation without a symbol name gets the spinner, at the same size.
    if (words.symbolName) {
        const ToneSource tone =
            state.kind() == LightsScreenStateKind::failed ? Palette::warning : Palette::textSecondary;
        symbol_ = new SymbolMark(*words.symbolName, symbolSize, tone, this);
    } else {
        symbol_ = new ActivitySpinner(symbolSize, this);
    }
    column->addWidget(symbol_, 0, Qt::AlignHCenter);

    title_ = themedLabel(qText(words.title), Theme::Typography::title, Palette::textPrimary, this);
    title_->setAlignment(Qt::AlignHCenter);
    title_->setWordWrap(true);
    // Wrapped lines get their height for the width only from a label that fills its row.
    column->addWidget(title_);

    if (words.detail) {
        detail_ = themedLabel(qText(*words.detail), Theme::Typography::body, Palette::textSecondary, this);
        detail_->setAlignment(Qt::AlignHCenter);
        detail_->setWordWrap(true);
        detail_->setMaximumWidth(detailWidth);
        auto* centred = new QHBoxLayout;
        // The label takes the width first, up to its maximum, and the sides share the rest. With
        // 452 inside the margins, 380 go to the label and 72 remain around it.
        centred->addStretch();
        centred->addWidget(detail_, 1);
        centred->addStretch();
        column->addLayout(centred);
    }

    if (retry) {
        retry_ = new MainIconButton("arrow.clockwise", qText(L10n::tr("Ler de novo")),
                                    {std::nullopt, true, false}, retrySize, this);
        // The action is moved into the connection here, so `retry` must not be tested or called
        // after this line.
        connect(retry_, &QAbstractButton::clicked, this, [retry = std::move(retry)] { retry(); });
        column->addSpacing(8);
        column->addWidget(retry_, 0, Qt::AlignHCenter);
    }
    column->addStretch();
}

} // namespace kestrune

#include "moc_LightsStateView.cpp"

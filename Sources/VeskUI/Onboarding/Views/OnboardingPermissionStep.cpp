/*
 * Asks for one permission and shows whether it is granted. OnboardingPermissionContent reduces the
 * app status to what this step needs, and render() draws one of three bodies from it: granted,
 * another permission needed first, or a button that makes the request. Pressing that button
 * changes nothing here; the refresh loop and the status observer bring the outcome back to
 * render(). The footer comes from the same content, so body and buttons agree.
 */
#include "VeskRules/L10n.hpp"
#include "VeskRules/PermissionRequestPolicy.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/RefreshLoop.hpp"
#include "VeskUI/Design/Views/AppTheme.hpp"
#include "VeskUI/Design/Views/Callout.hpp"
#include "VeskUI/Design/Views/Card.hpp"
#include "VeskUI/Design/Views/IconButton.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/InfoButton.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/PillButton.hpp"
#include "VeskUI/Device/DeviceStore.hpp"
#include "VeskUI/Onboarding/Views/OnboardingSteps.hpp"
#include "VeskUI/Services/AppServices.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kestrune {

namespace {

// What the user does here: allow, confirm with the password the system asks for, come back.
struct PermissionStepEntry {
    // The name of the drawn symbol; the title below it is a key of the onboarding's translation
    // table.
    std::string_view symbolName;
    std::string_view title;
};

constexpr PermissionStepEntry permissionStepEntries[] = {
    {"hand.tap", "Permita"},
    {"lock", "Confirme com sua senha"},
    {"arrow.uturn.backward", "Volte para cá"},
};

std::string_view permissionStepInfo(AppPermission permission) {
    // Every permission other than Accessibility gets the text about noticing keys, so a further
    // permission would need a branch of its own.
    return permission == AppPermission::accessibility ? "Para executar a ação de cada tecla"
                                                      : "Para perceber as teclas e o knob do R38";
}

QWidget* permissionStepsCard() {
    auto* card = new Card(0, nullptr, 14);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(0, 16, 0, 16);
    row->setSpacing(8);
    row->addStretch(1);
    for (const PermissionStepEntry& entry : permissionStepEntries) {
        // The entry's address tells the first one apart, so a chevron stands before each of the
        // others: three entries, two chevrons. The stretches at both ends keep the group centred.
        if (&entry != permissionStepEntries) {
            auto* chevron =
                new SymbolMark("chevron.right", Theme::Typography::caption.size, &Palette::textTertiary);
            row->addWidget(chevron, 0, Qt::AlignTop);
            // Chevrons and entries are aligned to the top, so the extra 12 brings the chevron down
            // from the edge towards the entry's symbol, whatever the length of the titles.
            chevron->setContentsMargins(0, 12, 0, 0);
        }
        auto* view = new QWidget;
        // One width for all entries keeps the chevrons evenly spaced although the titles differ in
        // length.
        view->setFixedWidth(150);
        fillSymbolEntry(view, entry.symbolName, entry.title, 40);
        // Has to follow fillSymbolEntry(), which gives the view its layout; before it, layout()
        // would be null.
        view->layout()->setContentsMargins(0, 0, 0, 0);
        row->addWidget(view, 0, Qt::AlignTop);
    }
    row->addStretch(1);
    return card;
}

} // namespace

OnboardingPermissionStep::OnboardingPermissionStep(OnboardingAccess access, AppPermission permission,
                                                   OnboardingMoves moves, QWidget* parent)
    : QWidget(parent)
    , access_(access)
    , permission_(permission)
    , moves_(std::move(moves))
    , layout_(new OnboardingStepLayout(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(layout_);
    // Title and explanation depend only on the permission, which is fixed for this step, so they
    // are set once here and left out of render().
    layout_->setTitle(qTranslated(title(permission_)), qTranslated(permissionStepInfo(permission_)));
    render();
    subscriptions_.push_back(access_.status.observe([this](const AppStatus&) { render(); }));
    // What the user grants meanwhile shows within a pass.
    keepFreshWhileShown(this, std::make_unique<RefreshLoop>(
                                  access_.mainLoop, onboardingStatusInterval,
                                  [&device = access.device] { device.services().refreshStatus(); }));
}

void OnboardingPermissionStep::render() {
    const OnboardingPermissionContent content =
        OnboardingPermissionContent::of(access_.status.value(), permission_);
    // The status is asked for again at each pass of the loop, so equal content leaves the widgets
    // alone; rebuilding them would replace a button while it is being pressed. The content check
    // lets the first pass through even if shown_ starts out equal.
    if (content == shown_ && layout_->content() != nullptr) {
        return;
    }
    shown_ = content;
    using Kind = OnboardingPermissionContent::Kind;
    const bool isGranted = content.kind == Kind::granted;
    layout_->setHero({isGranted ? "checkmark" : std::string(symbolName(permission_)),
                      isGranted ? Palette::positive() : Palette::accentBright(), false});

    // Both point into the body that setContent() is about to replace, so they are cleared first.
    // In the granted state they stay null, as there is nothing to press and no hint.
    action_ = nullptr;
    staleGrantHint_ = nullptr;
    if (isGranted) {
        layout_->setContent(
            new Callout("checkmark.circle.fill", Palette::positive(), qTranslated("Permissão concedida")));
    } else {
        auto* body = new QWidget;
        auto* stack = new QVBoxLayout(body);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(16);
        stack->addWidget(permissionStepsCard());
        // While another permission has to come first, the request button is not offered at all;
        // the callout's button leads back instead.
        if (content.prerequisite) {
            const std::string first(title(*content.prerequisite));
            // The permission's title is translated first and then put into the translated
            // sentence, so both parts are in the same language. The finished text goes through
            // qText(), since it is no longer a key.
            auto* back = new IconButton("arrow.left", qText(L10n::tr("Voltar para %@", L10n::tr(first))),
                                        IconProminence::tinted(Palette::warning()), 34);
            back->setFixedSize(34, 34);
            // This only takes one step back, so it relies on the step of the prerequisite standing
            // right before this one. The callback is read from moves_ at the click, not copied.
            connect(back, &QAbstractButton::clicked, this, [this] { moves_.back(); });
            action_ = back;
            stack->addWidget(new Callout("exclamationmark.triangle.fill", Palette::warning(),
                                         qText(L10n::tr("Conceda primeiro a %@", L10n::tr(first))), back));
        } else {
            auto* request = new QWidget;
            auto* row = new QHBoxLayout(request);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(8);
            row->addStretch(1);
            // Only asks: the status the services report then decides what the step shows.
            action_ = onboardingPrimaryButton(qTranslated("Permitir"), "arrow.up.forward.app", [this] {
                access_.device.services().requestPermission(permission_);
            });
            row->addWidget(action_);
            row->addWidget(new InfoButton(qTranslated(
                "Se o sistema pedir sua senha para dar acesso ao teclado, confirme: você continua daqui.")));
            row->addStretch(1);
            stack->addWidget(request);
        }
        // Independent of the branch above: the hint goes under the callout or under the request
        // button, whichever was added.
        if (content.showsStaleGrantHint) {
            staleGrantHint_ = themedLabel(qTranslated(PermissionRequestPolicy::staleGrantHint),
                                          Theme::Typography::caption, &Palette::textSecondary, body);
            staleGrantHint_->setAlignment(Qt::AlignCenter);
            staleGrantHint_->setWordWrap(true);
            stack->addWidget(staleGrantHint_);
        }
        layout_->setContent(body);
    }
    // Built anew with each change of content, because content.advance decides its look. Unlike the
    // keyboard's step there is nothing to store on the way, so advance calls moves_.forward
    // directly, even if the permission is still missing.
    footer_ = OnboardingFooter::make(OnboardingStep::permission(permission_), content.advance, moves_.back,
                                     moves_.forward);
    layout_->setFooter(footer_.parts());
}

} // namespace kestrune

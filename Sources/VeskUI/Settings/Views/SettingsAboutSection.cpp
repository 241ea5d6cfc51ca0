/*
 * Builds the about card once, in the constructor: the icon with name, version and tagline, then
 * the link buttons, a divider and the quit row. Nothing is rendered again later; the members kept
 * serve the presses and the accessors. A pressed link goes to open, which asks the links for its
 * destination and either runs the help callback or has the services open an address.
 */
#include "VeskUI/Settings/Views/SettingsAboutSection.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/AppIconView.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/PillButton.hpp"
#include "VeskUI/Design/Views/RowDivider.hpp"
#include "VeskUI/Design/Views/SectionCard.hpp"
#include "VeskUI/Services/AppServices.hpp"
#include "VeskUI/Settings/Views/SettingsQuitRow.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kestrune {

namespace {

struct AboutLinkButtonLook {
    AboutLink link;
    std::string_view title;
    bool isTinted;
};

// The order must follow the values of AboutLink, because aboutLinkButtonLook uses the value as an
// index: the link whose value is 2 gets the third entry. A new link needs its entry here too,
// since the lookup checks no bounds.
constexpr AboutLinkButtonLook aboutLinkButtonLooks[] = {
    {AboutLink::help, "Ajuda", false},
    {AboutLink::feedback, "Feedback", false},
    {AboutLink::support, "Apoiar", true},
};

const AboutLinkButtonLook& aboutLinkButtonLook(AboutLink link) {
    return aboutLinkButtonLooks[static_cast<std::size_t>(link)];
}

} // namespace

SettingsAboutSection::SettingsAboutSection(AppServices& services, std::function<void()> presentHelp,
                                           AboutLinks links, AppVersion version, QWidget* parent)
    : QWidget(parent)
    , services_(services)
    , presentHelp_(std::move(presentHelp))
    , links_(std::move(links)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* card = new SectionCard(qTranslated("Sobre"), std::nullopt);
    column->addWidget(card);

    auto* identity = new QWidget;
    auto* identityRow = new QHBoxLayout(identity);
    identityRow->setContentsMargins(16, 16, 16, 16);
    identityRow->setSpacing(16);
    identityRow->addWidget(new AppIconView(48, true), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    name_ = themedLabel(qText(L10n::tr("Kestrune") + " " + version.shortVersion), Theme::Typography::headline,
                        &Palette::textPrimary, identity);
    texts->addWidget(name_);
    QLabel* tagline = themedLabel(qTranslated("Dê funções às teclas e ao knob do seu VESK R38."),
                                  Theme::Typography::caption, &Palette::textSecondary, identity);
    tagline->setWordWrap(true);
    texts->addWidget(tagline);
    // The stretch gives the texts the width the icon leaves, which is the room the tagline wraps
    // in.
    identityRow->addLayout(texts, 1);
    card->addRow(identity);

    auto* linkRow = new QWidget;
    auto* buttons = new QHBoxLayout(linkRow);
    buttons->setContentsMargins(16, 0, 16, 16);
    buttons->setSpacing(8);
    // Both the row and linkButtons_ are filled in the order of the items, so a button's index is
    // its link's index.
    for (AboutLink link : links_.items()) {
        const AboutLinkButtonLook& look = aboutLinkButtonLook(link);
        auto* button = new PillButton(qTranslated(look.title), false);
        if (look.isTinted) {
            button->setTint(Palette::warning());
        }
        // The link is captured by value because the loop variable is gone by the time of a press.
        connect(button, &QAbstractButton::clicked, this, [this, link] { open(link); });
        linkButtons_.push_back(button);
        buttons->addWidget(button);
    }
    // Takes up the spare width, so the buttons stay together at the leading edge.
    buttons->addStretch(1);
    card->addRow(linkRow);
    card->addRow(new RowDivider);
    quitRow_ = new SettingsQuitRow(services_);
    card->addRow(quitRow_);
}

// A link without a destination does nothing. The address is dereferenced unchecked, so a
// destination that is not help must carry one.
void SettingsAboutSection::open(AboutLink link) {
    const std::optional<AboutDestination> destination = links_.destination(link);
    if (!destination) {
        return;
    }
    if (destination->isHelp()) {
        presentHelp_();
    } else {
        services_.openURL(*destination->address());
    }
}

} // namespace kestrune

#include "moc_SettingsAboutSection.cpp"

/*
 * Builds the shared frame of an onboarding step as two stacked parts: a body of fixed height,
 * holding a header and the content, and a footer row of fixed height. The constructor sets up the
 * layouts and the permanent labels, and the setters then fill or replace single parts. They insert
 * at fixed positions, which works because deleting a widget also takes it out of its layout. The
 * old hero, info button, content and footer widgets are deleted at once, so a pointer to one must
 * not be kept across its setter. Two helpers for the steps follow: a Return shortcut and a symbol
 * entry.
 */
#include "VeskUI/Onboarding/Views/OnboardingStepLayout.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/AppIconView.hpp"
#include "VeskUI/Design/Views/FocusSuccession.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/InfoButton.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/SymbolTile.hpp"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr double onboardingHeroSize = 68;
// Room for the tile's wide glow around it.
constexpr int onboardingHeroMargin = 18;

// The tile with its two glows, strong as the theme glows.
class OnboardingGlowingTile final : public QWidget {
public:
    // The widget is 68 + 2 * 18 = 104 pixels a side, with the tile 18 pixels in. The tile is a
    // child, so it paints after this widget and lies over the glow.
    OnboardingGlowingTile(const OnboardingHero& hero, QWidget* parent)
        : QWidget(parent)
        , tint_(hero.tint) {
        const int side = static_cast<int>(onboardingHeroSize) + 2 * onboardingHeroMargin;
        setFixedSize(side, side);
        auto* tile = new SymbolTile(hero.symbolName, hero.tint, onboardingHeroSize, this);
        tile->move(onboardingHeroMargin, onboardingHeroMargin);
        connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
    }

protected:
    // A glow strength of zero leaves the widget unpainted and only the tile shows. Otherwise a
    // wide faint shadow goes down first and a tight stronger one over it, both following a corner
    // radius of 68 * 0.26 = 17.68.
    void paintEvent(QPaintEvent*) override {
        const double glow = Palette::glowStrength() * 0.5;
        if (glow <= 0) {
            return;
        }
        QPainter painter(this);
        const QRectF tile(onboardingHeroMargin, onboardingHeroMargin, onboardingHeroSize, onboardingHeroSize);
        const double radius = onboardingHeroSize * 0.26;
        drawShadow(painter, tile, radius, 18, colorOf(tint_, glow * 0.32));
        drawShadow(painter, tile, radius, 5.4, colorOf(tint_, glow * 0.55));
    }

private:
    Tone tint_;
};

// Centred in the step, yet as wide as the window allows: a step's cards and lists take the whole
// body width rather than shrinking to their text.
class OnboardingBody final : public QWidget {
public:
    // A widget added to a layout with an alignment gets its size hint rather than the whole cell,
    // so the hint asks for the maximum width. It therefore needs setMaximumWidth to have been
    // called, as the constructor below does.
    QSize sizeHint() const override { return {maximumWidth(), QWidget::sizeHint().height()}; }
};

// takeAt hands over the item, so both the item and its widget have to be deleted here. A stretch
// has no widget, and deleting null does nothing. Widgets inside a nested layout would not be
// reached.
void clearOnboardingLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace

OnboardingStepLayout::OnboardingStepLayout(QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* body = new OnboardingBody;
    // The side margins come on top of the content's width: 580 + 48 = 628, which leaves 580 for
    // the content.
    body->setMaximumWidth(bodyMaximumWidth + 2 * 24);
    body->setFixedHeight(bodyHeight);
    body_ = new QVBoxLayout(body);
    body_->setContentsMargins(24, 0, 24, 0);
    body_->setSpacing(24);
    header_ = new QVBoxLayout;
    header_->setSpacing(12);
    header_->setAlignment(Qt::AlignHCenter);
    titleRow_ = new QHBoxLayout;
    titleRow_->setSpacing(8);
    titleRow_->addStretch(1);
    title_ = themedLabel({}, Theme::Typography::largeTitle, &Palette::textPrimary, this);
    title_->setAlignment(Qt::AlignCenter);
    title_->setWordWrap(true);
    titleRow_->addWidget(title_);
    titleRow_->addStretch(1);
    header_->addLayout(titleRow_);
    message_ = themedLabel({}, Theme::Typography::headline.weighted(Theme::FontWeight::regular),
                           &Palette::textSecondary, this);
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    // Hidden until setMessage gives it a text, so that the header leaves no gap for an empty line.
    message_->hide();
    header_->addWidget(message_);
    body_->addLayout(header_);
    // Stays last and takes up the spare height, which keeps the header and the content at the top.
    // setContent inserts before it.
    body_->addStretch(1);
    column->addWidget(body, 1, Qt::AlignHCenter);

    auto* footer = new QWidget;
    // The 20 pixel margins above and below leave 46 for the controls.
    footer->setFixedHeight(46 + 2 * 20);
    footer_ = new QHBoxLayout(footer);
    footer_->setContentsMargins(24, 20, 24, 20);
    footer_->setSpacing(12);
    column->addWidget(footer);
}

void OnboardingStepLayout::setHero(const OnboardingHero& hero) {
    hero_ = hero;
    delete heroView_;
    if (hero.showsAppIcon) {
        auto* icon = new QWidget;
        auto* place = new QVBoxLayout(icon);
        place->setContentsMargins(onboardingHeroMargin, onboardingHeroMargin, onboardingHeroMargin,
                                  onboardingHeroMargin - 4);
        place->addWidget(new AppIconView(onboardingHeroSize, true));
        heroView_ = icon;
    } else {
        heroView_ = new OnboardingGlowingTile(hero, nullptr);
    }
    // Index 0 keeps the hero above the title row, whichever of the two kinds it is.
    header_->insertWidget(0, heroView_, 0, Qt::AlignHCenter);
}

void OnboardingStepLayout::setTitle(const QString& title, const std::optional<QString>& info) {
    title_->setText(title);
    title_->setAccessibleName(title);
    delete info_;
    info_ = nullptr;
    if (info) {
        info_ = new InfoButton(*info);
        // The row holds a stretch, the title and a stretch, so index 2 puts the button right after
        // the title and before the closing stretch.
        titleRow_->insertWidget(2, info_, 0, Qt::AlignVCenter);
    }
}

void OnboardingStepLayout::setMessage(const std::optional<QString>& message) {
    message_->setText(message.value_or(QString()));
    message_->setVisible(message.has_value());
}

// Takes a new, non-null widget: the previous content is deleted before the new one is put in its
// place between the header and the stretch.
void OnboardingStepLayout::setContent(QWidget* content) {
    delete content_;
    content_ = content;
    body_->insertWidget(1, content_);
    content_->show();
}

// The entries are laid out from left to right, so {label, nullptr, button} puts the label at the
// left edge and the button at the right.
void OnboardingStepLayout::setFooter(std::vector<QWidget*> footer) {
    clearOnboardingLayout(footer_);
    for (QWidget* part : footer) {
        if (part == nullptr) {
            footer_->addStretch(1);
        } else {
            footer_->addWidget(part, 0, Qt::AlignVCenter);
            // At once, not on the next turn of the loop: Return may press it right away.
            part->show();
        }
    }
}

// Return and the keypad's Enter are separate keys in Qt, so each gets a shortcut, owned by the
// button and gone with it. Use it for one visible, enabled button per window: when two shortcuts
// match, Qt emits activatedAmbiguously, which is not connected here.
void makeReturnDefault(QAbstractButton* button) {
    FocusSuccession::marksDefault(button);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), button, nullptr, nullptr, Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, button, &QAbstractButton::click);
    }
}

// Installs a layout on the holder, which must not have one yet. A caller that wants its own
// margins sets them on that layout afterwards.
void fillSymbolEntry(QWidget* holder, std::string_view symbolName, std::string_view title, double tileSize) {
    const QString translated = qTranslated(title);
    holder->setAccessibleName(translated);
    auto* column = new QVBoxLayout(holder);
    column->setSpacing(8);
    column->addWidget(new SymbolTile(std::string(symbolName), Palette::accentBright(), tileSize), 0,
                      Qt::AlignHCenter);
    QLabel* label = themedLabel(translated, Theme::Typography::body.weighted(Theme::FontWeight::medium),
                                &Palette::textPrimary, holder);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    column->addWidget(label);
}

} // namespace kestrune

#include "moc_OnboardingStepLayout.cpp"

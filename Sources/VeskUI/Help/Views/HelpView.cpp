/*
 * Builds the help sheet: a header with a copy button, a search field, a scrolling card of topics
 * that open in place, and a footer of links. Clicks on a topic go up to the view, which changes
 * the accordion and then pushes the new state down to the rows. Typing only shows or hides rows
 * that already exist, so a topic left open is still open when the search brings it back. The copy
 * button's mark is put back by timers on the main loop, which the view cancels when it is
 * destroyed.
 */
#include "VeskUI/Help/Views/HelpView.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/AppTheme.hpp"
#include "VeskUI/Design/Views/Card.hpp"
#include "VeskUI/Design/Views/Hairline.hpp"
#include "VeskUI/Design/Views/IconButton.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/PillButton.hpp"
#include "VeskUI/Design/Views/SearchField.hpp"
#include "VeskUI/Design/Views/SheetHeader.hpp"
#include "VeskUI/Design/Views/SymbolTile.hpp"
#include "VeskUI/Design/Views/WindowSheet.hpp"
#include "VeskUI/Help/Views/LegalView.hpp"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace kestrune {

namespace {

QString helpText(HelpText text) {
    return qTranslated(rawValue(text));
}

// A topic's question: the whole row is the button, with its chevron turned while open.
class HelpTopicHeader final : public ControlButton {
public:
    // The symbol and the question sit in a layout, while the chevron is painted by hand, so each
    // step of its turn only needs a repaint.
    HelpTopicHeader(const HelpTopic& topic, QWidget* parent)
        : ControlButton(parent)
        , turn_(this, Theme::Motion::quick, [this] { update(); }) {
        const QString question = helpText(topic.question);
        setAccessibleName(question);
        auto* layout = new QHBoxLayout(this);
        // The right margin is 14 + 12 + 12 = 38: the row's inset, the chevron and a gap. It keeps
        // a long question from running under the chevron, which the layout knows nothing about.
        layout->setContentsMargins(14, 8, 14 + chevronSize + 12, 8);
        layout->setSpacing(12);
        layout->addWidget(new SymbolTile(std::string(topic.symbolName), Palette::accentBright(), 30), 0,
                          Qt::AlignVCenter);
        QLabel* label = themedLabel(question, {Theme::Typography::body.size, Theme::FontWeight::medium},
                                    &Palette::textPrimary, this);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        // Without this the label could take the mouse events itself, and the row is meant to react
        // over its text too.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(label, 1);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    }

    void setExpanded(bool isExpanded) {
        setAccessibleDescription(helpText(isExpanded ? HelpText::expanded : HelpText::collapsed));
        turn_.setTarget(isExpanded ? 90 : 0);
    }
    // Goes through `setExpanded` for the accessible description, then puts the chevron at its
    // final angle without the turn.
    void jumpTo(bool isExpanded) {
        setExpanded(isExpanded);
        turn_.jumpTo(isExpanded ? 90 : 0);
    }

    // The question wraps, so the row's height depends on its width. These three pass the layout's
    // own answers on to the column that holds the row.
    QSize sizeHint() const override { return layout()->sizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return layout()->heightForWidth(width); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (controlState().isHovered || controlState().isFocused) {
            painter.fillRect(rect(), colorOf(Palette::fillHover()));
        }
        // In a row 400 wide the centre falls at 400 - 14 - 6 = 380, so the chevron spans 374 to
        // 386 and leaves the inset of 14 free.
        const QPointF centre(width() - 14 - chevronSize / 2, height() / 2.0);
        // Moving the origin first makes the chevron turn about its own centre. At 90 degrees the
        // right-pointing symbol points down.
        painter.translate(centre);
        painter.rotate(turn_.value());
        drawSymbol(painter, QRectF(-chevronSize / 2, -chevronSize / 2, chevronSize, chevronSize),
                   "chevron.right", chevronSize, colorOf(Palette::textSecondary()));
    }

private:
    static constexpr double chevronSize = 12;

    AnimatedValue turn_;
};

// A small plain link of the footer: its title alone, in the caption style.
class HelpSmallLink final : public ControlButton {
public:
    HelpSmallLink(const QString& title, QWidget* parent)
        : ControlButton(parent) {
        setText(title);
        setAccessibleName(title);
        setFont(fontOf(Theme::Typography::caption, this));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override {
        // Measured with the same font that paints the title. The extra 4 leaves 2 pixels on each
        // side of the centred text.
        const QFontMetrics metrics(font());
        return {metrics.horizontalAdvance(text()) + 4, metrics.height() + 4};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const bool lit = controlState().isHovered || controlState().isFocused;
        painter.setPen(colorOf(lit ? Palette::textPrimary() : Palette::textSecondary()));
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

// The button is made without a parent. The caller must add it to a layout that is already set on a
// widget, which then takes ownership.
PillButton* helpBigButton(HelpText title, std::string symbolName, bool isProminent,
                          std::optional<Tone> tint) {
    auto* button = new PillButton(helpText(title), isProminent);
    button->setSymbol(std::move(symbolName), PillButton::SymbolPlace::leading);
    button->setControlSize(ControlSize::large);
    button->setTint(tint);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

} // namespace

// A click does not open the row by itself: it only calls `onToggle`, and the owner answers with
// `setExpanded`. That keeps the rule of a single open topic in one place.
HelpTopicRow::HelpTopicRow(const HelpTopic& topic, std::function<void()> onToggle, QWidget* parent)
    : QWidget(parent)
    , topic_(topic) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new HelpTopicHeader(topic, this);
    // Gives the header its closed description and angle from the start, to match the answer hidden
    // below.
    header->jumpTo(false);
    header_ = header;
    column->addWidget(header_);
    connect(header_, &QAbstractButton::clicked, this, [onToggle = std::move(onToggle)] { onToggle(); });
    answer_ = themedLabel(helpText(topic.answer), Theme::Typography::body, &Palette::textSecondary, this);
    answer_->setWordWrap(true);
    answer_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Under the question's text: the row's inset, the tile and the spacing.
    answer_->setContentsMargins(14 + 30 + 12, 0, 14, 12);
    answer_->setVisible(false);
    column->addWidget(answer_);
}

void HelpTopicRow::setExpanded(bool isExpanded) {
    // The view calls this on all rows after each toggle, so rows whose state did not change stop
    // here.
    if (isExpanded == isExpanded_) {
        return;
    }
    isExpanded_ = isExpanded;
    // The cast holds because the constructor stores a `HelpTopicHeader` in `header_`. A different
    // header there would need this line changed too.
    static_cast<HelpTopicHeader*>(header_)->setExpanded(isExpanded);
    answer_->setVisible(isExpanded);
}

// `accordion_` reads the member `setup_`, not the parameter, which has been moved from by then.
// Members are initialised in the order of their declaration, so `setup_` must stay declared before
// `accordion_`.
HelpView::HelpView(Setup setup, Executor& mainLoop, QWidget* parent)
    : QWidget(parent)
    , setup_(std::move(setup))
    , mainLoop_(mainLoop)
    , accordion_{setup_.initiallyExpanded} {
    setFixedSize(fixedSize);
    // A sheet is a window of its own: its base colour and Qt's own widgets follow the theme.
    applyAppTheme(this);
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);

    copy_ =
        new IconButton("doc.on.doc", helpText(HelpText::copyTechnicalDetails), IconProminence::quiet(), 28);
    copy_->setFixedSize(28, 28);
    connect(copy_, &QAbstractButton::clicked, this, &HelpView::copyTechnicalDetails);
    header_ = new SheetHeader(helpText(HelpText::title), [this] { setup_.onClose(); }, copy_);
    column->addWidget(header_);

    search_ = new SearchField(helpText(HelpText::searchPrompt), {});
    search_->setFixedHeight(34);
    connect(search_, &SearchField::textChanged, this, &HelpView::filter);
    column->addWidget(search_);
    column->addWidget(makeTopicList(), 1);
    column->addWidget(makeFooter());
    // Runs once the rows, the hairlines and the message exist, since `filter` touches them all.
    // The empty query shows all topics and hides the "no results" text.
    filter({});
    // Help is opened to look something up: typing goes to the search at once.
    search_->editor()->setFocus(Qt::OtherFocusReason);
}

HelpView::~HelpView() {
    // The main loop may outlive this view, so resets still waiting are cancelled here.
    for (const TimerHandle& reset : copyMarkResets_) {
        reset.cancel();
    }
}

QWidget* HelpView::makeTopicList() {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, so long answers wrap instead of needing a
    // horizontal scroll.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    card_ = new Card(0, content, 14);
    auto* rows = new QVBoxLayout(card_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (const HelpTopic& topic : HelpCatalog::topics()) {
        // A hairline goes before each row but the first, so `hairlines_[n - 1]` is the line above
        // `rows_[n]`. `filter` relies on this pairing.
        if (!rows_.empty()) {
            hairlines_.push_back(new Hairline(Qt::Horizontal, card_));
            rows->addWidget(hairlines_.back());
        }
        auto* row = new HelpTopicRow(topic, [this, id = topic.id] { toggle(id); }, card_);
        // Opens the topic the setup asked for, if there is one, without a click.
        row->setExpanded(accordion_.isExpanded(topic.id));
        rows_.push_back(row);
        rows->addWidget(row);
    }
    stack->addWidget(card_);

    noResults_ =
        themedLabel(helpText(HelpText::noResults), Theme::Typography::body, &Palette::textSecondary, content);
    noResults_->setAlignment(Qt::AlignCenter);
    noResults_->setContentsMargins(0, 24, 0, 24);
    stack->addWidget(noResults_);
    // Takes up the spare height, so a card with few rows left stays at the top.
    stack->addStretch(1);
    scroll->setWidget(content);
    return scroll;
}

QWidget* HelpView::makeFooter() {
    auto* footer = new QWidget;
    auto* column = new QVBoxLayout(footer);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // Each click handler keeps its own copy of the address, and the button joins `footerButtons_`
    // in the order shown.
    const auto opens = [this](QAbstractButton* button, std::string address) {
        connect(button, &QAbstractButton::clicked, this,
                [this, address = std::move(address)] { setup_.openURL(address); });
        footerButtons_.push_back(button);
    };
    // A link that is not set gets no button at all, here and for the links below.
    if (setup_.links.feedback) {
        PillButton* feedback = helpBigButton(HelpText::sendFeedback, "text.bubble.fill", true, std::nullopt);
        column->addWidget(feedback);
        opens(feedback, *setup_.links.feedback);
    }
    if (setup_.links.support) {
        PillButton* support =
            helpBigButton(HelpText::supportProject, "heart.fill", false, Palette::warning());
        column->addWidget(support);
        opens(support, *setup_.links.support);
    }
    auto* smallLinks = new QHBoxLayout;
    smallLinks->setContentsMargins(0, 4, 0, 0);
    smallLinks->setSpacing(12);
    smallLinks->addStretch(1);
    // The table points at the optionals inside `setup_` instead of copying them. In the loop,
    // `*address` is the optional being tested and `**address` is its text.
    const std::pair<std::string_view, const std::optional<std::string>*> pageLinks[] = {
        {"Site", &setup_.links.site},
        {"Privacidade", &setup_.links.privacy},
        {"Termos", &setup_.links.terms},
    };
    for (const auto& [title, address] : pageLinks) {
        if (*address) {
            auto* link = new HelpSmallLink(qTranslated(title), footer);
            smallLinks->addWidget(link);
            opens(link, **address);
        }
    }
    // This one opens a sheet instead of an address, so it does not depend on the setup's links.
    auto* legal = new HelpSmallLink(qTranslated("Avisos legais"), footer);
    connect(legal, &QAbstractButton::clicked, this, &HelpView::showLegal);
    footerButtons_.push_back(legal);
    smallLinks->addWidget(legal);
    smallLinks->addStretch(1);
    column->addLayout(smallLinks);
    return footer;
}

void HelpView::filter(const QString& query) {
    const std::vector<HelpTopic> shown = HelpSearch::filterCatalog(query.toStdString());
    // True until a visible row has been met, so no hairline appears above the top visible row. If
    // only rows 1 and 4 match, counting from 0, the line above row 1 stays hidden and the line
    // above row 4 shows.
    bool first = true;
    for (std::size_t at = 0; at < rows_.size(); ++at) {
        const bool isShown = std::ranges::find(shown, rows_[at]->topic()) != shown.end();
        rows_[at]->setVisible(isShown);
        if (at > 0) {
            hairlines_[at - 1]->setVisible(isShown && !first);
        }
        first = first && !isShown;
    }
    // The card and the message take turns: exactly one of them is set visible.
    card_->setVisible(!shown.empty());
    noResults_->setVisible(shown.empty());
}

int HelpView::shownHairlines() const {
    // `isHidden` reads the line's own flag, the one `filter` sets. `isVisible` would also need the
    // window and all parents to be on screen, and would count nothing before the sheet is shown.
    return static_cast<int>(
        std::ranges::count_if(hairlines_, [](Hairline* line) { return !line->isHidden(); }));
}

// The accordion changes first and all rows then copy its state, so opening one topic also closes
// the row that was open.
void HelpView::toggle(HelpTopicID topic) {
    accordion_.toggle(topic);
    for (HelpTopicRow* row : rows_) {
        row->setExpanded(accordion_.isExpanded(row->topic().id));
    }
}

void HelpView::copyTechnicalDetails() {
    // Replaces whatever the clipboard held, as plain text.
    QGuiApplication::clipboard()->setText(qText(setup_.technicalDetails()));
    copy_->setSymbolName("checkmark");
    // Every copy sets its own reset going and none is cancelled: the mark goes 1.5 s after the first.
    std::erase_if(copyMarkResets_, [](const TimerHandle& reset) { return !reset.isActive(); });
    // With copies at 0 s and 1 s, the reset at 1.5 s brings the first symbol back and the one at
    // 2.5 s sets it again, with no visible change. The `QPointer` turns null if the button is
    // destroyed first, so the callback then does nothing.
    copyMarkResets_.push_back(mainLoop_.postAfter(copyMarkDuration, [copy = QPointer<IconButton>(copy_)] {
        if (copy) {
            copy->setSymbolName("doc.on.doc");
        }
    }));
}

void HelpView::showLegal() {
    // While a legal sheet is up, another click does not open a second one.
    if (legal_) {
        return;
    }
    legal_ = new WindowSheet(this, qTranslated("Avisos legais"));
    // Closing the sheet deletes it along with its content, so each opening builds a new one.
    legal_->setAttribute(Qt::WA_DeleteOnClose);
    auto* sheet = new QVBoxLayout(legal_);
    sheet->setContentsMargins(0, 0, 0, 0);
    // The sheet takes the size its content asks for, and the user cannot resize it.
    sheet->setSizeConstraint(QLayout::SetFixedSize);
    // The close callback holds its own copy of the sheet's pointer and checks it before use.
    sheet->addWidget(new LegalView([legal = legal_] {
        if (legal) {
            legal->close();
        }
    }));
    legal_->open();
}

} // namespace kestrune

#include "moc_HelpView.cpp"

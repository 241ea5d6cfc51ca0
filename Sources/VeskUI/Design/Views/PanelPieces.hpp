#pragma once

// The building blocks of the keyboard page's side panels (the key panel and the knob panel): the
// identity column with its origin pill and close button, the dividers, the section title and the
// icon tile that heads a function or mode row. None keeps state of its own.

#include "VeskRules/ProfileStyle.hpp"
#include "VeskUI/Design/OriginBadge.hpp"
#include "VeskUI/Design/ThemeMetrics.hpp"
#include "VeskUI/Design/Views/ContentFades.hpp"

#include <QWidget>
#include <optional>
#include <string>

class QAbstractButton;
class QHBoxLayout;
class QScrollArea;

namespace kestrune {

// The capsule that says where a function comes from.
class OriginPill final : public QWidget {
    Q_OBJECT

public:
    explicit OriginPill(OriginBadge badge, QWidget* parent = nullptr);
    const OriginBadge& badge() const { return badge_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OriginBadge badge_;
};

// The column at the leading edge of a side panel: the badge, the title (shrinking to 70 % before it
// is cut) over the subtitle (two lines at most), the origin, a note, and at the bottom the action
// row that the host fills.
class PanelIdentity final : public QWidget {
    Q_OBJECT

public:
    struct Texts {
        QString title;
        QString subtitle;
        std::optional<OriginBadge> origin = std::nullopt;
        std::optional<QString> note = std::nullopt;
    };
    // The badge is drawn in a 60 × 60 frame and is not read out.
    PanelIdentity(Texts texts, QWidget* badge, QWidget* parent = nullptr);
    // Centred, 8 apart; the close button goes last.
    QHBoxLayout* actionRow() const { return actions_; }
    // Title and subtitle, read out as one element.
    QWidget* textBlock() const { return textBlock_; }
    OriginPill* originPill() const { return originPill_; }
    QWidget* note() const { return note_; }

private:
    QHBoxLayout* actions_;
    QWidget* textBlock_;
    OriginPill* originPill_ = nullptr;
    QWidget* note_ = nullptr;
};

// Puts `next` in the place of the identity column shown (or first in `columns` when none is) and
// reveals it; `shown` then names it.
void showPanelIdentity(QHBoxLayout& columns, PanelIdentity*& shown, PanelIdentity* next);

// The upright line between the identity column and the editor column.
class PanelColumnDivider final : public QWidget {
    Q_OBJECT

public:
    explicit PanelColumnDivider(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The small upper-case title of a section, read out as a heading.
class PanelSectionTitle final : public QWidget {
    Q_OBJECT

public:
    // `text` is translated already.
    explicit PanelSectionTitle(QString text, QWidget* parent = nullptr);
    // As drawn: upper case.
    const QString& shownText() const { return shown_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont titleFont() const;

    QString shown_;
};

// A hairline between rows, inset on its leading side.
class PanelRowDivider final : public QWidget {
    Q_OBJECT

public:
    explicit PanelRowDivider(double inset, QWidget* parent = nullptr);
};

// The rounded square with a symbol that heads a function or mode row; lit, it glows. The row that
// carries it says what it is.
class PanelIconTile final : public QWidget {
    Q_OBJECT

public:
    PanelIconTile(std::string symbolName, bool isActive, double size, QWidget* parent = nullptr);
    bool isActive() const { return isActive_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string symbolName_;
    bool isActive_;
    double size_;
};

// A vertical scroll area around the content, without scroll bars or a background of its own; the
// content is as wide as the area.
QScrollArea* quietScrollArea(QWidget* content, QWidget* parent);
// Gives the area a vertical bar while its content is taller than it is, so that what lies below
// shows that it is there: a thin rounded handle in the look's colours, no arrows and no groove,
// kept clear of the corners of a rounded card.
void showScrollBarWhenNeeded(QScrollArea* area);

// A profile's font design for everything inside the widget; none keeps the inherited one.
void profileTypography(QWidget* widget, const std::optional<ProfileTypeDesign>& design);

// Read out as a heading with the given name.
void markAsHeading(QWidget* widget, const QString& spokenName);

// A button read out with a value beside its name ("aberto"); the value is read whenever it is asked.
void setAccessibleValue(QAbstractButton* button, const QString& value);

// Drops the interface assistive technologies may have been given while the widget was still being
// made (as a plain widget), so that the next question gets the widget's own.
void renewAccessibleInterface(QWidget* widget);

} // namespace kestrune

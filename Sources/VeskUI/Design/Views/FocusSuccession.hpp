#pragma once

// Where the keyboard's focus goes when the control holding it goes away. Pages rebuild what they
// show as the configuration changes (a key's panel after its action is chosen, the panel of another
// profile, a preset opened in place of the gallery, the next onboarding step), and Qt then gave the
// focus to the window's first control, or to nothing: a keyboard user was sent forty Tabs back.
// Instead, one turn of the event loop after the control is hidden or deleted, the focus goes to the
// control that took its place (the same kind, named the same, nearest to where it was), or else to
// the first control of what came into sight in the part of the window that stayed, or else to the
// first control of that part. A control that takes the focus meanwhile keeps it.

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <optional>
#include <vector>

namespace kestrune {

class FocusSuccession final : public QObject {
    Q_OBJECT

public:
    // Follows the focus inside `area` (a window's whole content) for as long as it stands.
    explicit FocusSuccession(QWidget* area);

    // Marks a page that a new one replaces as a whole (an onboarding step): the focus leaving with
    // one of its controls goes to the first control of what came, never to a control of the same
    // name there.
    static void startsOver(QWidget* page);
    // A page that came in the place of another, by whatever means (a screen reader's press moves no
    // focus), or the first page of a window: on the next turn of the loop (or once the page shows)
    // `preferred` takes the focus when it is given and shows, else the button Return triggers, else
    // the first control, unless a control has it by then.
    static void offerFocus(QWidget* page, QWidget* preferred = nullptr);
    // Marks a control that only adds to what is around it (an info button beside a title): a page
    // offered the focus gives it to the control the page is for, never to this one.
    static void passesOver(QWidget* control);
    // Marks the button that Return triggers on its page (an onboarding step's "Concluir"): where
    // the focus goes to what came into sight, that button takes it rather than the first control,
    // so that Return goes on doing what the page says it does.
    static void marksDefault(QWidget* button);

    // Whether the control holding the focus has gone out of sight and its successor is still to be
    // chosen: Qt's own move to the next control is then to be held back.
    bool awaits(const QWidget* focused) const;

    // Keeps the place of the control holding the focus, before a part of the window is left for
    // another (the keyboard for the presets or the settings); `returnToPlace` brings the focus back
    // there, to the control made anew in its place, once the part is shown again. Without it the
    // way back landed on the part's first control, and a keyboard user lost the place.
    void keepPlace();
    void returnToPlace();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Held {
        QPointer<QWidget> control;
        QString kind;
        QString name;
        QRect frame;
        bool byPointer = false;
        bool startsOver = false;
        // Outermost last, `area_` not among them.
        std::vector<QPointer<QWidget>> around;
        // The controls showing when it took the focus: anything else came into sight since.
        std::vector<QPointer<QWidget>> shown;
    };

    void hold(QWidget* control, Qt::FocusReason reason);
    void lose();
    void succeed();
    QWidget* successor() const;
    QWidget* counterpartIn(const std::vector<QWidget*>& controls) const;

    QWidget* area_;
    Held held_;
    std::optional<Held> kept_;
    bool pending_ = false;
    // The held control went while another window had the focus.
    bool lostWhileAway_ = false;
};

} // namespace kestrune

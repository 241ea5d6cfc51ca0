#pragma once

// The card that asks before a command runs: the command's symbol, its question and detail, already
// in the user's language and shown as given, and cancel and confirm buttons (Escape and Return).
// It knows nothing of commands and never closes itself: that is its host's part.

#include <QWidget>
#include <functional>
#include <string>

class QAbstractButton;
class QPainterPath;

namespace kestrune {

class ConfirmationSheet final : public QWidget {
    Q_OBJECT

public:
    static constexpr int cardWidth = 340;

    ConfirmationSheet(std::string symbolName, const std::string& question, const std::string& detail,
                      std::function<void()> onCancel, std::function<void()> onConfirm,
                      QWidget* parent = nullptr);
    QAbstractButton* cancelButton() const { return cancel_; }
    QAbstractButton* confirmButton() const { return confirm_; }
    // The card's rounded outline, in its own coordinates.
    QPainterPath outline() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> onCancel_;
    std::function<void()> onConfirm_;
    QAbstractButton* cancel_;
    QAbstractButton* confirm_;
};

} // namespace kestrune

#pragma once

// A field of several lines, as every one of the application's is: Tab and Shift+Tab leave it, like
// any other control's (a keyboard user was held in it, Tab typing tab characters), and Ctrl+Return
// applies what it holds. Return and Shift+Return still break lines.

#include <QPlainTextEdit>

namespace kestrune {

class MultiLineField final : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit MultiLineField(const QString& text, QWidget* parent = nullptr);

signals:
    // Ctrl+Return or Ctrl+Enter. Unheard, the keys go on to the field's window (a sheet's own
    // Ctrl+Return for what it applies).
    void committed();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool commitsHere(const QKeyEvent& event) const;
};

} // namespace kestrune

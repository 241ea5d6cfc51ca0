#pragma once

#include "VeskUI/Design/Views/FieldSurface.hpp"

#include <QWidget>
#include <functional>

class QLineEdit;

namespace kestrune {

// The one-line search box: magnifier, text and a clear button while there is text.
class SearchField final : public FieldSurface {
    Q_OBJECT

public:
    SearchField(QString prompt, std::function<void()> onSubmit, QWidget* parent = nullptr);
    QLineEdit* editor() const { return editor_; }
    QWidget* clearButton() const { return clear_; }

signals:
    void textChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLineEdit* editor_;
    QWidget* clear_;
};

} // namespace kestrune

#pragma once

// What of a widget a person sees on its window, once the layouts have had their say.

#include <QApplication>
#include <QPlainTextEdit>
#include <QRect>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace kestrune::testing {

// A growing field asks its layout, which asks the one around it, one posted request at a time: the
// requests are handed out until the outermost has had its turn.
inline void settleLayouts() {
    for (int round = 0; round < 12; ++round) {
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

// How much of the widget shows on its window: what each of its ancestors leaves of it.
inline int shownHeight(const QWidget* widget) {
    QRect shown(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    for (const QWidget* around = widget->parentWidget(); around != nullptr; around = around->parentWidget()) {
        shown &= QRect(around->mapTo(widget->window(), QPoint(0, 0)), around->size());
    }
    return shown.height();
}

// Types three more lines into `field`, one Return and one word at a time, and checks after each
// that the editor counts one more line and that the whole field shows through its containers.
inline void expectEachTypedLineShown(QPlainTextEdit* field, const std::function<int()>& shownLines) {
    field->setFocus();
    field->moveCursor(QTextCursor::End);
    int lines = 1;
    for (const char* line : {"segunda", "terceira", "quarta"}) {
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClicks(field, line);
        settleLayouts();
        SCOPED_TRACE(line);
        EXPECT_EQ(shownLines(), ++lines);
        EXPECT_EQ(shownHeight(field), field->height());
    }
}

} // namespace kestrune::testing

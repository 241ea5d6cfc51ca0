// What Qt Widgets itself costs to put a window on screen: an empty top-level window of the main
// window's size, and nothing else. The start-up benchmark launches it beside the application as its
// baseline, so that the two are timed by the same probe on the same desktop at the same moment.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(1120, 860);
    window.show();
    return QApplication::exec();
}
